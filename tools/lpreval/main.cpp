// lpreval: runs the recognition library over a folder of labelled pictures, as the program's offline
// test run does (one processor, one whole-picture zone per picture, one thread), and scores the
// plates it reports.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "core/razovu.h"
#include "lpreval/scoring.h"
#include "lpreval/widthsweep.h"
#include "lpreval/wholepicturezone.h"
#include "lpreval/yuvpicture.h"
#include "synth/commandline.h"
#include "synth/labelsfile.h"

namespace {

using namespace Kesto;
using namespace Kesto::tools;

constexpr const char* kUsage =
    "usage: lpreval --images DIR [--labels FILE] [--scale F | --scales F,F,...] [--location N]\n"
    "               [--min-plate-width N] [--max-plate-width N] [--width-bins W,W,...]\n";

// A scale must lie in (0.05, 8]: 0.05 itself is refused, while 8 is allowed.
constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 8.0;

// Frame time stamps: a fixed start, one frame each 40 ms, so every run is the same.
constexpr uint64_t kFirstTimestampMs = 1'700'000'000'000ULL;
// At one step per picture, the tenth picture is stamped 360 ms after the first.
constexpr uint64_t kFrameStepMs = 40;

// By default there is one run at full size. With no width bins, the sweep table is printed only
// when several scales run.
struct SOptions {
    QString images;
    QString labels;
    std::vector<double> scales{1.0};
    std::vector<double> widthBins;
    int location = razovu::kLocationQstEu;
    int minPlateWidth = 130;
    int maxPlateWidth = 600;
};

// A comma-separated list of numbers; false when one does not read or the list is empty.
bool ParseNumbers(const QString& text, std::vector<double>& numbers)
{
    numbers.clear();
    for (const QString& item : text.split(',')) {
        bool ok = false;
        numbers.push_back(item.toDouble(&ok));
        if (!ok)
            return false;
    }
    return !numbers.empty();
}

bool ParseOptions(const QStringList& args, SOptions& options)
{
    const bool parsed = ParseOptionPairs(args, [&](const QString& name, const QString& value) {
        bool ok = true;
        if (name == "--images") options.images = value;
        else if (name == "--labels") options.labels = value;
        else if (name == "--scale" || name == "--scales") ok = ParseNumbers(value, options.scales);
        else if (name == "--width-bins") ok = ParseNumbers(value, options.widthBins);
        else if (name == "--location") options.location = value.toInt(&ok);
        else if (name == "--min-plate-width") options.minPlateWidth = value.toInt(&ok);
        else if (name == "--max-plate-width") options.maxPlateWidth = value.toInt(&ok);
        else return false;
        return ok;
    });
    if (!parsed)
        return false;
    // Without --labels, the labels file is looked for inside the pictures folder.
    if (options.labels.isEmpty())
        options.labels = QDir(options.images).filePath("labels.tsv");
    const bool scalesValid = std::all_of(options.scales.begin(), options.scales.end(),
                                         [](double scale) { return scale > kMinScale && scale <= kMaxScale; });
    // adjacent_find with greater_equal finds the first pair that does not strictly rise. So
    // 100,200 passes, while 100,100 and 200,100 fail; an empty list passes.
    const bool binsAscend = std::adjacent_find(options.widthBins.begin(), options.widthBins.end(),
                                               std::greater_equal<>()) == options.widthBins.end();
    // The location must lie within the library's range of location constants. The plate width
    // limits are only checked to be positive.
    return !options.images.isEmpty() && scalesValid && binsAscend && options.location >= 0 &&
           options.location <= razovu::kLocationFake && options.minPlateWidth > 0 && options.maxPlateWidth > 0;
}

// The pictures of the folder that no label names.
std::vector<std::string> UnlabelledPictures(const QString& folder,
                                            const std::map<std::string, std::vector<SPlateLabel>>& labels)
{
    std::vector<std::string> names;
    // Files with these extensions, all lower case or all upper case, count as pictures.
    const QStringList files = QDir(folder).entryList({"*.jpg", "*.jpeg", "*.png", "*.JPG", "*.JPEG", "*.PNG"}, QDir::Files);
    for (const QString& file : files) {
        if (labels.find(file.toStdString()) == labels.end())
            names.push_back(file.toStdString());
    }
    return names;
}

std::vector<SScoredPlate> ScaledLabels(const std::vector<SPlateLabel>& labels, double sx, double sy)
{
    std::vector<SScoredPlate> plates;
    for (const SPlateLabel& label : labels)
        plates.push_back({{label.left * sx, label.top * sy, label.width * sx, label.height * sy}, label.text});
    return plates;
}

SBox BoxOf(const razovu::CLprRect& rect)
{
    // Converts the library's edge rectangle into left, top, width and height as doubles.
    return {double(rect.left), double(rect.top), double(rect.Width()), double(rect.Height())};
}

std::vector<SScoredPlate> ReportedPlates(const razovu::CLprResultList& results)
{
    std::vector<SScoredPlate> plates;
    for (const razovu::CLprPlateResult& result : results)
        plates.push_back({BoxOf(result.plateRect), result.text});
    return plates;
}

class CProcessor {
public:
    explicit CProcessor(int location)
    {
        // The result code is kept, so that both it and the pointer decide whether the processor
        // can be used.
        code_ = razovu::CreateLprProcessor(&processor_, location, nullptr, false, nullptr);
    }
    ~CProcessor() { razovu::DestroyLprProcessor(&processor_); }
    CProcessor(const CProcessor&) = delete;
    CProcessor& operator=(const CProcessor&) = delete;

