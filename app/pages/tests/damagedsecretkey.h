#pragma once
// The data folder, and with it the key that seals passwords, moved for the life of this object to a
// folder of the test's own whose key file is damaged: values sealed before can then be neither
// opened nor sealed anew.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class DamagedSecretKey {
public:
    DamagedSecretKey() : m_oldHome(qgetenv("XDG_DATA_HOME"))
    {
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        const QString folder = m_home.filePath(QStringLiteral("Kesto/Marquell"));
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile key(folder + QStringLiteral("/secret.key"));
        EXPECT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("damaged");
    }
    ~DamagedSecretKey()
    {
        if (m_oldHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldHome);
        QStandardPaths::setTestModeEnabled(true);
    }
    DamagedSecretKey(const DamagedSecretKey&) = delete;
    DamagedSecretKey& operator=(const DamagedSecretKey&) = delete;

private:
    QByteArray m_oldHome;
    QTemporaryDir m_home;
};
