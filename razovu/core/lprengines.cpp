/*
 * Default bodies of the engine interfaces: an engine that is not overridden reports its own
 * NOT_INIT code, except the preparator and semantics stages, which succeed without touching the
 * plate, so a pipeline can run without them.
 */
#include "core/lprengines.h"

namespace Kesto::razovu {

LprResult ILprAutoRoi::ScanImage(const CLprZoneSettings&, const CLprImage&, std::vector<CLprRect>&,
                                 std::vector<CLprRoiCandidate>&, uint64_t&) {
    return kLprPredetectorNotInit;
}

LprResult ILprDetector::ScanImage(const CLprZoneSettings&, const CLprImage&, const std::vector<CLprRoiCandidate>&,
                                  CLprResultList&) {
    return kLprDetectorNotInit;
}

LprResult ILprPreparator::PreparePlate(CLprPlateResult&, const CLprImage&) {
    // Returning no error lets the plate continue with its picture and preparation fields
    // untouched.
    return kLprNoError;
}

LprResult ILprRecognizer::RecognizePlate(CLprPlateResult&) {
    return kLprRecognitionNotInit;
}

LprResult ILprSemantics::ApproximateTextByModel(CLprPlateResult&) {
    return kLprNoError;
}

LprResult ILprCountryDetector::DetectCountry(CLprPlateResult&, CCountryChains&) {
    // chains is left as passed, so found stays false.
    return kLprCountryDetectorNotInit;
}

LprResult ILprColorDetector::Detect(const CLprImage&, CLprPlateResult&) {
    return kLprColorDetectorNotInit;
}

LprResult ILprAnalytics::AnalyzeResults(CLprResultList&) {
    return kLprAnalyticsNotInit;
}

}  // namespace Kesto::razovu
