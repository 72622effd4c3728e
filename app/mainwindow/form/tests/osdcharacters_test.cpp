// Every character of the program's texts and their translations has a glyph in the on-screen
// text atlases: none falls back to '?' or to the font's missing-glyph box.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "atlas.h"
#include "atlascodes.h"

namespace {

// Root of the scanned sources; the build supplies the source folder as a macro.
const QString kProgramSources = QStringLiteral(MARQUELL_SOURCE_DIR) + "/app";

struct TextSource {
    QString file;
    QString text;
};

// Recursive search for the patterns, dropping any path containing /tests/ or /bench/, so test
// texts such as this file's are not checked.
QStringList ProgramFiles(const QStringList& patterns)
{
    QStringList files;
    QDirIterator it(kProgramSources, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains("/tests/") && !file.contains("/bench/"))
            files << file;
    }
    return files;
}

QString ReadUtf8(const QString& file)
{
    QFile in(file);
    // An unreadable file yields empty text and so contributes no characters.
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// Source and translation texts of the .ts files, and the strings of the Designer forms.
void CollectXmlTexts(const QString& file, const QSet<QString>& elements, std::vector<TextSource>* texts)
{
    QFile in(file);
    // An ASSERT in a void helper only returns from the helper; the test continues with the texts
    // gathered so far.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        // IncludeChildElements also takes the text of nested elements, so an entry with markup
        // inside still yields all its characters.
        if (xml.readNext() == QXmlStreamReader::StartElement && elements.contains(xml.name().toString()))
            texts->push_back({file, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    EXPECT_FALSE(xml.hasError()) << file.toStdString();
}

QString DecodeCppLiteral(const QString& literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar escaped = literal[++i];
        if (escaped == 'n')
            text += '\n';
        else if (escaped == 't')
            text += '\t';
        else if (escaped == 'u' && i + 4 < literal.size()) {
            text += QChar(literal.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else
            text += escaped;
    }
    return text;
}

// Texts handed to tr(), QT_TR_NOOP() or translate("context", ...) in the program's code, so a
// text added after the last translation update is checked too.
void CollectCodeTexts(const QString& file, std::vector<TextSource>* texts)
{
    // Captures the first string literal after tr, QT_TR_NOOP, or translate with a literal context
    // and a comma. Escaped quotes stay inside the capture.
    static const QRegularExpression kTranslated(
        R"re(\b(?:tr|QT_TR_NOOP|translate\s*\(\s*"[^"]*"\s*,)\s*\(?\s*"((?:[^"\\]|\\.)*)")re");
    const QString code = ReadUtf8(file);
    for (auto it = kTranslated.globalMatch(code); it.hasNext();)
        texts->push_back({file, DecodeCppLiteral(it.next().captured(1))});
}

// Line breaks and tabs arrange text rather than draw a glyph, so they are skipped.
bool IsLayoutControl(char32_t ch)
{
    return ch == U'\n' || ch == U'\r' || ch == U'\t';
}

class OsdCharacters : public ::testing::Test {
protected:
    // Opens a FreeType face of the atlas font for each test. A failed step stops the test before
    // any glyph lookup.
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        const std::string font = CAtlasFonts::findFontFile();
        ASSERT_FALSE(font.empty()) << "no font for the atlases";
        ASSERT_EQ(FT_New_Face(library, font.c_str(), 0, &face), 0) << font;
    }
    void TearDown() override
    {
        // The face is still null when opening failed, so only an opened face is released; the
        // library is freed after it.
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TEST_F(OsdCharacters, EveryProgramTextAndTranslationHasAGlyph)
{
    std::vector<TextSource> texts;
    const QStringList translations = ProgramFiles({"*.ts"});
    ASSERT_FALSE(translations.isEmpty());
    for (const QString& file : translations)
        CollectXmlTexts(file, {"source", "translation", "numerusform"}, &texts);
    for (const QString& file : ProgramFiles({"*.ui"}))
        CollectXmlTexts(file, {"string"}, &texts);
    for (const QString& file : ProgramFiles({"*.cpp", "*.h"}))
        CollectCodeTexts(file, &texts);

    // Each character is checked once, however many texts hold it, and its failure message names
    // the first text it was met in.
    QSet<char32_t> checked;
    for (const TextSource& source : texts) {
        for (const char32_t ch : source.text.toUcs4()) {
            if (IsLayoutControl(ch) || checked.contains(ch))
                continue;
            checked.insert(ch);
            // The character must map to an atlas code other than the missing one, '?' excepted,
            // and back to itself. The font must also have a glyph for it, since glyph index 0 is
            // the missing-glyph box.
            const uint8_t code = Kesto::vistrel::UnicodeToAtlasCode(ch);
            // Hex code point padded to four digits, the first 60 characters of the text, and its
            // file relative to the scanned root.
            const std::string where = QString("U+%1 in \"%2\" (%3)")
                                          .arg(uint(ch), 4, 16, QChar('0'))
                                          .arg(source.text.left(60), source.file.mid(kProgramSources.size()))
                                          .toStdString();
            EXPECT_TRUE(code != Kesto::vistrel::kMissingCharCode || ch == U'?') << "no atlas code for " << where;
            EXPECT_EQ(Kesto::vistrel::AtlasCodeToUnicode(code), ch) << where;
            EXPECT_NE(FT_Get_Char_Index(face, ch), 0u) << "the atlas font has no glyph for " << where;
        }
    }
    // The Russian translation brings its alphabet, and the dash of the help texts is there.
    EXPECT_TRUE(checked.contains(U'Ж'));
    EXPECT_TRUE(checked.contains(U'\u2013'));
}

}  // namespace
