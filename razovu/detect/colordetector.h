#pragma once

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu {

// The plate colour stage. The library assigns no colour yet: the stage only checks that the
// frame carries both planes a colour decision would need.
class CColorDetector : public ILprColorDetector, public CLprLoggable {
public:
    explicit CColorDetector(CLprLogSink* sink) : CLprLoggable(sink) {}

    // 0 when the frame has plane 0 and plane 1, otherwise 0x80000100; the plate is left unchanged.
    LprResult Detect(const CLprImage& frame, CLprPlateResult& plate) override;
};

}  // namespace Kesto::razovu
