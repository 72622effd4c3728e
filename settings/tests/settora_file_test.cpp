// The settings file: grammar, transactions, reloads, safe replacement, bad input and writers in
// several threads and processes.

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>
#include <thread>
#include <utility>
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

// Starts a program that writes keys prefix0 .. prefix(count - 1) into the file, one batch per key.
pid_t StartWriter(const std::string& file, const char* prefix, int count)
{
    const std::string countText = std::to_string(count);
    const char* argv[] = {SETTORA_WRITER, file.c_str(), prefix, countText.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, SETTORA_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    return pid;
}

// Runs one writer program per path and key prefix at once, each writing its keys into the file
// at that path, and waits until all have ended well.
void RunWriters(const std::vector<std::pair<QString, const char*>>& runs, int keysPerWriter)
{
    std::vector<pid_t> writers;
    for (const auto& [path, prefix] : runs)
        writers.push_back(StartWriter(path.toStdString(), prefix, keysPerWriter));
    for (pid_t writer : writers) {
        ASSERT_GT(writer, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }
}

// The shadow files of the tests' settings files left anywhere under a folder:
// "<settings file>.<process id>.<six letters or digits>", "shadow." before the id beside the program.
QStringList ShadowFilesUnder(const QString& folder)
{
    static const QRegularExpression kShadowName(
        QStringLiteral("^(Marquell|target)\\.ini\\.(shadow\\.)?\\d+\\.[A-Za-z0-9]{6}$"));
    QStringList shadows;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        if (kShadowName.match(name).hasMatch())
            shadows.append(name);
    }
    return shadows;
}

// The id of a process that has ended: no shadow named after it can belong to a running writer.
pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child ? child : -1;
}

// The user the tests run a second writer as: only the super-user can become one.
const passwd* OperatorUser()
{
    const passwd* user = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    return user && user->pw_uid != 0 ? user : nullptr;
}

