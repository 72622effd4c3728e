#include <gtest/gtest.h>

#include "captureoptions.h"
#include "mediasourcedescriptor.h"
#include "sourceurl.h"

namespace {

struct UrlCase {
    int modelCode;
    int port;
    int channelIndex;
    int streamIndex;
    int vcuType;
    const char* login;
    const char* password;
    const char* expected;
};

TEST(SourceUrl, FillsCatalogueTemplates)
{
    const UrlCase cases[] = {
        // No row: the address as typed.
        {-1, 554, 0, -1, 14, "u", "p", "rtsp://cam.local/live"},
        {1109, 554, 2, -1, 14, "admin", "12345", "rtsp://admin:12345@cam.local:554/h264/ch3/main/av_stream"},
        {1109, 554, 0, 1, 14, "admin", "12345", "rtsp://admin:12345@cam.local:554/h264/ch1/sub/av_stream"},
        {1130, 0, 4, -1, 19, "op", "x", "http://op:x@cam.local/cameras/4/video"},
        {1132, 554, 1, -1, 36, "u", "p", "rtsp://cam.local:554/user=u&password=p&channel=1&stream=0.sdp"},
        {1139, 554, 0, 2, 12, "u", "p", "rtsp://u:p@cam.local:554/2"},
        // Credentials cannot break out of their place in the address.
        {1109, 554, 0, 0, 14, "ad@min", "p:w/d&x", "rtsp://ad%40min:p%3Aw%2Fd%26x@cam.local:554/h264/ch1/main/av_stream"},
        {1132, 554, 0, -1, 36, "u", "a&channel=9", "rtsp://cam.local:554/user=u&password=a%26channel%3D9&channel=0&stream=0.sdp"},
    };
    for (const UrlCase& c : cases) {
        CMediaSourceDescriptor descriptor;
        descriptor.address = c.modelCode < 0 ? "rtsp://cam.local/live" : "cam.local";
        descriptor.port = c.port;
        descriptor.channelIndex = c.channelIndex;
        descriptor.streamIndex = c.streamIndex;
        descriptor.vcuType = c.vcuType;
        descriptor.login = c.login;
        descriptor.password = c.password;
        EXPECT_EQ(buildSourceUrl(descriptor, c.modelCode), c.expected) << c.modelCode << " " << c.expected;
    }
}

TEST(SourceUrl, Base64CredentialsForAuthbasicAndType20)
{
    CMediaSourceDescriptor descriptor;
    descriptor.address = "10.0.0.7";
    descriptor.port = 554;
    descriptor.login = "admin";
    descriptor.password = "pä:ss";
    const QString base64 = QString::fromLatin1(QString("admin:pä:ss").toUtf8().toBase64());
    EXPECT_EQ(buildSourceUrl(descriptor, 1125),
              "rtsp://10.0.0.7:554/cam/realmonitor?channel=1&subtype=00&authbasic=" + base64);
    descriptor.vcuType = CMediaSourceDescriptor::kVcuTypeBase64Credentials;
    EXPECT_EQ(buildSourceUrl(descriptor, 1109), "rtsp://" + base64 + "@10.0.0.7:554/h264/ch1/main/av_stream");
}

TEST(SourceUrl, StreamIndexBeyondTheNameListTakesTheMainTemplate)
{
    CMediaSourceDescriptor descriptor;
    descriptor.address = "h";
    descriptor.streamIndex = 2;
    EXPECT_EQ(buildSourceUrl(descriptor, 1135), "Original");
    descriptor.streamIndex = 5;
    EXPECT_EQ(buildSourceUrl(descriptor, 1135), "");
}

TEST(CaptureOptions, ReadsCycledDelayAndTransport)
{
    const CaptureOptions file = CaptureOptions::Parse(QString("Cycled") + QChar(5) + "StartDelay=3");
    EXPECT_TRUE(file.cycled);
    EXPECT_EQ(file.startDelaySeconds, 3);
    EXPECT_FALSE(file.rtspOverUdp);
    const CaptureOptions other = CaptureOptions::Parse(QString("StartDelay=-4") + QChar(5) + "Transport=UDP" + QChar(5) + "x");
    EXPECT_FALSE(other.cycled);
    EXPECT_EQ(other.startDelaySeconds, 0);
    EXPECT_TRUE(other.rtspOverUdp);
}

}  // namespace
