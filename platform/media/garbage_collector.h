// Asset housekeeping: the game asks for unused assets to be freed (Resources::UnloadUnusedAssets)
// and for a garbage collection. Headless there is nothing to collect; the calls are counted so the
// tests can see that the game asked (world.Get<GarbageCollector>()).
#pragma once

namespace mma {

class World;

class GarbageCollector {
public:
    explicit GarbageCollector(World&) {}
    void Collect() { ++collections_; }
    int collections() const { return collections_; }

private:
    int collections_ = 0;
};

}  // namespace mma
