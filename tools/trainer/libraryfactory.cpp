#include "libraryfactory.h"

#include <QFile>
#include <string>

namespace Kesto::tools {

CLibraryFactory::CLibraryFactory(int location, const char* settings)
{
    QFile file(settingsFolder_.filePath("global.conf"));
    // The settings file is written and closed before the factory is given this folder.
    if (file.open(QIODevice::WriteOnly))
        file.write(settings);
    file.close();
    const std::string folder = settingsFolder_.path().toStdString() + "/";
    factory_ = std::make_unique<razovu::service::CLprPrivateFactory>(nullptr, &folder);
    factory_->SetLocation(location);
}

// Members are destroyed in reverse order, so the factory goes before its settings folder.
CLibraryFactory::~CLibraryFactory() = default;

}  // namespace Kesto::tools
