/*
 * Tests the driver parts that need no network: choosing an auth scheme, reading and writing IPv4
 * text, and LanDevice's tag counting, input parsing and relay command queue. Pages come from
 * FakeController::statusPage. Reports records each input report a LanDevice makes through its
 * callback, so tests can check what was reported and how often.
 */
#include <gtest/gtest.h>

#include "authscheme.h"
#include "fakecontroller.h"
#include "ipv4address.h"
#include "landevice.h"

using namespace Kesto::iocontrol;
using Kesto::iocontrol::test::FakeController;

namespace {

struct Reports {
    std::vector<std::vector<uint8_t>> inputs;

    // Connection reports, with null states, are ignored; each input report is copied as value
    // bytes.
    static void record(uint32_t, int value, const uint8_t* states, bool, void* user)
    {
        if (states)
            static_cast<Reports*>(user)->inputs.emplace_back(states, states + value);
    }
};

std::string page(const std::vector<std::string>& inputTexts, int relays = FakeController::kRelays)
{
    return FakeController::statusPage(inputTexts, relays);
}

class ParsedDevice : public ::testing::Test {
protected:
    // scratch is the work area of LanDevice::kScratchBytes bytes that parseInputs needs.
    bool parse(const std::string& text) { return device.parseInputs(scratch, text); }

    Reports reports;
    LanDevice device{"10.0.0.5", 80, "user", "password", &Reports::record, &reports};
    uint8_t scratch[LanDevice::kScratchBytes] = {};
};

}  // namespace

