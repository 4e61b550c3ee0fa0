// Internal to the world's Instantiate: the map from originals to clones while a tree is copied.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace mma::detail {

struct CloneContext {
    struct RecordedRef {
        void* ref;
        void (*remap)(void*, CloneContext&);
    };
    std::unordered_map<Object*, Object*> map;
    std::vector<RecordedRef> refs;
    void RemapAll();
};

class CloneScope {
public:
    explicit CloneScope(CloneContext& ctx);
    ~CloneScope();

private:
    CloneContext* previous_;
};

}  // namespace mma::detail
