// plategen: writes synthetic frames with plates and their labels.tsv.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "core/lprlocation.h"
#include "synth/backgroundsource.h"
#include "synth/commandline.h"
#include "synth/framegenerator.h"
#include "synth/frameseed.h"
#include "synth/labelsfile.h"

namespace {

using namespace Kesto::tools;

// Command-line settings; frame sizes and plate widths start from SFrameSettings' own defaults.
struct SOptions {
    QString out;
    int count = 0;
    uint64_t seed = 1;
    int location = Kesto::razovu::kLocationQstEu;
    QString backgrounds = QString::fromLatin1(kDefaultBackgroundFolder);
    SFrameSettings frame;
};

// Upper bound for --width and --height.
constexpr int kMaxFrameSide = 8000;

constexpr const char* kUsage =
    "usage: plategen --out DIR --count N [--seed S] [--location N] [--width W] [--height H]\n"
    "                [--min-plate-width N] [--max-plate-width N] [--backgrounds DIR]\n";

bool ParseOptions(const QStringList& args, SOptions& options)
{
    // The callback returns false for an unknown option or a value that does not parse as a number,
    // and either one fails the whole parse.
    const bool parsed = ParseOptionPairs(args, [&](const QString& name, const QString& value) {
        bool ok = true;
        if (name == "--out") options.out = value;
        else if (name == "--backgrounds") options.backgrounds = value;
        else if (name == "--count") options.count = value.toInt(&ok);
        else if (name == "--seed") options.seed = value.toULongLong(&ok);
        else if (name == "--location") options.location = value.toInt(&ok);
        else if (name == "--width") options.frame.width = value.toInt(&ok);
        else if (name == "--height") options.frame.height = value.toInt(&ok);
        else if (name == "--min-plate-width") options.frame.minPlateWidth = value.toInt(&ok);
        else if (name == "--max-plate-width") options.frame.maxPlateWidth = value.toInt(&ok);
        else return false;
        return ok;
    });
    if (!parsed)
        return false;
    const SFrameSettings& frame = options.frame;
    // Plates must be at least 40 px wide. The frame must be at least two of the narrowest plates
    // wide and one tall, with neither side above kMaxFrameSide. For example, --width 100 with
    // --min-plate-width 60 is refused.
    return !options.out.isEmpty() && options.count > 0 && options.location >= 0 && frame.minPlateWidth >= 40 &&
           frame.maxPlateWidth >= frame.minPlateWidth && frame.width >= 2 * frame.minPlateWidth &&
           frame.height >= frame.minPlateWidth && frame.width <= kMaxFrameSide && frame.height <= kMaxFrameSide;
}

}  // namespace

int main(int argc, char** argv)
{
    // Called before QGuiApplication is constructed, since Qt chooses its platform then.
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
        // Exit code 2 means bad usage, and 1 means a file or folder that cannot be created or
        // written.
        return 2;
    }
    if (!QDir().mkpath(options.out)) {
        std::fprintf(stderr, "plategen: cannot create %s\n", qPrintable(options.out));
        return 1;
    }
    const CPlateFonts fonts;
    for (const QString& missing : fonts.MissingFonts())
        std::fprintf(stderr, "plategen: font %s missing, using DejaVu Sans instead\n", qPrintable(missing));
    const CBackgroundSource backgrounds(options.backgrounds);
    if (backgrounds.PhotoCount() == 0)
        std::fprintf(stderr, "plategen: no photographs in %s, painting backgrounds\n", qPrintable(options.backgrounds));
    const CPlateTextGenerator texts(options.location);
    // The fonts, backgrounds and text generator are built once and shared by every frame; missing
    // fonts or photographs only produce a warning.
    const CFrameGenerator generator(options.frame, texts, backgrounds, fonts);

    const QDir out(options.out);
    std::vector<SPlateLabel> labels;
    for (int index = 0; index < options.count; ++index) {
        // Each frame's seed comes from the run seed and the frame index alone.
        SSyntheticFrame frame = generator.Generate(FrameSeed(options.seed, static_cast<uint64_t>(index)));
        const QString name = QString::asprintf("frame_%06d.jpg", index);
        // A failed write stops the run before labels.tsv is written at all.
        if (!frame.picture.save(out.filePath(name), "JPG", frame.jpegQuality)) {
            std::fprintf(stderr, "plategen: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        for (SPlateLabel& plate : frame.plates) {
            // Each label is tied to its frame's file name before it is kept.
            plate.file = name.toStdString();
            labels.push_back(plate);
        }
    }
    // All labels go into one labels.tsv in the output folder, written after the last frame.
    if (!WriteLabels(out.filePath("labels.tsv").toStdString(), labels)) {
        std::fprintf(stderr, "plategen: cannot write %s\n", qPrintable(out.filePath("labels.tsv")));
        return 1;
    }
    std::printf("plategen: %d frames, %zu plates in %s\n", options.count, labels.size(), qPrintable(options.out));
    return 0;
}
