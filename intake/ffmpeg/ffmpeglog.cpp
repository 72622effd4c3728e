#include "ffmpeglog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QString>

#include <cstdarg>
#include <cstring>
#include <mutex>

#include "log.h"
#include "urlredaction.h"

namespace {

void forwardFfmpegLine(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_WARNING)
        return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        line[--length] = '\0';
    // Traces only: our own layer logs each failure once as an error, while FFmpeg repeats its
    // lines with every reconnect attempt.
    Log(Kesto::log::kLifeCycle, "FFmpeg: %s", RedactCredentials(QString::fromUtf8(line)).toUtf8().constData());
}

}  // namespace

void InstallFfmpegLogForwarding()
{
    static std::once_flag installed;
    std::call_once(installed, [] { av_log_set_callback(forwardFfmpegLine); });
}
