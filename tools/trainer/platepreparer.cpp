/*
 * Wraps the library's plate preparator for the training tool. The factory is made once for the
 * location and builds the preparator. Each Prepare call places the given rectangle in a zone
 * covering the whole frame and returns the prepared plate picture.
 */
#include "platepreparer.h"

#include "lpreval/wholepicturezone.h"

namespace Kesto::tools {

// The header declares factory_ before preparator_, so the factory is built first and Get can
// already be used here.
CPlatePreparer::CPlatePreparer(int location) : factory_(location, ""), preparator_(factory_.Get().CreatePreparator())
{
}

CPlatePreparer::~CPlatePreparer() = default;

std::unique_ptr<razovu::CLprImage> CPlatePreparer::Prepare(const razovu::CLprImage& frame,
                                                           const razovu::CLprRect& plateRect, int minPlateWidth,
                                                           int maxPlateWidth)
{
    razovu::CLprPlateResult plate;
    plate.plateRect = plateRect;
    plate.zone = WholePictureZone(frame.width, frame.height, minPlateWidth, maxPlateWidth);
    // A preparator the factory could not make gives null, the same result as a failed preparation.
    if (!preparator_ || preparator_->PreparePlate(plate, frame) != razovu::kLprNoError)
        return nullptr;
    return std::move(plate.plateImage);
}

}  // namespace Kesto::tools
