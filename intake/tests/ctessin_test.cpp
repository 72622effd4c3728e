/*
 * Drives CTessin through a fake backend, so each test controls capture units and decoders itself.
 * The fixture builds the player around a CFakeBackend, keeps a raw pointer to that backend, and
 * attaches one CChannelRecorder that every added channel reports to. Frames, states and statistics
 * are pushed from the test's thread and reach the player before push returns. Decoding runs on the
 * player's own thread, so tests that wait for pictures or decoder requests poll with WaitUntil.
 * The tests pin down channel numbering, error codes, emitted states, statistics and the limits of
 * the decoding queue.
 */
#include <gtest/gtest.h>

#include "ctessin.h"
#include "fakebackend.h"
#include "mediasourcedescriptor.h"
#include "testsupport.h"

using namespace std::chrono_literals;
using namespace Kesto::intake;

namespace {

class TessinWithFakes : public ::testing::Test {
protected:
    TessinWithFakes()
    {
        auto fake = std::make_unique<CFakeBackend>();
        // The backend pointer is taken before ownership moves into the player, so it stays valid
        // only while player lives.
        backend = fake.get();
        player = std::make_unique<CTessin>(std::move(fake));
        recorder = std::make_unique<CChannelRecorder>(*player);
        // Every channel added through the no-argument helper uses this one descriptor; tests copy
        // it when a second channel needs a descriptor of its own.
        descriptor.address = "192.168.1.10";
        descriptor.vcuType = 14;
    }
    // The player emits its last states while closing: the recorder must outlive it.
    ~TessinWithFakes() override { player.reset(); }

    int addChannel(CMediaSourceDescriptor& source)
    {
        // The descriptor goes by address because AddChannel may rewrite its address field, as the
        // normalisation test checks.
        return player->AddChannel(&source, &CChannelRecorder::OnPicture, recorder.get());
    }
    int addChannel() { return addChannel(descriptor); }
    // at() throws when the backend has created fewer than index + 1 units, for example after a
    // unit type that yields none.
    CFakeUnit& unit(size_t index = 0) { return *backend->units.at(index); }

    CMediaSourceDescriptor descriptor;
    CFakeBackend* backend = nullptr;
    // Declared before recorder, so by default recorder would be destroyed first; this is why the
    // destructor resets player explicitly.
    std::unique_ptr<CTessin> player;
    std::unique_ptr<CChannelRecorder> recorder;
};

TEST_F(TessinWithFakes, ChannelIdsGrowFromTheLargestInUse)
{
    CMediaSourceDescriptor second = descriptor;
    CMediaSourceDescriptor third = descriptor;
    // Ids in use are 0 and 1. Freeing 1 leaves 0 as the largest, so the next id is 1 again. With 0
    // freed and 1 in use, the next id is 1 + 1 = 2, not the free 0.
    EXPECT_EQ(addChannel(), 0);
    EXPECT_EQ(addChannel(second), 1);
    player->RemoveChannel(1);
    EXPECT_EQ(addChannel(second), 1);
    player->RemoveChannel(0);
    EXPECT_EQ(addChannel(third), 2);
    // Unknown ids, whether negative or never issued, are ignored, and a removed id reports no
    // channel.
    player->RemoveChannel(-1);
    player->RemoveChannel(7);
    EXPECT_EQ(player->getPortLastError(0), VCU_ERROR_NO_CHANNEL);
    // A null source is refused with -1.
    EXPECT_EQ(player->AddChannel(nullptr, nullptr, nullptr), -1);
}

TEST_F(TessinWithFakes, MissingCaptureUnitGivesPortError10AndStaysSilent)
{
    descriptor.vcuType = CFakeBackend::kNoUnitType;
    // The channel still gets id 0 although no unit exists for its type, and nothing reaches the
    // recorder.
    const int id = addChannel();
    EXPECT_EQ(id, 0);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_NO_UNIT_FOR_TYPE);
    EXPECT_EQ(player->getLastError(), VCU_ERROR_NO_UNIT_OR_QUEUE_FULL);
    EXPECT_TRUE(recorder->States().empty());
}

TEST_F(TessinWithFakes, RefusedOpenCarriesTheChannelId)
{
    CMediaSourceDescriptor other = descriptor;
    addChannel(other);
    // The second unit is created, but its open returns false; the failure state carries that
    // channel's id 1, and the unit is never started.
    backend->openSucceeds = false;
    const int id = addChannel();
    EXPECT_EQ(id, 1);
    ASSERT_FALSE(recorder->States().empty());
    EXPECT_EQ(recorder->States().back(), std::make_pair(1, CTessin::kStateOpenFailed));
    EXPECT_FALSE(unit(1).started);
}

