#pragma once
// The history's plate pictures, decoded and fitted to their cell once. An entry is found by the picture's
// own bytes (the buffer it shares with the row, which the entry keeps alive), so a row whose picture is
// replaced gets a new entry and an unchanged picture is never decoded again. The least recently used
// entries go first. Any thread: the history's worker fits each new picture before its row changes, so
// the GUI thread only draws it.

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QPair>
#include <QSize>
#include <mutex>

class CPlatePictureCache {
public:
    explicit CPlatePictureCache(int capacity);

    // The picture's own size; empty when the bytes hold no picture.
    QSize naturalSize(const QByteArray& bytes);
    // The picture scaled smoothly to the largest size that fits in `cell` with its aspect ratio; null
    // when the bytes hold no picture.
    QImage fitted(const QByteArray& bytes, const QSize& cell);

private:
    // Bytes that hold no picture keep an entry too, with an empty size, so they are not read again. The
    // decoded picture stays until it is fitted; another cell size decodes the bytes again.
    struct Entry {
        QByteArray bytes;
        QSize natural;
        QImage decoded;
        QSize cell;
        QImage fitted;
    };
    using Key = QPair<quintptr, qsizetype>;

    static Key keyOf(const QByteArray& bytes);
    static Entry decode(const QByteArray& bytes);
    // A copy of the entry (pictures are shared, not copied); an entry without bytes when there is none.
    Entry find(const QByteArray& bytes);
    void store(const Entry& entry);

    std::mutex m_mutex;
    QCache<Key, Entry> m_entries;
};
