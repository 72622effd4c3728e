/*
 * Builds the library's tuning from a settings file in a fixed order. Every key is read over the
 * header defaults, the DoNewAutoROI overrides follow when that switch is on, the two save folders
 * become prefixes, and the result is logged. Numeric keys go through ReadInt or ReadFloat, which
 * bring an out-of-range value to its nearest bound and log it; boolean and string keys are taken
 * as given. Logging walks the switch table here, so it shows the values after every override.
 */
#include "core/lprglobalsettings.h"

#include <algorithm>
#include <cmath>

#include "core/filesettings.h"

#ifndef RAZOVU_BUILD_ID
#define RAZOVU_BUILD_ID "0000000000000000000000000000000000000000"
#endif

namespace Kesto::razovu {

namespace {

// Gives each switch the word it is logged with.
const char* OnOff(bool value) {
    return value ? "ENABLED" : "DISABLED";
}

// Pairs a log format with a pointer to a boolean member, which LogValues reads through
// this->*value.
struct SwitchLine {
    const char* format;
    bool CLprGlobalSettings::*value;
};

// Entry order is log order, not read order. A switch that should be logged needs an entry here as
// well as its read, and the padding keeps the values in one column.
constexpr SwitchLine kSwitchLines[] = {
    {"Logging                      %s", &CLprGlobalSettings::useLogging},
    {"AutoMinMax                   %s", &CLprGlobalSettings::autoRoiAutoMinMax},
    {"DoNewAutoROI                 %s", &CLprGlobalSettings::doNewAutoRoi},
    {"DoContrastFilter             %s", &CLprGlobalSettings::doContrastFilter},
    {"DoDetector                   %s", &CLprGlobalSettings::doDetector},
    {"DoSquare                     %s", &CLprGlobalSettings::doSquare},
    {"DoVDFilter                   %s", &CLprGlobalSettings::doVdFilter},
    {"DoRelsa                      %s", &CLprGlobalSettings::doRelsa},
    {"DoRASW                       %s", &CLprGlobalSettings::doRasw},
    {"DoDetectorCaching            %s", &CLprGlobalSettings::doDetectorCaching},
    {"DoPreparatorResize           %s", &CLprGlobalSettings::doPreparatorResize},
    {"DoVDRecognition19            %s", &CLprGlobalSettings::doVdRecognition19},
    {"DoVDRecognition29            %s", &CLprGlobalSettings::doVdRecognition29},
    {"DoVerticalCorrection         %s", &CLprGlobalSettings::doVerticalCorrection},
    {"DoRecContrastFilter          %s", &CLprGlobalSettings::doRecContrastFilter},
    {"DoRecFalseSymbolFilter       %s", &CLprGlobalSettings::doRecFalseSymbolFilter},
    {"DoRecWHRSymbolFilter         %s", &CLprGlobalSettings::doRecWhrSymbolFilter},
    {"DoRecMidContrastSymbolFilter %s", &CLprGlobalSettings::doRecMidContrastSymbolFilter},
    {"DoRecNotInLineSymbolFilter   %s", &CLprGlobalSettings::doRecNotInLineSymbolFilter},
    {"DoRecAddSymbol               %s", &CLprGlobalSettings::doRecAddSymbol},
    {"DoHeightFilter               %s", &CLprGlobalSettings::doHeightFilter},
    {"DoRecognition                %s", &CLprGlobalSettings::doRecognition},
    {"DoSemantics                  %s", &CLprGlobalSettings::doSemantics},
    {"DoColor                      %s", &CLprGlobalSettings::doColor},
    {"DoCountry                    %s", &CLprGlobalSettings::doCountry},
    {"DoCountrySemantics           %s", &CLprGlobalSettings::doCountrySemantics},
    {"DoCountryExplain             %s", &CLprGlobalSettings::doCountryExplain},
    {"DoCountryHoleSymbol          %s", &CLprGlobalSettings::doCountryHoleSymbol},
    {"DoCountryExtraSymbol         %s", &CLprGlobalSettings::doCountryExtraSymbol},
    {"DoKillXX                     %s", &CLprGlobalSettings::doKillXx},
    {"DoFilter                     %s", &CLprGlobalSettings::useFilter},
};

// The finder's band extensions, in region widths or heights.
constexpr float kMaxExtension = 10.0f;

// Folders are joined with file names by plain concatenation.
void AppendSeparator(std::string& folder) {
    // An empty folder stays empty, so a joined file name stays bare; "images" becomes "images/".
    if (!folder.empty()) {
        folder += '/';
    }
}

}  // namespace

// The order matters: ApplyNewAutoRoi must overwrite what the file set, and LogValues must see the
// final values.
CLprGlobalSettings::CLprGlobalSettings(const std::string& path, CLprLogSink* sink) : CLprLoggable(sink) {
    ReadValues(*CreateFileSettings(path));
    // Tested after the read, so the file's DoNewAutoROI decides, and the overrides win over any
    // extension or DoDetector key.
    if (doNewAutoRoi) {
        ApplyNewAutoRoi();
    }
    AppendFolderSeparators();
    LogValues();
}

// Each value's preset is its default.
void CLprGlobalSettings::ReadValues(const ISettings& settings) {
    // GetBool and GetString take the field's current value as the fallback, so a missing key
    // leaves the header default; these keys get no range check.
    settings.GetBool("UseLogging", &useLogging, useLogging);
    // Ranges are inclusive: an AutoROI_minY of 5000 becomes 4096, with an error line.
    ReadInt(settings, "AutoROI_minY", autoRoiMinY, 0, 4096);
    ReadInt(settings, "AutoROI_maxY", autoRoiMaxY, 0, 4096);
    ReadFloat(settings, "AutoROI_scaleX", autoRoiScaleX, 0.1f, 20.0f);
    ReadFloat(settings, "AutoROI_stepX", autoRoiStepX, 0.0f, 10.0f);
    ReadFloat(settings, "AutoROI_stepY", autoRoiStepY, 0.0f, 10.0f);
    ReadFloat(settings, "AutoROI_stepScale", autoRoiStepScale, 0.0f, 10.0f);
    ReadFloat(settings, "AutoROI_dxdy", autoRoiDxDy, 0.0f, 0.5f);
    ReadInt(settings, "AutoROI_platePOR", autoRoiPlatePor, 0, 1000);
    // Whatever the four extensions read here is reset to 0 later when DoNewAutoROI is on.
    ReadFloat(settings, "AutoROI_extension_left", autoRoiExtensionLeft, 0.0f, kMaxExtension);
    ReadFloat(settings, "AutoROI_extension_right", autoRoiExtensionRight, 0.0f, kMaxExtension);
    ReadFloat(settings, "AutoROI_extension_top", autoRoiExtensionTop, 0.0f, kMaxExtension);
    ReadFloat(settings, "AutoROI_extension_bottom", autoRoiExtensionBottom, 0.0f, kMaxExtension);
    settings.GetBool("AutoROI_autoMinMax", &autoRoiAutoMinMax, autoRoiAutoMinMax);
    settings.GetBool("AutoROI_scale3", &autoRoiScale3, autoRoiScale3);
    settings.GetBool("AutoROI_scaleDiminish", &autoRoiScaleDiminish, autoRoiScaleDiminish);
    settings.GetBool("AutoROI_scaleDiminishAuto", &autoRoiScaleDiminishAuto, autoRoiScaleDiminishAuto);
    settings.GetBool("DoNewAutoROI", &doNewAutoRoi, doNewAutoRoi);
    settings.GetBool("DoContrastFilter", &doContrastFilter, doContrastFilter);
    settings.GetBool("DoDetector", &doDetector, doDetector);
    settings.GetBool("DoSquare", &doSquare, doSquare);
    settings.GetBool("DoVDFilter", &doVdFilter, doVdFilter);
    settings.GetBool("DoRelsa", &doRelsa, doRelsa);
    settings.GetBool("DoRASW", &doRasw, doRasw);
    settings.GetBool("DoDetectorCaching", &doDetectorCaching, doDetectorCaching);
    settings.GetBool("DoPreparatorResize", &doPreparatorResize, doPreparatorResize);
    settings.GetBool("DoVerticalCorrection", &doVerticalCorrection, doVerticalCorrection);
    settings.GetBool("DoVDRecognition19", &doVdRecognition19, doVdRecognition19);
    settings.GetBool("DoVDRecognition29", &doVdRecognition29, doVdRecognition29);
    settings.GetBool("DoRecContrastFilter", &doRecContrastFilter, doRecContrastFilter);
    settings.GetBool("DoRecFalseSymbolFilter", &doRecFalseSymbolFilter, doRecFalseSymbolFilter);
    settings.GetBool("DoRecWHRSymbolFilter", &doRecWhrSymbolFilter, doRecWhrSymbolFilter);
    settings.GetBool("DoRecMidContrastSymbolFilter", &doRecMidContrastSymbolFilter, doRecMidContrastSymbolFilter);
    settings.GetBool("DoRecNotInLineSymbolFilter", &doRecNotInLineSymbolFilter, doRecNotInLineSymbolFilter);
    settings.GetBool("DoRecAddSymbol", &doRecAddSymbol, doRecAddSymbol);
    settings.GetBool("DoHeightFilter", &doHeightFilter, doHeightFilter);
    settings.GetBool("DoRecognition", &doRecognition, doRecognition);
    settings.GetBool("DoSemantics", &doSemantics, doSemantics);
    settings.GetBool("DoColor", &doColor, doColor);
    settings.GetBool("DoCountry", &doCountry, doCountry);
    settings.GetBool("DoCountrySemantics", &doCountrySemantics, doCountrySemantics);
    settings.GetBool("DoCountryExplain", &doCountryExplain, doCountryExplain);
    settings.GetBool("DoCountryHoleSymbol", &doCountryHoleSymbol, doCountryHoleSymbol);
    settings.GetBool("DoCountryExtraSymbol", &doCountryExtraSymbol, doCountryExtraSymbol);
    settings.GetBool("DoKillXX", &doKillXx, doKillXx);
    settings.GetBool("UseFilter", &useFilter, useFilter);
    settings.GetBool("SaveDebug", &saveDebug, saveDebug);
    settings.GetBool("SaveImageInput", &saveImageInput, saveImageInput);
    settings.GetBool("SaveImageOutput", &saveImageOutput, saveImageOutput);
    settings.GetString("SaveImagesPath", &saveImagesPath, saveImagesPath);
    // Each of these four is kept inside 0..1 by itself.
    ReadFloat(settings, "BinMin", binMin, 0.0f, 1.0f);
    ReadFloat(settings, "BinMax", binMax, 0.0f, 1.0f);
    ReadFloat(settings, "BinDelta", binDelta, 0.0f, 1.0f);
    ReadFloat(settings, "SharpnessThreshold", sharpnessThreshold, 0.0f, 1.0f);
    settings.GetBool("SaveHTML", &saveHtml, saveHtml);
    settings.GetString("SaveHTMLPath", &saveHtmlPath, saveHtmlPath);
    ReadFloat(settings, "Preparator_left_offset", preparatorLeftOffset, 0.0f, 1.0f);
    ReadFloat(settings, "Preparator_right_offset", preparatorRightOffset, 0.0f, 1.0f);
    ReadFloat(settings, "Preparator_top_offset", preparatorTopOffset, 0.0f, 1.0f);
    ReadFloat(settings, "Preparator_bottom_offset", preparatorBottomOffset, 0.0f, 1.0f);
    ReadInt(settings, "Preparator_base_width", preparatorBaseWidth, 1, 1024);
    ReadInt(settings, "Preparator_base_height", preparatorBaseHeight, 1, 256);
    ReadInt(settings, "MaxSlant", maxSlant, 0, 60);
    settings.GetBool("CountryDetector.IsTrainingEnabled", &countryDetectorTrainingEnabled,
                     countryDetectorTrainingEnabled);
}

// An operator's value beyond what the engines can work with is brought to the nearest bound, with a
// line in the log: huge heights, slants or picture sizes overflow the engines' arithmetic or ask for
// pictures no memory holds.
void CLprGlobalSettings::ReadInt(const ISettings& settings, const char* key, int& value, int least, int most) {
    // With the current value as fallback, a missing key keeps the default, and the clamp leaves an
    // in-range default untouched.
    settings.GetInt(key, &value, value);
    const int bounded = std::clamp(value, least, most);
    // Example: MaxSlant 90 against 0..60 gives bounded 60, logs "MaxSlant 90 is outside 0..60, 60
    // is used" and stores 60.
    if (bounded != value) {
        LogMessage(kLevelError, kModuleCommon, "%s %d is outside %d..%d, %d is used", key, value, least, most,
                   bounded);
        value = bounded;
    }
}

// A value that is not a number keeps the default: no bound is nearer than another.
void CLprGlobalSettings::ReadFloat(const ISettings& settings, const char* key, float& value, float least,
                                   float most) {
    // GetFloat writes into value, so the default is set aside first, to fall back on and to
    // report.
    const float preset = value;
    settings.GetFloat(key, &value, preset);
    // This must come before the clamp: every comparison with NaN is false, so std::clamp would
    // return the NaN, and NaN != NaN would then store it again.
    if (std::isnan(value)) {
        LogMessage(kLevelError, kModuleCommon, "%s is not a number, %g is used", key, static_cast<double>(preset));
        value = preset;
        return;
    }
    // Infinities do clamp: an AutoROI_dxdy of inf or of 0.8 both become 0.5.
    const float bounded = std::clamp(value, least, most);
    if (bounded != value) {
        LogMessage(kLevelError, kModuleCommon, "%s %g is outside %g..%g, %g is used", key, static_cast<double>(value),
                   static_cast<double>(least), static_cast<double>(most), static_cast<double>(bounded));
        value = bounded;
    }
}

// The new automatic region of interest finds the plate itself: no extensions, the plate's own
// proportions, and no detector pass that would take the whole region as the plate.
void CLprGlobalSettings::ApplyNewAutoRoi() {
    // The extensions are zeroed even when the file set them, so the logged extension line then
    // reads 0.000 four times.
    autoRoiExtensionLeft = 0.0f;
    autoRoiExtensionRight = 0.0f;
    autoRoiExtensionTop = 0.0f;
    autoRoiExtensionBottom = 0.0f;
    keepAspect = true;
    // Forced off after being read, so the logged DoDetector line shows DISABLED whatever the file
    // said.
    doDetector = false;
}

void CLprGlobalSettings::AppendFolderSeparators() {
    AppendSeparator(saveImagesPath);
    AppendSeparator(saveHtmlPath);
}

void CLprGlobalSettings::LogValues() {
    // The build identifier comes from the build's macro when it is defined, else from the fallback
    // at the top of this file.
    LogMessage(kLevelConfig, kModuleCommon, "RAZOVU VERSION = %s %s", kVersion, RAZOVU_BUILD_ID);
    LogMessage(kLevelConfig, kModuleCommon, "RAZOVU VERSION compiled at %s %s", __DATE__, __TIME__);
    // Each entry gives one line, its format filled with OnOff of the member it points to in this
    // object.
    for (const SwitchLine& line : kSwitchLines) {
        LogMessage(kLevelConfig, kModuleCommon, line.format, OnOff(this->*line.value));
    }
    // Scale2 has no key: it is on only when none of the other three scale switches is. With the
    // defaults (ScaleDiminishAuto on) it logs DISABLED.
    const bool scale2 = !autoRoiScale3 && !autoRoiScaleDiminish && !autoRoiScaleDiminishAuto;
    LogMessage(kLevelConfig, kModuleCommon,
               "AutoRoiSettings Scale : Scale2 %s, Scale3 %s, ScaleDiminish %s, ScaleDiminishAuto %s", OnOff(scale2),
               OnOff(autoRoiScale3), OnOff(autoRoiScaleDiminish), OnOff(autoRoiScaleDiminishAuto));
    // The float fields are promoted to double by the variadic call, so %f needs no cast here.
    LogMessage(kLevelConfig, kModuleCommon, "AutoRoiSettings Scan : from %d to %d, stepScale = %f stepX = %f, stepY = %f",
               autoRoiMinY, autoRoiMaxY, autoRoiStepScale, autoRoiStepX, autoRoiStepY);
    LogMessage(kLevelConfig, kModuleCommon, "AutoRoiSettings Window : porog %d, scale %f, dxdy %f", autoRoiPlatePor,
               autoRoiScaleX, autoRoiDxDy);
    LogMessage(kLevelConfig, kModuleCommon, "AutoRoi Extension : left %5.3f, right %5.3f, top %5.3f, bottom %5.3f ",
               autoRoiExtensionLeft, autoRoiExtensionRight, autoRoiExtensionTop, autoRoiExtensionBottom);
    LogMessage(kLevelConfig, kModuleCommon, "Preparator Base : width %d, height %d", preparatorBaseWidth,
               preparatorBaseHeight);
    LogMessage(kLevelConfig, kModuleCommon, "Preparator Offset : left %5.3f, right %5.3f, top %5.3f, bottom %5.3f ",
               preparatorLeftOffset, preparatorRightOffset, preparatorTopOffset, preparatorBottomOffset);
    LogMessage(kLevelConfig, kModuleCommon, "Recognition slant max = %d", maxSlant);
    LogMessage(kLevelConfig, kModuleCommon, "Save images input %s", OnOff(saveImageInput));
    LogMessage(kLevelConfig, kModuleCommon, "Save images output %s", OnOff(saveImageOutput));
    // Angle brackets make an empty path show as <>; a set path already ends with the separator
    // added earlier.
    LogMessage(kLevelConfig, kModuleCommon, "Save images path <%s>", saveImagesPath.c_str());
    // Debug and HTML saving get lines only when on, unlike the image-saving switches above.
    if (saveDebug) {
        LogMessage(kLevelConfig, kModuleCommon, "Save debug %s", OnOff(true));
    }
    if (saveHtml) {
        LogMessage(kLevelConfig, kModuleCommon, "SaveHTML  %s", OnOff(true));
        LogMessage(kLevelConfig, kModuleCommon, "SaveHTMLpath <%s>", saveHtmlPath.c_str());
    }
}

}  // namespace Kesto::razovu