TEST_F(TessinWithFakes, OpensTheCatalogueAddressWithNormalisedDottedAddress)
{
    descriptor.address = "010.001.002.003";
    descriptor.modelCode = 1125;
    descriptor.port = 554;
    descriptor.login = "admin";
    descriptor.password = "pw";
    addChannel();
    // Each dotted part of the caller's descriptor loses its leading zeros.
    EXPECT_EQ(descriptor.address, "10.1.2.3");
    // The open address is built from the normalised address, the port and the Base64 of
    // login:password.
    EXPECT_EQ(unit().openedAddress,
              "rtsp://10.1.2.3:554/cam/realmonitor?channel=1&subtype=00&authbasic=" + QByteArray("admin:pw").toBase64());
    EXPECT_TRUE(unit().started);
    EXPECT_EQ(player->getLastError(), VCU_ERROR_OK);

    CMediaSourceDescriptor file;
    file.address = "010.001.002.003";
    file.vcuType = CMediaSourceDescriptor::kVcuTypeFile;
    addChannel(file);
    // A file source keeps its address untouched.
    EXPECT_EQ(file.address, "010.001.002.003");
}

TEST_F(TessinWithFakes, StatisticsCountFramesAndIgnoreReportsBeforeTheFirst)
{
    const int id = addChannel();
    uint64_t frames = 9, lost = 9, count = 9;
    // A null output pointer or an unknown id gives false, and the outputs keep their old values,
    // as frames still holding 9 shows.
    EXPECT_FALSE(player->GetChannelStatistics(id, nullptr, &lost, &count));
    EXPECT_FALSE(player->GetChannelStatistics(id + 1, &frames, &lost, &count));
    EXPECT_EQ(frames, 9u);

    // This report arrives before any frame and is not counted; the push that follows is not
    // counted as a frame either.
    unit().sendStatistics(5, 100);
    unit().push(0x1002, 1);
    ASSERT_TRUE(player->GetChannelStatistics(id, &frames, &lost, &count));
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(count, 0u);

    unit().push(kFrameTypeH264Key, 10);
    // Lost counts add up while the count is replaced: 5 + 2 = 7 lost, and 120 from the later
    // report as the count.
    unit().sendStatistics(5, 100);
    unit().sendStatistics(2, 120);
    ASSERT_TRUE(player->GetChannelStatistics(id, &frames, &lost, &count));
    EXPECT_EQ(frames, 1u);
    EXPECT_EQ(lost, 7u);
    EXPECT_EQ(count, 120u);
    // Reset clears all three numbers of a known channel and fails for an unknown one.
    EXPECT_TRUE(player->ResetChannelStatistics(id));
    EXPECT_FALSE(player->ResetChannelStatistics(id + 1));
    player->GetChannelStatistics(id, &frames, &lost, &count);
    EXPECT_EQ(frames + lost + count, 0u);
}

TEST_F(TessinWithFakes, FiftyFirstWaitingFrameIsQueuedAndLaterOnesDroppedWithOneState16)
{
    backend->decoders = CFakeBackend::Decoders::HeldBack;
    addChannel();
    // The decoding thread takes the first frame and then waits for its decoder.
    unit().push(kFrameTypeH264Key, 1);
    // decoderRequests is counted before GetDecoder blocks, so a value of 1 means the decoding
    // thread is stuck there holding frame 1.
    ASSERT_TRUE(WaitUntil([&] { return backend->decoderRequests.load() == 1; }, 2s));
    // Stamps 2 to 52 are 51 frames; all of them must fit in the waiting queue without a queue-full
    // state.
    for (uint64_t stamp = 2; stamp <= 52; ++stamp)
        unit().push(kFrameTypeH264, stamp);
    EXPECT_EQ(recorder->CountState(CTessin::kStateQueueFull), 0);
    // One signal for the whole episode of drops, not one per dropped frame.
    for (uint64_t stamp = 53; stamp <= 60; ++stamp)
        unit().push(kFrameTypeH264, stamp);
    // Eight frames, stamps 53 to 60, were dropped here.
    EXPECT_EQ(recorder->CountState(CTessin::kStateQueueFull), 1);
    backend->releaseDecoders();
    // The 51 queued frames are decoded; the dropped one never is.
    EXPECT_TRUE(WaitUntil([&] { return recorder->PictureCount() == 52; }, 2s));
    // The pause gives any late picture time to arrive, so the repeated check shows the dropped
    // frames never produce one: 1 + 51 = 52.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder->PictureCount(), 52);
}

