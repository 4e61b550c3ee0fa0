// Timed replies of the offline services (world.Get<ServiceClock>()): a reply is due after some real
// seconds and runs in the sequence step of the first frame at or past that time, in the order the
// replies fall due (ties in the order they were asked for). A reply is never run inside the call
// that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mma {

class World;

class ServiceClock {
public:
    explicit ServiceClock(World& world);
    ServiceClock(const ServiceClock&) = delete;

    void After(double realSeconds, std::function<void()> reply);
    std::size_t pending() const { return replies_.size(); }

private:
    struct Reply {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void RunDue();

    World& world_;
    std::vector<Reply> replies_;
    std::uint64_t next_ = 0;
};

}  // namespace mma
