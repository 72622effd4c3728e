/*
 * Keeps decoded and fitted plate pictures in a size-limited cache guarded by one mutex. Lookups
 * and stores hold the lock only briefly, while decoding and scaling run unlocked. Two threads
 * asking for the same new bytes may therefore both decode them, and the later store replaces the
 * earlier entry.
 */
#include "platepicturecache.h"

CPlatePictureCache::CPlatePictureCache(int capacity) : m_entries(capacity) {}

CPlatePictureCache::Key CPlatePictureCache::keyOf(const QByteArray& bytes)
{
    // The key is the buffer's address and length. The entry holds the bytes, so that buffer cannot
    // be freed and its address reused while the entry lives.
    return Key(reinterpret_cast<quintptr>(bytes.constData()), bytes.size());
}

CPlatePictureCache::Entry CPlatePictureCache::decode(const QByteArray& bytes)
{
    QImage decoded = QImage::fromData(bytes);
    const QSize natural = decoded.size();
    return Entry{bytes, natural, std::move(decoded), {}, {}};
}

CPlatePictureCache::Entry CPlatePictureCache::find(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    const Entry* found = m_entries.object(keyOf(bytes));
    return found ? *found : Entry{};
}

void CPlatePictureCache::store(const Entry& entry)
{
    std::lock_guard lock(m_mutex);
    m_entries.insert(keyOf(entry.bytes), new Entry(entry));
}

QSize CPlatePictureCache::naturalSize(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    Entry entry = find(bytes);
    if (entry.bytes.isNull()) {
        // Decoded without the lock: the worker may be fitting another picture meanwhile.
        entry = decode(bytes);
        store(entry);
    }
    return entry.natural;
}

QImage CPlatePictureCache::fitted(const QByteArray& bytes, const QSize& cell)
{
    if (bytes.isEmpty() || cell.isEmpty())
        return {};
    Entry entry = find(bytes);
    if (!entry.bytes.isNull() && (entry.cell == cell || entry.natural.isEmpty()))
        return entry.fitted;
    if (entry.bytes.isNull() || entry.decoded.isNull())
        entry = decode(bytes);
    if (entry.natural.isEmpty()) {
        store(entry);
        return {};
    }
    // For example, a 200x50 picture in a 100x40 cell becomes 100x25. The decoded image is then
    // dropped, keeping only the fitted one.
    entry.fitted = entry.decoded.scaled(entry.natural.scaled(cell, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    entry.cell = cell;
    entry.decoded = QImage();
    store(entry);
    return entry.fitted;
}
