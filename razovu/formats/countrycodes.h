/*
 * Declares the code lists and digit-pattern tables that the country checks in countryformats.cpp
 * test a reading's text against. Several countries have two lists: MKD and AUT use them in
 * separate formats, UKR picks one by text length, and POL tries its lists in turn. Lists named as
 * refused beginnings reject a text instead of admitting it.
 */
#pragma once

#include "formats/codeshapes.h"

namespace Kesto::razovu {

extern const CodeList kUkrFirstCodes;
extern const CodeList kUkrSecondCodes;
extern const CodeList kMdaCodes;
extern const CodeList kKazRegionCodes;
extern const CodeList kTkmRegionCodes;
extern const CodeList kDeuRefusedBeginnings;
extern const CodeList kDeuDistrictCodes;
extern const CodeList kPolFirstCodes;
extern const CodeList kPolSecondCodes;
extern const PatternTable kPolSevenSymbolPatterns;
extern const PatternTable kPolEightSymbolPatterns;
extern const CodeList kEspOneLetterCodes;
extern const CodeList kEspTwoLetterCodes;
extern const CodeList kEspThreeLetterCodes;
extern const CodeList kSvkCodes;
extern const CodeList kBgrCodes;
extern const CodeList kHrvCodes;
extern const CodeList kDnkRefusedBeginnings;
extern const CodeList kMkdFirstCodes;
extern const CodeList kMkdSecondCodes;
extern const CodeList kRouCodes;
extern const CodeList kSrbCodes;
extern const CodeList kAlbCodes;
extern const CodeList kAutFirstCodes;
extern const CodeList kAutSecondCodes;
extern const CodeList kSvnCodes;
extern const PatternTable kSvnSevenSymbolPatterns;
extern const CodeList kCheCodes;

}  // namespace Kesto::razovu
