/*
 * Tells a second copy of the program that one already runs, in the user's language where a
 * translation exists. The system locale picks a two-letter suffix from a table. That suffix and
 * the program's short name form a .qm file name next to the executable, and the translator is
 * installed only for this one message.
 */
#include "secondinstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

namespace {

const QLatin1String kVersionTail("_v2");

struct LocaleTranslation {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* suffix;
};

const LocaleTranslation kTranslations[] = {
    {QLocale::Czech, QLocale::CzechRepublic, "cs"},
    {QLocale::German, QLocale::Germany, "de"},
    {QLocale::German, QLocale::Switzerland, "de"},
    {QLocale::German, QLocale::Austria, "de"},
    {QLocale::German, QLocale::Luxembourg, "de"},
    {QLocale::German, QLocale::Liechtenstein, "de"},
    {QLocale::French, QLocale::France, "fr"},
    {QLocale::Italian, QLocale::Italy, "it"},
    {QLocale::Italian, QLocale::Switzerland, "it"},
    {QLocale::Korean, QLocale::SouthKorea, "ko"},
    {QLocale::Lithuanian, QLocale::Lithuania, "lt"},
    {QLocale::Dutch, QLocale::Netherlands, "nl"},
    {QLocale::Polish, QLocale::Poland, "pl"},
    {QLocale::Russian, QLocale::Russia, "ru"},
    {QLocale::Slovak, QLocale::Slovakia, "sk"},
    {QLocale::Ukrainian, QLocale::Ukraine, "uk"},
};

}  // namespace

QString ProgramShortName(const QString& applicationFilePath)
{
    const QString name = QFileInfo(applicationFilePath).completeBaseName();
    // Cuts at the first "_v2": "Marquell_v2" gives "Marquell"; a name without it comes back whole.
    const qsizetype tail = name.indexOf(kVersionTail);
    return tail < 0 ? name : name.left(tail);
}

QString SecondInstanceTranslationSuffix(const QLocale& locale)
{
    // Language and territory must both match: German in Belgium has no entry, gets an empty suffix
    // and leaves the message untranslated.
    for (const LocaleTranslation& entry : kTranslations)
        if (entry.language == locale.language() && entry.territory == locale.territory())
            return QLatin1String(entry.suffix);
    return {};
}

void ReportSecondInstance(bool unattended)
{
    const QString suffix = SecondInstanceTranslationSuffix(QLocale::system());
    QTranslator translator;
    // For the program Marquell_v2 under a Czech locale this names "<application
    // folder>/Marquell_cs.qm".
    const QString file = QStringLiteral("%1/%2_%3.qm")
                             .arg(QCoreApplication::applicationDirPath(),
                                  ProgramShortName(QCoreApplication::applicationFilePath()), suffix);
    // The translator lives on this stack frame, so it is installed only when a suffix exists and
    // the file loads, and it is removed again before the function returns.
    const bool installed =
        !suffix.isEmpty() && translator.load(file) && QCoreApplication::installTranslator(&translator);

    const QString caption = QCoreApplication::translate("QApplication", "Attention!");
    const QString text = QCoreApplication::translate("QApplication", "Application already started.");
    if (unattended)
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    else
        QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok).exec();
    if (installed)
        QCoreApplication::removeTranslator(&translator);
}
