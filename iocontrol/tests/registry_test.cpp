/*
 * Tests the registry of LAN relay controllers against a FakeController on the loopback address.
 * They cover the result code of the first probe for each way the controller can answer, and the
 * Basic credentials sent on every later request. They also check that concurrent adds of one
 * address probe once and start one worker, that unknown addresses and out-of-range relays are
 * refused, and that stopping returns while a request hangs. The add helper wraps addDevice in an
 * Outcome whose fields stay at their start values when addDevice does not write them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "fakecontroller.h"
#include "ipv4address.h"
#include "landeviceregistry.h"
#include "lanprobecode.h"

using namespace Kesto::iocontrol;
using namespace Kesto::iocontrol::test;
using namespace std::chrono_literals;

namespace {

constexpr const char* kLoopback = "127.0.0.1";

struct Outcome {
    bool added = false;
    unsigned relays = 0;
    unsigned inputs = 0;
    // The value 99 is never a probe code, so a test can tell whether addDevice wrote the error at
    // all.
    unsigned error = 99;
};

// evenIfOffline is passed through, so a device can be kept even when its probe fails, as the
// hanging test does.
Outcome add(LanDeviceRegistry& registry, unsigned port, const char* password = FakeController::kPassword,
            bool evenIfOffline = false)
{
    Outcome outcome;
    outcome.added = registry.addDevice(kLoopback, port, FakeController::kLogin, password, &outcome.relays,
                                       &outcome.inputs, evenIfOffline, &outcome.error);
    return outcome;
}

}  // namespace

// Each case gets its own controller and registry, so no connection or learned scheme carries over
// from one case to the next.
TEST(LanDeviceProbe, CodesForEachWayAControllerAnswers)
{
    const struct {
        const char* name;
        FakeController::Auth auth;
        int forcedStatus;
        bool emptyPage;
        const char* password;
        bool added;
        unsigned error;
    } cases[] = {
        {"open", FakeController::Auth::None, 0, false, FakeController::kPassword, true, kProbeOk},
        {"basic", FakeController::Auth::Basic, 0, false, FakeController::kPassword, true, kProbeOk},
        {"basic and ntlm", FakeController::Auth::BasicAndNtlm, 0, false, FakeController::kPassword, true, kProbeOk},
        {"digest", FakeController::Auth::Digest, 0, false, FakeController::kPassword, true, kProbeOk},
        {"wrong password", FakeController::Auth::Basic, 0, false, "guess", false, kProbeAuthRefused},
        {"unknown scheme", FakeController::Auth::UnknownScheme, 0, false, FakeController::kPassword, false,
         kProbeNoUsableScheme},
        {"server error", FakeController::Auth::None, 500, false, FakeController::kPassword, false,
         kProbeNoConnection},
        {"empty page", FakeController::Auth::None, 0, true, FakeController::kPassword, false,
         kProbeEmptyStatusPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeController controller;
        controller.setAuth(c.auth);
        controller.setForcedStatus(c.forcedStatus);
        controller.setEmptyStatusPage(c.emptyPage);
        LanDeviceRegistry registry(nullptr, nullptr);
        const Outcome outcome = add(registry, controller.port(), c.password);
        EXPECT_EQ(outcome.added, c.added);
        EXPECT_EQ(outcome.error, c.error);
        // A successful add reports the fake's 8 relays and 4 inputs, and a failed one leaves both
        // counts at 0.
        EXPECT_EQ(outcome.relays, c.added ? 8u : 0u);
        EXPECT_EQ(outcome.inputs, c.added ? 4u : 0u);
        // Every request checks the User-Agent header, the probe's requests included.
        for (const auto& request : controller.requests())
            EXPECT_EQ(request.userAgent, "Relvane/1.0");
    }
}

// The controller offers both Basic and NTLM, and the registry must answer with Basic.
TEST(LanDeviceProbe, BasicIsChosenOverNtlmAndSentWithEveryLaterRequest)
{
    FakeController controller;
    controller.setAuth(FakeController::Auth::BasicAndNtlm);
    LanDeviceRegistry registry(nullptr, nullptr);
    ASSERT_TRUE(add(registry, controller.port()).added);
    // Relay 2 set to level 1 is expected to reach the controller as "/outs.cgi?out2=1", so the
    // level is sent as given.
    ASSERT_TRUE(registry.queueRelayCommand(*parseIPv4(kLoopback), 2, 1));
    // The worker polls right after sending the command, so the command need not stay the last request.
    ASSERT_TRUE(controller.waitForRequests([](const auto& requests) {
        return std::any_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request.target == "/outs.cgi?out2=1"; });
    }));
    const auto requests = controller.requests();
    // The first request goes out with no credentials, and every request after it must carry a
    // Basic header.
    EXPECT_EQ(requests.front().authorization, "");
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_TRUE(requests[i].authorization.starts_with("Basic ")) << requests[i].target;
}

TEST(LanDeviceProbe, RefusedPortAndMissingAddress)
{
    LanDeviceRegistry registry(nullptr, nullptr);
    // Nothing listens on refusedPort, so the connection fails and the add is refused.
    const Outcome refused = add(registry, FakeController::refusedPort());
    EXPECT_FALSE(refused.added);
    EXPECT_EQ(refused.error, kProbeNoConnection);

    unsigned error = 99;
    // An empty or null address is refused before any probe is made, so the error is never written
    // and stays at 99.
    EXPECT_FALSE(registry.addDevice("", 80, nullptr, nullptr, nullptr, nullptr, false, &error));
    EXPECT_FALSE(registry.addDevice(nullptr, 80, nullptr, nullptr, nullptr, nullptr, false, &error));
    EXPECT_EQ(error, 99u);
    // A LanDevice built directly with an empty address reports kProbeNoAddress from its own probe.
    LanDevice device("", 80, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(device.probe(&error));
    EXPECT_EQ(error, kProbeNoAddress);
}

TEST(LanDeviceRegistry, SecondAddOfAnAddressLeavesCountsAndRunsNoSecondWorker)
{
    FakeController controller;
    LanDeviceRegistry registry(nullptr, nullptr);
    constexpr int kAdders = 6;
    std::vector<Outcome> outcomes(kAdders);
    {
        // The jthreads join when this block ends, so every outcome is complete before it is read
        // below.
        std::vector<std::jthread> adders;
        for (Outcome& outcome : outcomes)
            adders.emplace_back([&] { outcome = add(registry, controller.port()); });
    }
    int probed = 0;
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.added);
        // Only the call that ran the probe writes an error. The other calls return true but leave
        // the counts and the error untouched.
        if (outcome.error != 99u) {
            ++probed;
            EXPECT_EQ(outcome.relays, 8u);
        } else {
            EXPECT_EQ(outcome.relays, 0u);
        }
    }
    EXPECT_EQ(probed, 1);
    // One probe connection and one worker connection, however many polls it ran.
    const size_t polled = controller.statusRequestCount();
    // Waiting for three requests past the current count gives a second worker, if one had started,
    // time to open its own connection before the count is read.
    ASSERT_TRUE(controller.waitForRequests([&](const auto& requests) { return requests.size() >= polled + 3; }));
    EXPECT_EQ(controller.acceptedConnections(), 2u);
}

TEST(LanDeviceRegistry, UnknownAddressAndRelayBeyondTheCountAreRefused)
{
    FakeController controller;
    LanDeviceRegistry registry(nullptr, nullptr);
    ASSERT_TRUE(add(registry, controller.port()).added);
    const uint32_t address = *parseIPv4(kLoopback);
    // The count is 8 for the added address and 0 for an address never added.
    EXPECT_EQ(registry.relayCount(address), 8);
    EXPECT_EQ(registry.relayCount(*parseIPv4("127.0.0.2")), 0);
    EXPECT_FALSE(registry.queueRelayCommand(*parseIPv4("127.0.0.2"), 0, 0));
    // Relays are numbered 0 to 7, so index 8 is refused.
    EXPECT_FALSE(registry.queueRelayCommand(address, 8, 0));
    // After the stop, the address behaves as if it had never been added.
    registry.stopDevice(address);
    EXPECT_EQ(registry.relayCount(address), 0);
    EXPECT_FALSE(registry.queueRelayCommand(address, 0, 0));
}

TEST(LanDeviceRegistry, StopReturnsWithinTheStopWaitWhileARequestHangs)
{
    FakeController controller;
    // The controller takes requests but never answers them.
    controller.setHanging(true);
    LanDeviceRegistry registry(nullptr, nullptr);
    // evenIfOffline keeps the device after its probe fails, so it is added with
    // kProbeNoConnection.
    const Outcome outcome = add(registry, controller.port(), FakeController::kPassword, true);
    EXPECT_TRUE(outcome.added);
    EXPECT_EQ(outcome.error, kProbeNoConnection);
    // The probe's request and then the worker's, both left unanswered.
    ASSERT_TRUE(controller.waitForRequests([](const auto& requests) { return requests.size() >= 2; }));
    const auto started = std::chrono::steady_clock::now();
    registry.stopDevice(*parseIPv4(kLoopback));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}
