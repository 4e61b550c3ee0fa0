/*
 * Checks the device service: its id, the opening of web addresses, the reported network and pings.
 * The tests drive it through the fixture's world, either by calling its setters directly or by
 * changing nextSettings() and calling Reopen(), after which the new values hold. Pings advance
 * only as the test runs the world, so their timing is exact.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class DeviceTest : public test::WorldTest {
protected:
    // Looked up at every call, so after a Reopen() the tests talk to the current world's device.
    Device& device() { return world().Get<Device>(); }
    bool LogHolds(const std::string& text) {
        for (const auto& line : world().Debug().Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DeviceTest, TheDeviceIdIsStableAndNeverLogged) {
    const std::string id = device().deviceId();
    ASSERT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // One refused and one accepted address, both carrying the id, so a log line quoting either
    // would be caught.
    device().OpenURL("javascript:" + id);
    device().OpenURL("https://a/?id=" + id);
    EXPECT_FALSE(LogHolds(id));

    Reopen();
    EXPECT_EQ(device().deviceId(), id);
    EXPECT_FALSE(LogHolds(id));

    // A reinstall wipes the data folder; the id stays (it comes from the machine or the setting).
    test::TempFolder fresh;
    World other(test::TestSettings(fresh.path()));
    // The skip leaves the test here, after the checks above have already counted.
    if (!std::filesystem::exists("/etc/machine-id") && !std::filesystem::exists("/var/lib/dbus/machine-id"))
        GTEST_SKIP() << "no machine id here: the id is kept in the data folder instead";
    EXPECT_EQ(other.Get<Device>().deviceId(), id);
}

TEST_F(DeviceTest, TheIdSettingWins) {
    nextSettings().values["device.id"] = "0123456789abcdef";
    Reopen();
    EXPECT_EQ(device().deviceId(), "0123456789abcdef");
    EXPECT_EQ(DeviceIdFromMachineId("m1"), DeviceIdFromMachineId("m1"));
    EXPECT_NE(DeviceIdFromMachineId("m1"), DeviceIdFromMachineId("m2"));
}

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and a space refuses even an http address.
    const Case cases[] = {{"https://a", true},      {"http://a", true},           {"HTTPS://play.example/x?y=1", true},
                          {"javascript:x", false},  {"file:///etc/passwd", false}, {"", false},
                          {"ftp://a", false},       {"market://details", false},  {"http://a b", false}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(device().OpenURL(c.url), c.opens) << c.url;
        // Opened addresses are recorded in order and exactly as passed, capitals included; refused
        // ones leave no entry.
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(device().openedUrls(), expected);
}

TEST_F(DeviceTest, ReachabilityFromTheSettingsOrTheTest) {
    // Without a setting the device reports the local network.
    EXPECT_EQ(device().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    device().SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device().internetReachability(), NetworkReachability::NotReachable);
    for (auto [value, expected] : {std::pair{"none", NetworkReachability::NotReachable},
                                   std::pair{"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
                                   std::pair{"local", NetworkReachability::ReachableViaLocalAreaNetwork}}) {
        nextSettings().values["device.reachability"] = value;
        Reopen();
        EXPECT_EQ(device().internetReachability(), expected) << value;
    }
}

TEST_F(DeviceTest, APingIsDoneWhenItsAnswerComes) {
    device().SetPingReply(true, 0.5f);
    Ping ping = device().StartPing("8.8.8.8");
    EXPECT_FALSE(ping.isDone());
    EXPECT_EQ(ping.time(), -1);
    // Four steps of 0.1 stop short of the 0.5 second reply; one more reaches it. time() is in
    // milliseconds, so it turns from -1 to 500.
    world().RunFor(0.4f, 0.1f);
    EXPECT_FALSE(ping.isDone());
    world().RunFor(0.1f, 0.1f);
    EXPECT_TRUE(ping.isDone());
    EXPECT_EQ(ping.time(), 500);
    EXPECT_EQ(ping.address(), "8.8.8.8");

    // Real seconds: slow motion does not hold a ping back.
    world().time().timeScale = 0;
    Ping still = device().StartPing("8.8.8.8");
    world().RunFor(0.6f, 0.1f);
    EXPECT_TRUE(still.isDone());
    world().time().timeScale = 1;

    device().SetPingReply(false, 0.5f);
    // This ping keeps the reply set when it started: switching replies back on in the next line
    // does not answer it.
    Ping unanswered = device().StartPing("8.8.8.8");
    device().SetPingReply(true, 0.5f);
    device().SetInternetReachability(NetworkReachability::NotReachable);
    // Replies are on again here, so only the missing network keeps this ping open, even after ten
    // seconds.
    Ping offline = device().StartPing("8.8.8.8");
    world().RunFor(10, 0.1f);
    EXPECT_FALSE(unanswered.isDone());
    EXPECT_FALSE(offline.isDone());
}

}  // namespace
}  // namespace mma
