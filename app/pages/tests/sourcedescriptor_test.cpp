// Descriptors from every catalogue row and from RTSP addresses.
#include <gtest/gtest.h>

#include "sourcedescriptor.h"
#include "vcumodel.h"

namespace {

ChannelSourceSettings cameraSource()
{
    ChannelSourceSettings source;
    source.sourceKind = ChannelSourceSettings::kCameraSource;
    source.address = "  10.0.0.7 ";
    source.port = 8554;
    source.login = "admin";
    source.password = "pa ss";
    source.channel = 3;
    source.stream = 1;
    return source;
}

TEST(SourceDescriptor, EveryCatalogueRow)
{
    for (const VcuModelRecord& row : VcuModelTable) {
        const int itemCode = QByteArray(row.itemCode).toInt();
        SCOPED_TRACE(itemCode);
        const auto descriptor = DescriptorForCamera(cameraSource(), &row, "Low");
        ASSERT_TRUE(descriptor);
        EXPECT_EQ(descriptor->address, "10.0.0.7");
        EXPECT_EQ(descriptor->port, 8554);
        EXPECT_EQ(descriptor->login, "admin");
        EXPECT_EQ(descriptor->password, "pa ss");
        EXPECT_EQ(descriptor->vcuType, QByteArray(row.vcuType).toInt());
        EXPECT_EQ(descriptor->vcuOptions, QString::fromUtf8(row.vcuOptions));
        EXPECT_EQ(descriptor->modelCode, itemCode);
        EXPECT_EQ(descriptor->useSpsPpsFromSDP, row.layout.useSpsPpsFromSdp != 0);
        EXPECT_EQ(descriptor->channelIndex, row.layout.channelCount > 0 ? 3 : 0);
        const bool namedStreams = itemCode >= 1135 && itemCode <= 1138;
        EXPECT_EQ(descriptor->streamIndex, itemCode == 1109 || namedStreams ? 1 : 0);
        EXPECT_EQ(descriptor->streamName, namedStreams ? "Low" : "");
    }
    const auto withoutRow = DescriptorForCamera(cameraSource(), nullptr, QString());
    ASSERT_TRUE(withoutRow);
    EXPECT_TRUE(withoutRow->address.isEmpty());
    EXPECT_EQ(withoutRow->modelCode, -1);
}

TEST(SourceDescriptor, RtspAddresses)
{
    ChannelSourceSettings source;
    source.sourceKind = ChannelSourceSettings::kRtspSource;
    source.useSdp = false;
    for (const char* refused : {"", "   ", "rtp://host", "http://host/rtsp://x", "rtsp:/host"}) {
        source.rtspUrl = refused;
        EXPECT_FALSE(DescriptorForRtsp(source)) << refused;
    }
    source.rtspUrl = " RTSP://host/stream ";
    auto descriptor = DescriptorForRtsp(source);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->address, "RTSP://host/stream");
    EXPECT_EQ(descriptor->vcuType, CMediaSourceDescriptor::kVcuTypeRtsp);
    EXPECT_FALSE(descriptor->useSpsPpsFromSDP);

    source.rtspFfmpeg = true;
    descriptor = DescriptorForRtsp(source);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->vcuType, CMediaSourceDescriptor::kVcuTypeFile);
    EXPECT_EQ(descriptor->vcuOptions, "Cycled");
}

}  // namespace
