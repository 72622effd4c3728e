#pragma once
// The history's plate pictures, decoded once. An entry is found by the picture's own bytes (the buffer
// it shares with the row, which the entry keeps alive), so a row whose picture is replaced gets a new
// entry and an unchanged picture is never decoded again. The least recently used entries go first.

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QPair>
#include <QPixmap>
#include <QSize>

class CPlatePictureCache {
public:
    explicit CPlatePictureCache(int capacity);

    // The picture's own size; empty when the bytes hold no picture.
    QSize naturalSize(const QByteArray& bytes);
    // The picture scaled to `size` (smoothly, ignoring its aspect ratio: the caller fits the size); null
    // when the bytes hold no picture.
    QPixmap scaled(const QByteArray& bytes, const QSize& size);

private:
    // Bytes that hold no picture keep an entry too, with a null picture, so they are not read again. The
    // decoded picture stays until it is scaled; a later size decodes the bytes again.
    struct Entry {
        QByteArray bytes;
        QSize natural;
        QImage decoded;
        QPixmap scaled;
    };
    using Key = QPair<quintptr, qsizetype>;

    Entry* entry(const QByteArray& bytes);

    QCache<Key, Entry> m_entries;
};
