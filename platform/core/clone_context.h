// Internal to the world's Instantiate: the map from originals to clones while a tree is copied.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace mma::detail {

struct CloneContext {
    struct RecordedRef {
        void* ref;
        void (*remap)(void*, CloneContext&);
    };
    // Original and copy, each original once; sorted by original when the refs are remapped. A list,
    // as a load copies hundreds of objects and a map would allocate for each.
    std::vector<std::pair<Object*, Object*>> map;
    std::vector<RecordedRef> refs;
    void Add(Object* original, Object* copy) { map.emplace_back(original, copy); }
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
