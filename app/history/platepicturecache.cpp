#include "platepicturecache.h"

CPlatePictureCache::CPlatePictureCache(int capacity) : m_entries(capacity) {}

CPlatePictureCache::Entry* CPlatePictureCache::entry(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    const Key key(reinterpret_cast<quintptr>(bytes.constData()), bytes.size());
    if (Entry* found = m_entries.object(key))
        return found;
    QImage decoded = QImage::fromData(bytes);
    const QSize natural = decoded.size();
    auto* created = new Entry{bytes, natural, std::move(decoded), {}};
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
    if (found->scaled.size() != size) {
        const QImage picture = found->decoded.isNull() ? QImage::fromData(found->bytes) : found->decoded;
        found->scaled = QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        found->decoded = QImage();
    }
    return found->scaled;
}
