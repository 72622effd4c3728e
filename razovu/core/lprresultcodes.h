/*
 * Declares the library's result codes as plain 32-bit constants and the lookup that gives each one
 * its log text. Callers compare results against these values directly; the texts live in the
 * matching source file.
 */
#pragma once

#include <cstdint>

namespace Kesto::razovu {

// Result codes of the library: 0 is success, every failure has the top bit set.
using LprResult = uint32_t;

constexpr LprResult kLprNoError = 0x00000000;
// Failure codes fall into value bands: general faults from 0x80000000, input checks from
// 0x80000100, missing configuration and resources from 0x80001000, and engines that were not
// created from 0x80002000.
constexpr LprResult kLprIncomingNullPtr = 0x80000000;
constexpr LprResult kLprBadMemoryAllocation = 0x80000001;
constexpr LprResult kLprCanNotSaveImage = 0x80000002;
constexpr LprResult kLprCanNotReadImage = 0x80000003;
constexpr LprResult kLprIncomingImageInvalid = 0x80000100;
constexpr LprResult kLprIncomingImageTooSmall = 0x80000101;
constexpr LprResult kLprSettingsListEmpty = 0x80000102;
constexpr LprResult kLprSettingsNotEnabled = 0x80000103;
constexpr LprResult kLprMinPlateWidthInvalid = 0x80000104;
constexpr LprResult kLprMaxPlateWidthInvalid = 0x80000105;
constexpr LprResult kLprRoiInvalid = 0x80000106;
constexpr LprResult kLprSymbolsCountInvalid = 0x80000107;
constexpr LprResult kLprPlateNotPrepared = 0x80000110;
constexpr LprResult kLprGlobalConfNotFound = 0x80001000;
constexpr LprResult kLprNoPredetectorResources = 0x80001001;
constexpr LprResult kLprNoDetectorResources = 0x80001002;
constexpr LprResult kLprNoPreparatorResources = 0x80001003;
constexpr LprResult kLprRcfOrConfidenceNotFound = 0x80001004;
constexpr LprResult kLprNoSemanticsResources = 0x80001005;
constexpr LprResult kLprNoAnalyticsResources = 0x80001006;
constexpr LprResult kLprNoColorDetectorResources = 0x80001007;
constexpr LprResult kLprNoCountryDetectorResources = 0x80001008;
// Returned when a required engine is absent, as DoProcessFrame does with kLprDetectorNotInit and
// ProcessZone with kLprPredetectorNotInit.
constexpr LprResult kLprPredetectorNotInit = 0x80002001;
constexpr LprResult kLprDetectorNotInit = 0x80002002;
constexpr LprResult kLprPreparatorNotInit = 0x80002003;
constexpr LprResult kLprRecognitionNotInit = 0x80002004;
constexpr LprResult kLprSemanticsNotInit = 0x80002005;
constexpr LprResult kLprAnalyticsNotInit = 0x80002006;
constexpr LprResult kLprColorDetectorNotInit = 0x80002007;
constexpr LprResult kLprCountryDetectorNotInit = 0x80002008;

// Fixed text of a result code; "UNKNOWN ERROR" for any value not listed above. Never null.
const char* GetLprErrorText(LprResult code);

}  // namespace Kesto::razovu
