// demovideo: renders the demo channel's video, cars with readable plates driving towards a gate
// camera, as an H.264 file, and writes the plates' texts beside it, one a line in the order the
// cars pass.
extern "C" {
#include <libavutil/log.h>
}

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "demovideo/demoscene.h"
#include "demovideo/videoencoder.h"
#include "synth/commandline.h"
#include "synth/labelsfile.h"

namespace {

using namespace Kesto::tools;

// out and plates are required. An empty stills folder means no stills are written.
struct SOptions {
    QString out;
    QString plates;
    QString stills;
    SDemoSettings scene;
};

// Upper bounds that the options are checked against.
constexpr int kMaxCars = 20;
constexpr int kMaxFrameSide = 4096;

constexpr const char* kUsage =
    "usage: demovideo --out FILE.mp4 --plates FILE [--cars N] [--seed S] [--width W] [--height H]\n"
    "                 [--stills DIR]\n"
    "  --stills DIR: also writes one JPEG per car, halfway through, and their labels.tsv\n";

// The callback returns false for an unknown name or for a value that does not read as a number.
bool ParseOptions(const QStringList& args, SOptions& options)
{
    const bool parsed = ParseOptionPairs(args, [&](const QString& name, const QString& value) {
        bool ok = true;
        if (name == "--out") options.out = value;
        else if (name == "--plates") options.plates = value;
        else if (name == "--stills") options.stills = value;
        else if (name == "--cars") options.scene.cars = value.toInt(&ok);
        else if (name == "--seed") options.scene.seed = value.toULongLong(&ok);
        else if (name == "--width") options.scene.width = value.toInt(&ok);
        else if (name == "--height") options.scene.height = value.toInt(&ok);
        else return false;
        return ok;
    });
    // With the default nearPlateWidth of 240, the picture must be at least 480 wide and 240 high.
    // So 1280x720 passes, while 1281x720 fails for its odd width.
    const SDemoSettings& scene = options.scene;
    // The encoder's 4:2:0 pictures need even sides; the nearest plate must fit across the picture.
    return parsed && !options.out.isEmpty() && !options.plates.isEmpty() && scene.cars > 0 && scene.cars <= kMaxCars &&
           scene.width % 2 == 0 && scene.height % 2 == 0 && scene.width >= 2 * scene.nearPlateWidth &&
           scene.height >= scene.nearPlateWidth && scene.width <= kMaxFrameSide && scene.height <= kMaxFrameSide;
}

bool WritePlates(const QString& path, const std::vector<std::string>& texts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const std::string& text : texts)
        file.write((text + '\n').c_str());
    // The flush result tells whether the buffered lines reached the file.
    return file.flush();
}

bool WriteStills(const CDemoScene& scene, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    std::vector<SPlateLabel> labels;
    for (const SDemoStill& still : scene.Stills()) {
        // Names count from 1 with two digits (car_01.jpg, car_02.jpg, and so on), in the order the
        // cars drive by.
        const QString name = QString::asprintf("car_%02zu.jpg", labels.size() + 1);
        if (!scene.Render(still.frame).save(QDir(folder).filePath(name), "JPG", 90))
            return false;
        labels.push_back(still.plate);
        // The label names the JPEG relative to the folder that also holds labels.tsv.
        labels.back().file = name.toStdString();
    }
    return WriteLabels(QDir(folder).filePath("labels.tsv").toStdString(), labels);
}

bool WriteVideo(const CDemoScene& scene, const SOptions& options, std::string& error)
{
    // The size and rate come from the same settings the scene renders with, so every frame matches
    // the size the encoder was opened with.
    const std::unique_ptr<CVideoEncoder> encoder = CVideoEncoder::Open(
        options.out.toStdString(), options.scene.width, options.scene.height, options.scene.fps, error);
    if (!encoder)
        return false;
    for (int frame = 0; frame < scene.FrameCount(); ++frame) {
        if (!encoder->WriteFrame(scene.Render(frame), error))
            return false;
    }
    // Finish writes out the pictures the encoder still holds and then the file's end.
    return encoder->Finish(error);
}

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Only messages at error level or above from the libav libraries reach stderr.
    av_log_set_level(AV_LOG_ERROR);
    const CDemoScene scene(options.scene);
    std::string error;
    // The plate list and the stills are written only after the video has succeeded.
    if (!WriteVideo(scene, options, error)) {
        std::fprintf(stderr, "demovideo: %s\n", error.c_str());
        return 1;
    }
    if (!WritePlates(options.plates, scene.PlateTexts())) {
        std::fprintf(stderr, "demovideo: cannot write %s\n", qPrintable(options.plates));
        return 1;
    }
    if (!options.stills.isEmpty() && !WriteStills(scene, options.stills)) {
        std::fprintf(stderr, "demovideo: cannot write the stills to %s\n", qPrintable(options.stills));
        return 1;
    }
    std::printf("demovideo: %d frames, %d cars in %s\n", scene.FrameCount(), options.scene.cars,
                qPrintable(options.out));
    return 0;
}
