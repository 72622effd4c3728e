// The event server as the window builds it from its settings, with real TCP clients on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "logcapture.h"
#include "mainwidgetprobe.h"
#include "streamclient.h"

namespace {

using namespace std::chrono_literals;

// Posts one event whose only set value is Class=Test. A failed ASSERT in a void helper ends only
// the helper, and the calling test goes on.
void PostNamedEvent(CEventsSource& server)
{
    CEvent event;
    event.SetValue(QStringLiteral("Class"), QStringLiteral("Test"));
    ASSERT_TRUE(server.PostEvent(&event));
}

// Polls through WaitUntil for up to five seconds until the server's client count equals count
// exactly.
bool WaitForClients(CEventsSource& server, int count)
{
    return WaitUntil([&] { return server.GetClientsCount() == count; }, 5s);
}

}  // namespace

TEST(MainWidgetEventServer, WithTheDefaultSettingsAClientThatOnlyListensGetsTheEvents)
{
    // The port is found before the window is built, so its text can go into the settings the
    // window reads at start.
    const uint16_t port = FindFreePort();
    const std::string portText = std::to_string(port);
    const SettingsFolder folder({{"EventsServerUse", "1"}, {"EventsServerListenPort", portText.c_str()}});
    auto widget = MakeWindow(folder);
    CEventsSource& server = *CMainWidgetProbe::eventServer(*widget);
    CStreamClient listener(port);
    // The listener must be counted before the post, so the event has a client to go to.
    ASSERT_TRUE(WaitForClients(server, 1));
    PostNamedEvent(server);
    const std::vector<ParsedFrame> frames = listener.ReadFrames(1, 5s);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Value("Class"), "Test");
    // The stored default of EventsServerWaitRequestPacket is read only after the window is
    // destroyed, once the window has written its settings.
    widget.reset();
    EXPECT_EQ(folder.stored("EventsServerWaitRequestPacket"), "1");
}

TEST(MainWidgetEventServer, WaitRequestPacketOffMakesEveryClientSendItsRequestFirst)
{
    const uint16_t port = FindFreePort();
    const std::string portText = std::to_string(port);
    const SettingsFolder folder({{"EventsServerUse", "1"},
                                 {"EventsServerListenPort", portText.c_str()},
                                 {"EventsServerWaitRequestPacket", "0"}});
    auto widget = MakeWindow(folder);
    CEventsSource& server = *CMainWidgetProbe::eventServer(*widget);
    CStreamClient silent(port);
    CStreamClient requesting(port);
    // With the wait switched off, only the client that sent bytes is counted; the silent one is
    // expected to be closed within five seconds.
    requesting.Send("12345678");
    ASSERT_TRUE(WaitForClients(server, 1));
    EXPECT_TRUE(silent.WaitForClose(5s));
    PostNamedEvent(server);
    EXPECT_EQ(requesting.ReadFrames(1, 5s).size(), 1u);
}

TEST(MainWidgetEventServer, AListenPortThatIsNoPortBecomes7700WithALogLine)
{
    struct Case {
        const char* stored;
        const char* writtenBack;
    };
    // Text that is no number, empty, 0, negative, above 65535 or beyond int range becomes 7700;
    // the two ends, 1 and 65535, are kept as they are.
    const Case cases[] = {{"abc", "7700"}, {"", "7700"},      {"0", "7700"},     {"-1", "7700"},
                          {"70000", "7700"}, {"2147483648", "7700"}, {"1", "1"}, {"65535", "65535"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EventsServerListenPort '" << c.stored << "'");
        const SettingsFolder folder({{"EventsServerListenPort", c.stored}});
        const CLogCapture log;
        MakeWindow(folder).reset();
        EXPECT_EQ(folder.stored("EventsServerListenPort").toStdString(), c.writtenBack);
        const QString line = QStringLiteral("EventsServerListenPort \"%1\" is not a port from 1 to 65535, 7700 is used")
                                 .arg(QString::fromUtf8(c.stored));
        // The log line is expected exactly when the stored text was replaced, that is, where
        // stored and writtenBack differ.
        EXPECT_EQ(log.Text().contains(line), std::string(c.stored) != c.writtenBack);
    }
}
