#include "detect/colordetector.h"

namespace Kesto::razovu {

LprResult CColorDetector::Detect(const CLprImage& frame, CLprPlateResult&) {
    return frame.GetData() != nullptr && frame.GetPlane1() != nullptr ? kLprNoError : kLprIncomingImageInvalid;
}

}  // namespace Kesto::razovu
