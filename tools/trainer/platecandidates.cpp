#include "platecandidates.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/lprlocation.h"
#include "image/segmentation.h"
#include "lpreval/scoring.h"
#include "picturefilters.h"
#include "read/gapcandidates.h"
#include "read/symbolcandidates.h"
#include "read/symbolfilters.h"
#include "read/symbsegmvarek29.h"
#include "symbolsamples.h"

namespace Kesto::tools {

namespace {

using razovu::math::SymbolPicture;

constexpr double kTwoRowChance = 0.15;
// The preparator's cut around the plate, as shares of the plate's size: a little off at the
// sides (the detector's rectangle is not exact), a band of the car above and below.
constexpr double kMinSideMargin = -0.02;
constexpr double kMaxSideMargin = 0.08;
constexpr double kMinRowMargin = 0.05;
constexpr double kMaxRowMargin = 0.35;
constexpr double kMaxRotationDegrees = 3.0;
constexpr double kMaxSlant = 0.12;
constexpr double kMaxBlurShare = 0.08;
constexpr double kMaxNoise = 8.0;
constexpr double kJpegChance = 0.5;
constexpr int kMinJpegQuality = 30;
constexpr int kMaxJpegQuality = 95;
// A box fits a symbol when their intersection over union reaches this; it is junk when it
// overlaps no symbol by more than kJunkOverlap, holds no more than kJunkHolds of any symbol's
// box, is at least kJunkHeight ink heights high (lower blobs, such as the band's letters, the
// reader's height filter removes anyway) and centred on the plate (not on the lettering of the
// car's badge).
constexpr double kSymbolOverlap = 0.65;
constexpr double kJunkOverlap = 0.25;
constexpr double kJunkHolds = 0.5;
constexpr double kJunkHeight = 0.6;
constexpr int kJunkPerPlate = 3;
constexpr uint64_t kPickSalt = 0x5bd1e995ULL;
constexpr int kMaxPlatesPerSample = 20;

double Area(const QRectF& rect)
{
    return rect.isEmpty() ? 0.0 : rect.width() * rect.height();
}

SBox ScoringBox(const QRectF& rect)
{
    return SBox{rect.x(), rect.y(), rect.width(), rect.height()};
}

QRectF BoxOf(const razovu::CLprRect& rect)
{
    return QRectF(rect.left, rect.top, rect.Width(), rect.Height());
}

// How a candidate box meets the painted symbols: its best overlap and with which symbol, and the
// largest share of any symbol's box it holds.
struct SBoxMatch {
    double overlap = 0.0;
    std::size_t symbol = 0;
    double holds = 0.0;
};

SBoxMatch MatchBox(const razovu::CLprRect& candidate, const std::vector<QRectF>& inkBoxes)
{
    const QRectF box = BoxOf(candidate);
    SBoxMatch match;
    for (std::size_t i = 0; i < inkBoxes.size(); ++i) {
        const double overlap = IntersectionOverUnion(ScoringBox(box), ScoringBox(inkBoxes[i]));
        if (overlap > match.overlap) {
            match.overlap = overlap;
            match.symbol = i;
        }
        match.holds = std::max(match.holds, Area(box.intersected(inkBoxes[i])) / std::max(1.0, Area(inkBoxes[i])));
    }
    return match;
}

bool IsJunk(const SBoxMatch& match)
{
    return match.overlap <= kJunkOverlap && match.holds <= kJunkHolds;
}

// What the reader builds from its candidates once it has read the symbols (as cut by the
// segmenter), using their mean width: joined fragments and carved stripes.
struct SRebuiltCandidates {
    std::vector<razovu::CLprRect> joined;
    std::vector<razovu::CLprRect> stripes;
};

SRebuiltCandidates RebuiltCandidates(const uint8_t* grey, int width, int height, std::vector<razovu::CLprRect> read,
                                     const std::vector<razovu::CLprRect>& candidates)
{
    SRebuiltCandidates rebuilt;
    if (read.empty())
        return rebuilt;
    razovu::math::SortRectsByLeft(read);
    int widths = 0;
    for (const razovu::CLprRect& rect : read)
        widths += rect.Width();
    const int meanWidth = widths / static_cast<int>(read.size());
    rebuilt.joined = razovu::math::AddSegment4(read, candidates, meanWidth, razovu::math::Recognition29::kRectBlockSize);
    rebuilt.stripes = razovu::math::CutBedSegment(grey, width, height, read, candidates, meanWidth);
    for (std::vector<razovu::CLprRect>* list : {&rebuilt.joined, &rebuilt.stripes})
        std::erase_if(*list, [](const razovu::CLprRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; });
    return rebuilt;
}

QImage JpegRoundTrip(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", quality);
    QImage decoded;
    decoded.loadFromData(bytes, "JPG");
    return decoded.isNull() ? picture : decoded.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

CPlateCandidateSource::CPlateCandidateSource(const CPlateFonts& fonts, std::string_view region)
    : texts_(region == "sng" ? razovu::kLocationQstRus : razovu::kLocationQstEu), platePainter_(fonts),
      carPainter_(fonts)
{
}

CPlateCandidateSource::SPaintedPlate CPlateCandidateSource::Paint(char symbol, uint64_t seed) const
{
    CSeededRandom random(seed);
    SPlateText text = texts_.Generate(random, kTwoRowChance);
    for (int i = random.Chance(0.5) ? 1 : 2; i > 0 && !text.symbols.empty(); --i)
        text.symbols[static_cast<std::size_t>(random.Int(0, static_cast<int>(text.symbols.size()) - 1))].symbol = symbol;
    const SPlateStyle style = ChoosePlateStyle(text, random);

    SPaintedPlate plate;
    plate.inkHeight = random.Range(kMinInkHeight, kMaxInkHeight);
    const double pixelsPerMillimetre = plate.inkHeight / (style.size.height() / text.rows * style.symbolHeight);
    const QSizeF size = style.size * pixelsPerMillimetre;
    const double left = random.Range(kMinSideMargin, kMaxSideMargin) * size.width();
    const double right = random.Range(kMinSideMargin, kMaxSideMargin) * size.width();
    const double top = random.Range(kMinRowMargin, kMaxRowMargin) * size.height();
    const double bottom = random.Range(kMinRowMargin, kMaxRowMargin) * size.height();
    plate.picture = QImage(static_cast<int>(std::ceil(size.width() + left + right)),
                           static_cast<int>(std::ceil(size.height() + top + bottom)), QImage::Format_RGB32);
    plate.picture.fill(QColor(90, 90, 90));

    QTransform view;
    view.translate(left + size.width() / 2.0, top + size.height() / 2.0);
    view.rotate(random.Range(-kMaxRotationDegrees, kMaxRotationDegrees));
    view.shear(random.Range(-kMaxSlant, kMaxSlant), 0.0);
    view.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    view.translate(-style.size.width() / 2.0, -style.size.height() / 2.0);
    {
        QPainter painter(&plate.picture);
        painter.setTransform(view);
        carPainter_.Paint(painter, style.size, style.size.width(), random);
        for (const QPainterPath& outline : platePainter_.Paint(painter, text, style, random))
            plate.symbols.push_back(view.map(outline));
    }
    plate.body = view.map(QPolygonF(QRectF(QPointF(0.0, 0.0), style.size)));
    for (const SPlacedSymbol& placed : text.symbols)
        plate.text.push_back(placed.symbol);
    plate.rows = text.rows;

    // Mostly sharp: the square of a uniform draw.
    const double share = random.Unit();
    BlurRegion(plate.picture, plate.picture.rect(), share * share * kMaxBlurShare * plate.inkHeight);
    ApplyCameraLook(plate.picture, kMaxNoise, random);
    if (random.Chance(kJpegChance))
        plate.picture = JpegRoundTrip(plate.picture, random.Int(kMinJpegQuality, kMaxJpegQuality));
    return plate;
}

void CPlateCandidateSource::CutPlate(char symbol, uint64_t seed, SPlateCandidates& into) const
{
    const SPaintedPlate plate = Paint(symbol, seed);
    const int width = plate.picture.width();
    const int height = plate.picture.height();
    const std::vector<uint8_t> grey = GreyPixels(plate.picture);
    std::uint64_t mapReady = 0;
    const std::vector<razovu::CLprRect> candidates = razovu::math::CollectSymbolCandidates(
        grey.data(), width, height, razovu::math::FindBinaryComponents, razovu::math::Recognition29::kRectBlockSize, {},
        mapReady);
    std::vector<QRectF> inkBoxes;
    for (const QPainterPath& outline : plate.symbols)
        inkBoxes.push_back(outline.boundingRect());

    // The segmenter finds most symbols at several of its levels with nearly the same box: one
    // candidate per symbol and a few junk boxes per plate keep the pictures varied.
    std::vector<std::vector<razovu::CLprRect>> fits(inkBoxes.size());
    std::vector<razovu::CLprRect> junk;
    for (const razovu::CLprRect& candidate : candidates) {
        const SBoxMatch match = MatchBox(candidate, inkBoxes);
        if (match.overlap >= kSymbolOverlap)
            fits[match.symbol].push_back(candidate);
        else if (IsJunk(match) && candidate.Height() >= kJunkHeight * plate.inkHeight &&
                 plate.body.containsPoint(BoxOf(candidate).center(), Qt::OddEvenFill))
            junk.push_back(candidate);
    }
    CSeededRandom random(seed ^ kPickSalt);
    const auto take = [&](const razovu::CLprRect& candidate, std::vector<SymbolPicture>& list) {
        if (auto picture = PreparedCandidate(grey.data(), width, height, candidate))
            list.push_back(*picture);
    };
    std::vector<razovu::CLprRect> read;
    for (std::size_t i = 0; i < fits.size(); ++i) {
        if (fits[i].empty())
            continue;
        read.push_back(fits[i][static_cast<std::size_t>(random.Int(0, static_cast<int>(fits[i].size()) - 1))]);
        take(read.back(), plate.text[i] == symbol ? into.asked : into.others);
    }
    // A few of a plate's junk boxes, picked at random.
    const auto takeSome = [&](std::vector<razovu::CLprRect> boxes) {
        for (int kept = 0; kept < kJunkPerPlate && !boxes.empty(); ++kept) {
            const auto at = boxes.begin() + random.Int(0, static_cast<int>(boxes.size()) - 1);
            take(*at, into.junk);
            boxes.erase(at);
        }
    };
    takeSome(junk);
    if (plate.rows > 1)
        return;
    // What the reader builds once it has read the symbols: fragments joined into a symbol (one
    // broken by a shadow's edge) and stripes carved out of wide gaps and both ends (a symbol grown
    // into the border or the band). Where that recovers a symbol the segmenter missed, the filters
    // must read it; where it holds none (the end of the band or the holder, an emblem between the
    // groups) it is junk.
    std::vector<bool> found(fits.size());
    for (std::size_t i = 0; i < fits.size(); ++i)
        found[i] = !fits[i].empty();
    const auto recovers = [&](const razovu::CLprRect& box, const SBoxMatch& match) {
        if (match.overlap < kSymbolOverlap || found[match.symbol])
            return false;
        found[match.symbol] = true;
        take(box, plate.text[match.symbol] == symbol ? into.asked : into.others);
        return true;
    };
    const SRebuiltCandidates rebuilt = RebuiltCandidates(grey.data(), width, height, read, candidates);
    std::vector<razovu::CLprRect> joinedJunk;
    for (const razovu::CLprRect& joined : rebuilt.joined) {
        const SBoxMatch match = MatchBox(joined, inkBoxes);
        if (!recovers(joined, match) && IsJunk(match))
            joinedJunk.push_back(joined);
    }
    takeSome(joinedJunk);
    for (const razovu::CLprRect& stripe : rebuilt.stripes) {
        const SBoxMatch match = MatchBox(stripe, inkBoxes);
        if (!recovers(stripe, match) && IsJunk(match))
            take(stripe, into.junk);
    }
}

SPlateCandidates CPlateCandidateSource::Make(char symbol, int asked, int others, int junk, uint64_t seed) const
{
    SPlateCandidates made;
    CSeededRandom random(seed);
    const int maxPlates = kMaxPlatesPerSample * std::max({asked, others, junk, 1});
    for (int plate = 0; plate < maxPlates; ++plate) {
        if (static_cast<int>(made.asked.size()) >= asked && static_cast<int>(made.others.size()) >= others &&
            static_cast<int>(made.junk.size()) >= junk)
            break;
        CutPlate(symbol, random.Fork(), made);
    }
    made.asked.resize(std::min<std::size_t>(made.asked.size(), static_cast<std::size_t>(asked)));
    made.others.resize(std::min<std::size_t>(made.others.size(), static_cast<std::size_t>(others)));
    made.junk.resize(std::min<std::size_t>(made.junk.size(), static_cast<std::size_t>(junk)));
    return made;
}

}  // namespace Kesto::tools