    razovu::LprResult Code() const { return code_; }
    razovu::ILprFrameProcessor& Get() const { return *processor_; }
    // Usable only when creation returned 0 and set the pointer.
    explicit operator bool() const { return processor_ != nullptr && code_ == 0; }

private:
    razovu::ILprFrameProcessor* processor_ = nullptr;
    razovu::LprResult code_ = 0;
};

// Where the missed plates were lost: no candidate of the region-of-interest finder on them, every
// candidate refused by the detector's cascades, or a detected plate dropped later (plate-shape
// check, reading, result filter).
struct SMissedPlates {
    int noCandidate = 0;
    int detectorRefused = 0;
    int droppedLater = 0;
};

// Applies Matches to each box of an inspection list against one labelled plate.
bool AnyMatches(const std::vector<razovu::CLprRect>& rects, const SBox& label)
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const razovu::CLprRect& rect) { return Matches(BoxOf(rect), label); });
}

// Reads every picture of the set at one scale; the counts go to the summary and the sweep.
class CScaleRun {
public:
    // Holds only references: the options, labels, processor and sweep must outlive the run. The
    // sweep is shared by all scales, while the counts belong to this run alone.
    CScaleRun(const SOptions& options, const std::map<std::string, std::vector<SPlateLabel>>& labels,
              razovu::ILprFrameProcessor& processor, CWidthSweep& sweep)
        : options_(options), labels_(labels), processor_(processor), sweep_(sweep)
    {
    }

    void Run(double scale, bool linePerPicture)
    {
        const QDir folder(options_.images);
        // The map is walked in name order, so the pictures are read and stamped in the same order
        // on every run.
        for (const auto& [name, pictureLabels] : labels_) {
            const QString path = folder.filePath(QString::fromStdString(name));
            const QImage original(path);
            // An unreadable picture scores as if the library had reported nothing, so its labelled
            // plates count as missed. It is left out of the times.
            if (original.isNull()) {
                std::fprintf(stderr, "lpreval: cannot read %s\n", qPrintable(path));
                ++unreadable_;
                total_ += ScorePicture(ScaledLabels(pictureLabels, 1.0, 1.0), {});
                continue;
            }
            ReadPicture(name, original, pictureLabels, scale, linePerPicture);
        }
    }

    // The summary line; prefix names the scale when several are run.
    void PrintSummary(const std::string& prefix) const
    {
        // times_ has one entry per picture actually read; adding the unreadable ones counts the
        // whole set.
        const int images = static_cast<int>(times_.size()) + unreadable_;
        // Each share is taken over the labelled plates of this run.
        std::printf("%simages=%d plates=%d detected=%d recall=%.3f exact=%.3f exact_strict=%.3f oneoff=%.3f false=%d "
                    "ms_median=%.1f ms_max=%.1f\n",
                    prefix.c_str(), images, total_.plates, total_.detected, Share(total_.detected, total_.plates),
                    Share(total_.exact, total_.plates), Share(total_.exactStrict, total_.plates),
                    Share(total_.oneOff, total_.plates), total_.falsePlates, Median(times_),
                    times_.empty() ? 0.0 : *std::max_element(times_.begin(), times_.end()));
        // Missed plates are the labelled ones not detected, split into CountMissed's three causes.
        std::printf("%smissed=%d no_finder_candidate=%d detector_refused=%d dropped_later=%d\n", prefix.c_str(),
                    total_.plates - total_.detected, missed_.noCandidate, missed_.detectorRefused,
                    missed_.droppedLater);
    }

