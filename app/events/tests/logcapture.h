#pragma once
// Keeps the log lines written while it lives in a file of its own, for a test to read.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "log.h"

class CLogCapture {
public:
    CLogCapture() { Kesto::log::SetLogFile(Path().toStdString()); }
    ~CLogCapture() { Kesto::log::SetLogFile({}); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    QString Text() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString Path() const { return m_dir.filePath(QStringLiteral("test.log")); }

    QTemporaryDir m_dir;
};
