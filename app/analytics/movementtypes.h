#pragma once
// Movement types and movement detectors as car events name them.

#include <QString>

namespace Kesto::analytics {

enum MovementType : int {
    kMovementUndefined = 0,
    kMovementIn = 1,
    kMovementOut = 2,
    kMovementTryIn = 3,
    kMovementTryOut = 4,
};

enum MovementDetector : int {
    kDetectorUndefined = 0,
    kDetectorMovementInFrame = 1,
    kDetectorSingleZone = 2,
    kDetectorConnectedZones = 3,
    kDetectorPhotoelements = 4,
    kDetectorFactOfPassing = 5,
};

// "Undefined" for a value without a text.
QString movementTypeText(int value);
QString movementDetectorText(int value);
// Exact, case-sensitive match of the text; 0 when no movement type has it.
int movementTypeValue(const QString& text);

}  // namespace Kesto::analytics
