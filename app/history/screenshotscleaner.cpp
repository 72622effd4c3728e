/*
 * Deletes dated screenshot folders older than a keeping period. clean checks the root and works
 * out the first day to keep. It then walks the month folders in name order, handing each to
 * cleanMonth, which removes day folders until it meets one to keep. A month that cleanMonth
 * reports as done is then removed with rmdir, which succeeds only if nothing is left in it.
 */
#include "screenshotscleaner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "clock.h"
#include "log.h"

using namespace Kesto::log;

namespace {

// These patterns still let through names such as month 13 or day 35; the date check in cleanMonth
// rejects those.
const QRegularExpression kMonthName(QStringLiteral("^\\d{4}\\.[01]\\d$"));
const QRegularExpression kDayName(QStringLiteral("^[0-3]\\d$"));
const QString kDateFormat = QStringLiteral("yyyy.MM.dd");

// Real sub-folders only: a symbolic link may lead out of the root.
QStringList subFolders(const QString& path, const QRegularExpression& pattern)
{
    // The names are zero-padded, so name order is date order.
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name).filter(pattern);
}

}  // namespace

ScreenshotsCleaner::ScreenshotsCleaner(QString root, int daysToKeep) : m_root(std::move(root)), m_daysToKeep(daysToKeep)
{
}

void ScreenshotsCleaner::run() { clean(QDate::currentDate()); }

void ScreenshotsCleaner::clean(const QDate& today) const
{
    Log(kInfo, "%s ScreenshotsCleaner Start ...", GetCurrentTimestampMsAsciiString().c_str());
    // A keeping period of zero or less deletes nothing.
    if (m_root.isEmpty() || m_daysToKeep <= 0 || !QFileInfo(m_root).isDir())
        return;
    // With daysToKeep 3 the limit is two days before today, so today and the two days before it
    // stay.
    const QDate limit = today.addDays(1 - m_daysToKeep);
    for (const QString& month : subFolders(m_root, kMonthName)) {
        if (cleanMonth(month, limit))
            removeLogged(m_root + u'/' + month, true);
    }
    Log(kInfo, "%s ScreenshotsCleaner End ...", GetCurrentTimestampMsAsciiString().c_str());
}

bool ScreenshotsCleaner::cleanMonth(const QString& month, const QDate& limit) const
{
    const QString monthPath = m_root + u'/' + month;
    for (const QString& day : subFolders(monthPath, kDayName)) {
        const QDate date = QDate::fromString(month + u'.' + day, kDateFormat);
        // A name that is no date (a day 35, a month 13) is not ours to judge.
        if (!date.isValid())
            continue;
        // Days are in name order: the rest of the month is newer still.
        if (date >= limit)
            return false;
        // A day that cannot be removed fully is left and the loop goes on. A leftover day or a
        // non-date folder then keeps its month's rmdir from succeeding.
        removeLogged(monthPath + u'/' + day, false);
    }
    return true;
}

void ScreenshotsCleaner::removeLogged(const QString& path, bool folderOnly) const
{
    Log(kTrace, "%s ScreenshotsCleaner remove path %s", GetCurrentTimestampMsAsciiString().c_str(),
        qUtf8Printable(path));
    // A month goes only when empty; nothing above it is touched.
    if (folderOnly)
        QDir().rmdir(path);
    else
        removeDirectory(path);
}

bool ScreenshotsCleaner::removeDirectory(const QString& path)
{
    const QFileInfo folder(path);
    // A link given as the path itself is refused rather than followed.
    if (!folder.exists() || folder.isSymLink() || !folder.isDir())
        return false;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                 QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Hidden and system entries are listed too, so the final rmdir fails only when a removal
        // was skipped by an early return.
        const bool removed = entry.isDir() && !entry.isSymLink() ? removeDirectory(entry.filePath())
                                                                 : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}
