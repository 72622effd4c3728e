#pragma once

#include <memory>

#include "core/lprengines.h"
#include "libraryfactory.h"

namespace Kesto::tools {

// The plate picture the library's preparator makes of a detected one-row plate: the picture the
// frame processor's plate-shape check and the reader see. Not shareable between threads.
class CPlatePreparer {
public:
    explicit CPlatePreparer(int location);
    ~CPlatePreparer();

    // Null when the preparator cannot cut the plate.
    std::unique_ptr<razovu::CLprImage> Prepare(const razovu::CLprImage& frame, const razovu::CLprRect& plateRect,
                                               int minPlateWidth, int maxPlateWidth);

private:
    // Outlives the engine it made, which may hold its report.
    CLibraryFactory factory_;
    std::unique_ptr<razovu::ILprPreparator> preparator_;
};

}  // namespace Kesto::tools
