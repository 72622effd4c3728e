#pragma once

#include <memory>
#include <string>

#include "core/lprengines.h"
#include "core/lprloggable.h"
#include "read/symbsegmvarek19.h"

namespace Kesto::razovu::math {

// The recogniser chosen by DoVDRecognition19: the Recognition19 reader's symbols of consistent
// height, each with its best letter and best digit, and the rectangles of the run kept.
class CVDRecognition19 : public ILprRecognizer, public CLprLoggable {
public:
    CVDRecognition19(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                     bool doVerticalCorrection, std::span<const StorageEntry> models = RcfFileStorage());

    LprResult RecognizePlate(CLprPlateResult& plate) override;

private:
    std::unique_ptr<Recognition19::CSymbSegmVarek> segmenter_;
};

}  // namespace Kesto::razovu::math