TEST_F(TessinWithFakes, MissingDecoderIsTriedFiveTimesThenLeavesState2AndError2)
{
    backend->decoders = CFakeBackend::Decoders::None;
    addChannel();
    unit().push(kFrameTypeMjpeg, 1);
    // The one frame causes five decoder requests; the 600 ms pause then shows no sixth attempt
    // follows on its own.
    ASSERT_TRUE(WaitUntil([&] { return backend->decoderRequests.load() == 5; }, 4s));
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(backend->decoderRequests.load(), 5);
    // A whole round of five failures gives a single trouble state.
    EXPECT_EQ(recorder->CountState(CTessin::kStateDecoderTrouble), 1);
    EXPECT_EQ(player->getLastError(), VCU_ERROR_DECODER_START);
    // The next frame starts a new round of attempts.
    unit().push(kFrameTypeMjpeg, 2);
    EXPECT_TRUE(WaitUntil([&] { return backend->decoderRequests.load() > 5; }, 2s));
}

TEST_F(TessinWithFakes, RefusingDecoderKeepsError3)
{
    backend->decoders = CFakeBackend::Decoders::Refusing;
    addChannel();
    unit().push(kFrameTypeHevc, 1);
    // A decoder that is created but fails init is requested again; the error stays the refusal
    // code and the trouble state is still emitted once.
    ASSERT_TRUE(WaitUntil([&] { return backend->decoderRequests.load() >= 2; }, 2s));
    EXPECT_EQ(player->getLastError(), VCU_ERROR_DECODER_REFUSED);
    EXPECT_EQ(recorder->CountState(CTessin::kStateDecoderTrouble), 1);
}

TEST_F(TessinWithFakes, FlagStatesAreEmittedOnChangeWithTheChannelId)
{
    CMediaSourceDescriptor first = descriptor;
    addChannel(first);
    const int id = addChannel();
    // Frames go to the second unit, so the recorded states must carry its id and not 0.
    CFakeUnit& second = unit(1);
    second.push(kFrameTypeH264Key, 1, true);
    second.push(kFrameTypeH264, 2, true);
    second.push(kFrameTypeH264, 3, false);
    second.sendState(77);
    // The flag turning true gives state 1, a repeated true adds nothing, false gives 0, and a
    // state reported by the unit passes through unchanged.
    EXPECT_EQ(recorder->States(), (std::vector<std::pair<int, int>>{{id, 1}, {id, 0}, {id, 77}}));
}

TEST_F(TessinWithFakes, UnmappedFrameTypeReportsDecoderTroubleOnce)
{
    addChannel();
    // The same unmapped type twice yields one trouble state, yet both frames are counted in the
    // statistics.
    unit().push(0x7e, 1);
    unit().push(0x7e, 2);
    EXPECT_EQ(recorder->CountState(CTessin::kStateDecoderTrouble), 1);
    uint64_t frames = 0, lost = 0, count = 0;
    player->GetChannelStatistics(0, &frames, &lost, &count);
    EXPECT_EQ(frames, 2u);
}

TEST_F(TessinWithFakes, DisabledDecodingStillDeliversFinishedPictures)
{
    // With decoding off, a frame that needs decoding yields nothing and no decoder is requested,
    // while a frame already holding a finished picture is delivered.
    player->setDisableDecoder(true);
    addChannel();
    unit().push(kFrameTypeH264Key, 1);
    unit().push(kFrameTypePicture, 2);
    ASSERT_TRUE(WaitUntil([&] { return recorder->Seen().finished == 1; }, 2s));
    // The pause shows the key frame does not turn into a picture later.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(recorder->PictureCount(), 1);
    EXPECT_EQ(backend->decoderRequests.load(), 0);

    // Turning decoding back on takes effect for the next frame on the same channel.
    player->setDisableDecoder(false);
    unit().push(kFrameTypeH264Key, 3);
    EXPECT_TRUE(WaitUntil([&] { return recorder->PictureCount() == 2; }, 2s));
    EXPECT_EQ(recorder->Seen().wrongSize, 0);
}

