// The settings file: grammar, transactions, reloads, safe replacement, bad input and writers in
// several threads and processes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include <string>
#include <thread>
#include <vector>

#include "settorafixture.h"

extern char** environ;

namespace {

using SettoraFile = SettoraFixture;

// The keys prefix0 .. prefix(count - 1) that the store lacks, blank-separated.
QString MissingKeys(CSettora& store, const QString& prefix, int count)
{
    QStringList missing;
    for (int i = 0; i < count; ++i) {
        const QString key = prefix + QString::number(i);
        if (!store.KeyExists(key))
            missing.append(key);
    }
    return missing.join(QLatin1Char(' '));
}

TEST_F(SettoraFile, LinesSplitAtTheFirstBlankAndAreTrimmed)
{
    WriteFile("Key   two words  \r\nAlone\r\nDup 1\r\nDup 2\r\n\r\n\tTabbed\tvalue \t\r\nLast no line feed");
    auto store = OpenStore();
    QString value;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Key"), &value, QString()));
    EXPECT_EQ(value, QStringLiteral("two words"));
    EXPECT_TRUE(store->GetValue(QStringLiteral("Alone"), &value, QStringLiteral("x")));
    EXPECT_EQ(value, QString());
    EXPECT_TRUE(store->GetValue(QStringLiteral("Dup"), &value, QString()));
    EXPECT_EQ(value, QStringLiteral("2"));
    EXPECT_TRUE(store->GetValue(QStringLiteral("Tabbed\tvalue"), &value, QStringLiteral("x")));
    EXPECT_EQ(value, QString());
    EXPECT_TRUE(store->GetValue(QStringLiteral("Last"), &value, QString()));
    EXPECT_EQ(value, QStringLiteral("no line feed"));
    EXPECT_EQ(store->count(), 6);

    // The empty line is the entry with the empty key, written back as a lone blank.
    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), QByteArray(" \r\nAlone \r\nDup 2\r\nKey two words\r\nLast no line feed\r\nTabbed\tvalue \r\n"));
}

TEST_F(SettoraFile, GarbageAndBinaryLinesKeepEveryKey)
{
    static const char kContent[] = "Port 7700\n\xff\xfe\x01 binary\x00 bytes\n==== ???? \nUtf8 Zürich\n";
    WriteFile(QByteArray(kContent, sizeof kContent - 1));
    auto store = OpenStore();
    const int entries = store->count();
    EXPECT_EQ(entries, 4);
    int port = 0;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Port"), &port, 0));
    EXPECT_EQ(port, 7700);
    EXPECT_TRUE(store->SetValue(QStringLiteral("Added"), 1));

    auto reread = OpenStore();
    EXPECT_EQ(reread->count(), entries + 1);
    QString city;
    EXPECT_TRUE(reread->GetValue(QStringLiteral("Utf8"), &city, QString()));
    EXPECT_EQ(city, QStringLiteral("Zürich"));
}

TEST_F(SettoraFile, TransactionsWriteOnceAtTheOutermostFinish)
{
    auto store = OpenStore();
    store->StartUpdate();
    store->StartUpdate();
    store->StartUpdate();
    EXPECT_TRUE(store->SetValue(QStringLiteral("A"), 1));
    store->FinishUpdate();
    store->FinishUpdate();
    EXPECT_FALSE(QFileInfo(FilePath()).size() > 0);
    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), QByteArray("A 1\r\n"));

    // A removal writes at once, and with it every pending change.
    store->StartUpdate();
    EXPECT_TRUE(store->SetValue(QStringLiteral("B"), 2));
    EXPECT_EQ(ReadFile(), QByteArray("A 1\r\n"));
    EXPECT_TRUE(store->RemoveKey(QStringLiteral("A")));
    EXPECT_EQ(ReadFile(), QByteArray("B 2\r\n"));
    store->FinishUpdate();

    // Finishing without a start writes too.
    WriteFile("");
    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), QByteArray());
    int value = 0;
    store->GetValue(QStringLiteral("C"), &value, 3);
    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), QByteArray("C 3\r\n"));
}

