#pragma once

#include <memory>
#include <string>

#include "core/lprengines.h"
#include "core/lprloggable.h"
#include "read/symbsegmvarek29.h"

namespace Kesto::razovu::math {

// The settings of "global.conf" the Recognition29 recogniser takes.
struct CVDRecognition29Settings {
    bool doVerticalCorrection = true;
    bool doHeightFilter = true;
    bool doRecContrastFilter = false;
    int maxSlant = 20;
    bool doAddSymbol = true;
    bool doFalseSymbolFilter = false;
    bool doWHRSymbolFilter = true;
    bool doMidContrastSymbolFilter = true;
    bool doNotInLineSymbolFilter = true;
};

// The default recogniser: reads the prepared plate picture with the Recognition29 reader into
// text, raw text, symbols with every template's confidence, and the rectangles of the run kept.
class CVDRecognition29 : public ILprRecognizer, public CLprLoggable {
public:
    CVDRecognition29(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                     const CVDRecognition29Settings& settings, std::span<const StorageEntry> models = RcfFileStorage());

    LprResult RecognizePlate(CLprPlateResult& plate) override;

private:
    std::unique_ptr<Recognition29::CSymbSegmVarek> segmenter_;
};

}  // namespace Kesto::razovu::math
