/*
 * Pins two pure helpers of the second-instance notice. ProgramShortName strips the folder and a
 * lowercase "_v2" tail with any extension, and keeps names without that exact tail whole.
 * SecondInstanceTranslationSuffix maps a locale to a language suffix, and to an empty one where
 * none applies, as for fr_CA against fr_FR.
 */
#include "secondinstance.h"

#include <gtest/gtest.h>

namespace {

TEST(SecondInstance, ShortNameDropsTheFolderAndTheVersionTail)
{
    EXPECT_EQ(ProgramShortName(QStringLiteral("/opt/marquell/Marquell_v2")), QStringLiteral("Marquell"));
    EXPECT_EQ(ProgramShortName(QStringLiteral("/opt/Marquell_v2.bin")), QStringLiteral("Marquell"));
    EXPECT_EQ(ProgramShortName(QStringLiteral("/usr/bin/marquell")), QStringLiteral("marquell"));
    EXPECT_EQ(ProgramShortName(QStringLiteral("/x/Marquell_V2")), QStringLiteral("Marquell_V2"));
}

TEST(SecondInstance, TranslationFollowsTheLocaleTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT", "de"}, {"de_DE", "de"}, {"de_CH", "de"}, {"fr_FR", "fr"}, {"fr_CA", ""}, {"fr_BE", ""},
        {"it_CH", "it"}, {"nl_NL", "nl"}, {"nl_BE", ""},   {"ru_RU", "ru"}, {"uk_UA", "uk"}, {"cs_CZ", "cs"},
        {"sk_SK", "sk"}, {"ko_KR", "ko"}, {"lt_LT", "lt"}, {"pl_PL", "pl"}, {"en_US", ""},   {"C", ""},
    };
    for (const auto& [locale, suffix] : cases)
        EXPECT_EQ(SecondInstanceTranslationSuffix(QLocale(QLatin1String(locale))), QLatin1String(suffix)) << locale;
}

}  // namespace
