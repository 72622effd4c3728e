/*
 * Creates and destroys frame processors: a factory set to the location builds either the
 * analytics-wrapping or the synchronous processor, ownership passes to the caller through out, and
 * any std::exception thrown during construction becomes the allocation-failure code.
 */
#include "core/razovu.h"

#include <exception>
#include <memory>

#include "core/lpranalyticsframeprocessor.h"
#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"

namespace Kesto::razovu {

LprResult CreateLprProcessor(ILprFrameProcessor** out, int location, CLprLogSink* sink, bool analyticsWrapper,
                             const std::string* directory) {
    if (out == nullptr) {
        return kLprIncomingNullPtr;
    }
    *out = nullptr;
    try {
        service::CLprPrivateFactory factory(sink, directory);
        factory.SetLocation(location);
        std::unique_ptr<ILprFrameProcessor> processor;
        if (analyticsWrapper) {
            processor = std::make_unique<CLprAnalyticsFrameProcessor>(factory, sink);
        } else {
            processor = std::make_unique<CLprSyncFrameProcessor>(factory, sink);
        }
        *out = processor.release();
        return kLprNoError;
    } catch (const std::exception&) {
        // Construction only fails when memory runs out.
        return kLprBadMemoryAllocation;
    }
}

void DestroyLprProcessor(ILprFrameProcessor** processor) {
    if (processor == nullptr) {
        return;
    }
    // Deleting a null pointer does nothing, so a second call on the same handle does nothing.
    delete *processor;
    *processor = nullptr;
}

}  // namespace Kesto::razovu
