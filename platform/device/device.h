// The device's facilities (world.Get<Device>()): internet reachability, ping, the device id and
// opening an address in the system browser. Headless they come from the settings or from tests:
//   "device.reachability"  "none", "carrier" or "local" (the default);
//   "device.pingAnswers"   "1" (the default) or "0": a ping that never answers;
//   "device.pingSeconds"   real seconds a ping takes to answer (0.05);
//   "device.id"            the device id; without it one is derived from the machine's id.
// The device id identifies the player to the game server: never write it to the log or show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mma {

class World;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace detail {
struct PingState;
}

// A ping on its way; done when the answer came (never, without a network).
class Ping {
public:
    Ping() = default;
    explicit Ping(std::shared_ptr<detail::PingState> state) : state_(std::move(state)) {}
    bool isDone() const;
    int time() const;  // round trip in milliseconds; -1 until done
    const std::string& address() const;

private:
    std::shared_ptr<detail::PingState> state_;
};

class Device {
public:
    explicit Device(World& world);
    ~Device();

    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    // Answers after the set time unless the device is offline or pings are set to go unanswered.
    Ping StartPing(const std::string& address);
    void SetPingReply(bool answers, float seconds);

    // Stable for one machine across restarts and reinstalls (a wiped data folder).
    const std::string& deviceId();

    // Opens http and https addresses only; headless the address is recorded. False for any other.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    void Update();

    World& world_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool pingAnswers_ = true;
    float pingSeconds_ = 0.05f;
    std::vector<std::shared_ptr<detail::PingState>> pings_;
    std::string deviceId_;
    std::vector<std::string> opened_;
};

// The id derived from a machine id: 16 lower-case hex digits, the same for the same machine.
std::string DeviceIdFromMachineId(const std::string& machineId);

}  // namespace mma
