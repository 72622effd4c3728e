#pragma once

#include <QLocale>
#include <QString>

// The program's name without its version tail: "Marquell" for ".../Marquell_v2".
QString ProgramShortName(const QString& applicationFilePath);
// Two-letter suffix of the translation that tells a second instance's user why it ends; empty when the
// locale has none (only the locales the program ships the message for).
QString SecondInstanceTranslationSuffix(const QLocale& locale);
// Tells the user that the program already runs: a box in the user's language, or a line on standard
// error for an unattended run, where nobody could close a box.
void ReportSecondInstance(bool unattended);
