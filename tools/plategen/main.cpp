// plategen: writes synthetic frames with plates and their labels.tsv.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/lprlocation.h"
#include "synth/backgroundsource.h"
#include "synth/framegenerator.h"
#include "synth/frameseed.h"
#include "synth/labelsfile.h"

namespace {

using namespace Kesto::tools;

struct SOptions {
    QString out;
    int count = 0;
    uint64_t seed = 1;
    int location = Kesto::razovu::kLocationQstEu;
    QString backgrounds = QString::fromLatin1(kDefaultBackgroundFolder);
    SFrameSettings frame;
};

constexpr const char* kUsage =
    "usage: plategen --out DIR --count N [--seed S] [--location N] [--width W] [--height H]\n"
    "                [--min-plate-width N] [--max-plate-width N] [--backgrounds DIR]\n";

bool ParseNumber(const char* text, long long low, long long high, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool ParseOptions(const QStringList& args, SOptions& options)
{
    for (qsizetype i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return false;
        const QString& name = args[i];
        const QByteArray value = args[i + 1].toUtf8();
        long long number = 0;
        if (name == "--out") {
            options.out = args[i + 1];
            continue;
        }
        if (name == "--backgrounds") {
            options.backgrounds = args[i + 1];
            continue;
        }
        if (!ParseNumber(value.constData(), 0, 1LL << 62, number))
            return false;
        if (name == "--count") options.count = static_cast<int>(std::min(number, 10000000LL));
        else if (name == "--seed") options.seed = static_cast<uint64_t>(number);
        else if (name == "--location") options.location = static_cast<int>(std::min(number, 7LL));
        else if (name == "--width") options.frame.width = static_cast<int>(std::min(number, 8000LL));
        else if (name == "--height") options.frame.height = static_cast<int>(std::min(number, 8000LL));
        else if (name == "--min-plate-width") options.frame.minPlateWidth = static_cast<int>(std::min(number, 8000LL));
        else if (name == "--max-plate-width") options.frame.maxPlateWidth = static_cast<int>(std::min(number, 8000LL));
        else return false;
    }
    const SFrameSettings& frame = options.frame;
    return !options.out.isEmpty() && options.count > 0 && frame.minPlateWidth >= 40 &&
           frame.maxPlateWidth >= frame.minPlateWidth && frame.width >= 2 * frame.minPlateWidth &&
           frame.height >= frame.minPlateWidth;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and painting need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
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
    const CFrameGenerator generator(options.frame, texts, backgrounds, fonts);

    const QDir out(options.out);
    std::vector<SPlateLabel> labels;
    for (int index = 0; index < options.count; ++index) {
        SSyntheticFrame frame = generator.Generate(FrameSeed(options.seed, static_cast<uint64_t>(index)));
        const QString name = QString::asprintf("frame_%06d.jpg", index);
        if (!frame.picture.save(out.filePath(name), "JPG", frame.jpegQuality)) {
            std::fprintf(stderr, "plategen: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        for (SPlateLabel& plate : frame.plates) {
            plate.file = name.toStdString();
            labels.push_back(plate);
        }
    }
    if (!WriteLabels(out.filePath("labels.tsv").toStdString(), labels)) {
        std::fprintf(stderr, "plategen: cannot write %s\n", qPrintable(out.filePath("labels.tsv")));
        return 1;
    }
    std::printf("plategen: %d frames, %zu plates in %s\n", options.count, labels.size(), qPrintable(options.out));
    return 0;
}
