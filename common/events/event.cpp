/*
 * Implements a property bag whose keys match regardless of case. Each entry is stored under its
 * folded key together with the key as first given and its value. Lookups, existence checks,
 * updates and removal all fold the key first, while ToString writes back the original spelling.
 * FromString and ParseItems fill the bag from key=value items.
 */
#include "event.h"

namespace {

// Unicode lower-casing of the whole text, the same in every locale. Keys are nearly always ASCII,
// which is folded here directly: the Unicode tables cost many times more on every key access.
QString foldKey(const QString& key)
{
    bool hasUpper = false;
    for (const QChar c : key) {
        // Any character outside ASCII sends the whole key to the full Unicode lower-casing.
        if (c.unicode() >= 0x80)
            return key.toLower();
        hasUpper = hasUpper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    // A key with no capitals is returned as it is, e.g. "plate"; "Plate" becomes "plate" in the
    // loop below.
    if (!hasUpper)
        return key;
    QString folded = key;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

}  // namespace

CEvent::CEvent(const CEvent* source)
{
    // A null source gives an empty event.
    if (source) {
        m_properties = source->m_properties;
        m_attachment = source->m_attachment;
    }
}

QString CEvent::GetValue(const QString& key) const
{
    const auto found = m_properties.constFind(foldKey(key));
    return found == m_properties.constEnd() ? QString() : found->value;
}

bool CEvent::KeyExists(const QString& key) const { return m_properties.contains(foldKey(key)); }

void CEvent::SetValue(const QString& key, const QString& value)
{
    auto found = m_properties.find(foldKey(key));
    // Updating keeps the first spelling: after "Plate"="A" and then "PLATE"="B", the entry keeps
    // the key "Plate" with the value "B".
    if (found != m_properties.end())
        found->value = value;
    else
        m_properties.insert(foldKey(key), Property{key, value});
}

void CEvent::RemoveKey(const QString& key) { m_properties.remove(foldKey(key)); }

QString CEvent::ToString(const QString& separator) const
{
    QString text;
    // A separator follows every entry, including the last, e.g. "a=1;b=2;"; an empty bag gives an
    // empty string.
    for (const Property& property : m_properties) {
        text += property.key;
        text += QLatin1Char('=');
        text += property.value;
        text += separator;
    }
    return text;
}

void CEvent::FromString(const QString& text)
{
    m_properties.clear();
    // Empty items between repeated separators are skipped.
    ParseItems(text.split(QLatin1Char(kFieldSeparator), Qt::SkipEmptyParts), false);
}

void CEvent::ParseItems(const QStringList& items, bool clearFirst)
{
    if (clearFirst)
        m_properties.clear();
    for (const QString& item : items) {
        // Only the first '=' splits, so "a=b=c" sets "a" to "b=c", and an item without '=' sets
        // its key to an empty value.
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            SetValue(item, QString());
        else
            SetValue(item.left(equals), item.mid(equals + 1));
    }
}
