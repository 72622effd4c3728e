#pragma once

#include <cstdint>
#include <string>

#include "boostedtrainer.h"
#include "platepainter.h"

namespace Kesto::tools {

struct SSymbolTrainSettings {
    std::string out;  // the ".rcf" path; its ".confidence" table is written beside it
    char symbol = 'A';
    std::string region = "eu";
    int positives = 2000;
    int negatives = 6000;
    int validation = 1000;  // positives; three times as many negatives
    int heldOut = 1000;     // positives; three times as many negatives
    int pool = 5000;
    uint64_t seed = 1;
    uint64_t validationSeed = 1000001;
    uint64_t heldOutSeed = 2000001;
    // Share of the best validation score by which the stage threshold is raised above the one the
    // hit rate sets: junk that only just passes is then not read as a symbol.
    double acceptanceMargin = 0.0;
    SBoostSettings boost;
};

// Trains one symbol filter of a symbol set on rendered symbols and on the segmenter's candidates of
// painted plates (CSymbolSampleSource) and writes it with its ".confidence" table. The stage
// threshold keeps the asked validation hit rate, raised by the acceptance margin. The weights are
// scaled so that the reader's early reject for this symbol (count and level offset of its table)
// gives up on as many candidates as it safely can: the largest scale at which no validation
// candidate the full filter accepts would be dropped, less a margin. The table's high end is the
// best score of the validation positives, so their calibrated confidences spread over 0.5 .. 1.
// Finally the written filter is loaded into the library's own filter, checked to score as trained,
// and the accept decision of held-out candidates is compared with and without early reject. Returns
// the process exit status.
int TrainSymbolFilter(const SSymbolTrainSettings& settings, const CPlateFonts& fonts);

}  // namespace Kesto::tools
