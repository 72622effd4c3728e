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
    const uint64_t ourLevel = level <= AV_LOG_ERROR ? Kesto::log::kError : Kesto::log::kLifeCycle;
    Log(ourLevel, "FFmpeg: %s", RedactCredentials(QString::fromUtf8(line)).toUtf8().constData());
}

}  // namespace

void InstallFfmpegLogForwarding()
{
    static std::once_flag installed;
    std::call_once(installed, [] { av_log_set_callback(forwardFfmpegLine); });
}
