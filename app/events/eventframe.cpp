/*
 * Turns an event into one length-prefixed frame for the TCP stream. BuildEventFrame first tries
 * the whole event. When text, terminator and attachment together pass kMaxEventFramePayload, it
 * works on a copy whose attachment is dropped and whose size keys are rewritten. It gives an empty
 * array if even the text alone is too long. The const event passed in is never changed.
 */
#include "eventframe.h"

#include <QRegularExpression>
#include <QtEndian>

#include "event.h"
#include "log.h"

namespace {

// The two zero bytes between text and attachment count toward the payload length written in the
// header.
constexpr qsizetype kTextTerminatorSize = 2;

const QString& fieldSeparator()
{
    static const QString separator(QChar(CEvent::kFieldSeparator));
    return separator;
}

void appendLittleEndian(QByteArray& out, qint32 value)
{
    const qint32 wire = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&wire), sizeof wire);
}

QByteArray frameOf(const QByteArray& text, const QByteArray& attachment)
{
    // Example: 10 bytes of text and a 5-byte attachment give a payload length of 17 and, with the
    // 8-byte header, a 25-byte frame.
    const qsizetype payloadSize = text.size() + kTextTerminatorSize + attachment.size();
    QByteArray frame;
    frame.reserve(kEventFrameHeaderSize + payloadSize);
    appendLittleEndian(frame, kEventFrameType);
    appendLittleEndian(frame, static_cast<qint32>(payloadSize));
    frame.append(text);
    frame.append(kTextTerminatorSize, '\0');
    frame.append(attachment);
    return frame;
}

// The producers announce attachments as "BinaryDataCount" and one "BinaryData_<n>_Size" each.
void declareNoAttachment(CEvent& event)
{
    static const QRegularExpression sizeKey(QStringLiteral("^BinaryData_\\d+_Size$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Keys are read back from the text form; section gives the part before the first '=', or the
    // whole item when it has none.
    const QStringList items = event.ToString(fieldSeparator()).split(fieldSeparator(), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        // Matching ignores case, so "binarydata_3_size" goes too; "BinaryDataCount" does not match
        // and is overwritten below.
        if (sizeKey.match(key).hasMatch())
            event.RemoveKey(key);
    }
    event.SetValue(QStringLiteral("BinaryDataCount"), QStringLiteral("0"));
    event.Attachment().clear();
}

}  // namespace

QByteArray BuildEventFrame(const CEvent& event)
{
    const QByteArray text = event.ToString(fieldSeparator()).toUtf8();
    const qsizetype attachmentSize = event.Attachment().size();
    if (text.size() + kTextTerminatorSize + attachmentSize <= kMaxEventFramePayload)
        return frameOf(text, event.Attachment());

    CEvent withoutAttachment(event);
    declareNoAttachment(withoutAttachment);
    const QByteArray shortText = withoutAttachment.ToString(fieldSeparator()).toUtf8();
    // The limit is checked again, this time with no attachment counted.
    if (shortText.size() + kTextTerminatorSize > kMaxEventFramePayload) {
        Log(Kesto::log::kError, "EventsSource: event text of %lld bytes exceeds the frame limit, not sent.",
            static_cast<long long>(shortText.size()));
        return {};
    }
    Log(Kesto::log::kError, "EventsSource: attachment of %lld bytes exceeds the frame limit, event sent without it.",
        static_cast<long long>(attachmentSize));
    return frameOf(shortText, {});
}
