/*
 * Tests the Relvane driver against a FakeController, checking the events it posts through a
 * RecordingSink and the requests the controller receives. The fixture adds the controller to the
 * driver, waits on the sink for "Connected" events and on the controller for given request
 * targets, and reads back the input states. The tests cover the events of the first poll,
 * reconnection after a loss, cut status pages, repeated failures that yield only one event, the
 * inverted relay levels, the refusal of out-of-range or stopped devices, and the texts of the
 * connection codes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fakecontroller.h"
#include "ipv4address.h"
#include "recordingsink.h"
#include "relvane.h"

using namespace Kesto::iocontrol;
using namespace Kesto::iocontrol::test;

namespace {

constexpr const char* kLoopback = "127.0.0.1";

// Connection state arrives as an "Alarm" event whose Flag holds the text, such as "Connected" or
// "Disconnected".
bool isConnection(const CEvent& event, const char* flag)
{
    return event.GetType() == "Alarm" && event.GetValue("Flag") == flag;
}

size_t countConnection(const std::vector<CEvent>& events, const char* flag)
{
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const CEvent& event) { return isConnection(event, flag); }));
}

// "index=state" of each input event, in the order posted.
std::vector<std::string> inputChanges(const std::vector<CEvent>& events)
{
    std::vector<std::string> changes;
    for (const CEvent& event : events) {
        // Only "InputState" events count, giving strings such as "1=Alarm" for input 1 in alarm.
        if (event.GetType() == "InputState")
            changes.push_back((event.GetValue("ChannelIndex") + "=" + event.GetValue("State")).toStdString());
    }
    return changes;
}

class RelvaneOnFake : public ::testing::Test {
protected:
    void addController()
    {
        // The value 99 is not a probe code, so the ASSERT_EQ below proves that the probe wrote 0.
        unsigned error = 99;
        ASSERT_TRUE(driver.addDevice(kLoopback, controller.port(), FakeController::kLogin, FakeController::kPassword,
                                     false, &error));
        ASSERT_EQ(error, 0u);
        // The id is read right after the add, and the first test shows that it equals the numeric
        // IPv4 address.
        deviceId = driver.getDeviceId();
    }
    // "Connected" is posted again after each reconnection, so a test waits for the second one by
    // passing 2.
    bool waitForConnected(size_t count = 1)
    {
        return sink.waitFor([&](const auto& events) { return countConnection(events, "Connected") >= count; });
    }
    bool waitForRequest(const std::string& target, bool authenticated = false)
    {
        return controller.waitForRequests([&](const auto& requests) {
            return std::any_of(requests.begin(), requests.end(), [&](const auto& r) {
                // With authenticated set, only a request that carried an Authorization header
                // matches. Under Digest, a request can first go out without one and be challenged.
                return r.target == target && (!authenticated || !r.authorization.empty());
            });
        });
    }

    // The states GetDeviceInputStates gives, as many as the count it gives; empty when it fails.
    std::vector<unsigned char> inputStates()
    {
        // 256 entries hold any count an unsigned char can report, up to 255.
        unsigned char states[256] = {};
        unsigned char* buffer = states;
        unsigned char count = 0;
        if (!driver.GetDeviceInputStates(deviceId, &buffer, &count, 0))
            return {};
        // Only the first count entries are copied. For the four inputs "up", "dn", "up", "off"
        // this gives {0, 1, 0, 1}.
        return {states, states + count};
    }

    FakeController controller;
    RecordingSink sink;
    // The driver is declared after the sink it posts to, so the sink exists when the driver is
    // built and is destroyed only after the driver.
    Relvane driver{&sink};
    uint64_t deviceId = 0;
};

}  // namespace

// Inputs 1 ("dn") and 3 ("off") are expected in alarm and input 0 and 2 ("up") normal, and only
// the alarmed ones are posted on the first poll.
TEST_F(RelvaneOnFake, FirstPollPostsTheAlarmedInputsThenConnected)
{
    controller.setInputTexts({"up", "dn", "up", "off"});
    addController();
    EXPECT_EQ(deviceId, *parseIPv4(kLoopback));
    EXPECT_EQ(driver.getCoilCount(), 8);
    EXPECT_EQ(driver.getInputsCount(), 4);
    ASSERT_TRUE(waitForConnected());

    const auto events = sink.events();
    EXPECT_EQ(inputChanges(events), (std::vector<std::string>{"1=Alarm", "3=Alarm"}));
    // The input events come before "Connected", which closes the first poll.
    EXPECT_TRUE(isConnection(events.back(), "Connected"));
    EXPECT_EQ(events.back().GetClass(), "AlarmBoard");
    EXPECT_EQ(events.back().GetValue("DeviceId"), "127.0.0.1");
    EXPECT_EQ(events.back().GetValue("IntFlag"), "0");
    // The first event is input 1 going into alarm, with a StateUInt of 1.
    EXPECT_EQ(events.front().GetValue("StateUInt"), "1");

    EXPECT_EQ(inputStates(), (std::vector<unsigned char>{0, 1, 0, 1}));
    unsigned char state = 9;
    EXPECT_TRUE(driver.GetDeviceInputState(deviceId, 3, &state, 0));
    EXPECT_EQ(state, 1);
    // Index 4 is past the last of the four inputs, numbered 0 to 3.
    EXPECT_FALSE(driver.GetDeviceInputState(deviceId, 4, &state, 0));
    // Setting a bit above the low 32 bits gives an id that matches no device.
    EXPECT_FALSE(driver.GetDeviceInputState(deviceId | (uint64_t{1} << 32), 3, &state, 0));

    // Adding it again changes nothing of what was found.
    EXPECT_TRUE(driver.addDevice(kLoopback, controller.port(), nullptr, nullptr, false, nullptr));
    // A second add, even with null credentials, keeps the counts and the states already read.
    EXPECT_EQ(driver.getCoilCount(), 8);
    EXPECT_TRUE(driver.GetDeviceInputState(deviceId, 3, &state, 0));
    EXPECT_EQ(state, 1);
}

TEST_F(RelvaneOnFake, ControllerWithoutInputsIsConnectedAndSwitchable)
{
    controller.setInputTexts({});
    addController();
    EXPECT_EQ(driver.getInputsCount(), 0);
    ASSERT_TRUE(waitForConnected());
    EXPECT_TRUE(driver.SetDeviceRelayState(deviceId, 0, true, 0));
    // Relay 0 switched on is sent as level 0, so the levels are inverted.
    EXPECT_TRUE(waitForRequest("/outs.cgi?out0=0"));
}

TEST_F(RelvaneOnFake, LostControllerPostsOneDisconnectedAndItsReturnTheChangesThenConnected)
{
    addController();
    ASSERT_TRUE(waitForConnected());
    controller.stop();
    // A stopped controller keeps failing the polls but yields exactly one "Disconnected".
    ASSERT_TRUE(sink.waitFor([](const auto& events) { return countConnection(events, "Disconnected") == 1; }));
    controller.setInputTexts({"dn", "up", "up", "dn"});
    controller.start();
    ASSERT_TRUE(waitForConnected(2));

    const auto events = sink.events();
    EXPECT_EQ(countConnection(events, "Disconnected"), 1u);
    // The last three events are 0=Alarm, 3=Alarm and "Connected", so the changes found on return
    // are posted before the second "Connected".
    EXPECT_EQ(events[events.size() - 3].GetValue("ChannelIndex"), "0");
    EXPECT_EQ(inputChanges(events), (std::vector<std::string>{"0=Alarm", "3=Alarm"}));
    EXPECT_TRUE(isConnection(events.back(), "Connected"));
}

// A status page cut short after input 1 is a failed poll, not a controller with two inputs: once
// whole pages come back, input 3 is read again and its return to normal is posted.
TEST_F(RelvaneOnFake, CutStatusPageIsAFailedPollAndKeepsEveryInput)
{
    controller.setInputTexts({"up", "up", "up", "dn"});
    addController();
    ASSERT_TRUE(waitForConnected());
    // Two status polls are awaited under cut pages, so that at least one failed poll is seen
    // before whole pages are restored.
    const size_t before = controller.statusRequestCount();
    controller.setCutStatusPages(true);
    ASSERT_TRUE(controller.waitForRequests([&](const auto&) { return controller.statusRequestCount() >= before + 2; }));
    // Input 3 goes from "dn" to "up" while the pages are cut, so its return to normal can only be
    // seen once whole pages come back.
    controller.setInputTexts({"up", "up", "up", "up"});
    controller.setCutStatusPages(false);
    ASSERT_TRUE(waitForConnected(2));
    ASSERT_TRUE(sink.waitFor([](const auto& events) { return inputChanges(events).size() >= 2; }));

    const auto events = sink.events();
    EXPECT_EQ(inputChanges(events), (std::vector<std::string>{"3=Alarm", "3=Normal"}));
    // The cut pages count as a lost connection and yield a single "Disconnected".
    EXPECT_EQ(countConnection(events, "Disconnected"), 1u);
    EXPECT_EQ(inputStates(), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(RelvaneOnFake, RepeatedFailuresPostOneEventAndChangesOneEventEach)
{
    addController();
    ASSERT_TRUE(waitForConnected());
    // Inputs 0 and 1 go into alarm together and yield one event each.
    controller.setInputTexts({"dn", "dn", "up", "up"});
    ASSERT_TRUE(sink.waitFor([](const auto& events) { return inputChanges(events).size() == 2; }));
    EXPECT_EQ(inputChanges(sink.events()), (std::vector<std::string>{"0=Alarm", "1=Alarm"}));

    const size_t before = controller.requests().size();
    controller.setForcedStatus(500);
    // Three failed passes, one second apart.
    ASSERT_TRUE(controller.waitForRequests([&](const auto& requests) { return requests.size() >= before + 3; }));
    controller.setForcedStatus(0);
    ASSERT_TRUE(waitForConnected(2));
    const auto events = sink.events();
    // The failed passes post one "Unknown error", and they post no input events.
    EXPECT_EQ(countConnection(events, "Unknown error"), 1u);
    EXPECT_EQ(inputChanges(events).size(), 2u);
}

TEST_F(RelvaneOnFake, RelaysSwitchOnWithLevelZeroAndOffWithLevelOne)
{
    // Under Digest, unauthenticated copies of requests also reach the controller, and the loop
    // below leaves them out.
    controller.setAuth(FakeController::Auth::Digest);
    addController();
    EXPECT_TRUE(driver.SetDeviceRelayState(deviceId, 3, true, 0));
    EXPECT_TRUE(driver.SetDeviceRelayState(deviceId, 5, false, 0));
    unsigned char levels[] = {1, 0, 1};
    unsigned char* group = levels;
    // The group starts at relay 0 and each level is inverted, so {1, 0, 1} becomes out0=0, out1=1
    // and out2=0.
    EXPECT_TRUE(driver.SetDeviceRelayGroupState(deviceId, 3, &group, 0));
    // "out2=0" is the last command sent, so its arrival with credentials means all five commands
    // have arrived.
    ASSERT_TRUE(waitForRequest("/outs.cgi?out2=0", true));

    // Digest asks once per fresh connection, so only the requests that carried it count.
    std::vector<std::string> commands;
    for (const auto& request : controller.requests()) {
        if (request.target.starts_with("/outs.cgi") && !request.authorization.empty())
            commands.push_back(request.target);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"/outs.cgi?out3=0", "/outs.cgi?out5=1", "/outs.cgi?out0=0",
                                                  "/outs.cgi?out1=1", "/outs.cgi?out2=0"}));
    EXPECT_EQ(countConnection(sink.events(), "Unknown error"), 0u);
}

TEST_F(RelvaneOnFake, OutOfRangeAndStoppedDevicesAreRefused)
{
    addController();
    unsigned char levels[9] = {};
    unsigned char* group = levels;
    // Relays are numbered 0 to 7, so relay 8 is refused.
    EXPECT_FALSE(driver.SetDeviceRelayState(deviceId, 8, true, 0));
    // A group of 0 relays, one of 9 relays (more than the 8 there are), and a null group are all
    // refused.
    EXPECT_FALSE(driver.SetDeviceRelayGroupState(deviceId, 0, &group, 0));
    EXPECT_FALSE(driver.SetDeviceRelayGroupState(deviceId, 9, &group, 0));
    EXPECT_FALSE(driver.SetDeviceRelayGroupState(deviceId, 2, nullptr, 0));
    EXPECT_FALSE(driver.SetDeviceRelayState(0, 0, true, 0));
    // Reading relay states is refused even for a device that is running.
    EXPECT_FALSE(driver.GetDeviceRelayState(deviceId, &group, levels, 0));

    // After StopAllDevices, getDeviceId gives 0 and every call with the old id is refused.
    driver.StopAllDevices();
    EXPECT_EQ(driver.getDeviceId(), 0u);
    unsigned char state = 0;
    unsigned char count = 0;
    EXPECT_FALSE(driver.SetDeviceRelayState(deviceId, 0, true, 0));
    EXPECT_FALSE(driver.SetDeviceRelayGroupState(deviceId, 1, &group, 0));
    EXPECT_FALSE(driver.GetDeviceInputState(deviceId, 0, &state, 0));
    EXPECT_FALSE(driver.GetDeviceInputStates(deviceId, &group, &count, 0));
}

TEST_F(RelvaneOnFake, RefusedCredentialsInThePollPostAnError)
{
    controller.setAuth(FakeController::Auth::Basic);
    unsigned error = 99;
    // With evenIfOffline set, the add succeeds although the probe reports kProbeAuthRefused.
    ASSERT_TRUE(driver.addDevice(kLoopback, controller.port(), FakeController::kLogin, "guess", true, &error));
    EXPECT_EQ(error, static_cast<unsigned>(kProbeAuthRefused));
    ASSERT_TRUE(sink.waitFor([](const auto& events) { return countConnection(events, "Unknown error") == 1; }));
    // The flag text is "Unknown error" while IntFlag carries 255, so the text and the number can
    // differ.
    EXPECT_EQ(sink.events().back().GetValue("IntFlag"), "255");
}

TEST(RelvaneEvents, ConnectionCodesAndTheirTexts)
{
    const struct {
        unsigned code;
        const char* flag;
    } cases[] = {{0, "Connected"}, {1, "Disconnected"}, {2, "Authentication error"}, {3, "Parameters error"},
                 {7, "Unknown error"}};
    for (const auto& c : cases) {
        RecordingSink sink;
        Relvane driver(&sink);
        // Each code is sent twice to a fresh driver, so only the repeat decides whether a second
        // event is posted.
        driver.sendConnState(*parseIPv4("192.168.1.20"), c.code);
        driver.sendConnState(*parseIPv4("192.168.1.20"), c.code);
        const auto events = sink.events();
        // A failure already reported is not posted again; "Connected" always is.
        ASSERT_EQ(events.size(), c.code == 0 ? 2u : 1u) << c.code;
        EXPECT_EQ(events[0].GetValue("Flag"), c.flag);
        EXPECT_EQ(events[0].GetValue("IntFlag").toUInt(), c.code);
        EXPECT_EQ(events[0].GetValue("DeviceId"), "192.168.1.20");
        // Connection events carry no "State" key, only Flag, IntFlag and DeviceId, and DeviceId is
        // the address in dotted form.
        EXPECT_FALSE(events[0].KeyExists("State"));
    }
}
