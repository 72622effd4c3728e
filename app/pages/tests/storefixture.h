#pragma once
// A real settings file in a fresh temporary folder, and the log written meanwhile, for the page tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "log.h"
#include "settora.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(Kesto::log::SetLogFile(m_folder.filePath(QStringLiteral("test.log")).toStdString()));
        reopenStore();
    }
    void TearDown() override { Kesto::log::SetLogFile(""); }

    // A second store on the same file sees only what reached the file.
    void reopenStore()
    {
        store.reset();
        store = std::make_unique<CSettora>(m_folder.filePath(QStringLiteral("Marquell.ini")).toUtf8().constData(), true);
    }

    QByteArray fileText() const { return readAll(QStringLiteral("Marquell.ini")); }
    QByteArray logText() const { return readAll(QStringLiteral("test.log")); }

    QString storedText(const QString& key)
    {
        QString value;
        store->GetValue(key, &value, QString());
        return value;
    }

    std::unique_ptr<CSettora> store;

private:
    QByteArray readAll(const QString& name) const
    {
        QFile file(m_folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};
