/*
 * Sets the plate's text to a fixed string and reports no error.
 */
#include "read/fakerecognition.h"

namespace Kesto::razovu {

LprResult CFakeRecognition::RecognizePlate(CLprPlateResult& plate) {
    plate.text = kFakeText;
    return kLprNoError;
}

}  // namespace Kesto::razovu
