#pragma once

namespace Kesto::razovu {

// Location indexes: they choose the fake engines, the narrowest zone plate width and the
// per-country behaviour of the reading engines.
enum LprLocation : int {
    kLocationQstEu = 0,
    kLocationQstRus = 1,
    kLocationLprEu = 2,
    kLocationLprUa = 3,
    kLocationLprRu = 4,
    kLocationLprBy = 5,
    kLocationLprMd = 6,
    kLocationFake = 7,
};

}  // namespace Kesto::razovu