TEST_F(SettoraFile, ChangesOfAnotherWriterAreSeenAndPendingChangesSurviveTheReload)
{
    auto first = OpenStore();
    auto second = OpenStore();
    first->StartUpdate();
    EXPECT_TRUE(first->SetValue(QStringLiteral("Mine"), 1));
    int absentDefault = 0;
    EXPECT_TRUE(first->GetValue(QStringLiteral("Shared"), &absentDefault, 5));
    EXPECT_TRUE(second->SetValue(QStringLiteral("Theirs"), 2));
    EXPECT_TRUE(second->SetValue(QStringLiteral("Shared"), 9));

    int value = 0;
    EXPECT_TRUE(first->GetValue(QStringLiteral("Theirs"), &value, 0));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(first->GetValue(QStringLiteral("Mine"), &value, 0));
    EXPECT_EQ(value, 1);
    first->FinishUpdate();

    // The default entered before the other writer's value does not overwrite it.
    EXPECT_EQ(ReadFile(), QByteArray("Mine 1\r\nShared 9\r\nTheirs 2\r\n"));
}

TEST_F(SettoraFile, ByteBufferWriteTakesInAnotherWritersNewerFile)
{
    auto first = OpenStore();
    auto second = OpenStore();
    EXPECT_TRUE(second->SetValue(QStringLiteral("Newer"), 1));
    EXPECT_TRUE(first->SetValue(QStringLiteral("Bytes"), "\x10", 1));
    EXPECT_EQ(ReadFile(), QByteArray("Bytes 10\r\nNewer 1\r\n"));
}

TEST_F(SettoraFile, FilesArePrivateAndNothingPlantedIsFollowed)
{
    const QString victim = m_folder.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(QFile(victim).open(QIODevice::WriteOnly));
    const QString predictable = FilePath() + QLatin1Char('.') + QString::number(::getpid());
    ASSERT_TRUE(QFile::link(victim, predictable));
    ASSERT_TRUE(QFile::link(victim, predictable + QStringLiteral(".shadow")));

    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("Password"), QStringLiteral("protected")));
    struct stat info {};
    ASSERT_EQ(::stat(FilePath().toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(victim).size(), 0);
    // No shadow copy is left behind.
    QStringList files = QDir(m_folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    files.removeOne(QStringLiteral("test.log"));
    files.removeOne(QStringLiteral("victim"));
    files.removeOne(QFileInfo(predictable).fileName());
    files.removeOne(QFileInfo(predictable).fileName() + QStringLiteral(".shadow"));
    EXPECT_EQ(files.join(QLatin1Char(' ')), QStringLiteral("Marquell.ini Marquell.ini.lock"));
}

TEST_F(SettoraFile, LockHeldElsewhereFailsTheWriteAndKeepsTheChange)
{
    auto store = OpenStore();
    store->setLockTimeoutMS(0);
    const int holder = ::open((FilePath() + QStringLiteral(".lock")).toUtf8().constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &range), 0);

    EXPECT_FALSE(store->SetValue(QStringLiteral("Waiting"), 1));
    EXPECT_TRUE(LogText().contains("Settora: failed lock file"));
    EXPECT_TRUE(store->KeyExists(QStringLiteral("Waiting")));
    ::close(holder);

    EXPECT_TRUE(store->SetValue(QStringLiteral("Next"), 2));
    EXPECT_EQ(ReadFile(), QByteArray("Next 2\r\nWaiting 1\r\n"));
}

TEST_F(SettoraFile, RemovedFileIsWrittenBackWhole)
{
    WriteFile("A 1\r\nB 2\r\n");
    auto store = OpenStore();
    ASSERT_TRUE(QFile::remove(FilePath()));
    int value = 0;
    EXPECT_TRUE(store->GetValue(QStringLiteral("A"), &value, 0));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(LogText().contains("was removed"));
    EXPECT_TRUE(store->SetValue(QStringLiteral("C"), 3));
    EXPECT_EQ(ReadFile(), QByteArray("A 1\r\nB 2\r\nC 3\r\n"));
}

