/*
 * Checks that BuildEventFrame and TakeFrame agree on the frame layout: a header, then the event
 * text, two more bytes and the attachment. The cases cover attachments up to the payload limit, an
 * attachment past the limit that is left out and declared absent only in the sent text, and text
 * alone that is too long to send.
 */
#include <gtest/gtest.h>

#include "event.h"
#include "eventframe.h"
#include "streamclient.h"

namespace {

ParsedFrame parse(const QByteArray& frame)
{
    std::string buffer = frame.toStdString();
    std::optional<ParsedFrame> parsed = TakeFrame(buffer);
    EXPECT_TRUE(parsed.has_value());
    // Anything left in the buffer would mean the header's length field does not match the payload.
    EXPECT_TRUE(buffer.empty()) << "the length field must cover exactly the payload";
    return parsed.value_or(ParsedFrame{});
}

CEvent eventWithAttachment(qsizetype attachmentSize)
{
    CEvent event;
    event.SetValue("Class", "Status");
    event.SetValue("Text", QString::fromUtf8("А123ВС77"));
    event.SetValue("BinaryDataCount", "1");
    event.SetValue("BinaryData_1_Size", QString::number(attachmentSize));
    event.Attachment() = QByteArray(attachmentSize, 'J');
    return event;
}

}  // namespace

TEST(EventFrame, TextTwoZeroBytesAndAttachment)
{
    const CEvent plain = eventWithAttachment(0);
    const QByteArray text = plain.ToString(QString(QChar(5))).toUtf8();
    // Largest attachment that still fits whole: payload exactly at the limit.
    const qsizetype fitting = kMaxEventFramePayload - text.size() - 2;
    for (qsizetype attachmentSize : {qsizetype{0}, qsizetype{100}, fitting}) {
        SCOPED_TRACE(attachmentSize);
        CEvent event = eventWithAttachment(attachmentSize);
        // The size value's digit count would otherwise change the text length from case to case
        // and break the expected frame size.
        event.SetValue("BinaryData_1_Size", "0");  // same text length for every case
        const QByteArray frame = BuildEventFrame(event);
        EXPECT_EQ(frame.size(), kEventFrameHeaderSize + text.size() + 2 + attachmentSize);
        const ParsedFrame parsed = parse(frame);
        EXPECT_EQ(parsed.Value("Text"), "А123ВС77");
        EXPECT_EQ(parsed.attachment.size(), static_cast<size_t>(attachmentSize));
    }
}

TEST(EventFrame, AttachmentPastTheLimitIsLeftOutAndDeclaredAbsent)
{
    // 2 MiB is past the payload limit, so the frame should keep the text and drop the attachment.
    const CEvent event = eventWithAttachment(2 * 1024 * 1024);
    const QByteArray frame = BuildEventFrame(event);
    EXPECT_LE(frame.size(), kEventFrameHeaderSize + kMaxEventFramePayload);
    const ParsedFrame parsed = parse(frame);
    EXPECT_TRUE(parsed.attachment.empty());
    EXPECT_EQ(parsed.Value("BinaryDataCount"), "0");
    EXPECT_EQ(parsed.properties.count("BinaryData_1_Size"), 0u);
    EXPECT_EQ(parsed.Value("Class"), "Status");
    // The event itself is left as it was.
    EXPECT_EQ(event.GetValue("BinaryData_1_Size"), "2097152");
    EXPECT_EQ(event.Attachment().size(), 2 * 1024 * 1024);
}

TEST(EventFrame, TextPastTheLimitIsNotSent)
{
    CEvent event;
    // The value alone fills the whole payload limit, and the key pushes it past, so no frame is
    // built at all.
    event.SetValue("Text", QString(kMaxEventFramePayload, QLatin1Char('x')));
    EXPECT_TRUE(BuildEventFrame(event).isEmpty());
}
