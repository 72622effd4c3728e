/*
 * Fills a catalogue row's URL template with the descriptor's address, port, credentials, stream
 * and channel. The template is picked by stream index, falling back to the main one.
 */
#include "sourceurl.h"

#include <QStringList>
#include <QUrl>

#include "mediasourcedescriptor.h"
#include "vcumodel.h"

namespace {

QString chooseTemplate(const VcuModelRecord& row, int streamIndex)
{
    const QString main = QString::fromUtf8(row.urlTemplate);
    if (streamIndex == 0)
        return main;
    // extraTemplates holds tab-separated templates for streams 1, 2 and so on. Stream 2 takes the
    // second entry. A missing or empty entry, or a stream index of -1 (entry -2), falls back to
    // the main template.
    const QStringList extra = QString::fromUtf8(row.extraTemplates).split(QLatin1Char('\t'));
    const int entry = streamIndex - 1;
    if (entry >= 0 && entry < extra.size() && !extra.at(entry).isEmpty())
        return extra.at(entry);
    return main;
}

QString percentEncoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

QString buildSourceUrl(const CMediaSourceDescriptor& descriptor, int itemCode)
{
    const VcuModelRecord* row = findVcuModel(itemCode);
    if (!row)
        return descriptor.address;

    QString url = chooseTemplate(*row, descriptor.streamIndex);
    url.replace(QStringLiteral("<address>"), descriptor.address);
    if (descriptor.port != 0)
        url.replace(QStringLiteral("<port>"), QString::number(static_cast<unsigned>(descriptor.port)));
    else
        url.replace(QStringLiteral(":<port>"), QString());

    // For the Base64 source type, or a template naming authbasic, the pair "<login>:<password>"
    // becomes the Base64 of "login:password" in UTF-8. Lone placeholders are then left unfilled.
    if (descriptor.vcuType != CMediaSourceDescriptor::kVcuTypeBase64Credentials && !url.contains(QStringLiteral("authbasic"))) {
        url.replace(QStringLiteral("<login>"), percentEncoded(descriptor.login));
        url.replace(QStringLiteral("<password>"), percentEncoded(descriptor.password));
    } else {
        const QByteArray credentials = (descriptor.login + QLatin1Char(':') + descriptor.password).toUtf8();
        url.replace(QStringLiteral("<login>:<password>"), QString::fromLatin1(credentials.toBase64()));
    }

    url.replace(QStringLiteral("<stream>"),
                descriptor.streamIndex == -1 ? QStringLiteral("0") : QString::number(descriptor.streamIndex));
    // Rows with channelsFromOne number channels from 1, so channel index 0 becomes 1.
    const unsigned channel = static_cast<unsigned>(descriptor.channelIndex) + (row->channelsFromOne() ? 1u : 0u);
    url.replace(QStringLiteral("<channel number>"), QString::number(channel));
    return url;
}
