#pragma once

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu {

// Recogniser of the fake location: every plate reads "FAKE_REC".
class CFakeRecognition : public ILprRecognizer, public CLprLoggable {
public:
    static constexpr const char* kFakeText = "FAKE_REC";

    explicit CFakeRecognition(CLprLogSink* sink) : CLprLoggable(sink) {}

    LprResult RecognizePlate(CLprPlateResult& plate) override;
};

}  // namespace Kesto::razovu
