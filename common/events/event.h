#pragma once
// One event of the system: text properties whose keys compare without regard to case, plus
// optional raw bytes (a JPEG picture, for instance).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class CEvent {
public:
    CEvent() = default;
    // A null source gives an empty event.
    explicit CEvent(const CEvent* source);
    virtual ~CEvent() = default;
    CEvent(const CEvent&) = default;
    CEvent& operator=(const CEvent&) = default;

    QString GetValue(const QString& key) const;
    QString GetClass() const { return GetValue(QStringLiteral("class")); }
    QString GetType() const { return GetValue(QStringLiteral("type")); }
    bool KeyExists(const QString& key) const;
    // A key already present keeps the letter case of its first insertion; only the value changes.
    void SetValue(const QString& key, const QString& value);
    void RemoveKey(const QString& key);

    // key=value followed by the separator, for every property; nothing is escaped.
    QString ToString(const QString& separator) const;
    // Replaces the properties by those of a text form separated by 0x05; the attachment stays.
    void FromString(const QString& text);
    void ParseItems(const QStringList& items, bool clearFirst);

    int Count() const { return static_cast<int>(m_properties.size()); }
    QByteArray& Attachment() { return m_attachment; }
    const QByteArray& Attachment() const { return m_attachment; }

    static constexpr char kFieldSeparator = '\x05';

private:
    struct Property {
        QString key;
        QString value;
    };
    // Indexed by the lower-cased key; the stored key keeps its original letter case.
    QHash<QString, Property> m_properties;
    QByteArray m_attachment;
};
