/*
 * Gives each test a fresh temporary folder holding the settings file and a log file. SetUp points
 * the log there and TearDown detaches it with an empty path, so LogText reads only the lines from
 * that test. Helpers open stores on the file and read or overwrite its raw bytes.
 */
#pragma once
// A settings file in a fresh temporary folder, and the store's log lines captured for checks.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "log.h"
#include "settora.h"

#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// Bytes are shown percent-encoded with blanks kept, so CRLF line ends print as %0D%0A.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << QString::fromLatin1(bytes.toPercentEncoding(" ")).toStdString() << '"';
}

class SettoraFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(Kesto::log::SetLogFile(m_folder.filePath(QStringLiteral("test.log")).toStdString()));
    }
    void TearDown() override { Kesto::log::SetLogFile(""); }

    QString FilePath() const { return m_folder.filePath(QStringLiteral("Marquell.ini")); }

    std::unique_ptr<CSettora> OpenStore() const { return OpenStoreAt(FilePath()); }
    static std::unique_ptr<CSettora> OpenStoreAt(const QString& path)
    {
        return std::make_unique<CSettora>(path.toUtf8().constData(), true);
    }

    void WriteFile(const QByteArray& bytes) const
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write fails the helper's assertion, which returns from the helper only, not from
        // the test.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadFile() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray LogText() const
    {
        QFile file(m_folder.filePath(QStringLiteral("test.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};
