#include <gtest/gtest.h>

#include <QStringList>

#include "mediasourcedescriptor.h"
#include "urlredaction.h"
#include "vcumodel.h"

TEST(MediaSourceDescriptor, DefaultsAndCopyDropTheExtraList)
{
    CMediaSourceDescriptor descriptor;
    EXPECT_EQ(descriptor.port, 0);
    EXPECT_TRUE(descriptor.useSpsPpsFromSDP);
    EXPECT_EQ(descriptor.streamIndex, -1);
    EXPECT_EQ(descriptor.modelCode, -1);

    descriptor.address = "10.0.0.5";
    descriptor.extra = {1, 2, 3};
    const CMediaSourceDescriptor copy(descriptor);
    EXPECT_EQ(copy.address, "10.0.0.5");
    EXPECT_TRUE(copy.extra.empty());

    CMediaSourceDescriptor assigned;
    assigned = descriptor;
    EXPECT_EQ(assigned.extra.size(), 3u);
}

TEST(MediaSourceDescriptor, TextFormCarriesEveryKeyButThePassword)
{
    CMediaSourceDescriptor descriptor;
    descriptor.address = "10.1.2.3";
    descriptor.login = "admin";
    descriptor.password = "s3cret!";
    descriptor.port = 554;
    descriptor.vcuType = 14;
    descriptor.useSpsPpsFromSDP = false;
    const QString text = descriptor.toString();
    EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
    EXPECT_FALSE(text.contains("password")) << text.toStdString();
    QStringList items = text.split(QChar(0x05), Qt::SkipEmptyParts);
    items.sort();
    EXPECT_EQ(items, QStringList({"address=10.1.2.3", "channelIndex=0", "login=admin", "port=554",
                                  "useSpsPpsFromSDP=0", "vcuOptions=", "vcuType=14"}));
}

TEST(VcuModelCatalogue, LooksUpRowsByCode)
{
    ASSERT_NE(findVcuModel(1126), nullptr);
    EXPECT_STREQ(findVcuModel(1126)->model, "DVR 0804HF-A");
    EXPECT_EQ(findVcuModel(1110), nullptr);
    EXPECT_EQ(findVcuModel(-1), nullptr);
    EXPECT_TRUE(findVcuModel(1125)->channelsFromOne());
    EXPECT_FALSE(findVcuModel(1130)->channelsFromOne());
    EXPECT_STREQ(findVcuModel(1139)->vcuType, "12");
}

TEST(VcuModelCatalogue, GroupsRowsByVendorInTableOrder)
{
    QVector<const VcuModelRecord*> vendors;
    getVcuVendors(&vendors);
    QStringList names;
    for (const VcuModelRecord* row : vendors)
        names << row->vendor;
    EXPECT_EQ(names, QStringList({"Quastel", "Dahua", "Line", "TVT", "Partizan", "Axis", "NOVUS", "NUUO", "Atis"}));

    QVector<const VcuModelRecord*> models{&VcuModelTable[0]};
    getVcuModelsOfVendor(&models, vendors.at(7));
    ASSERT_EQ(models.size(), 4);
    EXPECT_STREQ(models.front()->itemCode, "1135");
    EXPECT_STREQ(models.back()->itemCode, "1138");

    getVcuModelsOfVendor(&models, nullptr);
    EXPECT_EQ(models.size(), kVcuModelCount);
    getVcuModelsOfVendor(&models, &VcuModelTable[2]);
    EXPECT_TRUE(models.isEmpty());
    getVcuVendors(nullptr);
    getVcuModelsOfVendor(nullptr, nullptr);
}

TEST(UrlRedaction, BlanksEverySecretForm)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"rtsp://admin:p%40ss@10.0.0.1:554/h264", "rtsp://10.0.0.1:554/h264"},
        {"Opening http://u:pw@cam/x.mjpg failed", "Opening http://cam/x.mjpg failed"},
        {"rtsp://h/cam?channel=1&authbasic=YWRtaW46cHc=", "rtsp://h/cam?channel=1&authbasic="},
        {"rtsp://h/user=admin&password=pw&channel=2", "rtsp://h/user=admin&password=&channel=2"},
        {"/videos/gate.mp4", "/videos/gate.mp4"},
        {"admin:p%40ss@10.0.0.1:80", "10.0.0.1:80"},
        {"cannot open [ admin:pw@10.0.0.1:80 ]", "cannot open [ 10.0.0.1:80 ]"},
        {"[:pw@10.0.0.1]", "[10.0.0.1]"},
        {"rtsp://10.0.0.1:554/a@b", "rtsp://10.0.0.1:554/a@b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RedactCredentials(c.in), c.out) << c.in;
}

TEST(UrlRedaction, HostileAddressesKeepNoPartOfTheSecret)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // A raw "@" in the password: the credentials run to the last "@" of the authority.
        {"rtsp://gate:Se@cret@host/0", "rtsp://host/0"},
        {"Capture unit opened [ rtsp://gate:Se@cr@et@10.0.0.1:554/0 ]", "Capture unit opened [ rtsp://10.0.0.1:554/0 ]"},
        {"gate:Se@cret@10.0.0.1:80", "10.0.0.1:80"},
        {"rtsp://gate:Se%40cret@host/0", "rtsp://host/0"},
        {"rtsp://gate:Se@cret@[fe80::1%25eth0]:554/0", "rtsp://[fe80::1%25eth0]:554/0"},
        {"rtsp://[::1]:554/live@main", "rtsp://[::1]:554/live@main"},
        {"rtsp://h/cam?channel=1&AuthBasic=Z2F0ZTpTZUBjcmV0&subtype=0", "rtsp://h/cam?channel=1&AuthBasic=&subtype=0"},
        {"rtsp://admin@host/0", "rtsp://host/0"},
        {"rtsp://host/0?next=a@b", "rtsp://host/0?next=a@b"},
        {"from rtsp://a:x@y@h1/0 to http://b:z@w@h2/1", "from rtsp://h1/0 to http://h2/1"},
        // A typed password may hold a raw "/", "?" or "#" too.
        {"Capture unit opened [ rtsp://gate:p@ss:w/rd@127.0.0.1:554/0 ]", "Capture unit opened [ rtsp://127.0.0.1:554/0 ]"},
        {"rtsp://admin:pa#ss@10.0.0.1/0", "rtsp://10.0.0.1/0"},
        {"rtsp://admin:a?b@10.0.0.1:554/0?x=1", "rtsp://10.0.0.1:554/0?x=1"},
        {"http://admin:/#?@/@cam/x.mjpg", "http://cam/x.mjpg"},
        {"rtsp://admin:pa/ss@host/0?next=a@b", "rtsp://host/0?next=a@b"},
        {"rtsp://admin:pa/ss@", "rtsp://"},
        {"file:///videos/gate@night.mp4", "file:///videos/gate@night.mp4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RedactCredentials(c.in), c.out) << c.in;
}
