/*
 * Gives each test its own settings file in a temporary folder, optionally written beforehand.
 * stored reads a key back through a fresh CSettora, and MakeWindow builds a CMainWidget on that
 * file.
 */
#include "mainwidgetprobe.h"

#include "settora.h"

SettingsFolder::SettingsFolder(SettingsLines lines)
{
    if (lines.size() == 0)
        return;
    CSettora store(file().toLocal8Bit().constData(), true);
    for (const auto& [key, value] : lines)
        store.SetValue(QString::fromUtf8(key), QString::fromUtf8(value));
}

QString SettingsFolder::stored(const QString& key) const
{
    CSettora store(file().toLocal8Bit().constData(), true);
    if (!store.KeyExists(key))
        return QStringLiteral("<missing>");
    QString text;
    store.GetValue(key, &text, QString());
    return text;
}

std::unique_ptr<CMainWidget> MakeWindow(const SettingsFolder& folder, const CCommandLineOptions& options)
{
    return std::make_unique<CMainWidget>(options, nullptr, folder.file());
}
