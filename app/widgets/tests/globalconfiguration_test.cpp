/*
 * Checks the process-wide configuration accessor step by step. Before any store exists, a call
 * with no name returns null. The first named call creates a store bound to that file. Later calls
 * with another name, or with creation off, return the same store. After release, a new store on
 * the first file reads back the value written before.
 */
#include "globalconfiguration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settora.h"

namespace {

// One test: the accessor's store is process-wide, so the order of the steps matters.
TEST(GlobalConfiguration, CreatesOneStoreOnTheFirstNamedCallAndKeepsItUntilReleased)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray first = QFile::encodeName(folder.filePath(QStringLiteral("Marquell.ini")));
    const QByteArray second = QFile::encodeName(folder.filePath(QStringLiteral("Other.ini")));

    EXPECT_EQ(GetGlobalConfiguration(nullptr, true), nullptr);
    EXPECT_EQ(GetGlobalConfiguration(nullptr, true), nullptr);

    CSettora* store = GetGlobalConfiguration(first.constData(), true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getCofigurationFile(), QFile::decodeName(first));
    ASSERT_TRUE(store->SetValue(QStringLiteral("Language2Chars"), QStringLiteral("de")));

    // The second name is ignored once a store exists, and its file is never created, as the next
    // checks show.
    EXPECT_EQ(GetGlobalConfiguration(second.constData(), true), store);
    EXPECT_EQ(GetGlobalConfiguration(nullptr, false), store);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(second)));

    ReleaseGlobalConfiguration();
    EXPECT_EQ(GetGlobalConfiguration(nullptr, true), nullptr);
    // After release the accessor returns null again, so reading "de" instead of the "en" default
    // shows the value reached the file itself.
    CSettora* reopened = GetGlobalConfiguration(first.constData(), true);
    QString language;
    ASSERT_TRUE(reopened->GetValue(QStringLiteral("Language2Chars"), &language, QStringLiteral("en")));
    EXPECT_EQ(language, QStringLiteral("de"));
    ReleaseGlobalConfiguration();
}

}  // namespace
