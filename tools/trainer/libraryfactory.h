#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/lprprivatefactory.h"

namespace Kesto::tools {

// The library's engine factory over a "global.conf" of its own, as a frame processor's engines
// are made, so training runs the engines with the settings the program runs them with.
class CLibraryFactory {
public:
    // `settings`: the lines of "global.conf" that differ from the defaults.
    CLibraryFactory(int location, const char* settings);
    ~CLibraryFactory();

    razovu::service::CLprPrivateFactory& Get() { return *factory_; }

private:
    QTemporaryDir settingsFolder_;
    std::unique_ptr<razovu::service::CLprPrivateFactory> factory_;
};

}  // namespace Kesto::tools
