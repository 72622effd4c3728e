#include "platepicturecache.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

CPlatePictureCache::CPlatePictureCache(int capacity) : m_entries(capacity) {}

CPlatePictureCache::Entry* CPlatePictureCache::entry(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    const Key key(reinterpret_cast<quintptr>(bytes.constData()), bytes.size());
    if (Entry* found = m_entries.object(key))
        return found;
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    auto* created = new Entry{bytes, QImageReader(&buffer).size(), {}, {}};
    m_entries.insert(key, created);
    return created;
}

QSize CPlatePictureCache::naturalSize(const QByteArray& bytes)
{
    const Entry* found = entry(bytes);
    return found ? found->natural : QSize();
}

QPixmap CPlatePictureCache::scaled(const QByteArray& bytes, const QSize& size)
{
    Entry* found = entry(bytes);
    if (!found || found->natural.isEmpty() || size.isEmpty())
        return {};
    if (found->scaledTo != size) {
        const QImage picture = QImage::fromData(found->bytes);
        found->scaledTo = size;
        found->scaled = picture.isNull()
            ? QPixmap()
            : QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return found->scaled;
}
