#pragma once

#include <string>

#include "core/lprframeprocessor.h"
#include "core/lprlogsink.h"
#include "core/lprresultcodes.h"

// Entry points of the recognition library. No exception leaves them.
namespace Kesto::razovu {

// Makes a frame processor for location, reading "global.conf" from directory (the current folder
// when null; the text is used as given, followed by "global.conf"). sink may be null (no logging)
// and must outlive the processor. 0x80000000 when out is null, 0x80000001 on allocation failure.
LprResult CreateLprProcessor(ILprFrameProcessor** out, int location, CLprLogSink* sink, bool analyticsWrapper,
                             const std::string* directory);
// Destroys *processor and nulls it; nothing happens for a null pointer.
void DestroyLprProcessor(ILprFrameProcessor** processor);

}  // namespace Kesto::razovu
