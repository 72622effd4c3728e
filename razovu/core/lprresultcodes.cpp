/*
 * Turns a result code into its fixed log text by scanning a table of code and text pairs in order;
 * the first matching entry wins, and a code with no entry yields the fallback text.
 */
#include "core/lprresultcodes.h"

namespace Kesto::razovu {

namespace {

// One table row: a code and the static text returned for it.
struct ResultText {
    LprResult code;
    const char* text;
};

// Every code declared in the header has a row; a new code without a row here reads as the fallback
// text. Row order matters only if a code appears twice.
constexpr ResultText kResultTexts[] = {
    {kLprNoError, "NO ERROR"},
    {kLprIncomingNullPtr, "INCOMING NULL PTR"},
    {kLprBadMemoryAllocation, "BAD MEMORY ALLOCATION"},
    {kLprCanNotSaveImage, "CAN NOT SAVE IMAGE"},
    {kLprCanNotReadImage, "CAN NOR READ IMAGE"},
    {kLprIncomingImageInvalid, "INCOMING IMAGE INVALID"},
    {kLprIncomingImageTooSmall, "INCOMING IMAGE TOO SMALL"},
    {kLprSettingsListEmpty, "INCOMING SETTINGS LIST IS EMPTY"},
    {kLprSettingsNotEnabled, "INCOMING SETTINGS ARE NOT ENABLED"},
    {kLprMinPlateWidthInvalid, "INCOMING MIN PLATE WIDTH INVALID"},
    {kLprMaxPlateWidthInvalid, "INCOMING MAX PLATE WIDTH INVALID"},
    {kLprRoiInvalid, "INCOMING ROI INVALID"},
    {kLprSymbolsCountInvalid, "INCOMING SETTINGS SYMBOLS_COUNT INVALID"},
    {kLprPlateNotPrepared, "PLATE CAN NOT BE PREPARATED FOR RECOGNITION"},
    {kLprGlobalConfNotFound, "GLOBAL.CONF NOT FOUND"},
    {kLprNoPredetectorResources, "NO_PREDETECTOR_RESOURCES"},
    {kLprNoDetectorResources, "NO_DETECTOR_RESOURCES"},
    {kLprNoPreparatorResources, "NO_PREPARATOR_RESOURCES"},
    {kLprRcfOrConfidenceNotFound, "RCF OR CONFIDENCE NOT FOUND"},
    {kLprNoSemanticsResources, "NO_SEMANTICS_RESOURCES"},
    {kLprNoAnalyticsResources, "NO_ANALYTICS_RESOURCES"},
    {kLprNoColorDetectorResources, "NO_COLOR_DETECTOR_RESOURCES"},
    {kLprNoCountryDetectorResources, "NO_COUNTRY_DETECTOR_RESOURCES"},
    {kLprPredetectorNotInit, "PREDETECTOR_NOT_INIT"},
    {kLprDetectorNotInit, "DETECTOR_NOT_INIT"},
    {kLprPreparatorNotInit, "PREPARATOR_NOT_INIT"},
    {kLprRecognitionNotInit, "RECOGNITION_NOT_INIT"},
    {kLprSemanticsNotInit, "SEMANTICS_NOT_INIT"},
    {kLprAnalyticsNotInit, "ANALYTICS_NOT_INIT"},
    {kLprColorDetectorNotInit, "COLOR_DETECTOR_NOT_INIT"},
    {kLprCountryDetectorNotInit, "COUNTRY_DETECTOR_NOT_INIT"},
};

}  // namespace

const char* GetLprErrorText(LprResult code) {
    // A linear search is enough for a table this size; the returned pointer refers to a string
    // literal, so it stays valid for the whole run.
    for (const ResultText& entry : kResultTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return "UNKNOWN ERROR";
}

}  // namespace Kesto::razovu
