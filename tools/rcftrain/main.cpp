// rcftrain: trains one ".rcf" filter on synthetic plates by discrete boosting of two-rectangle stumps.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "core/rcffilter.h"
#include "read/segmsymbol.h"
#include "read/symbolpicture.h"
#include "synth/backgroundsource.h"
#include "synth/commandline.h"
#include "trainer/boostedtrainer.h"
#include "trainer/samplemaker.h"
#include "trainer/symboltraining.h"

namespace {

using namespace Kesto::tools;

// Printed to standard error whenever parsing or validation fails; in the second form the window
// size comes from the symbol constants, not from --window-width and --window-height.
constexpr const char* kUsage =
    "usage: rcftrain --out FILE --window-width W --window-height H --features N\n"
    "                [--positives N] [--negatives N] [--validation N] [--pool N] [--rows 1|2]\n"
    "                [--hit-rate R] [--seed S] [--validation-seed S] [--threads N] [--location N]\n"
    "                [--contrast-mean M --contrast-deviation D] [--previous STAGE.rcf,...] [--roi-candidates 0|1]\n"
    "                [--prepared-plates 0|1] [--finder-step-jitter 0|1]\n"
    "       rcftrain --out FILE --symbol C --symbol-set eu|sng --features N [--positives N] [--negatives N]\n"
    "                [--validation N] [--held-out N] [--pool N] [--hit-rate R] [--seed S]\n"
    "                [--validation-seed S] [--held-out-seed S] [--acceptance-margin M] [--threads N]\n";

// Command-line settings with their defaults; the output path has none, so --out is always
// required.
struct SOptions {
    QString out;
    SSampleSettings samples;
    SBoostSettings boost;
    int positives = 2000;
    int negatives = 2000;
    int validation = 1000;
    // Number of candidate features MakeFeaturePool draws for the trainer.
    int pool = 20000;
    // The training and validation sets are made from these two seeds; ParseOptions refuses them
    // when they are equal.
    uint64_t seed = 1;
    uint64_t validationSeed = 1000001;
    // Earlier cascade stages, in order: samples are mined through them.
    std::vector<std::string> previous;
    // A symbol filter of a symbol set instead of a plate filter.
    QString symbol;
    QString symbolSet;
    // Held-out count and seed are checked only in symbol mode, where the count must be positive.
    int heldOut = 1000;
    uint64_t heldOutSeed = 2000001;
    // Must lie in [0, 1) in symbol mode.
    double acceptanceMargin = 0.0;
};

// Fills options from the name-value pairs, then checks the combination; a false return makes main
// print the usage and exit with status 2.
bool ParseOptions(const QStringList& args, SOptions& options)
{
    const bool parsed = ParseOptionPairs(args, [&](const QString& name, const QString& value) {
        bool ok = true;
        // A numeric conversion that fails leaves ok false, which refuses the whole command line.
        if (name == "--out") options.out = value;
        else if (name == "--window-width") options.samples.width = value.toInt(&ok);
        else if (name == "--window-height") options.samples.height = value.toInt(&ok);
        else if (name == "--rows") options.samples.rows = value.toInt(&ok);
        else if (name == "--location") options.samples.location = value.toInt(&ok);
        else if (name == "--contrast-mean") options.samples.contrastMean = value.toInt(&ok);
        else if (name == "--contrast-deviation") options.samples.contrastDeviation = value.toInt(&ok);
        else if (name == "--features") options.boost.features = value.toInt(&ok);
        else if (name == "--hit-rate") options.boost.targetHitRate = value.toDouble(&ok);
        else if (name == "--threads") options.boost.threads = value.toInt(&ok);
        else if (name == "--roi-candidates") options.samples.roiCandidates = value.toInt(&ok) != 0;
        else if (name == "--prepared-plates") options.samples.preparedPlates = value.toInt(&ok) != 0;
        else if (name == "--finder-step-jitter") options.samples.finderStepJitter = value.toInt(&ok) != 0;
        else if (name == "--positives") options.positives = value.toInt(&ok);
        else if (name == "--negatives") options.negatives = value.toInt(&ok);
        else if (name == "--validation") options.validation = value.toInt(&ok);
        else if (name == "--pool") options.pool = value.toInt(&ok);
        else if (name == "--seed") options.seed = value.toULongLong(&ok);
        else if (name == "--validation-seed") options.validationSeed = value.toULongLong(&ok);
        else if (name == "--symbol") options.symbol = value;
        else if (name == "--symbol-set") options.symbolSet = value;
        else if (name == "--held-out") options.heldOut = value.toInt(&ok);
        else if (name == "--held-out-seed") options.heldOutSeed = value.toULongLong(&ok);
        else if (name == "--acceptance-margin") options.acceptanceMargin = value.toDouble(&ok);
        else if (name == "--previous") {
            // Empty parts are dropped, so "a.rcf,,b.rcf" gives two paths; repeating --previous
            // appends to the list in the order given.
            for (const QString& path : value.split(',', Qt::SkipEmptyParts))
                options.previous.push_back(path.toStdString());
        }
        else return false;
        // Reached only for a known name; unknown names returned false above.
        return ok;
    });
    if (!parsed)
        return false;
    // Either --symbol or --symbol-set selects symbol mode, so both must then be valid: a set given
    // alone fails the one-character check.
    if (!options.symbol.isEmpty() || !options.symbolSet.isEmpty()) {
        // Exactly one character that occurs in kTemplateSymbols; "AB" or an empty symbol is
        // refused.
        const bool known = options.symbol.size() == 1 &&
                           QString::fromLatin1(Kesto::razovu::math::kTemplateSymbols).contains(options.symbol[0]);
        // The negated range test also refuses a NaN margin, since every comparison with NaN is
        // false.
        if (!known || (options.symbolSet != "eu" && options.symbolSet != "sng") || options.heldOut <= 0 ||
            !(options.acceptanceMargin >= 0.0 && options.acceptanceMargin < 1.0))
            return false;
        // The window follows the symbol size and overrides any --window-width or --window-height
        // given with it.
        options.samples.width = Kesto::razovu::math::kSymbolWidth;
        options.samples.height = Kesto::razovu::math::kSymbolHeight;
    }
    const SSampleSettings& s = options.samples;
    // Limits for both modes: 4 to 256 pixels a side, one or two rows, contrast mean 0..255 and
    // deviation 0..128, 1 to 256 threads, positive counts and a hit rate in (0, 1].
    return !options.out.isEmpty() && s.width >= 4 && s.width <= 256 && s.height >= 4 && s.height <= 256 &&
           (s.rows == 1 || s.rows == 2) && s.contrastMean >= 0 && s.contrastMean <= 255 &&
           s.contrastDeviation >= 0 && s.contrastDeviation <= 128 && options.boost.features > 0 && options.boost.threads > 0 &&
           options.boost.threads <= 256 && options.positives > 0 && options.negatives > 0 &&
           options.validation > 0 && options.pool > 0 && options.boost.targetHitRate > 0.0 &&
           options.boost.targetHitRate <= 1.0 && options.seed != options.validationSeed;
}

// Loads the written bytes into the library's own filter and checks that it scores every
// validation sample exactly as training did.
bool ScoresAsTrained(const SRcfModel& model, const SSampleSettings& samples, const STrainingSet& validation)
{
    Kesto::razovu::CRcfFilter filter;
    // The filter is loaded from the serialized model, so the byte form itself is checked;
    // SetWindowSize gets the window width and pixel count that each fitted feature also gets
    // below.
    if (!filter.LoadFromBlob(SerializeRcf(model)) ||
        !filter.SetWindowSize(samples.width, samples.width, samples.width * samples.height))
        return false;
    std::vector<CPoolFeature> fitted;
    for (const SRcfFeature& feature : model.features)
        fitted.emplace_back(feature.a, feature.b, samples.width, samples.width * samples.height);
    for (const auto* set : {&validation.positives, &validation.negatives}) {
        for (const CIntegralSample& sample : *set) {
            // Weights must match exactly, with no tolerance; one differing sample fails the whole
            // check.
            if (filter.GetWeight(sample.Cells()) != CBoostedTrainer::Score(model, fitted, sample))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must run before QGuiApplication is built, since Qt chooses the platform when the application
    // starts.
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
        // Status 2 marks a usage error; later failures return 1.
        return 2;
    }
    // Only the last path component appears in progress lines: "out/stage3.rcf" gives "stage3.rcf".
    const QString name = options.out.section('/', -1);
    const CPlateFonts fonts;
    if (!options.symbol.isEmpty()) {
        SSymbolTrainSettings symbol{options.out.toStdString(), options.symbol[0].toLatin1(), options.symbolSet.toStdString(),
                                    options.positives, options.negatives, options.validation, options.heldOut,
                                    options.pool, options.seed, options.validationSeed, options.heldOutSeed,
                                    options.acceptanceMargin, options.boost};
        // Symbol mode returns TrainSymbolFilter's result as the exit status; none of the plate
        // steps below run for it.
        return TrainSymbolFilter(symbol, fonts);
    }
    const CBackgroundSource backgrounds(QString::fromLatin1(kDefaultBackgroundFolder));
    // Sample making uses the same thread count as boosting.
    options.samples.threads = options.boost.threads;
    const CSampleMaker maker(options.samples, fonts, backgrounds);
    std::printf("model=%s samples...\n", qPrintable(name));
    // Flushed so progress shows at once when standard output is a pipe.
    std::fflush(stdout);
    CStageChain earlier;
    std::string failed;
    if (!earlier.Load(options.previous, options.samples.width, options.samples.height, failed)) {
        std::fprintf(stderr, "rcftrain: cannot load the earlier stage %s: not a readable .rcf filter file\n", failed.c_str());
        return 1;
    }
    // Both sets are mined through the earlier stages, so they can come out smaller than asked;
    // validation asks for equal counts of positives and negatives.
    const STrainingSet training = maker.Make(options.positives, options.negatives, options.seed, earlier);
    const STrainingSet validation = maker.Make(options.validation, options.validation, options.validationSeed, earlier);
    for (const STrainingSet* set : {&training, &validation}) {
        // An empty class in either set stops training; the message names the positive class when
        // both are empty.
        if (set->positives.empty() || set->negatives.empty()) {
            std::fprintf(stderr, "rcftrain: no %s windows pass the earlier stages\n",
                         set->positives.empty() ? "positive" : "negative");
            return 1;
        }
    }
    std::printf("model=%s positives=%zu negatives=%zu validation=%zu/%zu\n", qPrintable(name),
                training.positives.size(), training.negatives.size(), validation.positives.size(),
                validation.negatives.size());
    // Seeded from --seed, the training-set seed, not from the validation seed.
    CSeededRandom random(options.seed);
    CBoostedTrainer trainer(MakeFeaturePool(options.samples.width, options.samples.height, options.pool, random),
                            options.samples.width);
    const SRcfModel model = trainer.Train(training, validation, options.boost, [&](const SBoostProgress& p) {
        std::printf("model=%s features=%d/%d hit=%.4f fp=%.4f\n", qPrintable(name), p.features, options.boost.features,
                    p.hitRate, p.falsePositiveRate);
        std::fflush(stdout);
    });
    // Checked before writing, so a model the library would score differently never reaches the
    // output file.
    if (!ScoresAsTrained(model, options.samples, validation)) {
        std::fprintf(stderr, "rcftrain: the library scores %s differently from training\n", qPrintable(name));
        return 1;
    }
    if (!WriteRcfFile(options.out.toStdString(), model)) {
        std::fprintf(stderr, "rcftrain: cannot write %s\n", qPrintable(options.out));
        return 1;
    }
    std::printf("model=%s written\n", qPrintable(name));
    return 0;
}
