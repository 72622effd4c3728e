#include "crashhandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>

// Everything the handler runs is async-signal-safe: write(2), open(2), backtrace_symbols_fd and plain
// arithmetic on buffers prepared at installation. No logger, no stdio, no allocation.
namespace {

const char kFilePrefix[] = "Marquell_v2_3_90-";
const char kFileSuffix[] = ".dmp";
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
// Two crashes in one second (or a file someone put there) get "-1" ... "-9" before the extension.
constexpr int kMaxNameAttempts = 10;
constexpr size_t kMaxPath = 1040;
constexpr size_t kAltStackBytes = 64 * 1024;

char g_folder[kMaxPath];
long g_utcOffsetSeconds = 0;
alignas(16) char g_altStack[kAltStackBytes];

// Appends text and numbers into a fixed buffer; a text that does not fit is refused as a whole.
class CBufferWriter {
public:
    CBufferWriter(char* buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}
    void text(const char* s)
    {
        while (*s)
            put(*s++);
    }
    // Unsigned decimal, at least width digits.
    void number(uint64_t value, int width = 1)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int i = count; i < width; ++i)
            put('0');
        while (count > 0)
            put(digits[--count]);
    }
    // Zero-ended; 0 when the text did not fit.
    size_t finish()
    {
        if (m_overflow || m_capacity == 0)
            return 0;
        m_buffer[m_length] = '\0';
        return m_length;
    }

private:
    void put(char c)
    {
        if (m_length + 1 < m_capacity)
            m_buffer[m_length++] = c;
        else
            m_overflow = true;
    }

    char* m_buffer;
    size_t m_capacity;
    size_t m_length = 0;
    bool m_overflow = false;
};

struct CivilTime {
    int64_t year;
    unsigned month, day, hour, minute, second;
};

// Days since 1970 to a proleptic Gregorian date (H. Hinnant's civil_from_days), no library calls.
CivilTime ToCivil(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilTime t;
    t.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    t.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    t.year = static_cast<int64_t>(yearOfEra) + era * 400 + (t.month <= 2 ? 1 : 0);
    t.hour = static_cast<unsigned>(rest / 3600);
    t.minute = static_cast<unsigned>(rest % 3600 / 60);
    t.second = static_cast<unsigned>(rest % 60);
    return t;
}

void WriteText(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// "Marquell_v2_3_90-yyyy-MM-dd_hh_mm_ss" for a local time.
void WriteFileStem(CBufferWriter& writer, time_t localSeconds)
{
    const CivilTime t = ToCivil(static_cast<int64_t>(localSeconds));
    writer.text(kFilePrefix);
    writer.number(static_cast<uint64_t>(t.year), 4);
    writer.text("-");
    writer.number(t.month, 2);
    writer.text("-");
    writer.number(t.day, 2);
    writer.text("_");
    writer.number(t.hour, 2);
    writer.text("_");
    writer.number(t.minute, 2);
    writer.text("_");
    writer.number(t.second, 2);
}

int OpenNewReport(char* path, size_t capacity)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        CBufferWriter writer(path, capacity);
        writer.text(g_folder);
        writer.text("/");
        WriteFileStem(writer, now.tv_sec + g_utcOffsetSeconds);
        if (attempt > 0) {
            writer.text("-");
            writer.number(static_cast<uint64_t>(attempt));
        }
        writer.text(kFileSuffix);
        if (writer.finish() == 0)
            return -1;
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void WriteReport(int fd, int signal)
{
    char line[128];
    CBufferWriter writer(line, sizeof(line));
    writer.text("Marquell_v2 crashed: ");
    writer.text(SignalName(signal));
    writer.text(" (");
    writer.number(static_cast<uint64_t>(signal));
    writer.text("), process ");
    writer.number(static_cast<uint64_t>(::getpid()));
    writer.text("\nbacktrace:\n");
    if (writer.finish() > 0)
        WriteText(fd, line);
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
}

void OnFatalSignal(int signal, siginfo_t*, void*)
{
    const int savedErrno = errno;
    char path[kMaxPath + 64];
    const int fd = OpenNewReport(path, sizeof(path));
    WriteText(STDERR_FILENO, "Marquell_v2: fatal signal, crash report: ");
    WriteText(STDERR_FILENO, fd >= 0 ? path : "(none)");
    WriteText(STDERR_FILENO, "\n");
    if (fd >= 0) {
        WriteReport(fd, signal);
        ::close(fd);
    }
    errno = savedErrno;
    // The handler was reset to the default on entry: the signal, unblocked when we return, ends the process.
    ::raise(signal);
}

}  // namespace

size_t FormatCrashFileName(time_t localSeconds, char* out, size_t capacity)
{
    CBufferWriter writer(out, capacity);
    WriteFileStem(writer, localSeconds);
    writer.text(kFileSuffix);
    return writer.finish();
}

bool InstallCrashHandler(const QString& folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    if (encoded.isEmpty() || static_cast<size_t>(encoded.size()) >= sizeof(g_folder))
        return false;
    std::memcpy(g_folder, encoded.constData(), static_cast<size_t>(encoded.size()) + 1);

    // The zone offset is taken now: localtime is not safe inside a signal handler.
    const time_t now = ::time(nullptr);
    tm local {};
    ::localtime_r(&now, &local);
    g_utcOffsetSeconds = local.tm_gmtoff;

    // backtrace loads its unwinder on first use, which may allocate: do that here, not in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack {};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    if (::sigaltstack(&stack, nullptr) != 0)
        return false;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}
