#include "symbolsamples.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "picturefilters.h"
#include "read/segmsymbol.h"

namespace Kesto::tools {

namespace {

using razovu::math::SymbolPicture;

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
// Of every three negatives one is a fragment.
constexpr int kFragmentEvery = 3;
// Share of every kind of picture cut by the segmenter from painted plates.
constexpr double kPlateShare = 0.5;

// Junk the segmenter finds at and between the symbols of a real plate: two halves of neighbours,
// part of a symbol, two symbols at once, a screw or blot, the end of the country band, the plate's
// end with its border and holder, and an emblem standing between two symbol groups.
enum class FragmentKind { kBetween, kPart, kPair, kMark, kBand, kPlateEnd, kEmblem };
// The plate junk kinds come up twice as often as the others: real plates show them at every end.
constexpr FragmentKind kFragmentMix[] = {FragmentKind::kBetween, FragmentKind::kPart,     FragmentKind::kPair,
                                         FragmentKind::kMark,    FragmentKind::kBand,     FragmentKind::kBand,
                                         FragmentKind::kPlateEnd, FragmentKind::kPlateEnd, FragmentKind::kEmblem};
constexpr double kBorderLineChance = 0.6;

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

// Plate typefaces differ in how deep the middle vertex of M reaches: some down to the baseline,
// some only to mid-height. Half the Ms are drawn with stems as thick as the typeface's I and a
// vertex at a random depth.
constexpr double kRedrawnMChance = 0.5;
constexpr double kMinMVertexDepth = 0.55;
constexpr double kMaxMVertexDepth = 0.95;

QPainterPath RedrawnM(const QFont& font, CSeededRandom& random)
{
    const QRectF ink = GlyphPath(font, 'M').boundingRect();
    const double stem = GlyphPath(font, 'I').boundingRect().width();
    const double depth = random.Range(kMinMVertexDepth, kMaxMVertexDepth) * ink.height();
    const double arm = 1.1 * stem;
    QPainterPath m;
    m.setFillRule(Qt::WindingFill);
    m.addRect(QRectF(ink.left(), ink.top(), stem, ink.height()));
    m.addRect(QRectF(ink.right() - stem, ink.top(), stem, ink.height()));
    const double middle = ink.center().x();
    for (double side : {-1.0, 1.0}) {
        const double outer = middle + side * (ink.width() / 2.0 - stem / 2.0);
        m.addPolygon(QPolygonF({QPointF(outer - arm / 2.0, ink.top()), QPointF(outer + arm / 2.0, ink.top()),
                                QPointF(middle + arm / 2.0, ink.top() + depth), QPointF(middle - arm / 2.0, ink.top() + depth)}));
        m.closeSubpath();
    }
    return m.simplified();
}

QPainterPath SampleGlyphPath(const QFont& font, char symbol, CSeededRandom& random)
{
    if (symbol == 'M' && random.Chance(kRedrawnMChance))
        return RedrawnM(font, random);
    return GlyphPath(font, symbol);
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
    const QPainterPath centre = symbol != '\0' ? SampleGlyphPath(font, symbol, random) : QPainterPath();
    const QRectF centreInk = symbol != '\0' ? centre.boundingRect() : QRectF(0.0, -inkHeight * unitsPerPixel, 0.6 * inkHeight * unitsPerPixel, inkHeight * unitsPerPixel);
    QPainterPath left;
    QPainterPath right;
    if (random.Chance(kNeighbourChance)) {
        left = SampleGlyphPath(font, random.Pick(all), random);
        left.translate(centreInk.left() - gap - left.boundingRect().right(), random.Normal() * 0.02 * centreInk.height());
    }
    if (random.Chance(kNeighbourChance)) {
        right = SampleGlyphPath(font, random.Pick(all), random);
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

// Grey of the painted junk: dark like ink or mid-grey like a coloured part in a grey picture.
QColor JunkGrey(CSeededRandom& random, int low, int high)
{
    const int grey = random.Int(low, high);
    return QColor(grey, grey, grey);
}

// A box around `ink` whose edges stray by up to `spread` ink heights.
QRectF LooseBox(const QRectF& ink, double inkHeight, double spread, CSeededRandom& random)
{
    auto off = [&] { return random.Range(-spread, spread) * inkHeight; };
    return ink.adjusted(off(), off(), off(), off());
}

// The country band at the plate's left end, where the row's first symbol would be: a dark field
// with a ring of light stars above and one to three light letters below. The box covers the band's
// end, at about the symbols' height, sometimes with a piece of the gap after it.
QRectF PaintBandEnd(SStrip& strip, const QFont& font, double inkHeight, CSeededRandom& random)
{
    const QRectF slot = strip.centre;
    const double bandWidth = random.Range(0.45, 0.8) * inkHeight;
    const double right = slot.right() + random.Range(-0.1, 0.2) * inkHeight;
    const double top = slot.top() - random.Range(0.1, 0.3) * inkHeight;
    const double bottom = slot.bottom() + random.Range(0.1, 0.3) * inkHeight;
    const QRectF band(right - bandWidth, top, bandWidth, bottom - top);
    const int height = strip.picture.height();
    QPainter painter(&strip.picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // Whatever lies left of the band: the holder, the car or more of the band.
    painter.setBrush(JunkGrey(random, 0, 200));
    painter.drawRect(QRectF(0.0, 0.0, band.left(), height));
    painter.setBrush(JunkGrey(random, 20, 120));
    painter.drawRoundedRect(band.adjusted(-bandWidth, 0.0, 0.0, 0.0), 0.15 * bandWidth, 0.15 * bandWidth);
    const QColor light = JunkGrey(random, 150, 255);
    painter.setBrush(light);
    const QPointF ring(band.center().x(), band.top() + 0.3 * band.height());
    const double radius = random.Range(0.22, 0.32) * bandWidth;
    const double star = random.Range(0.04, 0.08) * inkHeight;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * std::numbers::pi / 6.0;
        painter.drawEllipse(ring + QPointF(radius * std::cos(angle), radius * std::sin(angle)), star, star);
    }
    QString letters;
    for (int i = random.Int(1, 3); i > 0; --i)
        letters += QChar::fromLatin1(random.Pick("ABCDEFGHIKLMNOPRSTUVZ"));
    QPainterPath text;
    text.addText(0.0, 0.0, font, letters);
    const QRectF ink = text.boundingRect();
    const double scale = std::min(0.8 * bandWidth / ink.width(), random.Range(0.15, 0.3) * band.height() / ink.height());
    QTransform place;
    place.translate(band.center().x(), band.bottom() - random.Range(0.05, 0.15) * band.height());
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.bottom());
    painter.drawPath(place.map(text));
    painter.end();
    QRectF box(band.right() - random.Range(0.5, 1.0) * bandWidth, slot.top(), 0.0, slot.height());
    box.setRight(band.right() + random.Range(0.0, 0.35) * inkHeight);
    return LooseBox(box, inkHeight, 0.08, random);
}

// The plate's left or right end where a symbol would be: the border line and the dark holder
// frame running down beside the row with their rounded corners, the car beyond. The box holds the
// frame and a little on either side.
QRectF PaintPlateEnd(SStrip& strip, double inkHeight, CSeededRandom& random)
{
    const QRectF slot = strip.centre;
    const bool rightEnd = random.Chance(0.5);
    const double frame = random.Range(0.06, 0.4) * inkHeight;
    const double at = slot.center().x() + random.Range(-0.3, 0.3) * slot.width();
    const double top = slot.top() - random.Range(0.1, 0.4) * inkHeight;
    const double bottom = slot.bottom() + random.Range(0.1, 0.4) * inkHeight;
    const double width = strip.picture.width();
    const double height = strip.picture.height();
    QPainter painter(&strip.picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF beyond = rightEnd ? QRectF(at, 0.0, width - at, height) : QRectF(0.0, 0.0, at, height);
    painter.setBrush(JunkGrey(random, 0, 220));
    painter.drawRect(beyond);
    // The frame: a rounded ring whose inner edge meets the paper at `at`.
    const QColor frameGrey = JunkGrey(random, 0, 90);
    const double radius = random.Range(0.1, 0.4) * inkHeight;
    const QRectF outer = rightEnd ? QRectF(at - 3.0 * inkHeight, top, 3.0 * inkHeight + frame, bottom - top)
                                  : QRectF(at - frame, top, 3.0 * inkHeight + frame, bottom - top);
    QPainterPath ring;
    ring.addRoundedRect(outer, radius + frame, radius + frame);
    QPainterPath inner;
    inner.addRoundedRect(outer.adjusted(frame, frame, -frame, -frame), radius, radius);
    painter.setBrush(frameGrey);
    painter.drawPath(ring.subtracted(inner));
    QRectF bar = rightEnd ? QRectF(at, slot.top(), frame, slot.height()) : QRectF(at - frame, slot.top(), frame, slot.height());
    if (random.Chance(kBorderLineChance)) {
        // The plate's own border line a little inside its edge.
        const double inset = frame + random.Range(0.08, 0.3) * inkHeight;
        const double line = random.Range(0.03, 0.08) * inkHeight;
        const QRectF lineOuter = outer.adjusted(inset, inset, -inset, -inset);
        QPainterPath border;
        border.addRoundedRect(lineOuter, radius, radius);
        QPainterPath borderInside;
        borderInside.addRoundedRect(lineOuter.adjusted(line, line, -line, -line), std::max(0.0, radius - line),
                                    std::max(0.0, radius - line));
        painter.drawPath(border.subtracted(borderInside));
        const double lineLeft = rightEnd ? lineOuter.right() - line : lineOuter.left();
        bar = bar.united(QRectF(lineLeft, slot.top(), line, slot.height()));
    }
    painter.end();
    QRectF box = bar.adjusted(-random.Range(0.0, 0.4) * inkHeight, 0.0, random.Range(0.0, 0.4) * inkHeight, 0.0);
    return LooseBox(box, inkHeight, 0.06, random);
}

// A coat of arms or a sticker between two symbol groups: a mid-grey shield with a light cross and
// dark hills, or a round badge.
QRectF PaintEmblem(SStrip& strip, double inkHeight, CSeededRandom& random)
{
    const QPointF middle = strip.centre.center();
    const double w = random.Range(0.35, 0.7) * inkHeight;
    const double h = random.Range(0.5, 0.95) * inkHeight;
    const QRectF shield(middle.x() - w / 2.0, middle.y() - h / 2.0, w, h);
    QPainter painter(&strip.picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(random.Chance(0.5) ? QPen(JunkGrey(random, 0, 100), random.Range(0.02, 0.06) * inkHeight) : QPen(Qt::NoPen));
    painter.setBrush(JunkGrey(random, 50, 170));
    if (random.Chance(0.75)) {
        QPainterPath outline;
        outline.moveTo(shield.topLeft());
        outline.lineTo(shield.topRight());
        outline.lineTo(shield.right(), shield.top() + 0.55 * h);
        outline.quadTo(shield.right(), shield.bottom() - 0.1 * h, middle.x(), shield.bottom());
        outline.quadTo(shield.left(), shield.bottom() - 0.1 * h, shield.left(), shield.top() + 0.55 * h);
        outline.closeSubpath();
        painter.drawPath(outline);
        painter.setPen(Qt::NoPen);
        painter.setBrush(JunkGrey(random, 150, 255));
        const double bar = 0.12 * w;
        painter.drawRect(QRectF(middle.x() - bar / 2.0, shield.top() + 0.12 * h, bar, 0.55 * h));
        painter.drawRect(QRectF(middle.x() - 0.3 * w, shield.top() + 0.25 * h, 0.6 * w, bar));
        painter.drawRect(QRectF(middle.x() - 0.22 * w, shield.top() + 0.42 * h, 0.44 * w, bar));
        painter.setBrush(JunkGrey(random, 0, 110));
        for (double share : {-0.28, 0.0, 0.28})
            painter.drawEllipse(QPointF(middle.x() + share * w, shield.top() + 0.8 * h), 0.18 * w, 0.12 * h);
    } else {
        painter.drawEllipse(shield);
    }
    painter.end();
    return LooseBox(shield, inkHeight, 0.06, random);
}

// The candidate box the segmenter would find around `ink`: each edge off by a little.
razovu::CLprRect CandidateBox(const QRectF& ink, double inkHeight, CSeededRandom& random)
{
    auto edge = [&](double at) { return static_cast<int32_t>(std::lround(at + random.Normal() * kBoxError * inkHeight)); };
    return razovu::CLprRect(edge(ink.left()), edge(ink.top()), edge(ink.right()), edge(ink.bottom()));
}

std::optional<SymbolPicture> Prepare(const QImage& picture, const razovu::CLprRect& candidate)
{
    const std::vector<uint8_t> grey = GreyPixels(picture);
    return PreparedCandidate(grey.data(), picture.width(), picture.height(), candidate);
}

}  // namespace

std::vector<uint8_t> GreyPixels(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            grey[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>(qGray(line[x]));
    }
    return grey;
}

std::optional<SymbolPicture> PreparedCandidate(const uint8_t* grey, int width, int height,
                                               const razovu::CLprRect& candidate)
{
    const razovu::CLprRect inside(std::max(candidate.left, 0), std::max(candidate.top, 0),
                                  std::min(candidate.right, width - 1), std::min(candidate.bottom, height - 1));
    SymbolPicture result{};
    razovu::math::SymbolIntegral integral{};
    if (razovu::math::PrepareSymbolCandidate(inside, grey, width, height, result, integral) !=
        razovu::math::SymbolPrepared::kReady)
        return std::nullopt;
    return result;
}

CSymbolSampleSource::CSymbolSampleSource(const CPlateFonts& fonts, std::string_view region)
    : fonts_(fonts), plates_(fonts, region)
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
    auto kind = kFragmentMix[random.Int(0, static_cast<int>(std::size(kFragmentMix)) - 1)];
    const bool plateJunk = kind == FragmentKind::kBand || kind == FragmentKind::kPlateEnd || kind == FragmentKind::kEmblem;
    // Parts need a tall symbol to stay readable; plate junk is seen at the symbols' own size.
    const double inkHeight = plateJunk ? random.Range(kMinInkHeight, kMaxInkHeight)
                                       : random.Range(kMinFragmentInkHeight, 2.0 * kMaxInkHeight);
    const bool emptySlot = kind == FragmentKind::kMark || plateJunk;
    const char symbol = emptySlot ? '\0' : random.Pick(razovu::math::kTemplateSymbols);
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
    case FragmentKind::kBand:
        box = PaintBandEnd(strip, font, inkHeight, random);
        break;
    case FragmentKind::kPlateEnd:
        box = PaintPlateEnd(strip, inkHeight, random);
        break;
    case FragmentKind::kEmblem:
        box = PaintEmblem(strip, inkHeight, random);
        break;
    }
    if (emptySlot)
        BlurRegion(strip.picture, strip.picture.rect(), random.Range(0.0, kMaxBlurShare) * inkHeight);
    return Prepare(strip.picture, CandidateBox(box, inkHeight, random));
}

SSymbolPictures CSymbolSampleSource::Make(char symbol, int positives, int negatives, uint64_t setSeed) const
{
    CSeededRandom random(setSeed ^ (static_cast<uint64_t>(static_cast<unsigned char>(symbol)) * 0x9E3779B97F4A7C15ULL));
    const int others = negatives - negatives / kFragmentEvery;
    SPlateCandidates cut = plates_.Make(symbol, static_cast<int>(kPlateShare * positives),
                                        static_cast<int>(kPlateShare * others),
                                        static_cast<int>(kPlateShare * (negatives - others)), random.Fork());
    SSymbolPictures set{std::move(cut.asked), std::move(cut.others)};
    set.negatives.insert(set.negatives.end(), cut.junk.begin(), cut.junk.end());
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