    int Unreadable() const { return unreadable_; }
    int Refused() const { return refused_; }

private:
    void ReadPicture(const std::string& name, const QImage& original, const std::vector<SPlateLabel>& pictureLabels,
                     double scale, bool linePerPicture)
    {
        const QImage scaled = ScaleToEvenSize(original, scale);
        const CYuvPicture picture(scaled);
        // One zone covering the whole scaled picture, with the plate width limits from the
        // options.
        const std::vector<razovu::CLprZoneSettings> zones = {
            WholePictureZone(scaled.width(), scaled.height(), options_.minPlateWidth, options_.maxPlateWidth)};
        razovu::CLprResultList results;
        const auto start = std::chrono::steady_clock::now();
        // Only this call is timed; the conversion and the scoring are not.
        const razovu::LprResult code = processor_.ProcessFrame(&results, false, &zones, timestamp_, &picture.Image());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Each picture gets the next stamp whether or not the library accepted it.
        timestamp_ += kFrameStepMs;
        times_.push_back(ms);
        // A nonzero code counts the picture as refused, but its results are still scored.
        refused_ += code == 0 ? 0 : 1;

        // The ratios come from the actual scaled sides rather than the requested scale, so any
        // rounding of the sides carries into the label boxes.
        const double sx = static_cast<double>(scaled.width()) / original.width();
        const double sy = static_cast<double>(scaled.height()) / original.height();
        const std::vector<SScoredPlate> labelled = ScaledLabels(pictureLabels, sx, sy);
        const std::vector<SScoredPlate> reported = ReportedPlates(results);
        // The reported plates are copied before the results go back to the library.
        processor_.ReleaseResults(&results);
        const SPictureScore score = ScorePlates(labelled, reported);
        // CountMissed reads the processor's inspection, so it runs right after this picture's
        // ProcessFrame and before the next one.
        CountMissed(labelled, score);
        const SPlateCounts counts = score.Total();
        total_ += counts;
        sweep_.AddPicture(scale, labelled, reported, score, ms);
        if (!linePerPicture)
            return;
        // The reported texts are joined by commas, or "-" when there are none.
        std::string read;
        for (const SScoredPlate& plate : reported)
            read += (read.empty() ? "" : ",") + plate.text;
        // The code is appended only when the library returned a nonzero one.
        std::printf("%s plates=%d detected=%d exact=%d false=%d ms=%.1f read=%s%s\n", name.c_str(), counts.plates,
                    counts.detected, counts.exact, counts.falsePlates, ms, read.empty() ? "-" : read.c_str(),
                    code == 0 ? "" : (std::string(" code=") + razovu::GetLprErrorText(code)).c_str());
    }

    void CountMissed(const std::vector<SScoredPlate>& labelled, const SPictureScore& score)
    {
        const razovu::CLprFrameInspection& inspection = processor_.GetInspection();
        // score.labelled is indexed like labelled. A missed plate goes to the first stage whose
        // boxes miss it: no finder candidate, else no detector box, else a loss after detection.
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            if (score.labelled[i].detected)
                continue;
            if (!AnyMatches(inspection.candidateRects, labelled[i].box))
                ++missed_.noCandidate;
            else if (!AnyMatches(inspection.plateRects, labelled[i].box))
                ++missed_.detectorRefused;
            else
                ++missed_.droppedLater;
        }
    }

    const SOptions& options_;
    const std::map<std::string, std::vector<SPlateLabel>>& labels_;
    razovu::ILprFrameProcessor& processor_;
    CWidthSweep& sweep_;
    SPlateCounts total_;
    SMissedPlates missed_;
    std::vector<double> times_;
    int unreadable_ = 0;
    int refused_ = 0;
    // Every run starts at the same stamp, so each scale sees the same time stamps.
    uint64_t timestamp_ = kFirstTimestampMs;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<SPlateLabel> labelLines;
    std::string error;
    if (!ReadLabels(options.labels.toStdString(), labelLines, error)) {
        std::fprintf(stderr, "lpreval: %s\n", error.c_str());
        return 1;
    }
    // Every labelled picture and every other picture of the folder (those score as having no plate).
    std::map<std::string, std::vector<SPlateLabel>> labels;
    // Plates of the same picture are grouped under its file name.
    for (SPlateLabel& label : labelLines)
        labels[label.file].push_back(label);
    // operator[] enters an empty plate list for each unlabelled picture.
    for (const std::string& name : UnlabelledPictures(options.images, labels))
        labels[name];

    // One processor serves every scale.
    CProcessor processor(options.location);
    if (!processor) {
        std::fprintf(stderr, "lpreval: cannot create the processor: 0x%08X %s\n", processor.Code(),
                     razovu::GetLprErrorText(processor.Code()));
        return 1;
    }

    const bool oneScale = options.scales.size() == 1;
    CWidthSweep sweep(options.widthBins);
    int unreadable = 0;
    int refused = 0;
    for (const double scale : options.scales) {
        // A fresh run per scale starts its counts and stamps over, while the shared sweep collects
        // all the scales.
        CScaleRun run(options, labels, processor.Get(), sweep);
        run.Run(scale, oneScale);
        run.PrintSummary(oneScale ? "" : QString("scale=%1 ").arg(scale).toStdString());
        unreadable += run.Unreadable();
        refused += run.Refused();
    }
    // The sweep table is printed when several scales run or width bins were given.
    if (!oneScale || !options.widthBins.empty())
        std::printf("\n%s", sweep.Table().c_str());
    if (refused > 0)
        std::fprintf(stderr, "lpreval: the library refused %d pictures\n", refused);
    // Any unreadable or refused picture makes the exit status 1, even though the scores were
    // printed.
    return unreadable == 0 && refused == 0 ? 0 : 1;
}
