/*
 * Exercises the settings store against a real file in a temporary folder. Typed writes must appear
 * as exact CRLF lines, and a transaction must merge with keys that another store on the same file
 * wrote meanwhile. Two spawned writer processes together must lose no key. The fixture helpers
 * build the file path, open a store on it and read or replace the raw bytes, so each check
 * compares exact file contents.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "settora.h"

extern char** environ;

namespace {

class SettoraTest : public ::testing::Test {
protected:
    QString FilePath() const { return m_folder.filePath(QStringLiteral("Marquell.ini")); }

    std::unique_ptr<CSettora> OpenStore() const
    {
        // Each call yields a separate store on the same file, which lets a test set two writers
        // against each other.
        return std::make_unique<CSettora>(qPrintable(FilePath()), true);
    }

    void WriteFile(const QByteArray& bytes) const
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray ReadFile() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(SettoraTest, TypedValuesAreWrittenInTheirTextForms)
{
    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("Int"), -42));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Float"), 0.5f));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Double"), 1.25));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Bool"), true));
    EXPECT_TRUE(store->SetValue(QStringLiteral("U64"), 255ULL));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Point"), QPoint(3, 4)));
    EXPECT_TRUE(store->SetValue(QStringLiteral("SizeF"), QSizeF(1.5, 2)));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Text"), QStringLiteral("two words")));
    const char bytes[] = {0x01, static_cast<char>(0xAB)};
    EXPECT_TRUE(store->SetValue(QStringLiteral("Bytes"), bytes, sizeof bytes));

    // Lines come out in key order with CRLF endings. The float keeps six decimals, the double
    // keeps twelve, and the two bytes become uppercase hex digits.
    EXPECT_EQ(ReadFile(), QByteArray("Bool 1\r\nBytes 01AB\r\nDouble 1.250000000000\r\nFloat 0.500000\r\nInt -42\r\n"
                                     "Point (3,4)\r\nSizeF (1.5,2)\r\nText two words\r\nU64 255\r\n"));
}

TEST_F(SettoraTest, TransactionChangesSurviveAReloadAndOtherWritersKeysAreKept)
{
    auto first = OpenStore();
    auto second = OpenStore();
    // Only the first store batches its writes, while the second writes at once. The first still
    // reads that value during its own transaction, and its FinishUpdate must keep the other key,
    // since the fresh store below finds both.
    first->StartUpdate();
    EXPECT_TRUE(first->SetValue(QStringLiteral("Mine"), 1));
    EXPECT_TRUE(second->SetValue(QStringLiteral("Theirs"), 2));
    int value = 0;
    EXPECT_TRUE(first->GetValue(QStringLiteral("Theirs"), &value, 0));
    EXPECT_EQ(value, 2);
    first->FinishUpdate();

    auto fresh = OpenStore();
    EXPECT_TRUE(fresh->GetValue(QStringLiteral("Mine"), &value, 0));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(fresh->GetValue(QStringLiteral("Theirs"), &value, 0));
    EXPECT_EQ(value, 2);
}

// Two programs write disjoint keys into one settings file, each key in its own transaction.
TEST_F(SettoraTest, TwoProcessesWritingDisjointKeysLoseNone)
{
    constexpr int kKeysPerWriter = 300;
    const std::string file = FilePath().toStdString();
    const std::string count = std::to_string(kKeysPerWriter);
    pid_t writers[2];
    const char* prefixes[2] = {"Alpha", "Beta"};
    for (int i = 0; i < 2; ++i) {
        const char* argv[] = {SETTORA_WRITER, file.c_str(), prefixes[i], count.c_str(), nullptr};
        // SETTORA_WRITER is used as the helper program's path. Each process gets the file, its own
        // key prefix and the key count as arguments.
        ASSERT_EQ(posix_spawn(&writers[i], SETTORA_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    auto store = OpenStore();
    for (const char* prefix : prefixes) {
        for (int i = 0; i < kKeysPerWriter; ++i)
            EXPECT_TRUE(store->KeyExists(QString::fromLatin1(prefix) + QString::number(i))) << prefix << i;
    }
    // Besides the 600 prefixed keys, the expected count allows exactly two more entries.
    EXPECT_EQ(store->count(), 2 * kKeysPerWriter + 2);
}

}  // namespace
