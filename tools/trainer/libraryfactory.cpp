#include "libraryfactory.h"

#include <QFile>
#include <string>

namespace Kesto::tools {

CLibraryFactory::CLibraryFactory(int location, const char* settings)
{
    QFile file(settingsFolder_.filePath("global.conf"));
    if (file.open(QIODevice::WriteOnly))
        file.write(settings);
    file.close();
    const std::string folder = settingsFolder_.path().toStdString() + "/";
    factory_ = std::make_unique<razovu::service::CLprPrivateFactory>(nullptr, &folder);
    factory_->SetLocation(location);
}

CLibraryFactory::~CLibraryFactory() = default;

razovu::CLprZoneSettings WholeFrameZone(const razovu::CLprImage& frame, int minPlateWidth, int maxPlateWidth)
{
    razovu::CLprZoneSettings zone;
    zone.zoneId = 0;
    zone.enabled = true;
    zone.minPlateWidth = static_cast<uint32_t>(minPlateWidth);
    zone.maxPlateWidth = maxPlateWidth;
    zone.roi = razovu::CLprPolygon(razovu::CLprRect(0, 0, frame.width - 1, frame.height - 1));
    return zone;
}

}  // namespace Kesto::tools
