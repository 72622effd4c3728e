#pragma once

#include <string>

#include "core/lprloggable.h"

namespace Kesto::razovu {

class ISettings;

// The tuning of the recognition library, read from "global.conf" each time a processor is made.
// A missing file leaves every value at the default written here; numbers beyond what the engines
// can work with are brought to their bounds (a number that is not one keeps its default).
class CLprGlobalSettings : public CLprLoggable {
public:
    static constexpr const char* kFileName = "global.conf";
    static constexpr const char* kVersion = "0.9.1-master";

    // Reads the file at path and logs the values.
    CLprGlobalSettings(const std::string& path, CLprLogSink* sink);

    bool useLogging = true;
    int autoRoiMinY = 10;
    int autoRoiMaxY = 50;
    float autoRoiScaleX = 2.0f;
    float autoRoiStepX = 0.4f;
    float autoRoiStepY = 0.2f;
    float autoRoiStepScale = 0.2f;
    float autoRoiDxDy = 0.05f;
    int autoRoiPlatePor = 30;
    float autoRoiExtensionLeft = 0.0f;
    float autoRoiExtensionRight = 0.0f;
    float autoRoiExtensionTop = 0.0f;
    float autoRoiExtensionBottom = 0.0f;
    bool autoRoiAutoMinMax = true;
    bool autoRoiScale3 = false;
    bool autoRoiScaleDiminish = false;
    bool autoRoiScaleDiminishAuto = true;
    bool doNewAutoRoi = true;
    bool doContrastFilter = false;
    bool doDetector = true;
    bool doSquare = false;
    bool doVdFilter = true;
    bool doRelsa = false;
    bool doRasw = false;
    bool doDetectorCaching = false;
    bool doPreparatorResize = true;
    bool doVerticalCorrection = true;
    bool doVdRecognition19 = false;
    bool doVdRecognition29 = true;
    bool doRecContrastFilter = false;
    bool doRecFalseSymbolFilter = false;
    bool doRecWhrSymbolFilter = true;
    bool doRecMidContrastSymbolFilter = true;
    bool doRecNotInLineSymbolFilter = true;
    bool doRecAddSymbol = true;
    bool doHeightFilter = true;
    bool doRecognition = true;
    bool doSemantics = false;
    bool doColor = true;
    bool doCountry = true;
    bool doCountrySemantics = true;
    bool doCountryExplain = false;
    bool doCountryHoleSymbol = true;
    bool doCountryExtraSymbol = true;
    bool doKillXx = false;
    bool useFilter = true;
    bool saveDebug = false;
    bool saveImageInput = false;
    bool saveImageOutput = false;
    std::string saveImagesPath;
    float binMin = 0.05f;
    float binMax = 0.76f;
    float binDelta = 0.1f;
    float sharpnessThreshold = 0.0075f;
    bool saveHtml = false;
    std::string saveHtmlPath;
    float preparatorLeftOffset = 0.1f;
    float preparatorRightOffset = 0.1f;
    float preparatorTopOffset = 0.2f;
    float preparatorBottomOffset = 0.2f;
    int preparatorBaseWidth = 102;
    int preparatorBaseHeight = 22;
    int maxSlant = 20;
    bool countryDetectorTrainingEnabled = false;
    // Set by no key: on exactly when the new automatic region of interest is on.
    bool keepAspect = false;

private:
    void ReadValues(const ISettings& settings);
    void ReadInt(const ISettings& settings, const char* key, int& value, int least, int most);
    void ReadFloat(const ISettings& settings, const char* key, float& value, float least, float most);
    void ApplyNewAutoRoi();
    void AppendFolderSeparators();
    void LogValues();
};

}  // namespace Kesto::razovu