// Runs the writer program as another user, its standard error into a file; returns its status.
int RunWriterAs(const passwd& user, const QByteArray& file, const char* prefix, const QByteArray& errorPath)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int error = ::open(errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (error >= 0 && ::dup2(error, STDERR_FILENO) >= 0 && ::setgid(user.pw_gid) == 0 &&
            ::setuid(user.pw_uid) == 0)
            ::execl(SETTORA_WRITER, SETTORA_WRITER, file.constData(), prefix, "1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = -1;
    if (writer < 0 || ::waitpid(writer, &status, 0) != writer)
        return -1;
    return status;
}

// Waits for the writer's skip + 1-th shadow file to appear, so that a kill lands inside a write.
bool WaitForShadowOf(int inotifyFd, pid_t writer, int skip)
{
    constexpr int kWaitMs = 20000;
    const std::string prefix = "Marquell.ini." + std::to_string(writer) + ".";
    alignas(inotify_event) char events[4096];
    for (;;) {
        pollfd ready{inotifyFd, POLLIN, 0};
        if (::poll(&ready, 1, kWaitMs) != 1)
            return false;
        const ssize_t got = ::read(inotifyFd, events, sizeof events);
        if (got <= 0)
            return false;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && std::string(event->name).starts_with(prefix) && skip-- == 0)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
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
    const int holder = ::open((FilePath() + QStringLiteral(".lock")).toUtf8().constData(), O_RDONLY | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(store->SetValue(QStringLiteral("Waiting"), 1));
    EXPECT_TRUE(LogText().contains("Settora: failed lock file " + FilePath().toUtf8() + ".lock: another writer held it"))
        << LogText().toStdString();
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
    RunWriters({{FilePath(), "Alpha"}, {FilePath(), "Beta"}}, kKeysPerWriter);

    auto store = OpenStore();
    for (const char* prefix : {"Alpha", "Beta"})
        EXPECT_EQ(MissingKeys(*store, QString::fromLatin1(prefix), kKeysPerWriter), QString());
    EXPECT_EQ(store->count(), 2 * kKeysPerWriter + 2);
}

// Two programs write into one file through two of its hard links: each name has a lock file of
// its own, yet the writers must still take turns, or the file is torn or loses keys.
TEST_F(SettoraFile, WritersThroughTwoHardLinksLoseNoKey)
{
    constexpr int kKeysPerWriter = 100;
    WriteFile("Shared 1\r\n");
    const QString otherName = m_folder.filePath(QStringLiteral("Other.ini"));
    ASSERT_EQ(::link(FilePath().toUtf8().constData(), otherName.toUtf8().constData()), 0);
    RunWriters({{FilePath(), "Alpha"}, {otherName, "Beta"}}, kKeysPerWriter);

    auto store = OpenStore();
    for (const char* prefix : {"Alpha", "Beta"})
        EXPECT_EQ(MissingKeys(*store, QString::fromLatin1(prefix), kKeysPerWriter), QString());
    EXPECT_EQ(store->count(), 2 * kKeysPerWriter + 3);
    EXPECT_EQ(QFileInfo(otherName).size(), QFileInfo(FilePath()).size());
}

// Writers killed with SIGKILL inside a write, as a power cut or an operator's kill -9 would: no
// batch is torn, and the shadows they leave are gone after the next write, while files that only
// look alike stay.
TEST_F(SettoraFile, WritersKilledInsideAWriteLeaveNoShadowsBehind)
{
    constexpr int kKills = 8;
    constexpr int kFillerKeys = 2000;
    {
        // A large file makes each write last long enough to be killed in.
        auto store = OpenStore();
        store->StartUpdate();
        for (int i = 0; i < kFillerKeys; ++i)
            store->SetValue(QStringLiteral("Filler%1").arg(i), QStringLiteral("a value of some length %1").arg(i));
        store->FinishUpdate();
    }
    const QStringList lookAlikes = {QStringLiteral("Marquell.ini.backup"), QStringLiteral("Marquell.ini.123.ABCDEFG"),
                                    QStringLiteral("Marquell.ini.shadow"), QStringLiteral("Other.ini.123.ABCDEF")};
    for (const QString& name : lookAlikes)
        ASSERT_TRUE(QFile(m_folder.filePath(name)).open(QIODevice::WriteOnly));
    // The shadow a store beside the program would have left.
    const pid_t ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    ASSERT_TRUE(QFile(m_folder.filePath(QStringLiteral("Marquell.ini.shadow.%1.Ab12Cd").arg(ended)))
                    .open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Marquell.ini.123.ABCDEF")));

    const Kesto::settora::CUniqueFd watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    ASSERT_TRUE(watch.valid());
    ASSERT_GE(::inotify_add_watch(watch.get(), m_folder.path().toUtf8().constData(), IN_CREATE), 0);
    int killsInsideAWrite = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t writer = StartWriter(FilePath().toStdString(), "Killed", 1000);
        ASSERT_GT(writer, 0);
        const bool writing = WaitForShadowOf(watch.get(), writer, round % 3);
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(writing) << "the writer never wrote";
        if (!ShadowFilesUnder(m_folder.path()).isEmpty())
            ++killsInsideAWrite;

        auto reader = OpenStore();
        int last = -1;
        int lastKey = -2;
        EXPECT_TRUE(reader->GetValue(QStringLiteral("KilledLast"), &last, -1));
        if (last >= 0) {
            EXPECT_TRUE(reader->GetValue(QStringLiteral("Killed%1").arg(last), &lastKey, -2));
        }
        EXPECT_EQ(lastKey, last >= 0 ? last : -2) << "a batch was torn";
        EXPECT_EQ(MissingKeys(*reader, QStringLiteral("Filler"), kFillerKeys), QString());
    }
    EXPECT_GT(killsInsideAWrite, 0) << "no kill landed inside a write";

    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("AfterKills"), 1));
    EXPECT_EQ(ShadowFilesUnder(m_folder.path()), QStringList());
    for (const QString& name : lookAlikes)
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(m_folder.filePath(QStringLiteral("Marquell.ini.123.ABCDEF"))).isDir());
}

// Beside the file lie the user's own files that only look like shadows, and shadows of writers
// that still run: a write removes only shadows of exactly the store's form whose writer has ended.
TEST_F(SettoraFile, OnlyShadowsOfEndedWritersAreRemoved)
{
    const pid_t ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    const QString endedId = QString::number(ended);
    const QString running = QString::number(::getpid());
    const QStringList kept = {
        QStringLiteral("Marquell.ini.1.backup"),  // process 1 runs
        QStringLiteral("Marquell.ini.%1.before").arg(running),
        QStringLiteral("Marquell.ini.99999.XXXXXX"),  // the template itself, never filled in
        QStringLiteral("Marquell.ini.%1.XXXXXX").arg(endedId),
        QStringLiteral("Marquell.ini.shadow.keepme"),
        QStringLiteral("Marquell.ini.0%1.Ab12Cd").arg(endedId),
        QStringLiteral("Marquell.ini.%1.Ab12C").arg(endedId),
        QStringLiteral("Marquell.ini.%1.Ab12Cd.keep").arg(endedId),
        QStringLiteral("Marquell.ini.shadow.%1.Ab-2Cd").arg(endedId),
        QStringLiteral("Marquell.ini.-%1.Ab12Cd").arg(endedId),
    };
    const QStringList removed = {QStringLiteral("Marquell.ini.%1.Ab12Cd").arg(endedId),
                                 QStringLiteral("Marquell.ini.shadow.%1.xY9zQ0").arg(endedId)};
    for (const QString& name : kept + removed)
        ASSERT_TRUE(QFile(m_folder.filePath(name)).open(QIODevice::WriteOnly)) << name.toStdString();

    EXPECT_TRUE(OpenStore()->SetValue(QStringLiteral("A"), 1));
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(name))) << name.toStdString();
    for (const QString& name : removed)
        EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(name))) << name.toStdString();
}

