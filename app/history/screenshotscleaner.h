#pragma once
// Deletes old screenshot folders: every daily folder (root/yyyy.MM/dd) older than the keeping period,
// and every monthly folder left empty by that. It works only inside the root: the root itself,
// anything above it, folders whose names are no dates and the targets of symbolic links stay.
// A one-shot task for the global thread pool, which deletes it after its run.

#include <QDate>
#include <QRunnable>
#include <QString>

class ScreenshotsCleaner : public QRunnable {
public:
    ScreenshotsCleaner(QString root, int daysToKeep);

    void run() override;
    // Cleans as if today were the given day: today and the daysToKeep - 1 days before it stay.
    void clean(const QDate& today) const;
    // Removes a folder and everything in it; a symbolic link inside is removed, never followed.
    // Stops at the first entry that cannot be removed and answers false.
    static bool removeDirectory(const QString& path);

private:
    // False when the month still holds a day inside the keeping period.
    bool cleanMonth(const QString& month, const QDate& limit) const;
    void removeLogged(const QString& path, bool folderOnly) const;

    const QString m_root;
    const int m_daysToKeep;
};
