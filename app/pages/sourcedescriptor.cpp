#include "sourcedescriptor.h"

#include <algorithm>

#include "vcumodel.h"

namespace {

constexpr const char* kRtspScheme = "rtsp://";
constexpr const char* kCycledOption = "Cycled";

}  // namespace

std::unique_ptr<CMediaSourceDescriptor> DescriptorForRtsp(const ChannelSourceSettings& source)
{
    const QString url = source.rtspUrl.trimmed();
    if (!url.startsWith(QLatin1String(kRtspScheme), Qt::CaseInsensitive))
        return nullptr;
    auto descriptor = std::make_unique<CMediaSourceDescriptor>();
    descriptor->address = url;
    if (source.rtspFfmpeg) {
        descriptor->vcuType = CMediaSourceDescriptor::kVcuTypeFile;
        descriptor->vcuOptions = QString::fromLatin1(kCycledOption);
    } else {
        descriptor->vcuType = CMediaSourceDescriptor::kVcuTypeRtsp;
        descriptor->useSpsPpsFromSDP = source.useSdp;
    }
    return descriptor;
}

std::unique_ptr<CMediaSourceDescriptor> DescriptorForCamera(const ChannelSourceSettings& source,
                                                            const VcuModelRecord* row, const QString& streamName)
{
    auto descriptor = std::make_unique<CMediaSourceDescriptor>();
    if (!row)
        return descriptor;
    const int itemCode = QByteArray(row->itemCode).toInt();
    descriptor->address = source.address.trimmed();
    descriptor->port = source.port;
    descriptor->login = source.login;
    descriptor->password = source.password;
    descriptor->channelIndex = row->layout.channelCount > 0 ? std::max(source.channel, 0) : 0;
    descriptor->vcuType = QByteArray(row->vcuType).toInt();
    descriptor->vcuOptions = QString::fromUtf8(row->vcuOptions);
    descriptor->modelCode = itemCode;
    descriptor->useSpsPpsFromSDP = row->layout.useSpsPpsFromSdp != 0;
    if (itemCode == ChannelSourceSettings::kMainSubStreamItemCode) {
        descriptor->streamIndex = source.stream;
    } else if (ChannelSourceSettings::storesStream(itemCode)) {
        descriptor->streamName = streamName;
        descriptor->streamIndex = source.stream;
    } else {
        descriptor->streamIndex = 0;
    }
    return descriptor;
}
