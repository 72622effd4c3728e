/*
 * Runs the inner frame processor and copies its inspection, then, when the frame succeeded, passes
 * the result list to the analytics engine, whose code becomes the frame's result. The factory
 * constructor builds a synchronous processor and takes analytics from the factory, while the other
 * constructor accepts both parts ready-made.
 */
#include "core/lpranalyticsframeprocessor.h"

#include <new>

#include "core/lprprivatefactory.h"

namespace Kesto::razovu {

CLprAnalyticsFrameProcessor::CLprAnalyticsFrameProcessor(service::CLprPrivateFactory& factory, CLprLogSink* sink)
    : CLprAnalyticsFrameProcessor(sink, std::make_unique<CLprSyncFrameProcessor>(factory, sink),
                                  factory.CreateAnalytics()) {}

CLprAnalyticsFrameProcessor::CLprAnalyticsFrameProcessor(CLprLogSink* sink, std::unique_ptr<ILprFrameProcessor> inner,
                                                         std::unique_ptr<ILprAnalytics> analytics)
    : CLprLoggable(sink), inner_(std::move(inner)), analytics_(std::move(analytics)) {}

LprResult CLprAnalyticsFrameProcessor::ProcessFrame(CLprResultList* results, bool detectOnly,
                                                    const std::vector<CLprZoneSettings>* zones,
                                                    uint64_t frameTimestampMs, const CLprImage* picture) {
    // Without an inner processor, RECOGNITION_NOT_INIT is returned before analytics is checked.
    if (!inner_) {
        return kLprRecognitionNotInit;
    }
    // A missing analytics engine stops the frame before the inner processor runs, so no plates are
    // read.
    if (!analytics_) {
        return kLprAnalyticsNotInit;
    }
    const LprResult result = inner_->ProcessFrame(results, detectOnly, zones, frameTimestampMs, picture);
    // Copied even when the frame failed, so the inspection always describes this frame.
    inspection_ = inner_->GetInspection();
    // An inner error or a null list is returned unchanged and analytics does not run.
    if (result != kLprNoError || results == nullptr) {
        return result;
    }
    try {
        return analytics_->AnalyzeResults(*results);
    } catch (const std::bad_alloc&) {
        return kLprBadMemoryAllocation;
    }
}

void CLprAnalyticsFrameProcessor::ReleaseResults(CLprResultList* results) {
    if (results != nullptr) {
        // Clears the list directly rather than through the inner processor.
        results->clear();
    }
}

}  // namespace Kesto::razovu