// A write keeps what the user set up around the settings file: links, mode and owner.
TEST_F(SettoraFile, WritesKeepLinksModeAndOwnerOfTheFile)
{
    enum class Layout { PlainFile, RelativeLinkChain, AbsoluteLink, HardLink };
    const struct {
        const char* name;
        Layout layout;
    } kCases[] = {{"plain file", Layout::PlainFile},
                  {"relative link to a relative link", Layout::RelativeLinkChain},
                  {"absolute link", Layout::AbsoluteLink},
                  {"hard link", Layout::HardLink}};
    // Another owner than the writer's shows that the owner is kept; only the super-user can set one.
    const bool canGiveAway = ::geteuid() == 0;
    constexpr uid_t kOtherUser = 65534;
    constexpr gid_t kOtherGroup = 65534;

    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("real")));
        const QString target = folder.filePath(QStringLiteral("real/target.ini"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Old 1\r\n");
        }
        ASSERT_EQ(::chmod(target.toUtf8().constData(), 0644), 0);
        if (canGiveAway) {
            ASSERT_EQ(::chown(target.toUtf8().constData(), kOtherUser, kOtherGroup), 0);
        }
        const QString opened =
            test.layout == Layout::PlainFile ? target : folder.filePath(QStringLiteral("Marquell.ini"));
        const QString middle = folder.filePath(QStringLiteral("middle.ini"));
        switch (test.layout) {
        case Layout::PlainFile:
            break;
        case Layout::RelativeLinkChain:
            ASSERT_EQ(::symlink("middle.ini", opened.toUtf8().constData()), 0);
            ASSERT_EQ(::symlink("real/target.ini", middle.toUtf8().constData()), 0);
            break;
        case Layout::AbsoluteLink:
            ASSERT_EQ(::symlink(target.toUtf8().constData(), opened.toUtf8().constData()), 0);
            break;
        case Layout::HardLink:
            ASSERT_EQ(::link(target.toUtf8().constData(), opened.toUtf8().constData()), 0);
            break;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(opened.toUtf8().constData(), &before), 0);

        auto store = OpenStoreAt(opened);
        EXPECT_TRUE(store->SetValue(QStringLiteral("New"), 2));
        EXPECT_TRUE(store->SetValue(QStringLiteral("Newer"), 3));

        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), QByteArray("New 2\r\nNewer 3\r\nOld 1\r\n"));
        struct stat after {};
        ASSERT_EQ(::lstat(opened.toUtf8().constData(), &after), 0);
        EXPECT_EQ(S_ISLNK(after.st_mode), S_ISLNK(before.st_mode));
        if (test.layout == Layout::RelativeLinkChain) {
            EXPECT_EQ(QFileInfo(middle).symLinkTarget(), target);
        }
        struct stat file {};
        ASSERT_EQ(::stat(target.toUtf8().constData(), &file), 0);
        EXPECT_EQ(file.st_mode & 07777, 0644u);
        if (canGiveAway) {
            EXPECT_EQ(file.st_uid, kOtherUser);
            EXPECT_EQ(file.st_gid, kOtherGroup);
        }
        if (test.layout == Layout::HardLink) {
            EXPECT_EQ(after.st_ino, file.st_ino);
            EXPECT_EQ(file.st_nlink, 2u);
        }
        EXPECT_EQ(ShadowFilesUnder(folder.path()), QStringList());
        EXPECT_EQ(OpenStoreAt(opened)->count(), 3);
    }
}

// A link whose target is not there yet: the store creates the target, private, and the link stays.
TEST_F(SettoraFile, LinkToAMissingFileGetsItsTargetCreated)
{
    const QString target = m_folder.filePath(QStringLiteral("real.ini"));
    ASSERT_EQ(::symlink("real.ini", FilePath().toUtf8().constData()), 0);
    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("A"), 1));
    EXPECT_TRUE(QFileInfo(FilePath()).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("A 1\r\n"));
    EXPECT_EQ(written.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                         QFileDevice::WriteUser);
}

