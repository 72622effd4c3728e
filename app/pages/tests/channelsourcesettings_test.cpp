// The channel's source keys through a real settings file: every source kind, short host names, and
// credentials that never reach the file in clear.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "channelsourcesettings.h"
#include "damagedsecretkey.h"
#include "storefixture.h"

namespace {

class ChannelSourceSettingsTest : public StoreFixture {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    ChannelSourceSettings reload(int channel = 1)
    {
        reopenStore();
        ChannelSourceSettings loaded;
        loaded.load(store.get(), channel);
        return loaded;
    }

    static ChannelSourceSettings camera(const QString& address)
    {
        ChannelSourceSettings source;
        source.sourceKind = ChannelSourceSettings::kCameraSource;
        source.vcuType = 1135;
        source.address = address;
        source.port = 8000;
        source.channel = 5;
        source.stream = 2;
        source.login = "operator";
        source.password = "Gate#Secret 1";
        return source;
    }
};

TEST_F(ChannelSourceSettingsTest, CameraRoundTripWithShortHostName)
{
    camera("cam1").save(store.get(), 1);
    const ChannelSourceSettings loaded = reload();
    EXPECT_EQ(loaded.sourceKind, ChannelSourceSettings::kCameraSource);
    EXPECT_EQ(loaded.vcuType, 1135);
    EXPECT_EQ(loaded.address, "cam1");
    EXPECT_EQ(loaded.port, 8000);
    EXPECT_EQ(loaded.channel, 5);
    EXPECT_EQ(loaded.stream, 2);
    EXPECT_EQ(loaded.login, "operator");
    EXPECT_EQ(loaded.password, "Gate#Secret 1");
    EXPECT_FALSE(fileText().contains("Gate#Secret"));
    EXPECT_FALSE(store->KeyExists("Channel1RTSPffmpeg"));
}

TEST_F(ChannelSourceSettingsTest, StreamKeptOnlyForRowsWithStreams)
{
    ChannelSourceSettings source = camera("10.0.0.2");
    source.vcuType = 1125;
    source.save(store.get(), 1);
    EXPECT_FALSE(reload().stream);
    EXPECT_FALSE(store->KeyExists("Channel1Stream"));
}

TEST_F(ChannelSourceSettingsTest, RtspRoundTripKeepsCredentialsOutOfTheFile)
{
    camera("10.1.1.1").save(store.get(), 1);
    ChannelSourceSettings source;
    source.sourceKind = ChannelSourceSettings::kRtspSource;
    source.rtspUrl = "rtsp://admin:Hidden%40Pass@10.1.1.9:554/live";
    source.useSdp = false;
    source.rtspFfmpeg = true;
    source.save(store.get(), 1);

    const ChannelSourceSettings loaded = reload();
    EXPECT_EQ(loaded.sourceKind, ChannelSourceSettings::kRtspSource);
    EXPECT_EQ(loaded.rtspUrl, source.rtspUrl);
    EXPECT_FALSE(loaded.useSdp);
    EXPECT_TRUE(loaded.rtspFfmpeg);
    const QByteArray file = fileText();
    EXPECT_FALSE(file.contains("Hidden")) << file.constData();
    // The camera's keys are gone with the camera.
    for (const char* key :
         {"Channel1IPAddress", "Channel1Login", "Channel1Password", "Channel1Channel", "Channel1Stream"})
        EXPECT_FALSE(store->KeyExists(key)) << key;
}

TEST_F(ChannelSourceSettingsTest, PlainRtspAddressStaysReadable)
{
    ChannelSourceSettings source;
    source.sourceKind = ChannelSourceSettings::kRtspSource;
    source.rtspUrl = "rtsp://10.1.1.9/live";
    source.save(store.get(), 2);
    EXPECT_TRUE(fileText().contains("rtsp://10.1.1.9/live"));
    EXPECT_EQ(reload(2).rtspUrl, "rtsp://10.1.1.9/live");
    EXPECT_EQ(storedText("Channel2VCUType"), "14");
}

TEST_F(ChannelSourceSettingsTest, SourcesWithoutAddress)
{
    camera("10.1.1.1").save(store.get(), 1);
    ChannelSourceSettings emptyRtsp;
    emptyRtsp.sourceKind = ChannelSourceSettings::kRtspSource;
    emptyRtsp.rtspUrl = "   ";
    emptyRtsp.save(store.get(), 1);
    reopenStore();
    EXPECT_FALSE(store->KeyExists("Channel1VSrcItem"));
    EXPECT_FALSE(store->KeyExists("Channel1IPAddress"));

    camera("  ").save(store.get(), 1);
    reopenStore();
    EXPECT_EQ(storedText("Channel1VSrcItem"), "2");
    EXPECT_FALSE(store->KeyExists("Channel1VCUType"));

    ChannelSourceSettings none;
    none.sourceKind = -1;
    none.save(store.get(), 1);
    EXPECT_EQ(reload().sourceKind, -1);
}

TEST_F(ChannelSourceSettingsTest, OlderFileWithPasswordInClearIsReadAndProtectedOnSave)
{
    store->SetValue("Channel1VSrcItem", 2);
    store->SetValue("Channel1VCUType", 1109);
    store->SetValue("Channel1IPAddress", QString("10.0.0.3"));
    store->SetValue("Channel1Password", QString("oldclear"));
    ChannelSourceSettings loaded = reload();
    EXPECT_EQ(loaded.password, "oldclear");
    loaded.save(store.get(), 1);
    EXPECT_FALSE(fileText().contains("oldclear"));
    EXPECT_EQ(reload().password, "oldclear");
}

TEST_F(ChannelSourceSettingsTest, SecretsThatCannotBeSealedOrOpenedKeepTheStoredValues)
{
    ChannelSourceSettings rtsp;
    rtsp.sourceKind = ChannelSourceSettings::kRtspSource;
    rtsp.rtspUrl = "rtsp://admin:first@10.0.0.5/live";
    ASSERT_TRUE(rtsp.save(store.get(), 1));
    ASSERT_TRUE(camera("cam2.local").save(store.get(), 2));
    const QString sealedUrl = storedText("Channel1RTSPurl");
    const QString sealedPassword = storedText("Channel2Password");
    {
        const DamagedSecretKey damaged;
        rtsp.rtspUrl = "rtsp://admin:second@10.0.0.5/live";
        EXPECT_FALSE(rtsp.save(store.get(), 1));
        ChannelSourceSettings changed = camera("cam2.local");
        changed.password = "changed";
        EXPECT_FALSE(changed.save(store.get(), 2));
        // What the editors hold after a reload: nothing where the sealed values are.
        const ChannelSourceSettings reloadedRtsp = reload(1);
        EXPECT_EQ(reloadedRtsp.rtspUrl, "");
        EXPECT_FALSE(reloadedRtsp.save(store.get(), 1));
        const ChannelSourceSettings reloadedCamera = reload(2);
        EXPECT_EQ(reloadedCamera.password, "");
        EXPECT_FALSE(reloadedCamera.save(store.get(), 2));
        EXPECT_EQ(storedText("Channel1RTSPurl"), sealedUrl);
        EXPECT_EQ(storedText("Channel2Password"), sealedPassword);
    }
    EXPECT_EQ(reload(1).rtspUrl, "rtsp://admin:first@10.0.0.5/live");
    EXPECT_EQ(reload(2).password, "Gate#Secret 1");
    EXPECT_TRUE(logText().contains("Channel1RTSPurl cannot be sealed; the stored value was kept"));
    EXPECT_TRUE(logText().contains("Channel2Password cannot be opened; the stored value was kept"));
}

TEST_F(ChannelSourceSettingsTest, NothingWithoutStoreOrChannel)
{
    camera("10.0.0.1").save(nullptr, 1);
    camera("10.0.0.1").save(store.get(), -1);
    EXPECT_FALSE(fileText().contains("Channel"));
}

}  // namespace
