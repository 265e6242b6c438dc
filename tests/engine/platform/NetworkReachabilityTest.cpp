/*
 * Checks how an address is split into host and port, and what a reachability probe reports. The
 * probe runs in the background and its state is shared by the process: a test starts it, polls
 * until it is done, then reads the answer. The fixture resets that state before and after each
 * test, and a loopback server stands in for the network.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "engine/platform/NetworkReachability.h"

using Ombrix::Engine::NetworkReachability;
using State = NetworkReachability::State;

namespace {
class NetworkReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override { NetworkReachability::Reset(); }
    void TearDown() override { NetworkReachability::Reset(); }
    // Polls as the game's frames do, never waiting on the probe itself.
    static State Answer() {
        // Gives up after about 5 seconds (500 waits of 10 ms), so a probe that never ends cannot
        // hang the test.
        for (int i = 0; i < 500 && NetworkReachability::IsProbing(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return NetworkReachability::Current();
    }
};
}  // namespace

TEST_F(NetworkReachabilityTest, HostAndPortOfAnAddress) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
    };
    // A missing port comes from the scheme, 443 or 80. The scheme is matched in either case, while
    // the host keeps its own. Port 0, 70000 (above 65535) and 12ab are refused.
    const Case cases[] = {
        {"https://tuning.example.com/doc.json", true, "tuning.example.com", 443},
        {"HTTP://Example.com", true, "Example.com", 80},
        {"http://127.0.0.1:8080/x?y#z", true, "127.0.0.1", 8080},
        {"https://user:pw@host.example:8443/", true, "host.example", 8443},
        {"http://[::1]:9000/", true, "::1", 9000},
        {"ftp://example.com/", false, "", 0},
        {"https:///nohost", false, "", 0},
        {"http://example.com:0/", false, "", 0},
        {"http://example.com:70000/", false, "", 0},
        {"http://example.com:12ab/", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string host;
        int port = 0;
        ASSERT_EQ(NetworkReachability::HostOf(c.url, host, port), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

// A listening loopback server answers; a port nobody listens on does not; an address with no host leaves
// the answer unknown; an override answers in place of any probe.
TEST_F(NetworkReachabilityTest, TheProbeReportsWhatTheNetworkDoes) {
    int closedPort = 0;
    {
        TestSupport::LoopbackServer server;
        NetworkReachability::Probe(server.Url(), 2.0f);
        EXPECT_EQ(Answer(), State::Reachable);
        // Kept for use after the block: once the server is destroyed, nobody listens on its port.
        closedPort = server.port();
    }
    NetworkReachability::Probe("http://127.0.0.1:" + std::to_string(closedPort) + "/", 2.0f);
    EXPECT_EQ(Answer(), State::Unreachable);

    NetworkReachability::Reset();
    NetworkReachability::Probe("", 2.0f);
    // Checked straight after the call, without polling, as an address with no host starts no probe
    // at all.
    EXPECT_FALSE(NetworkReachability::IsProbing());
    EXPECT_EQ(NetworkReachability::Current(), State::Unknown);

    NetworkReachability::SetOverride(false);
    EXPECT_EQ(NetworkReachability::Current(), State::Unreachable);
    NetworkReachability::SetOverride(true);
    EXPECT_EQ(NetworkReachability::Current(), State::Reachable);
}
