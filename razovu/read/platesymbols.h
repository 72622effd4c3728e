#pragma once

#include <vector>

#include "core/lprplateresult.h"
#include "core/lprresultcodes.h"
#include "read/segmsymbol.h"

namespace Kesto::razovu::math {

// Whether a reader can take the plate: it needs the prepared picture and its loaded models.
inline LprResult CheckPlateReadable(const CLprPlateResult& plate, bool modelsLoaded) {
    if (plate.plateImage == nullptr || plate.plateImage->plane0 == nullptr) {
        return kLprPlateNotPrepared;
    }
    return modelsLoaded ? kLprNoError : kLprRecognitionNotInit;
}

// Replaces the plate's text, raw text and symbols by what a reader found, in list order.
template <typename Reading>
void FillPlateSymbols(CLprPlateResult& plate, const std::vector<Reading>& list) {
    plate.text.clear();
    plate.rawText.clear();
    plate.symbols.assign(list.size(), CLprSymbol());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SymbolReading& read = list[i];
        CLprSymbol& symbol = plate.symbols[i];
        plate.text.push_back(read.symbol);
        plate.rawText.push_back(read.symbol);
        symbol.rect = read.rect;
        symbol.symbol = read.symbol;
        symbol.secondSymbol = read.secondSymbol;
        symbol.thirdSymbol = read.thirdSymbol;
        symbol.confidence = static_cast<float>(read.confidence);
        symbol.secondConfidence = static_cast<float>(read.secondConfidence);
        symbol.thirdConfidence = static_cast<float>(read.thirdConfidence);
    }
}

}  // namespace Kesto::razovu::math
