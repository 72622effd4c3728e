// fontmaker: writes the 46 ".tmf" country fonts of the library from the plate typefaces.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <fstream>

#include "synth/commandline.h"
#include "trainer/countryfonts.h"

int main(int argc, char** argv)
{
    using namespace Kesto::tools;
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QString out;
    // Only --out is accepted; for any other name the callback returns false.
    const bool parsed = ParseOptionPairs(app.arguments(), [&](const QString& name, const QString& value) {
        if (name != "--out")
            return false;
        out = value;
        return true;
    });
    if (!parsed || out.isEmpty()) {
        std::fputs("usage: fontmaker --out DIR\n", stderr);
        return 2;
    }
    const CPlateFonts fonts;
    // A missing typeface only warns, and its fonts are still made with the substitute.
    for (const QString& missing : fonts.MissingFonts())
        std::fprintf(stderr, "fontmaker: font %s missing, using DejaVu Sans instead\n", qPrintable(missing));
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "fontmaker: cannot create %s\n", qPrintable(out));
        return 1;
    }
    for (const SCountryFont& font : CountryFonts()) {
        // Each country entry gets its own blob, made from its typeface and its alphabet.
        const std::vector<uint8_t> blob = MakeFontBlob(fonts.Font(font.typeface), font.alphabet);
        const QString path = QDir(out).filePath(QString::fromLatin1(font.file));
        // Truncating keeps a shorter new font from keeping old bytes at its end.
        std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
        // The stream's state carries a failed open or write, so this one check covers both. The
        // first failure stops the run, and the fonts already written stay in place.
        if (!file.flush()) {
            std::fprintf(stderr, "fontmaker: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("fontmaker: %zu fonts in %s\n", CountryFonts().size(), qPrintable(out));
    return 0;
}
