#pragma once

#include <memory>

#include "core/lprengines.h"
#include "core/lprframeprocessor.h"
#include "core/lprloggable.h"
#include "core/lprsyncframeprocessor.h"

namespace Kesto::razovu {

// A frame processor followed by an analytics stage over its results. The library supplies no
// analytics engine, so without one every frame answers "ANALYTICS_NOT_INIT" untouched.
class CLprAnalyticsFrameProcessor : public ILprFrameProcessor, public CLprLoggable {
public:
    CLprAnalyticsFrameProcessor(service::CLprPrivateFactory& factory, CLprLogSink* sink);
    CLprAnalyticsFrameProcessor(CLprLogSink* sink, std::unique_ptr<ILprFrameProcessor> inner,
                                std::unique_ptr<ILprAnalytics> analytics);

    LprResult ProcessFrame(CLprResultList* results, bool detectOnly, const std::vector<CLprZoneSettings>* zones,
                           uint64_t frameTimestampMs, const CLprImage* picture) override;
    void ReleaseResults(CLprResultList* results) override;

private:
    std::unique_ptr<ILprFrameProcessor> inner_;
    std::unique_ptr<ILprAnalytics> analytics_;
};

}  // namespace Kesto::razovu
