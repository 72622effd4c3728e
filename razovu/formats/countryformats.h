/*
 * Declares the country format classes, each a CPlateFormat that adds one text test in
 * CheckSemantics, plus the factory that builds them from table rows. Countries whose test is only
 * "starts with a listed code" share CPlateFormatCodeAtStart. They do this either through the
 * CPlateFormatWithCodes template bound to one list or, for MKD and AUT, through a constructor that
 * picks one of two lists. The other classes hold at most one small setting chosen at construction.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "formats/codeshapes.h"
#include "formats/countrycodes.h"
#include "formats/formattable.h"
#include "formats/plateformat.h"

namespace Kesto::razovu {

// Every built-in format carries this number; nothing reads it.
inline constexpr int kBuiltInFormatNumber = 3;

// Country formats that test the text of a reading. Each overrides CheckSemantics only; the
// text holds one character per position, in segment order.

// A format whose check is "the text begins with one of the country's codes".
class CPlateFormatCodeAtStart : public CPlateFormat {
public:
    CPlateFormatCodeAtStart(const std::string& text, CodeList codes, bool substitutionSource = false);
    bool CheckSemantics(const std::string& text) const override;

private:
    // The list the beginning of the text is tested against; it is set at construction and never
    // changed.
    CodeList codes_;
};

// A country whose check is one fixed code list at the start.
template <const CodeList& Codes>
class CPlateFormatWithCodes : public CPlateFormatCodeAtStart {
public:
    // Codes is bound at compile time, so each alias below is its own type with its list built in.
    // substitutionSource stays false unless the caller passes it, as MakePlateFormat does for SVK
    // only.
    explicit CPlateFormatWithCodes(const std::string& text, bool substitutionSource = false)
        : CPlateFormatCodeAtStart(text, Codes, substitutionSource)
    {
    }
};

using CPlateFormatMDA = CPlateFormatWithCodes<kMdaCodes>;
using CPlateFormatSVK = CPlateFormatWithCodes<kSvkCodes>;
using CPlateFormatBGR = CPlateFormatWithCodes<kBgrCodes>;
using CPlateFormatHRV = CPlateFormatWithCodes<kHrvCodes>;
using CPlateFormatROU = CPlateFormatWithCodes<kRouCodes>;
using CPlateFormatSRB = CPlateFormatWithCodes<kSrbCodes>;
using CPlateFormatALB = CPlateFormatWithCodes<kAlbCodes>;
using CPlateFormatCHE = CPlateFormatWithCodes<kCheCodes>;

// Picks its region list by text length, 8 or 7 symbols, and refuses every other length.
class CPlateFormatUKR : public CPlateFormat {
public:
    explicit CPlateFormatUKR(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatKAZ : public CPlateFormat {
public:
    // kAtEnd reads the last two symbols; kAtPosition2 and kAtPosition3 read from that index and
    // need at least 5 and 6 symbols.
    enum class RegionCode { kAtEnd, kAtPosition2, kAtPosition3 };
    CPlateFormatKAZ(const std::string& text, RegionCode where);
    bool CheckSemantics(const std::string& text) const override;

private:
    RegionCode where_;
};

class CPlateFormatTKM : public CPlateFormat {
public:
    explicit CPlateFormatTKM(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatDEU : public CPlateFormat {
public:
    CPlateFormatDEU(const std::string& text, std::size_t districtLength);
    bool CheckSemantics(const std::string& text) const override;

private:
    // Holds 1, 2 or 3, from the three DEU row kinds in MakePlateFormat.
    std::size_t districtLength_;
};

class CPlateFormatNLD : public CPlateFormat {
public:
    explicit CPlateFormatNLD(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatPOL : public CPlateFormat {
public:
    explicit CPlateFormatPOL(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatESP : public CPlateFormat {
public:
    explicit CPlateFormatESP(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatDNK : public CPlateFormat {
public:
    explicit CPlateFormatDNK(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatMKD : public CPlateFormatCodeAtStart {
public:
    // Selects kMkdFirstCodes or kMkdSecondCodes once, in the constructor; the choice itself is not
    // stored.
    enum class CodeListChoice { kFirst, kSecond };
    CPlateFormatMKD(const std::string& text, CodeListChoice list);
};

class CPlateFormatNOR : public CPlateFormat {
public:
    explicit CPlateFormatNOR(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatAUT : public CPlateFormatCodeAtStart {
public:
    // Selects kAutFirstCodes or kAutSecondCodes once, in the constructor; the choice itself is not
    // stored.
    enum class CodeListChoice { kFirst, kSecond };
    CPlateFormatAUT(const std::string& text, CodeListChoice list);
};

class CPlateFormatSVN : public CPlateFormat {
public:
    explicit CPlateFormatSVN(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

class CPlateFormatTUR : public CPlateFormat {
public:
    explicit CPlateFormatTUR(const std::string& text);
    bool CheckSemantics(const std::string& text) const override;
};

// Builds the format of one table row with its country's check and construction flags.
std::unique_ptr<CPlateFormat> MakePlateFormat(const SFormatRow& row);

}  // namespace Kesto::razovu
