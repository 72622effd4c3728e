/*
 * Tests the secret-protection and password-hashing helpers. Each SecretTest case points
 * XDG_DATA_HOME at a fresh temporary folder, so the key file that ProtectSecret creates there
 * belongs to that case alone. The protection cases cover the round trip, values that pass through
 * unchanged, file permissions, damaged values, a different key folder and a damaged key. The
 * PasswordHash cases need no folder: they check salted hashing, exact matching and the upgrade of
 * clear passwords to hashes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "datafolder.h"
#include "passwordhash.h"
#include "protectedsecret.h"

namespace {

// Every test gets its own data folder (and so its own key file) through XDG_DATA_HOME.
class SecretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, SetUp stops here and the test body does not
        // run.
        ASSERT_TRUE(home.isValid());
        UseDataHome(home.path());
    }
    // The variable is cleared because home, the folder it names, is deleted once the fixture is
    // destroyed.
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    static void UseDataHome(const QString& path) { qputenv("XDG_DATA_HOME", QFile::encodeName(path)); }

    // lstat does not follow a symlink. The 07777 mask drops the file-type bits and keeps the
    // permission and special bits. If the call fails, the expectation is recorded and the zeroed
    // info gives 0.
    static mode_t ModeOf(const QString& path)
    {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    }

    QTemporaryDir home;
};

TEST_F(SecretTest, ProtectedValueRevealsTheTextAndHidesIt)
{
    // The text holds a colon, a space, a non-ASCII letter and an equals sign.
    const QString plain = QStringLiteral("pa:ss wörd=1");
    const QString stored = ProtectSecret(plain).value_or(QString());
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("ss w")));
    EXPECT_FALSE(stored.contains(QLatin1Char('\n')));
    // ProtectSecret draws a new nonce on each call, so two protections of the same text never
    // compare equal.
    EXPECT_NE(ProtectSecret(plain), stored);  // a fresh nonce each time
    EXPECT_EQ(RevealSecret(stored), plain);
}

TEST_F(SecretTest, UnprotectedAndEmptyValuesPassUnchanged)
{
    // RevealSecret returns any value that IsProtectedSecret rejects exactly as it was given.
    for (const QString& value : {QString(), QStringLiteral("admin123"), QStringLiteral("sealed")}) {
        EXPECT_FALSE(IsProtectedSecret(value));
        EXPECT_EQ(RevealSecret(value), value);
    }
    // Protecting an empty value gives an empty string, not nullopt.
    EXPECT_EQ(ProtectSecret(QString()), QString());
}

TEST_F(SecretTest, KeyFileAndDataFolderAreOwnerOnly)
{
    // The first protection creates the data folder and the key file.
    ASSERT_FALSE(ProtectSecret(QStringLiteral("x")).value_or(QString()).isEmpty());
    const QString folder = MarquellDataFolder();
    EXPECT_EQ(folder, home.path() + QStringLiteral("/Kesto/Marquell"));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(home.path() + QStringLiteral("/Kesto")), 0700u);
    const QFileInfo key(folder + QStringLiteral("/secret.key"));
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(ModeOf(key.filePath()), 0600u);
    // Only the key file may be left in the folder, so no temporary file remains after the key is
    // written.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "no temporary key file left behind";
}

TEST_F(SecretTest, ValueSealedWithAnotherKeyOrDamagedRevealsEmpty)
{
    const QString stored = ProtectSecret(QStringLiteral("camera-pass")).value_or(QString());
    QString damaged = stored;
    // One character near the end is swapped between 'A' and 'B': an 'A' becomes 'B' and anything
    // else becomes 'A'. The value keeps its protected form but its content is damaged.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // A bare prefix and a payload that cannot be decoded both reveal empty, just as the damaged
    // value does.
    const QStringList unreadable = {damaged, QStringLiteral("sealed1:"), QStringLiteral("sealed1:%%%")};
    for (const QString& value : unreadable)
        EXPECT_TRUE(RevealSecret(value).isEmpty()) << value.toStdString();

    QTemporaryDir otherHome;
    // The key is looked up under the current data home. Another folder's key cannot open the
    // value, and switching back opens it again.
    UseDataHome(otherHome.path());
    EXPECT_TRUE(RevealSecret(stored).isEmpty());
    UseDataHome(home.path());
    EXPECT_EQ(RevealSecret(stored), QStringLiteral("camera-pass"));
}

TEST_F(SecretTest, DamagedKeyFileSealsNothing)
{
    QFile key(MarquellDataFolder() + QStringLiteral("/secret.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("damaged");
    key.close();
    // A key that cannot be read makes protection fail with nullopt, which differs from the empty
    // result for empty input.
    EXPECT_EQ(ProtectSecret(QStringLiteral("camera-pass")), std::nullopt);
    EXPECT_EQ(ProtectSecret(QString()), QString());
    // The 7 bytes written above must still be the whole file.
    EXPECT_EQ(key.size(), 7) << "a damaged key is never replaced: values sealed with it would be lost";
}

TEST(PasswordHash, HashMatchesOnlyTheExactPassword)
{
    const QString hash = HashPassword(QStringLiteral("Gate-7"));
    ASSERT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("Gate-7")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Gate-7"), hash));
    // Matching is exact: a different case, a trailing space, an empty password and the hash text
    // itself are all rejected.
    for (const QString& wrong : {QStringLiteral("gate-7"), QStringLiteral("Gate-7 "), QString(), hash})
        EXPECT_FALSE(PasswordMatches(wrong, hash)) << wrong.toStdString();
    EXPECT_NE(HashPassword(QStringLiteral("Gate-7")), hash);  // salted
    // An empty password hashes to an empty string.
    EXPECT_TRUE(HashPassword(QString()).isEmpty());
}

TEST(PasswordHash, LegacyClearValueMatchesOnceAndIsStoredAsItsHash)
{
    const QString legacy = QStringLiteral("Secret1");
    EXPECT_FALSE(IsPasswordHash(legacy));
    // A stored value that is not a hash is compared as clear text, and the comparison is
    // case-sensitive.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Secret1"), legacy));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("secret1"), legacy));

    // PasswordForStorage turns clear text into a hash and leaves a hash or an empty value as it
    // is.
    const QString upgraded = PasswordForStorage(legacy);
    ASSERT_TRUE(IsPasswordHash(upgraded));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Secret1"), upgraded));
    EXPECT_EQ(PasswordForStorage(upgraded), upgraded);
    EXPECT_TRUE(PasswordForStorage(QString()).isEmpty());
    EXPECT_TRUE(PasswordMatches(QString(), QString()));
}

}  // namespace