TEST_F(TessinWithFakes, RemovingAChannelStopsItsUnitAndEndsInState4)
{
    const int id = addChannel();
    CFakeUnit* fakeUnit = &unit();
    fakeUnit->push(kFrameTypeH264Key, 1);
    ASSERT_TRUE(WaitUntil([&] { return recorder->PictureCount() == 1; }, 2s));
    // The port error is derived from the unit's status text at the time of the query: this text
    // maps to the authentication error, any other text to OK.
    fakeUnit->setStatus("E_PLAYER_PORT_AUTH");
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_AUTH);
    fakeUnit->setStatus("something else");
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_OK);
    player->RemoveChannel(id);
    // Removal stops the channel, whose last emitted state is no connection; the id is unknown
    // afterwards.
    EXPECT_EQ(recorder->States().back(), std::make_pair(id, CTessin::kStateNoConnection));
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_NO_CHANNEL);
}

// Takes a little over five seconds: the time-out is the channel's own.
TEST_F(TessinWithFakes, SilenceGivesState4OnceAndFramesResumeTheChannel)
{
    const int fed = addChannel();
    CMediaSourceDescriptor silentSource = descriptor;
    const int silent = addChannel(silentSource);
    unit().push(kFrameTypeH264Key, 1);
    ASSERT_TRUE(WaitUntil([&] { return recorder->PictureCount() == 1; }, 2s));
    // The fed channel times out about five seconds after its last frame; the 6 s wait leaves a
    // margin.
    ASSERT_TRUE(WaitUntil([&] { return recorder->CountState(CTessin::kStateNoConnection, fed) > 0; }, 6s));
    std::this_thread::sleep_for(300ms);
    // Each channel gets exactly one no-connection state over the time-out. There is no
    // missing-picture state, since no frame arrived that could have been decoded.
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoConnection, fed), 1);
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoConnection, silent), 1);
    EXPECT_FALSE(recorder->HasState(CTessin::kStateNoPicture));
    // A new frame, with the default flag true, revives the channel, which emits the flag state
    // again.
    unit().push(kFrameTypeH264Key, 2);
    EXPECT_EQ(recorder->States().back().second, CTessin::kStateFlagSet);

    // Closing a port that already reports no frames still says 4.
    player->RemoveChannel(silent);
    EXPECT_EQ(recorder->States().back(), std::make_pair(silent, int{CTessin::kStateNoConnection}));
    // The silent channel's count therefore goes from 1 to 2.
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoConnection, silent), 2);
}

// Takes a little over five seconds as well.
TEST_F(TessinWithFakes, PictureTimeOutNeedsFramesAndDecoding)
{
    // Silent decoders start without trouble but never output a picture.
    backend->decoders = CFakeBackend::Decoders::Silent;
    CMediaSourceDescriptor idleSource = descriptor;
    const int fed = addChannel();
    const int idle = addChannel(idleSource);

    auto fake = std::make_unique<CFakeBackend>();
    CFakeBackend* disabledBackend = fake.get();
    // A second player with decoding turned off is fed the same frames, as a comparison.
    CTessin disabledPlayer(std::move(fake));
    CChannelRecorder disabledRecorder(disabledPlayer);
    disabledPlayer.setDisableDecoder(true);
    CMediaSourceDescriptor disabledSource = descriptor;
    disabledPlayer.AddChannel(&disabledSource, &CChannelRecorder::OnPicture, &disabledRecorder);

    // Frames every 50 ms for 5.7 s keep the fed channels from timing out while running past the
    // picture time-out.
    const auto until = std::chrono::steady_clock::now() + 5700ms;
    for (uint64_t stamp = 1; std::chrono::steady_clock::now() < until; ++stamp) {
        unit(0).push(kFrameTypeH264, stamp);
        disabledBackend->units.at(0)->push(kFrameTypeH264, stamp);
        std::this_thread::sleep_for(50ms);
    }
    // Removing its channels here lets their last states reach disabledRecorder, which is destroyed
    // before disabledPlayer at the end of the scope.
    disabledPlayer.RemoveAllChannels();

    // Frames that never turn into pictures: state 8 once, not again with every frame.
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoPicture, fed), 1);
    // The flag state is emitted once, at the first frame, since every frame here carries the same
    // flag.
    EXPECT_EQ(recorder->CountState(CTessin::kStateFlagSet, fed), 1);
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoConnection, fed), 0);
    // A channel without frames has no connection, and no decoding trouble.
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoConnection, idle), 1);
    EXPECT_EQ(recorder->CountState(CTessin::kStateNoPicture, idle), 0);
    // With decoding off no picture is expected.
    EXPECT_EQ(disabledRecorder.CountState(CTessin::kStateNoPicture), 0);
    EXPECT_EQ(disabledRecorder.CountState(CTessin::kStateFlagSet), 1);
}

}  // namespace
