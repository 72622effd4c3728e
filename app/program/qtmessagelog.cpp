/*
 * Installs a Qt message handler that gives each Qt message type a program log level and writes the
 * message, tagged with its category, to the program log. Critical and fatal messages are also
 * printed to standard error.
 */
#include "qtmessagelog.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

#include "log.h"

namespace {

uint64_t LogLevelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return Kesto::log::kTrace;
    case QtInfoMsg:
    case QtWarningMsg:
        return Kesto::log::kInfo;
    case QtCriticalMsg:
    case QtFatalMsg:
        break;
    }
    // Critical, fatal and any unlisted type are logged as errors.
    return Kesto::log::kError;
}

void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    Log(LogLevelOf(type), "Qt %s: %s", context.category ? context.category : "default", text.constData());
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.constData());
}

}  // namespace

void RouteQtMessagesToLog()
{
    qInstallMessageHandler(LogQtMessage);
}
