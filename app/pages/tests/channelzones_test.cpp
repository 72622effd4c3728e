// The channel's four zones: loading from and saving to a real settings file, and the copies the
// frame road takes on a decoding thread.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "channelzones.h"
#include "storefixture.h"

namespace {

class ChannelZonesTest : public StoreFixture {
protected:
    CChannelZones zones{1};
};

TEST_F(ChannelZonesTest, MissingKeysKeepTheResetZonesAndWriteNothing)
{
    zones.load(store.get());
    EXPECT_TRUE(zones.zone(0).enabled);
    EXPECT_EQ(zones.zone(0).rect(), QRectF(0.05, 0.05, 0.9, 0.9));
    EXPECT_FALSE(zones.zone(1).enabled);
    EXPECT_FALSE(fileText().contains("TarnZone"));
}

TEST_F(ChannelZonesTest, LoadWritesTheNormalisedTextBackAndRemovesUnreadableOnes)
{
    store->SetValue("TarnZone11", QString("1/0.1;0.2;0.5;0.5/100;2000/80;0.6/7"));
    store->SetValue("TarnZone12", QString("garbage"));
    store->SetValue("TarnZone13", QString("1/0.1;0.2;0.5/130;300/70;0.7/5"));
    store->SetValue("TarnZone21", QString("0/0.1;0.2;0.5;0.5/130;300/70;0.7/5"));  // another channel's
    zones.load(store.get());

    reopenStore();
    EXPECT_EQ(storedText("TarnZone11"), "1/0.1;0.2;0.5;0.5/130;1000/80;0.6/7");
    EXPECT_FALSE(store->KeyExists("TarnZone12"));
    EXPECT_FALSE(store->KeyExists("TarnZone13"));
    EXPECT_TRUE(store->KeyExists("TarnZone21"));
    EXPECT_FALSE(zones.zone(2).enabled);
    EXPECT_EQ(zones.zone(2).rect(), QRectF());

    const QByteArray log = logText();
    EXPECT_TRUE(log.contains("Tarn zone error: garbage"));
    EXPECT_TRUE(log.contains("Tarn zone removed: TarnZone12"));
    EXPECT_TRUE(log.contains("Tarn zone removed: TarnZone13"));
    EXPECT_FALSE(log.contains("Tarn zone error: 1/0.1;0.2;0.5/"));
}

TEST_F(ChannelZonesTest, SaveWritesAllFourZonesForItsChannel)
{
    CChannelZones second(2);
    CChannelZone zone = CChannelZone::defaults(3);
    zone.enabled = true;
    zone.ttlSeconds = 12;
    second.setZone(3, zone);
    second.save(store.get());

    reopenStore();
    EXPECT_EQ(storedText("TarnZone21"), "1/0.05;0.05;0.9;0.9/130;300/70;0.7/5");
    EXPECT_EQ(storedText("TarnZone24"), "1/0.1;0.65;0.8;0.25/130;300/70;0.7/12");
    CChannelZones reloaded(2);
    reloaded.load(store.get());
    EXPECT_EQ(ZoneToText(reloaded.zone(3)), ZoneToText(second.zone(3)));
}

TEST_F(ChannelZonesTest, CopiesOnlyEnabledZonesWithThresholdFromPercent)
{
    CChannelZone third = CChannelZone::defaults(2);
    third.enabled = true;
    third.percent = 55;
    third.threshold = 0.1f;  // stale value: the copy takes it from the percent
    zones.setZone(2, third);

    QVector<CChannelZone*> copies{new CChannelZone};  // the caller's previous copies are replaced
    ASSERT_TRUE(zones.copyEnabled(copies));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0]->id, 0);
    EXPECT_EQ(copies[1]->id, 2);
    EXPECT_FLOAT_EQ(copies[1]->threshold, 0.55f);
    EXPECT_EQ(copies[1]->rect(), QRectF(0.1, 0.35, 0.8, 0.3));
    qDeleteAll(copies);
}

TEST_F(ChannelZonesTest, CopyGivesUpWhileTheZonesAreLocked)
{
    QVector<CChannelZone*> copies;
    ASSERT_TRUE(zones.copyEnabled(copies));
    ASSERT_EQ(copies.size(), 1);
    CChannelZone* previous = copies[0];
    {
        auto editing = zones.lock();
        // The frame road calls from a decoding thread, never from the thread holding the lock.
        const bool copied = std::async(std::launch::async, [&] { return zones.copyEnabled(copies); }).get();
        EXPECT_FALSE(copied);
    }
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0], previous);
    qDeleteAll(copies);
}

}  // namespace