// The administrator's settings file "Old 1" that an operator may write too (folder 0777, file
// 0666), and that operator ("nobody") to run a second writer as.
class SharedSettingsFile : public SettoraFixture {
protected:
    void SetUp() override
    {
        SettoraFixture::SetUp();
        m_operator = OperatorUser();
        if (!m_operator)
            GTEST_SKIP() << "only the super-user can run a writer as another user, here \"nobody\"";
        WriteFile("Old 1\r\n");
        ASSERT_EQ(::chmod(m_file.constData(), 0666), 0);
        ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0777), 0);
    }
    int RunOperatorWriter(const char* prefix) const { return RunWriterAs(*m_operator, m_file, prefix, m_errorPath); }

    const passwd* m_operator = nullptr;
    const QByteArray m_file = FilePath().toUtf8();
    const QByteArray m_errorPath = m_folder.filePath(QStringLiteral("err")).toUtf8();
};

// A program run by an operator writes into a file the administrator owns and lets it write: the
// store cannot hand its shadow to that owner, so it rewrites the file in place and the file keeps
// its owner.
TEST_F(SharedSettingsFile, AnotherUsersFileKeepsItsOwner)
{
    const int status = RunOperatorWriter("Operator");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;

    EXPECT_EQ(ReadFile(), QByteArray("Old 1\r\nOperator0 0\r\nOperatorLast 0\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat(m_file.constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(ShadowFilesUnder(m_folder.path()), QStringList());
}

// Root and an operator share a file both may write (folder 0777, file 0666): whoever writes first
// makes the writers' lock, and the other can still take it. A lock the other cannot open fails
// the write with its reason.
TEST_F(SharedSettingsFile, EveryUserWhoMayWriteTheFileTakesItsLock)
{
    const mode_t umaskBefore = ::umask(022);
    const bool rootWrote = OpenStore()->SetValue(QStringLiteral("Root"), 1);
    ::umask(umaskBefore);
    ASSERT_TRUE(rootWrote);

    int status = RunOperatorWriter("Operator");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    EXPECT_EQ(ReadFile(), QByteArray("Old 1\r\nOperator0 0\r\nOperatorLast 0\r\nRoot 1\r\n"));

    ASSERT_EQ(::chmod(m_file + ".lock", 0600), 0);
    // The writer keeps its refused key in memory, so only the file and the message tell.
    status = RunOperatorWriter("Refused");
    EXPECT_TRUE(WIFEXITED(status)) << "writer status " << status;
    QFile error(QString::fromUtf8(m_errorPath));
    ASSERT_TRUE(error.open(QIODevice::ReadOnly));
    EXPECT_TRUE(error.readAll().contains("failed lock file " + m_file + ".lock: Permission denied"));
    EXPECT_FALSE(ReadFile().contains("Refused"));
}

// U+00A0, U+0085, U+3000, U+2003 or U+FEFF at either end of a key or a value: the key reads, is
// looked up and is written back under one name (a line that starts with U+FEFF loses it when read).
TEST_F(SettoraFile, UnicodeBlanksNeverRenameAKey)
{
    WriteFile("\xC2\xA0 Port 7700\r\n\xC2\x85Name gate\xC2\xA0\r\nZone\xE3\x80\x80 3\r\n\xE2\x80\x83"
              "Alone\r\n \xEF\xBB\xBFMark on\xEF\xBB\xBF\r\nFe\xEF\xBB\xBF \xEF\xBB\xBF"
              "7\r\n");
    const struct {
        const char* key;
        const char* value;
    } kEntries[] = {{"Port", "7700"}, {"Name", "gate"}, {"Zone", "3"}, {"Alone", ""}, {"Mark", "on"}, {"Fe", "7"}};
    for (const char* round : {"as written by hand", "as rewritten by the store"}) {
        SCOPED_TRACE(round);
        auto store = OpenStore();
        EXPECT_EQ(store->count(), 6);
        for (const auto& entry : kEntries) {
            QString value;
            EXPECT_TRUE(store->KeyExists(QString::fromUtf8(entry.key))) << entry.key;
            EXPECT_TRUE(store->GetValue(QString::fromUtf8(entry.key), &value, QStringLiteral("absent")));
            EXPECT_EQ(value, QString::fromUtf8(entry.value));
        }
        store->FinishUpdate();
    }
    EXPECT_EQ(ReadFile(), QByteArray("Alone \r\nFe 7\r\nMark on\r\nName gate\r\nPort 7700\r\nZone 3\r\n"));

    // A setter trims the same way, so memory and file agree before and after a reload.
    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QString::fromUtf8("\xC2\xA0\xEF\xBB\xBF" "Added"), QString::fromUtf8("on\xE3\x80\x80")));
    const auto reread = OpenStore();
    for (CSettora* reader : {store.get(), reread.get()}) {
        QString value;
        EXPECT_TRUE(reader->GetValue(QStringLiteral("Added"), &value, QString()));
        EXPECT_EQ(value, QStringLiteral("on"));
    }
    EXPECT_TRUE(ReadFile().startsWith("Added on\r\n"));
}

}  // namespace
