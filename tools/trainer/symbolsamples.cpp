#include "symbolsamples.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "picturefilters.h"
#include "read/segmsymbol.h"

namespace Kesto::tools {

namespace {

using razovu::math::SymbolPicture;

// Ink heights of the symbols the reader meets on plates, in pixels of the plate picture.
constexpr double kMinInkHeight = 13.0;
constexpr double kMaxInkHeight = 40.0;
// Part fragments are cut from taller symbols so the part is still high enough to be read.
constexpr double kMinFragmentInkHeight = 26.0;
constexpr double kNeighbourChance = 0.85;
// Picture around a symbol, in ink heights: enough for the reader's margin, the box error and a
// piece of the neighbours; fragments need the whole neighbour.
constexpr double kMargin = 0.35;
constexpr double kFragmentSideMargin = 1.5;
constexpr double kEdgeChance = 0.3;
constexpr double kMaxSlant = 0.15;
constexpr double kMaxRotationDegrees = 3.0;
// Blur deviation as a share of the ink height: about 1.5 pixel for a 21-pixel symbol.
constexpr double kMaxBlurShare = 0.07;
constexpr double kMaxNoise = 10.0;
// Deviation of each edge of the candidate box from the ink box, as a share of the ink height.
constexpr double kBoxError = 0.03;
constexpr int kMaxTriesPerSample = 20;
// Of every four negatives one is a fragment.
constexpr int kFragmentEvery = 4;

enum class FragmentKind { kBetween, kPart, kPair, kMark };
constexpr int kFragmentKinds = 4;

// A row of up to three symbols painted grey: the one to read in the middle and its neighbours.
struct SStrip {
    QImage picture;
    QRectF left;
    QRectF centre;
    QRectF right;
};

QPainterPath GlyphPath(const QFont& font, char symbol)
{
    QPainterPath path;
    path.addText(0.0, 0.0, font, QString(QChar::fromLatin1(symbol)));
    return path;
}

char OtherSymbol(char symbol, CSeededRandom& random)
{
    const std::string_view all(razovu::math::kTemplateSymbols);
    char other = symbol;
    while (other == symbol)
        other = random.Pick(all);
    return other;
}

// Paints `symbol` (or nothing, for '\0') with random neighbours; `inkHeight` is the height of
// the capital H of the typeface in pixels. The picture reaches `sideMargin` ink heights beyond
// the symbol on the left and right, kMargin above and below.
SStrip PaintStrip(const QFont& font, char symbol, double inkHeight, double sideMargin, CSeededRandom& random)
{
    const std::string_view all(razovu::math::kTemplateSymbols);
    const double unitsPerPixel = GlyphPath(font, 'H').boundingRect().height() / inkHeight;
    const double gap = random.Range(0.08, 0.4) * inkHeight * unitsPerPixel;
    const QPainterPath centre = symbol != '\0' ? GlyphPath(font, symbol) : QPainterPath();
    const QRectF centreInk = symbol != '\0' ? centre.boundingRect() : QRectF(0.0, -inkHeight * unitsPerPixel, 0.6 * inkHeight * unitsPerPixel, inkHeight * unitsPerPixel);
    QPainterPath left;
    QPainterPath right;
    if (random.Chance(kNeighbourChance)) {
        left = GlyphPath(font, random.Pick(all));
        left.translate(centreInk.left() - gap - left.boundingRect().right(), random.Normal() * 0.02 * centreInk.height());
    }
    if (random.Chance(kNeighbourChance)) {
        right = GlyphPath(font, random.Pick(all));
        right.translate(centreInk.right() + gap - right.boundingRect().left(), random.Normal() * 0.02 * centreInk.height());
    }
    QTransform shape;
    shape.rotate(random.Range(-kMaxRotationDegrees, kMaxRotationDegrees));
    shape.shear(random.Range(-kMaxSlant, kMaxSlant), 0.0);
    shape.scale(random.Range(0.75, 1.1) / unitsPerPixel, 1.0 / unitsPerPixel);
    const QRectF placedCentre = shape.mapRect(centreInk);
    const double marginX = sideMargin * inkHeight;
    const double marginY = kMargin * inkHeight;
    const QSize size(static_cast<int>(std::ceil(placedCentre.width() + 2.0 * marginX)),
                     static_cast<int>(std::ceil(placedCentre.height() + 2.0 * marginY)));
    QTransform place = shape * QTransform::fromTranslate(marginX - placedCentre.left(), marginY - placedCentre.top());

    const int paper = random.Int(120, 250);
    const int ink = random.Int(0, std::max(0, paper - 70));
    SStrip strip{QImage(size, QImage::Format_RGB32), {}, {}, {}};
    strip.picture.fill(QColor(paper, paper, paper));
    QPainter painter(&strip.picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (random.Chance(kEdgeChance)) {
        // The plate's border or the holder's edge above or below the row.
        const double centreTop = marginY;
        const double y = random.Chance(0.5) ? centreTop - random.Range(0.12, 0.5) * inkHeight
                                            : centreTop + placedCentre.height() + random.Range(0.12, 0.5) * inkHeight;
        painter.fillRect(QRectF(0.0, y, size.width(), random.Range(0.05, 0.2) * inkHeight), QColor(ink, ink, ink));
    }
    if (random.Chance(0.3)) {
        // A shadow falling over part of the row.
        const int dark = random.Int(20, 90);
        painter.fillRect(QRectF(random.Range(0.0, size.width()), 0.0, size.width(), size.height()), QColor(0, 0, 0, dark));
    }
    painter.setBrush(QColor(ink, ink, ink));
    for (const QPainterPath* path : std::array<const QPainterPath*, 3>{&left, &centre, &right})
        painter.drawPath(place.map(*path));
    painter.end();
    strip.centre = place.mapRect(centreInk);
    strip.left = left.isEmpty() ? QRectF() : place.map(left).boundingRect();
    strip.right = right.isEmpty() ? QRectF() : place.map(right).boundingRect();

    BlurRegion(strip.picture, strip.picture.rect(), random.Range(0.0, kMaxBlurShare) * inkHeight);
    AddNoise(strip.picture, random.Range(0.0, kMaxNoise), random);
    return strip;
}

// The candidate box the segmenter would find around `ink`: each edge off by a little.
razovu::CLprRect CandidateBox(const QRectF& ink, double inkHeight, CSeededRandom& random)
{
    auto edge = [&](double at) { return static_cast<int32_t>(std::lround(at + random.Normal() * kBoxError * inkHeight)); };
    return razovu::CLprRect(edge(ink.left()), edge(ink.top()), edge(ink.right()), edge(ink.bottom()));
}

std::optional<SymbolPicture> Prepare(const QImage& picture, const razovu::CLprRect& candidate)
{
    const int width = picture.width();
    const int height = picture.height();
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            grey[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>(qGray(line[x]));
    }
    const razovu::CLprRect inside(std::max(candidate.left, 0), std::max(candidate.top, 0),
                                  std::min(candidate.right, width - 1), std::min(candidate.bottom, height - 1));
    SymbolPicture result{};
    razovu::math::SymbolIntegral integral{};
    if (razovu::math::PrepareSymbolCandidate(inside, grey.data(), width, height, result, integral) !=
        razovu::math::SymbolPrepared::kReady)
        return std::nullopt;
    return result;
}

}  // namespace

CSymbolSampleSource::CSymbolSampleSource(const CPlateFonts& fonts, std::string_view region) : fonts_(fonts)
{
    if (region == "sng")
        typefaces_ = {PlateTypeface::kCis, PlateTypeface::kCis, PlateTypeface::kCondensed};
    else
        typefaces_ = {PlateTypeface::kDin, PlateTypeface::kDin, PlateTypeface::kNarrow, PlateTypeface::kCondensed};
}

std::optional<SymbolPicture> CSymbolSampleSource::Symbol(char symbol, uint64_t seed) const
{
    CSeededRandom random(seed);
    const QFont& font = fonts_.Font(typefaces_[static_cast<std::size_t>(random.Int(0, int(typefaces_.size()) - 1))]);
    const double inkHeight = random.Range(kMinInkHeight, kMaxInkHeight);
    const SStrip strip = PaintStrip(font, symbol, inkHeight, kMargin, random);
    return Prepare(strip.picture, CandidateBox(strip.centre, inkHeight, random));
}

std::optional<SymbolPicture> CSymbolSampleSource::Fragment(uint64_t seed) const
{
    CSeededRandom random(seed);
    const QFont& font = fonts_.Font(typefaces_[static_cast<std::size_t>(random.Int(0, int(typefaces_.size()) - 1))]);
    const double inkHeight = random.Range(kMinFragmentInkHeight, 2.0 * kMaxInkHeight);
    auto kind = static_cast<FragmentKind>(random.Int(0, kFragmentKinds - 1));
    const char symbol = kind == FragmentKind::kMark ? '\0' : random.Pick(razovu::math::kTemplateSymbols);
    // Part of a bar, resized, is the whole bar again: not a fragment.
    if (kind == FragmentKind::kPart && (symbol == 'I' || symbol == '1'))
        kind = FragmentKind::kPair;
    SStrip strip = PaintStrip(font, symbol, inkHeight, kFragmentSideMargin, random);
    const QRectF& centre = strip.centre;
    QRectF box = centre;
    const QRectF& neighbour = random.Chance(0.5) ? strip.left : strip.right;
    switch (kind) {
    case FragmentKind::kBetween:
        // As wide as the symbol, centred on the gap to a neighbour (or half off the row's end).
        box.translate((neighbour.isEmpty() || neighbour.left() > centre.left() ? 0.5 : -0.5) * centre.width() * 1.1, 0.0);
        break;
    case FragmentKind::kPart: {
        const double share = random.Range(0.4, 0.65);
        if (random.Chance(0.5))
            box.setBottom(centre.top() + share * centre.height());
        else
            box.setTop(centre.bottom() - share * centre.height());
        break;
    }
    case FragmentKind::kPair:
        box = neighbour.isEmpty() ? centre.adjusted(-0.5 * centre.width(), 0.0, 0.5 * centre.width(), 0.0)
                                  : centre.united(neighbour);
        break;
    case FragmentKind::kMark: {
        // A screw, a hyphen, a blot or a short stroke where the symbol would be.
        const int ink = random.Int(0, 80);
        QPainter painter(&strip.picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(ink, ink, ink));
        const QPointF middle = centre.center();
        const double w = random.Range(0.2, 0.9) * centre.width();
        const double h = random.Range(0.1, 0.6) * centre.height();
        if (random.Chance(0.5))
            painter.drawEllipse(middle, w / 2.0, w / 2.0);
        else
            painter.drawRect(QRectF(middle.x() - w / 2.0, middle.y() - h / 2.0, w, h));
        painter.end();
        break;
    }
    }
    return Prepare(strip.picture, CandidateBox(box, inkHeight, random));
}

SSymbolPictures CSymbolSampleSource::Make(char symbol, int positives, int negatives, uint64_t setSeed) const
{
    SSymbolPictures set;
    CSeededRandom random(setSeed ^ (static_cast<uint64_t>(static_cast<unsigned char>(symbol)) * 0x9E3779B97F4A7C15ULL));
    const int maxTries = kMaxTriesPerSample * (positives + negatives);
    for (int tries = 0; static_cast<int>(set.positives.size()) < positives && tries < maxTries; ++tries) {
        if (auto picture = Symbol(symbol, random.Fork()))
            set.positives.push_back(*picture);
    }
    for (int tries = 0; static_cast<int>(set.negatives.size()) < negatives && tries < maxTries; ++tries) {
        const bool fragment = set.negatives.size() % kFragmentEvery == kFragmentEvery - 1;
        const uint64_t seed = random.Fork();
        const char other = OtherSymbol(symbol, random);
        if (auto picture = fragment ? Fragment(seed) : Symbol(other, seed))
            set.negatives.push_back(*picture);
    }
    return set;
}

}  // namespace Kesto::tools