TEST_F(SettoraFile, UnusableLocationsFailEveryOperationWithoutCrashing)
{
    const QString folderAsFile = m_folder.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folderAsFile));
    const QString locations[] = {
        m_folder.filePath(QStringLiteral("missing/Marquell.ini")),
        folderAsFile,
        m_folder.filePath(QString(3000, QLatin1Char('x'))),
    };
    for (const QString& location : locations) {
        SCOPED_TRACE(location.left(80).toStdString());
        auto store = OpenStoreAt(location);
        int value = 4;
        EXPECT_FALSE(store->GetValue(QStringLiteral("A"), &value, 1));
        EXPECT_EQ(value, 4);
        EXPECT_FALSE(store->SetValue(QStringLiteral("A"), 1));
        EXPECT_FALSE(store->KeyExists(QStringLiteral("A")));
        store->StartUpdate();
        store->FinishUpdate();
    }
    EXPECT_TRUE(QFileInfo(folderAsFile).isDir());
    EXPECT_TRUE(LogText().contains("Can't fopen file"));
}

TEST_F(SettoraFile, UnreadableFileIsReportedAndNotOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    WriteFile("A 1\r\n");
    auto store = OpenStore();
    ASSERT_TRUE(QFile::setPermissions(FilePath(), QFileDevice::WriteOwner));
    auto other = OpenStore();
    EXPECT_FALSE(other->SetValue(QStringLiteral("B"), 2));
    QFile::setPermissions(FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFile(), QByteArray("A 1\r\n"));
}

TEST_F(SettoraFile, ProgramFolderStoreUsesV2BesideTheProgram)
{
    const std::string folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    const QString programFolder = QString::fromStdString(folder.substr(0, folder.rfind('/')));
    {
        CSettora store;
        EXPECT_EQ(store.getCofigurationFile(), programFolder + QStringLiteral("/v2"));
        CSettora named("named.ini", false);
        EXPECT_EQ(named.getCofigurationFile(), programFolder + QStringLiteral("/named.ini"));
        EXPECT_TRUE(named.SetValue(QStringLiteral("A"), 1));
    }
    for (const char* name : {"v2", "v2.lock", "named.ini", "named.ini.lock"})
        QFile::remove(programFolder + QLatin1Char('/') + QLatin1String(name));
}

TEST_F(SettoraFile, ThreadsWithTheirOwnStoresLoseNoKey)
{
    constexpr int kKeysPerThread = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([this, t] {
            auto store = OpenStore();
            store->setLockTimeoutMS(10000);
            for (int i = 0; i < kKeysPerThread; ++i) {
                store->StartUpdate();
                store->SetValue(QStringLiteral("T%1_%2").arg(t).arg(i), i);
                store->FinishUpdate();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    auto store = OpenStore();
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(MissingKeys(*store, QStringLiteral("T%1_").arg(t), kKeysPerThread), QString());
}

TEST_F(SettoraFile, ThreadsSharingOneStoreAreSerialised)
{
    constexpr int kKeysPerThread = 50;
    auto store = OpenStore();
    store->setLockTimeoutMS(10000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < kKeysPerThread; ++i) {
                store->StartUpdate();
                store->SetValue(QStringLiteral("S%1_%2").arg(t).arg(i), i);
                int value = -1;
                store->GetValue(QStringLiteral("S%1_%2").arg(t).arg(i), &value, -1);
                store->FinishUpdate();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    store->FinishUpdate();
    auto reread = OpenStore();
    EXPECT_EQ(reread->count(), 3 * kKeysPerThread);
}

// Two programs write disjoint keys into one settings file, each key in its own transaction.
TEST_F(SettoraFile, TwoProcessesWritingDisjointKeysLoseNone)
{
    constexpr int kKeysPerWriter = 250;
    const std::string file = FilePath().toStdString();
    const std::string count = std::to_string(kKeysPerWriter);
    const char* prefixes[] = {"Alpha", "Beta"};
    std::vector<pid_t> writers;
    for (const char* prefix : prefixes) {
        const char* argv[] = {SETTORA_WRITER, file.c_str(), prefix, count.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, SETTORA_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        writers.push_back(pid);
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }

    auto store = OpenStore();
    for (const char* prefix : prefixes)
        EXPECT_EQ(MissingKeys(*store, QString::fromLatin1(prefix), kKeysPerWriter), QString());
    EXPECT_EQ(store->count(), 2 * kKeysPerWriter + 2);
}

}  // namespace
