/*
 * Simulates pings against the world's unscaled clock, settles on one device id, and records the
 * web addresses it is asked to open. The constructor reads the settings once and hooks Update into
 * the Sequences phase, which is what completes pings. StartPing hands out a Ping sharing its state
 * with the pending list, so the caller sees the answer by polling.
 */
#include "platform/device/device.h"

#include <cmath>
#include <fstream>
#include <random>

#include <openssl/evp.h>

#include "platform/core/world.h"
#include "platform/net/http_client.h"
#include "platform/text/parse.h"

namespace mma {

namespace detail {
// Owned jointly by the Ping handles and the device's pending list, so a result stays readable
// after the device drops its entry.
struct PingState {
    std::string address;
    bool answers = true;
    double sentAt = 0;
    double answerAt = 0;
    bool done = false;
    int time = -1;
};
}  // namespace detail

bool Ping::isDone() const { return state_ && state_->done; }
int Ping::time() const { return state_ ? state_->time : -1; }
// A default-constructed Ping has no state, so the static string gives the returned reference
// something lasting to bind to.
const std::string& Ping::address() const {
    static const std::string empty;
    return state_ ? state_->address : empty;
}

namespace {

std::string Hex(const unsigned char* data, std::size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 15];
    }
    return out;
}

std::string ReadMachineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in >> id && id.size() >= 16) return id;
    }
    return "";
}

}  // namespace

std::string DeviceIdFromMachineId(const std::string& machineId) {
    // A digest rather than the machine id itself, which other programs on the machine also use.
    const std::string input = "mma.device-id:" + machineId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr);
    // Eight digest bytes give 16 hex digits, the same length deviceId() demands of a stored id.
    return Hex(digest, 8);
}

Device::Device(World& world) : world_(world) {
    const Settings& s = world.settings();
    const std::string reach = s.Value("device.reachability", "local");
    if (reach == "none") reachability_ = NetworkReachability::NotReachable;
    else if (reach == "carrier") reachability_ = NetworkReachability::ReachableViaCarrierDataNetwork;
    pingAnswers_ = s.Value("device.pingAnswers", "1") != "0";
    pingSeconds_ = ParseFloat(s.Value("device.pingSeconds", "0.05"), 0.05f);
    world.AddPhaseHook(Phase::Sequences, [this] { Update(); });
}

Device::~Device() = default;

Ping Device::StartPing(const std::string& address) {
    auto p = std::make_shared<detail::PingState>();
    p->address = address;
    // Settled at the start: a later change of reachability or ping reply does not affect a ping
    // already sent.
    p->answers = pingAnswers_ && reachability_ != NetworkReachability::NotReachable;
    p->sentAt = world_.time().unscaledTimeAsDouble();
    // Negative or non-finite delays count as zero, which keeps the rounding in Update finite; such
    // a ping completes at the next Update.
    p->answerAt = p->sentAt + (std::isfinite(pingSeconds_) ? std::max(0.0f, pingSeconds_) : 0.0f);
    // A ping that will not answer is never queued, so it stays not done with time -1.
    if (p->answers) pings_.push_back(p);
    return Ping(p);
}

void Device::SetPingReply(bool answers, float seconds) {
    pingAnswers_ = answers;
    pingSeconds_ = seconds;
}

void Device::Update() {
    if (pings_.empty()) return;
    const double now = world_.time().unscaledTimeAsDouble();
    // The small tolerance lets a clock that falls short of answerAt by rounding alone still count.
    // A 0.05 s delay reports 50 ms, whatever the frame length.
    for (auto& p : pings_)
        if (now + 1e-9 >= p->answerAt) {
            p->done = true;
            p->time = static_cast<int>(std::lround((p->answerAt - p->sentAt) * 1000.0));
        }
    std::erase_if(pings_, [](const auto& p) { return p->done; });
}

// The first source that yields an id wins and is cached, so later changes to the setting have no
// effect.
const std::string& Device::deviceId() {
    if (!deviceId_.empty()) return deviceId_;
    deviceId_ = world_.settings().Value("device.id");
    if (!deviceId_.empty()) return deviceId_;
    if (std::string machine = ReadMachineId(); !machine.empty()) {
        deviceId_ = DeviceIdFromMachineId(machine);
        return deviceId_;
    }
    // No machine id to derive from: a random id kept in the data folder, so that at least the
    // restarts of this install agree.
    const auto file = world_.settings().dataFolder / ".device-id";
    std::ifstream in(file);
    // A missing file or an id of another length is replaced by a fresh random one.
    if (!(in >> deviceId_) || deviceId_.size() != 16) {
        std::random_device random;
        unsigned char bytes[8];
        for (auto& b : bytes) b = static_cast<unsigned char>(random());
        deviceId_ = Hex(bytes, 8);
        std::ofstream(file) << deviceId_;
    }
    return deviceId_;
}

bool Device::OpenURL(const std::string& url) {
    if (HttpScheme(url).empty()) {
        world_.Debug().LogWarning("Refused to open an address that is not http or https");
        return false;
    }
    opened_.push_back(url);
    return true;
}

}  // namespace mma
