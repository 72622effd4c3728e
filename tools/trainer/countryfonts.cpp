/*
 * Lists, per country, the font file name, the letters and digits its plates use, and the typeface
 * style, and renders glyph templates from a QFont. MakeGlyphTemplate draws one symbol large on a
 * white canvas, cuts the ink box widened on each side, resizes it to kGlyphWidth x kGlyphHeight
 * and normalizes its contrast. MakeFontBlob writes a header of three int32 values, symbol count,
 * glyph width and glyph height, followed by one template per alphabet character in the alphabet's
 * order.
 */
#include "countryfonts.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

#include "image/imagetoolbox.h"

namespace Kesto::tools {

namespace {

// 26 letters and 10 digits; kNoQ is the same set without Q, 35 symbols.
constexpr const char* kLatin36 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char* kNoQ = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789";

// Plates of most of Europe and the Baltic states use DIN lettering, the British-style plates a
// narrow face, the CIS plates a narrow grotesque.
const SCountryFont kFonts[] = {
    {"font_CZE.tmf", "ABCDEFHIJKLMNPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_DEU.tmf", kLatin36, PlateTypeface::kDin},
    {"font_ESP.tmf", kNoQ, PlateTypeface::kDin},
    {"font_FRA.tmf", "ABCDEFGHJKLMNPQRSTVWXYZ0123456789", PlateTypeface::kDin},
    {"font_ITA.tmf", "ABCDEFGHJKLMNPRSTVWXYZ0123456789", PlateTypeface::kDin},
    {"font_NLD.tmf", "BDFGHJKLMOPRSTVWXYZ0123456789", PlateTypeface::kDin},
    {"font_POL.tmf", kNoQ, PlateTypeface::kDin},
    {"font_SVK.tmf", kNoQ, PlateTypeface::kDin},
    {"font_BEL.tmf", kLatin36, PlateTypeface::kDin},
    {"font_BGR.tmf", "ABCEGHKMOPTXY0123456789", PlateTypeface::kDin},
    {"font_DNK.tmf", "ABCDEFGHJKLMNPRSTUVWXYZ0123456789", PlateTypeface::kDin},
    {"font_FIN.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_GBR.tmf", "ABCDEFGHJKLMNOPQRSTUVWXYZ0123456789", PlateTypeface::kNarrow},
    {"font_GRC.tmf", "ABEHIKMNOPTXYZ0123456789", PlateTypeface::kDin},
    {"font_HRV.tmf", "ABCDEFGHIJKLMNOPRSTUVZ0123456789", PlateTypeface::kDin},
    {"font_HUN.tmf", kLatin36, PlateTypeface::kDin},
    {"font_ISR.tmf", "0123456789", PlateTypeface::kDin},
    {"font_LUX.tmf", "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789", PlateTypeface::kDin},
    {"font_MKD.tmf", "ABCDEFGHIJKLMNOPRSTUVZ0123456789", PlateTypeface::kDin},
    {"font_NOR.tmf", "ABCDEFHJKLNPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_PRT.tmf", "ABCDEFGHIJKLMNOPQRSTUVXZ0123456789", PlateTypeface::kDin},
    {"font_ROU.tmf", kNoQ, PlateTypeface::kDin},
    {"font_SRB.tmf", kNoQ, PlateTypeface::kDin},
    {"font_ALB.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_AUT.tmf", kNoQ, PlateTypeface::kDin},
    {"font_BIH.tmf", "AEJKMOT0123456789", PlateTypeface::kDin},
    {"font_CHE.tmf", "ABDEFGHIJLNORSTUVWZ0123456789", PlateTypeface::kDin},
    {"font_CYP.tmf", "ABDEFGHJKLMNPQRSTVWXYZ0123456789", PlateTypeface::kNarrow},
    {"font_IRL.tmf", "CDEGHKLMNORSTWXY0123456789", PlateTypeface::kNarrow},
    {"font_ISL.tmf", "ABDEFGHIJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_MLT.tmf", kLatin36, PlateTypeface::kNarrow},
    {"font_SVN.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_SWE.tmf", "ABCDEFGHJKLMNOPRSTUWXYZ0123456789", PlateTypeface::kDin},
    {"font_TUR.tmf", "ABCDEFGHIJKLMNOPRSTUVYZ0123456789", PlateTypeface::kDin},
    {"font_BLR.tmf", "ABCEHIKMOPTX0123456789", PlateTypeface::kCis},
    {"font_MDA.tmf", kLatin36, PlateTypeface::kCis},
    {"font_RUS.tmf", "ABCEHKMOPTXY0123456789", PlateTypeface::kCis},
    {"font_UKR.tmf", "ABCEHIKMOPTX0123456789", PlateTypeface::kCis},
    {"font_AZE.tmf", "ABCDEFGHJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kCis},
    {"font_GEO.tmf", kLatin36, PlateTypeface::kCis},
    {"font_KAZ.tmf", "ABCDEFHKLMNOPRSTUVWXYZ0123456789", PlateTypeface::kCis},
    {"font_LTU.tmf", "ABCDEFGHJKLMNOPRSTUVYZ0123456789", PlateTypeface::kDin},
    {"font_EST.tmf", kNoQ, PlateTypeface::kDin},
    {"font_LVA.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789", PlateTypeface::kDin},
    {"font_TKM.tmf", "ABDEFGHIJKLMNOPRSTUWYZ0123456789", PlateTypeface::kCis},
    {"font_UZB.tmf", kNoQ, PlateTypeface::kCis},
};

// Glyphs are drawn this tall before they are cut and resized, so the resize alone decides the
// final pixels.
constexpr double kRenderHeight = 210.0;
// White border around the ink, wide enough that the widened cut box and antialiased edges stay on
// the canvas.
constexpr int kRenderMargin = 40;

template <typename T>
void AppendInt(std::vector<uint8_t>& bytes, T value)
{
    // Appends the value's raw bytes in host byte order.
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

}  // namespace

std::span<const SCountryFont> CountryFonts()
{
    // A view of the whole static table, valid for the life of the program.
    return kFonts;
}

std::vector<uint8_t> MakeGlyphTemplate(const QFont& font, char symbol)
{
    QPainterPath path;
    // Qt places the text's baseline at the given point, so the outline's top is negative.
    path.addText(0.0, 0.0, font, QString(QChar::fromLatin1(symbol)));
    const QRectF outline = path.boundingRect();
    // Requires a pixel-sized font: the font's pixel size maps to 210 rows, e.g. 42 px gives scale
    // 5.
    const double scale = kRenderHeight / font.pixelSize();
    // Rounds the scaled outline outward to whole pixels.
    const QRect ink = QRectF(outline.topLeft() * scale, outline.size() * scale).toAlignedRect();
    QImage canvas(ink.width() + 2 * kRenderMargin, ink.height() + 2 * kRenderMargin, QImage::Format_Grayscale8);
    canvas.fill(255);
    {
        // Scoped so the painter has finished before the canvas is read.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Path coordinates are scaled first, then shifted, so the ink's top-left lands at (40,
        // 40).
        painter.translate(kRenderMargin - ink.left(), kRenderMargin - ink.top());
        painter.scale(scale, scale);
        painter.fillPath(path, Qt::black);
    }
    auto picture = razovu::CLprImage::CreateGray(canvas.width(), canvas.height());
    // QImage rows may carry padding, so each row is copied separately, width bytes at a time.
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(picture->plane0 + static_cast<std::size_t>(y) * canvas.width(), canvas.constScanLine(y),
                    static_cast<std::size_t>(canvas.width()));
    // The symbol box as a segmenter would find it, widened as the font detector widens it.
    const int left = kRenderMargin;
    const int top = kRenderMargin;
    const int width = ink.width();
    const int height = ink.height();
    // Integer widening, e.g. ink 100 x 210 widens by 200 / 34 = 5 columns and 420 / 58 = 7 rows on
    // each side.
    const int dx = (2 * width) / 34;
    const int dy = (2 * height) / 58;
    // The right and bottom edges lie one past the ink plus the widening, capped at the canvas
    // size.
    const razovu::CLprRect box(left - dx, top - dy, std::min(left + width + dx + 1, canvas.width()),
                               std::min(top + height + dy + 1, canvas.height()));
    const auto cut = razovu::math::GetRectFromGrayImage(*picture, box);
    const auto glyph = razovu::math::ResizeGrayImage(*cut, kGlyphWidth, kGlyphHeight);
    // Contrast set to 127 and 64, the values the trainer tests give the sample maker.
    razovu::math::NormalizeContrast(glyph->plane0, kGlyphWidth, kGlyphHeight, 127, 64);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(kGlyphWidth) * kGlyphHeight);
    // Copied by the resized image's stride0, as its rows may be longer than the glyph width.
    for (int y = 0; y < kGlyphHeight; ++y)
        std::memcpy(bytes.data() + static_cast<std::size_t>(y) * kGlyphWidth,
                    glyph->plane0 + static_cast<std::size_t>(y) * glyph->stride0, kGlyphWidth);
    return bytes;
}

std::vector<uint8_t> MakeFontBlob(const QFont& font, const std::string& alphabet)
{
    std::vector<uint8_t> bytes;
    // 12 bytes of header, then one glyph of kGlyphWidth x kGlyphHeight bytes per symbol.
    bytes.reserve(12 + alphabet.size() * kGlyphWidth * kGlyphHeight);
    AppendInt(bytes, static_cast<int32_t>(alphabet.size()));
    AppendInt(bytes, static_cast<int32_t>(kGlyphWidth));
    AppendInt(bytes, static_cast<int32_t>(kGlyphHeight));
    // Templates follow the alphabet's order, one per character, duplicates included.
    for (char symbol : alphabet) {
        const std::vector<uint8_t> glyph = MakeGlyphTemplate(font, symbol);
        bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    }
    return bytes;
}

}  // namespace Kesto::tools