// Each row pairs the offered bits with the scheme expected; an offer of 0 chooses kAuthNone.
TEST(AuthScheme, ChoosesByPreferenceNotByOfferOrder)
{
    const struct {
        unsigned offered;
        AuthScheme chosen;
    } cases[] = {
        {kAuthBasic | kAuthNtlm, kAuthBasic},
        {kAuthNtlm | kAuthDigest, kAuthNtlm},
        {kAuthNegotiate | kAuthNtlm | kAuthDigest, kAuthNegotiate},
        {kAuthPassport | kAuthDigest, kAuthPassport},
        {kAuthDigest, kAuthDigest},
        {0, kAuthNone},
        {0x20, kAuthNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseAuthScheme(c.offered), c.chosen) << "offered " << c.offered;
}

TEST(IPv4Address, ReadsWhatInetAddrReadsAndWritesDottedText)
{
    EXPECT_EQ(formatIPv4(*parseIPv4("192.168.0.10")), "192.168.0.10");
    EXPECT_EQ(formatIPv4(*parseIPv4("10.1")), "10.0.0.1");
    for (const char* bad : {"", "controller", "256.1.1.1", "255.255.255.255"})
        EXPECT_FALSE(parseIPv4(bad)) << bad;
    EXPECT_FALSE(parseIPv4(nullptr));
}

TEST(LanDeviceTags, CountsRelaysAndInputsInAscendingOrder)
{
    const struct {
        std::string text;
        unsigned relays;
        unsigned inputs;
    } cases[] = {
        {page({"up", "up", "dn", "up"}), 8, 4},
        {page({}), 8, 0},
        {page({"up"}, 0), 0, 1},
        // Out of order: the count ends at the first tag not found after the one before it.
        {"<out0><out2><out1><di1><di0>", 2, 1},
    };
    for (const auto& c : cases) {
        LanDevice device("10.0.0.5", 80, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(device.countTags(c.text));
        EXPECT_EQ(device.relayCount(), c.relays) << c.text;
        EXPECT_EQ(device.inputCount(), c.inputs) << c.text;
    }
    LanDevice device("10.0.0.5", 80, nullptr, nullptr, nullptr, nullptr);
    // Text with no tags at all fails the count.
    EXPECT_FALSE(device.countTags(""));
}

TEST_F(ParsedDevice, UpInAnyCaseIsNormalAnythingElseAlarm)
{
    // Texts starting with "up", in any case and "upper" included, read 0; "u", empty and "down"
    // read 1.
    ASSERT_TRUE(parse(page({"up", "UP", "Up", "uP", "upper", "u", "", "down"})));
    ASSERT_EQ(reports.inputs.size(), 1u);
    EXPECT_EQ(reports.inputs[0], (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 1, 1}));
}

// The first page is reported even when all inputs are normal; identical pages after it report
// nothing.
TEST_F(ParsedDevice, ReportsTheFirstPageThenOnlyChanges)
{
    device.countTags(page({"up", "up", "up", "up"}));
    EXPECT_TRUE(parse(page({"up", "up", "up", "up"})));
    EXPECT_TRUE(parse(page({"up", "up", "up", "up"})));
    EXPECT_TRUE(parse(page({"up", "dn", "up", "dn"})));
    EXPECT_TRUE(parse(page({"up", "dn", "up", "dn"})));
    ASSERT_EQ(reports.inputs.size(), 2u);
    EXPECT_EQ(reports.inputs[0], (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(reports.inputs[1], (std::vector<uint8_t>{0, 1, 0, 1}));
    EXPECT_FALSE(parse(""));
}

TEST_F(ParsedDevice, MissingInputTagShrinksTheCountAndEmptyPagesCountAgain)
{
    device.countTags(page({"dn", "dn", "up", "up"}));
    // di2 is missing, so the count stops at 2 even though di3 is present.
    EXPECT_TRUE(parse("<response><di0>dn</di0><di1>up</di1><di3>up</di3></response>"));
    EXPECT_EQ(device.inputCount(), 2u);
    ASSERT_EQ(reports.inputs.size(), 1u);
    EXPECT_EQ(reports.inputs[0], (std::vector<uint8_t>{1, 0}));

    device.countTags(page({}));
    EXPECT_TRUE(parse(page({})));
    EXPECT_EQ(device.inputCount(), 0u);
    // After a page with no inputs, a page with 3 inputs sets the count to 3 again.
    EXPECT_TRUE(parse(page({"dn", "up", "up"})));
    EXPECT_EQ(device.inputCount(), 3u);
    EXPECT_EQ(reports.inputs.back(), (std::vector<uint8_t>{1, 0, 0}));
}

// A page that ends before its document does was cut short on the way: it is refused whole (even
// its last input may read wrongly, "u" for "up"), and the count stays. Every whole page sets it.
TEST_F(ParsedDevice, PagesCutShortAreRefusedAndWholePagesSetTheCount)
{
    const std::string whole = page({"up", "dn", "up", "up"});
    ASSERT_TRUE(parse(whole));
    // The cuts fall after the first character, right after "</di1>", one character into input 3's
    // text, and one character before the end.
    const size_t cuts[] = {1, whole.find("</di1>") + 6, whole.find("<di3>") + 6, whole.size() - 1};
    for (const size_t cut : cuts)
        EXPECT_FALSE(parse(whole.substr(0, cut))) << whole.substr(0, cut);
    EXPECT_EQ(device.inputCount(), 4u);
    ASSERT_EQ(reports.inputs.size(), 1u);

    EXPECT_TRUE(parse("<?xml version=\"1.0\"?>\r\n" + page({"up", "dn"}) + "\r\n"));
    EXPECT_EQ(device.inputCount(), 2u);
    EXPECT_TRUE(parse(page({"up", "dn", "dn", "up"})));
    EXPECT_EQ(device.inputCount(), 4u);
    // Three reports: the first whole page, the 2-input page, and the 4-input page.
    ASSERT_EQ(reports.inputs.size(), 3u);
    EXPECT_EQ(reports.inputs.back(), (std::vector<uint8_t>{0, 1, 1, 0}));
}

TEST(LanDeviceCommands, QueueHoldsTheNewestHundredWithinTheRelayRange)
{
    LanDevice device("10.0.0.5", 80, nullptr, nullptr, nullptr, nullptr);
    device.countTags(page({}, 8));
    EXPECT_FALSE(device.pushCommand(8, 0));
    // Pushes kMaxCommands + 1 commands with relay command % 8, one more than the queue holds.
    for (int command = 0; command <= static_cast<int>(LanDevice::kMaxCommands); ++command)
        EXPECT_TRUE(device.pushCommand(static_cast<uint8_t>(command % 8), static_cast<uint8_t>(command % 2)));

    std::vector<int> relays;
    while (const auto command = device.takeCommand())
        relays.push_back(command->relay);
    ASSERT_EQ(relays.size(), LanDevice::kMaxCommands);
    // The oldest command is dropped, so the first one taken is command 1, for relay 1.
    EXPECT_EQ(relays.front(), 1);  // command 0 was pushed out
    EXPECT_EQ(relays.back(), static_cast<int>(LanDevice::kMaxCommands % 8));

    device.stop();
    // A stopped device refuses new commands.
    EXPECT_FALSE(device.pushCommand(0, 0));
}
