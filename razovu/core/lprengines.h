#pragma once

#include <cstdint>
#include <vector>

#include "core/countrychains.h"
#include "core/lprimage.h"
#include "core/lprplateresult.h"
#include "core/lprrect.h"
#include "core/lprresultcodes.h"
#include "core/lprzonesettings.h"

// The one-operation interfaces through which a frame processor drives its engines. Each engine
// also carries the logging base; the processor owns it through its interface.
namespace Kesto::razovu {

// One plate candidate handed from the region-of-interest stage to the detector; an absent
// rectangle holds -1 in all four values.
struct CLprRoiCandidate {
    CLprRect whole;
    CLprRect squareTop;     // two-row hypothesis reaching above
    CLprRect squareBottom;  // two-row hypothesis reaching below
};

class ILprAutoRoi {
public:
    virtual ~ILprAutoRoi() = default;
    // Appends the regions and plate candidates of one zone and writes its elapsed milliseconds.
    virtual LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                                std::vector<CLprRect>& regions, std::vector<CLprRoiCandidate>& candidates,
                                uint64_t& elapsedMs);
};

class ILprDetector {
public:
    virtual ~ILprDetector() = default;
    // Appends plate results (plate rectangle, zone copy, detection weight) at the end of results.
    virtual LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                                const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results);
};

class ILprPreparator {
public:
    virtual ~ILprPreparator() = default;
    // Fills the plate picture (left null when the plate cannot be cut), cut rectangle, slant,
    // sharpness, contrast and preparation time.
    virtual LprResult PreparePlate(CLprPlateResult& plate, const CLprImage& frame);
};

class ILprRecognizer {
public:
    virtual ~ILprRecognizer() = default;
    // Fills text, raw text, symbols, segment rectangles and recognition time.
    virtual LprResult RecognizePlate(CLprPlateResult& plate);
};

class ILprSemantics {
public:
    virtual ~ILprSemantics() = default;
    virtual LprResult ApproximateTextByModel(CLprPlateResult& plate);
};

class ILprCountryDetector {
public:
    virtual ~ILprCountryDetector() = default;
    // Fills countries, standard and text corrections; chains.found tells whether a format matched.
    virtual LprResult DetectCountry(CLprPlateResult& plate, CCountryChains& chains);
};

class ILprColorDetector {
public:
    virtual ~ILprColorDetector() = default;
    virtual LprResult Detect(const CLprImage& frame, CLprPlateResult& plate);
};

// Post-processing of a frame's results; no implementation is part of the library.
class ILprAnalytics {
public:
    virtual ~ILprAnalytics() = default;
    virtual LprResult AnalyzeResults(CLprResultList& results);
};

}  // namespace Kesto::razovu
