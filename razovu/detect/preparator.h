#pragma once
// Turns one detected plate rectangle into the straightened, scaled plate picture the symbol
// readers work on.

#include <cstdint>

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu::math {

class CPreparator : public ILprPreparator, public CLprLoggable {
public:
    // keepAspect: the target width follows the cut's proportions and two-row plates keep their height.
    CPreparator(CLprLogSink* sink, bool doResize, bool keepAspect);

    // Margins as shares of the plate width (left, right) and height (top, bottom).
    void SetOffsets(float left, float right, float top, float bottom);
    // Nominal plate size of the output picture.
    void SetBaseSize(int32_t width, int32_t height);

    // Always 0 but for an allocation failure; a plate that cannot be cut is left without a
    // picture, which makes the frame processor drop it.
    LprResult PreparePlate(CLprPlateResult& plate, const CLprImage& frame) override;

    // The columns of a w x h grey picture that carry the plate's symbols: the widest stretch
    // where pairs of stroke-like columns are dense, widened by 3 % of the width. Always true.
    bool DoLeftRightTune(const uint8_t* bytes, int width, int height, int& left, int& right);

private:
    struct TargetSize {
        int32_t width;
        int32_t height;
    };

    CLprRect CutRect(const CLprRect& plate, const CLprImage& frame) const;
    // Narrows the plate picture to its symbol columns, cutting it again from the frame when the
    // columns reach beyond it. False when the second cut fails.
    bool TuneLeftRight(CLprPlateResult& plate, const CLprImage& frame, TargetSize target);
    void LogCutFailure(const CLprRect& cut);

    float leftOffset_ = 0.0f;
    float rightOffset_ = 0.05f;
    float topOffset_ = 0.2f;
    float bottomOffset_ = 0.2f;
    int32_t baseWidth_ = 102;
    int32_t baseHeight_ = 22;
    bool doResize_;
    bool keepAspect_;
};

}  // namespace Kesto::razovu::math
