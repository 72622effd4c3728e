#pragma once

#include "core/lprengines.h"

namespace Kesto::razovu {

// Country stage while the fonts are being trained: every plate keeps what it has.
class CNullCountryDetector : public ILprCountryDetector {
public:
    LprResult DetectCountry(CLprPlateResult&, CCountryChains&) override { return kLprNoError; }
};

}  // namespace Kesto::razovu
