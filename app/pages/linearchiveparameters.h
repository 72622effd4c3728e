#pragma once
// What starts the archive viewer of the outside Line video system for one channel: the viewer, the
// archive server and its login, the pre-buffer and two argument templates. The password is kept in
// clear only in memory; the settings file holds it in protected form.

#include <QDateTime>
#include <QString>
#include <QStringList>

class CSettora;

struct LineArchiveParameters {
    static constexpr unsigned kDefaultPort = 9779;
    static constexpr unsigned kDefaultPreBufferSeconds = 5;
    static const char* const kDefaultUser;
    static const char* const kDefaultOneChannelArguments;
    static const char* const kDefaultAllChannelsArguments;
    // The viewer connects here when no server is given.
    static const char* const kLocalServer;

    LineArchiveParameters();

    // Keys that are absent give their defaults and stay absent. Nothing without a store.
    void load(int channelNumber, CSettora* store);
    // Writes all eight keys, each on its own (the viewer path is one key for all channels). False when
    // the password could not be sealed: its stored value was kept.
    bool save(int channelNumber, CSettora* store) const;

    // The viewer's arguments for a template: split at blanks first, placeholders filled per item, so
    // that no value can add or split arguments. Meant for a direct start of viewerPath, no shell.
    QStringList viewerArguments(const QString& argumentTemplate, int cameraIndex, const QDateTime& eventTime) const;

    QString viewerPath;
    QString server;
    unsigned port = kDefaultPort;
    QString user;
    QString password;
    unsigned preBufferSeconds = kDefaultPreBufferSeconds;
    QString oneChannelArguments;
    QString allChannelsArguments;
};
