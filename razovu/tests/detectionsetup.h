#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "core/lprprivatefactory.h"
#include "recordingsink.h"
#include "tempfolder.h"

namespace Kesto::razovu::test {

// A factory over a "global.conf" of the given text (the defaults for an empty text), at a real
// location, logging into a recording sink.
class DetectionSetup {
public:
    explicit DetectionSetup(const std::string& conf = "", int location = 0) {
        std::ofstream(folder_.Path() / "global.conf") << conf;
        factory_ = std::make_unique<service::CLprPrivateFactory>(&sink, &directory_);
        factory_->SetLocation(location);
    }

    service::CLprPrivateFactory& Factory() { return *factory_; }

    RecordingSink sink;

private:
    const TempFolder folder_{"razovu_detection"};
    const std::string directory_ = folder_.Directory();
    std::unique_ptr<service::CLprPrivateFactory> factory_;
};

}  // namespace Kesto::razovu::test
