/*
 * Owns the game objects of one world and runs their life: creation, cloning, activation, the frame
 * loop, scene loads and destruction. New components wait in joining_ and toStart_ until a frame
 * merges them into the sorted update lists and calls Start. Those lists hold raw pointers, so
 * destruction has two stages: callbacks run and the object is marked dead, then FreeDestroyed
 * clears the lists and releases the memory. Scene loads are recorded when asked for and carried
 * out between frames or at a frame's end, because they destroy the objects whose callbacks may be
 * running.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/core/clone_context.h"

namespace mma {

namespace {
// One count for the whole process, so that a version is never repeated by another world.
std::atomic<std::uint64_t> processObjectsVersion{1};

// Made on the first call, so a registration that runs during static initialisation finds the map
// ready whichever source file is initialised first.
std::map<std::string, SceneBuilder>& GlobalScenes() {
    static std::map<std::string, SceneBuilder> scenes;
    return scenes;
}

// Lower execution order runs first, and the serial breaks ties in order of registration. A
// component of order -5 added late still runs before an older one of order 0.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->serial() < b->serial();
}

bool IsTransform(const Component* c) { return typeid(*c) == typeid(Transform); }

// Room for an object's transform and the few components most objects add to it, so that adding
// them does not grow the list step by step.
constexpr std::size_t kComponentsReserved = 4;

// Lists a parent before its children. Callers loop over this copy because callbacks may add, move
// or remove children meanwhile.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void World::ObjectsChanged() { objectsVersion_ = ++processObjectsVersion; }

// try_emplace leaves an existing entry alone, which is how the first builder is kept.
void RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    if (!GlobalScenes().try_emplace(name, std::move(builder)).second)
        ReportStartupProblem("The scene '" + name + "' is registered twice; the first builder is kept");
}

// random_ and log_ read settings_ while they are being built, so settings_ must be declared before
// them in the class.
World::World(Settings settings) : settings_(std::move(settings)), random_(settings_.randomSeed), log_(settings_.echoLog) {
    screen_ = {settings_.screenWidth, settings_.screenHeight, settings_.screenDpi};
    ObjectsChanged();
    // The survivors' scene goes in first and is not removed by a scene load, so it stays at the
    // front of scenes_ and searches by name or tag look there first.
    auto survivors = std::make_unique<Scene>();
    survivors->name_ = "DontDestroyOnLoad";
    survivors->survivors_ = true;
    survivors_ = survivors.get();
    scenes_.push_back(std::move(survivors));
    active_ = NewScene("Untitled");
    for (const std::string& problem : StartupProblems()) log_.LogError(problem);
}

World::~World() {
    // Objects go first (their OnDestroy may still use services), then services in reverse.
    destroying_ = true;
    // Roots are gathered before anything is destroyed, because an OnDestroy may create objects and
    // so change objects_ during the loop. Children go with their root.
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (GameObject* go : roots) DestroyNow(go);
    objects_.clear();
    // These lists now point at freed components. They are emptied without being read, before the
    // services go.
    frame_.clear();
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    joining_.clear();
    toStart_.clear();
    while (!services_.empty()) services_.pop_back();
}

// The scene is held by pointer, so the address returned stays valid when scenes_ grows.
Scene* World::NewScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    return raw;
}

// While a builder runs, new objects without a parent belong to the scene being built.
Scene* World::TargetScene() { return building_ ? building_ : active_; }

// ---- objects ----

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    // A child always takes its parent's scene, even while another scene is being built. Under a
    // template that may be null, and the object is then listed in no scene.
    Scene* scene = parent ? parent->gameObject()->scene() : TargetScene();
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
    GameObject* raw = go.get();
    if (parent && parent->gameObject()->isTemplate()) raw->isTemplate_ = true;
    objects_.push_back(std::move(go));
    raw->components_.reserve(kComponentsReserved);
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    raw->Attach(std::move(t), nullptr, 0, detail::OverridesOf<Transform>());
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        HierarchyChanged();
        // The parent is already being destroyed, and its subtree was listed before this child
        // existed. The flag makes DestroyNow look through the tree again.
        if (parent->gameObject()->destroyRequested_) grewUnderDying_ = true;
    }
    if (scene) scene->objects_.push_back(raw);
    // Objects made by a scene builder are only noted here. ApplySceneLoad wakes them together once
    // the builder has returned, so an Awake can find objects built after its own.
    if (building_ && !raw->isTemplate_) {
        raw->awaitingSceneAwake_ = true;
        built_.push_back(raw);
    }
    return raw;
}

// A template starts without a scene, so Find and the tag searches, which walk the scenes' lists,
// do not see it, and a scene load does not sweep it away.
GameObject* World::CreateTemplate(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nullptr));
    GameObject* raw = go.get();
    raw->isTemplate_ = true;
    objects_.push_back(std::move(go));
    raw->components_.reserve(kComponentsReserved);
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    raw->Attach(std::move(t), nullptr, 0, detail::OverridesOf<Transform>());
    return raw;
}

void World::Register(Component* c) {
    // Serials only grow, so among components of equal execution order the one registered first
    // runs first.
    c->serial_ = nextSerial_++;
    if (IsTransform(c)) {  // a transform has no callbacks worth a place in the frame lists
        c->awoken_ = true;
        return;
    }
    // The two lists serve different ends: joining_ feeds the update lists at the next merge, while
    // toStart_ holds the component until it has been enabled and can get its Start.
    joining_.push_back(c);
    toStart_.push_back(c);
    GameObject* go = c->gameObject_;
    if (go->awaitingSceneAwake_) return;  // the scene's Awakes run after its builder
    if (go->destroyRequested_) return;     // added by an OnDisable/OnDestroy of a dying object
    // In an inactive object the component stays asleep until OnHierarchyActivated reaches it.
    if (go->activeInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    if (c->dead_) return;
    if (!c->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Looked at afresh after Awake, which may have disabled the component, switched its object off
    // or destroyed it.
    if (c->enabled && !c->enableCalled_ && c->gameObject_->activeInHierarchy() && !c->dead_) CallOnEnable(c);
}

// Wakes a group in two passes, so the group's Awakes are done before its first OnEnable from here.
// The sort spans the objects: an order -10 component on the last object wakes before an order 0
// one on the first. Components already awake skip the first pass, so reactivating an object gives
// them only OnEnable.
void World::AwakeAll(const std::vector<GameObject*>& objects) {
    detail::ScratchLists<Component*>::Lease lease(scratchComponents_);
    std::vector<Component*>& list = lease.list();
    for (GameObject* go : objects) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components_) list.push_back(c.get());
    }
    std::sort(list.begin(), list.end(), RunsBefore);  // no two run together: serials differ
    for (Component* c : list) {
        // Tested again at each turn, because an earlier Awake may have woken, destroyed or
        // deactivated this one.
        if (c->awoken_ || c->dead_ || !c->gameObject_->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : list) {
        if (c->dead_ || !c->awoken_ || !c->enabled || c->enableCalled_ || !c->gameObject_->activeInHierarchy())
            continue;
        CallOnEnable(c);
    }
}

void World::CallOnEnable(Component* c) {
    // Set before the callback: if OnEnable switches its own object off, DeactivateTree sees the
    // flag and pairs it with an OnDisable.
    c->enableCalled_ = true;
    // Tells Step that a waiting component may now be ready for Start. Without it the waiting list
    // would not be looked at again.
    ++startChanges_;
    c->OnEnable();
}

void World::OnHierarchyActivated(GameObject* go) {
    // Objects of a scene still being built are woken by ApplySceneLoad, not by a change of active
    // state in the builder.
    if (go->awaitingSceneAwake_) return;
    detail::ScratchLists<GameObject*>::Lease subtree(scratchObjects_);
    CollectSubtree(go, subtree.list());
    AwakeAll(subtree.list());
}

void World::OnHierarchyDeactivated(GameObject* go) {
    detail::ScratchLists<GameObject*>::Lease subtree(scratchObjects_);
    CollectSubtree(go, subtree.list());
    DeactivateTree(subtree.list());
}

void World::DeactivateTree(const std::vector<GameObject*>& subtree) {
    for (GameObject* g : subtree) {
        // By index: an OnDisable may add components to its own object.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableCalled_) {
                // Cleared first, so a nested deactivation does not call OnDisable twice.
                c->enableCalled_ = false;
                c->OnDisable();
            }
            // Listeners hear of each component met here, including those that were disabled and
            // got no OnDisable.
            for (auto& listener : deactivationListeners_) listener(*c);
        }
    }
}

// Brings scene and active state in line with the new parent. An object that is detached keeps the
// scene it was in.
void World::OnReparented(GameObject* go, bool wasActive) {
    if (Transform* p = go->transform_->parent_) {
        if (p->gameObject()->destroyRequested_) grewUnderDying_ = true;
        Scene* target = p->gameObject()->scene_;
        if (target != go->scene_) {
            std::vector<GameObject*> subtree;
            CollectSubtree(go, subtree);
            for (GameObject* g : subtree) {
                if (g->scene_) {
                    auto& v = g->scene_->objects_;
                    v.erase(std::remove(v.begin(), v.end(), g), v.end());
                }
                g->scene_ = target;
                // Appended at the end, so a moved object is listed after those already in the
                // target scene, whatever its age.
                if (target) target->objects_.push_back(g);
            }
        }
    }
    // Callbacks run only if the move changed the effective state, as when an active object is hung
    // under an inactive parent.
    bool nowActive = go->activeInHierarchy();
    if (nowActive && !wasActive) OnHierarchyActivated(go);
    else if (!nowActive && wasActive) OnHierarchyDeactivated(go);
}

// Copies one object, then its children by recursion, so made lists parents before children.
// Nothing here wakes a component; Instantiate finishes the work once the tree is complete.
GameObject* World::CloneTree(const GameObject* original, Transform* parent, Scene* scene, detail::CloneContext& ctx,
                             std::vector<GameObject*>& made) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, original->name, scene));
    GameObject* raw = go.get();
    ObjectsChanged();
    raw->tag = original->tag;
    raw->layer = original->layer;
    raw->activeSelf_ = original->activeSelf_;  // read by no one before the clone's stamp is set
    objects_.push_back(std::move(go));
    if (scene) scene->objects_.push_back(raw);
    made.push_back(raw);
    // Records original and copy as a pair, for the remapping that Instantiate asks for at the end.
    ctx.Add(const_cast<GameObject*>(original), raw);

    // Components are attached without registering, so that nothing runs before the whole tree exists.
    raw->components_.reserve(original->components_.size());
    for (auto& c : original->components_) {
        std::unique_ptr<Component> copy;
        if (IsTransform(c.get())) {
            const auto* t = static_cast<const Transform*>(c.get());
            auto nt = std::make_unique<Transform>();
            nt->localPosition = t->localPosition;
            nt->localRotation = t->localRotation;
            nt->localScale = t->localScale;
            raw->transform_ = nt.get();
            copy = std::move(nt);
        } else if (c->clone_) {
            copy = c->clone_(*c);
        }
        // A component without a clone function, or whose function gives null, is dropped with a
        // warning and the rest of the object is still copied.
        if (!copy) {
            log_.LogWarning("Instantiate: a component of " + original->name + " cannot be copied; left out");
            continue;
        }
        ctx.Add(c.get(), copy.get());
        // The fields set by hand here stand in for registration. The copy gets its serial and its
        // place in the lists later, in Instantiate.
        copy->gameObject_ = raw;
        copy->world_ = this;
        copy->clone_ = c->clone_;
        copy->executionOrder_ = c->executionOrder_;
        copy->overrides_ = c->overrides_;
        raw->components_.push_back(std::move(copy));
    }
    raw->transform_->children_.reserve(original->transform_->children_.size());
    for (Transform* child : original->transform_->children_)
        CloneTree(child->gameObject(), raw->transform_, scene, ctx, made);
    // Attached last: the parent may be inside the tree being copied.
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        HierarchyChanged();
    }
    return raw;
}

// Clones a tree in three stages: copy the structure, remap what the copies refer to, then register
// and wake them. Waking comes last so that no Awake meets a half-made tree.
GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        log_.LogError("Instantiate: the object to clone is null or destroyed");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : TargetScene();
    detail::CloneContext ctx;
    std::vector<GameObject*> made;
    GameObject* root;
    {
        detail::CloneScope scope(ctx);
        root = CloneTree(original, parent, scene, ctx, made);
    }
    // Must wait for the whole tree, as a component may refer to an object that is copied after it.
    ctx.RemapAll();
    if (parent && parent->gameObject()->destroyRequested_) grewUnderDying_ = true;
    // Only the root's name changes, so paths to its children still work in the clone.
    root->name += "(Clone)";
    bool intoTemplate = parent && parent->gameObject()->isTemplate();
    for (GameObject* g : made) {
        // The destination decides, not the original: a template cloned into a scene becomes a live
        // object, while a clone made under a template stays one and is neither registered nor
        // woken.
        g->isTemplate_ = intoTemplate;
        if (intoTemplate) continue;
        if (building_) {
            g->awaitingSceneAwake_ = true;
            built_.push_back(g);
        }
        for (auto& c : g->components_) {
            // Serials follow the order of made, so at equal execution order a parent's components
            // run before its children's.
            c->serial_ = nextSerial_++;
            if (IsTransform(c.get())) {
                c->awoken_ = true;
                continue;
            }
            joining_.push_back(c.get());
            toStart_.push_back(c.get());
        }
    }
    // During a scene build the clones are in built_ and wake with the rest of the scene.
    if (!intoTemplate && !building_) AwakeAll(made);
    return root;
}

GameObject* World::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation) {
    GameObject* go = Instantiate(original, nullptr);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

// Only queues the request. The object lives on until ApplyDestructions finds it due, usually at
// the end of the frame, so the caller may go on using it for now.
void World::Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(object)) {
        log_.LogError("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    if (!dynamic_cast<GameObject*>(object) && !dynamic_cast<Component*>(object)) return;
    // Measured on the scaled clock: at time 10 a delay of 0.5 falls due at 10.5, and later in real
    // time if timeScale is below 1. A negative delay counts as 0.
    const double at = time_.timeAsDouble() + std::max(0.0f, delay);
    // Keeps the earliest due time, which lets ApplyDestructions leave without scanning the queue.
    if (pendingDestroy_.empty() || at < nextDestroyAt_) nextDestroyAt_ = at;
    pendingDestroy_.push_back({Ref<Object>(object), at});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate()) return;
    // The whole tree moves, even when called on a child, because a child left in the old scene
    // would be destroyed with it.
    GameObject* root = object->transform()->root()->gameObject();
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* g : subtree) {
        if (g->scene_ == survivors_) continue;
        if (g->scene_) {
            auto& v = g->scene_->objects_;
            v.erase(std::remove(v.begin(), v.end(), g), v.end());
        }
        g->scene_ = survivors_;
        survivors_->objects_.push_back(g);
    }
}

// The first part of the name matches an object at any depth, not only a root. The rest is a path
// below it, and if that leads nowhere or to an inactive object the search goes on with the next
// match.
GameObject* World::Find(const std::string& name) const {
    auto slash = name.find('/');
    std::string first = name.substr(0, slash);
    for (const auto& scene : scenes_) {
        for (GameObject* go : scene->objects_) {
            if (go->name != first || go->IsDestroyed() || !go->activeInHierarchy()) continue;
            if (slash == std::string::npos) return go;
            Transform* t = go->transform()->Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& scene : scenes_)
        for (GameObject* go : scene->objects_)
            if (!go->IsDestroyed() && go->tag == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

// ---- destruction ----

void World::DestroyComponentNow(Component* c) {
    // Runs the callbacks, then marks the component dead. Its memory stays until FreeDestroyed,
    // because the update lists may still point at it and may be in use now.
    if (c->dead_) return;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    for (auto& listener : deactivationListeners_) listener(*c);
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    c->dead_ = true;
    c->MarkDestroyed();
    ObjectsChanged();
    componentsDied_ = true;
    // Notes the owner, so that FreeDestroyed need not search the components of each object in the
    // world.
    lostComponents_.push_back(c->gameObject_);
}

// Destroys a whole tree: OnDisable throughout first, then OnDestroy, then the marking. The objects
// stay allocated until FreeDestroyed, so pointers held by a running loop can still be tested.
void World::DestroyNow(GameObject* go) {
    if (go->IsDestroyed() || go->destroyRequested_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // The whole tree is marked before a callback runs. A nested DestroyNow on a member then
    // returns at once, and a component added by a callback is not woken.
    for (GameObject* g : subtree) g->destroyRequested_ = true;
    grewUnderDying_ = false;
    if (!go->isTemplate_ && go->activeInHierarchy()) DeactivateTree(subtree);
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {  // an OnDestroy may add components
            Component* c = g->components_[i].get();
            // In an active tree the listeners have already heard of these components through
            // DeactivateTree, so a listener must cope with being told twice.
            for (auto& listener : deactivationListeners_) listener(*c);
            if (c->awoken_ && !c->dead_) c->OnDestroy();
            c->dead_ = true;
        }
    }
    // What an OnDisable or OnDestroy hung under the dying tree goes with it, not left on a freed
    // parent.
    if (grewUnderDying_) {
        std::vector<GameObject*> grown;
        CollectSubtree(go, grown);
        for (GameObject* g : grown)
            if (!g->destroyRequested_) DestroyNow(g);
    }
    if (Transform* p = go->transform_->parent_) {
        // The parent outlives this tree, so its child list must let go of the pointer before the
        // memory is freed.
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        go->transform_->parent_ = nullptr;
        HierarchyChanged();
    }
    // The scene's list is compacted once for the whole batch (FreeDestroyed): one erase per object
    // would make unloading a scene quadratic.
    for (GameObject* g : subtree) {
        if (g->scene_) g->scene_->compact_ = true;
        // Marked only after the callbacks, so that references into the tree still work inside
        // OnDisable and OnDestroy.
        for (auto& c : g->components_) c->MarkDestroyed();
        g->MarkDestroyed();
    }
    ObjectsChanged();
    componentsDied_ = true;
    objectsDied_ = true;
}

void World::ApplyDestructions() {
    // OnDestroy may ask for more destructions; run until none is due.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // The small margin keeps rounding in the summed clock from putting off a destruction by a
        // frame.
        const double now = time_.timeAsDouble() + 1e-9;
        if (nextDestroyAt_ > now) break;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        double next = 0;
        for (auto& p : pendingDestroy_) {
            if (!p.target) continue;
            if (p.at <= now) {
                due.push_back(p);
            } else {
                if (later.empty() || p.at < next) next = p.at;
                later.push_back(p);
            }
        }
        // The queue is replaced before callbacks run, so a Destroy called from an OnDestroy goes
        // into the new queue. With no delay it is due in the next round of this loop.
        pendingDestroy_ = std::move(later);
        nextDestroyAt_ = next;
        for (auto& p : due) {
            Object* o = p.target.get();
            // An earlier entry of the batch may have taken this one along, as when a parent and
            // its child are both due.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    FreeDestroyed();
}

// Removes the raw pointers before it frees what they point to: component lists first, then scene
// lists, then the objects. It must not run while one of those lists is being walked, which is why
// it waits for ApplyDestructions.
void World::FreeDestroyed() {
    if (componentsDied_) {
        componentsDied_ = false;
        auto dead = [](Component* c) { return c->dead_; };
        frame_.erase(std::remove_if(frame_.begin(), frame_.end(), dead), frame_.end());
        for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        joining_.erase(std::remove_if(joining_.begin(), joining_.end(), dead), joining_.end());
        toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), dead), toStart_.end());
        for (GameObject* go : lostComponents_) {
            // The pointer can still be read here, because objects are released only further down.
            if (go->IsDestroyed()) continue;  // freed below with all its components
            std::erase_if(go->components_, [](auto& c) { return c->dead_; });
        }
        lostComponents_.clear();
    }
    if (!objectsDied_) return;
    objectsDied_ = false;
    for (auto& scene : scenes_) {
        if (!scene->compact_) continue;
        scene->compact_ = false;
        std::erase_if(scene->objects_, [](GameObject* go) { return go->IsDestroyed(); });
    }
    // Newest first: the allocator takes blocks back fastest in the reverse order it gave them.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->IsDestroyed()) it->reset();
    // Freed slots are null by now; one pass closes the gaps instead of shifting the list for each
    // object.
    std::erase(objects_, nullptr);
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    if (!localScenes_.try_emplace(name, std::move(builder)).second)
        log_.LogError("The scene '" + name + "' is registered twice on this world; the first builder is kept");
}

const SceneBuilder* World::FindBuilder(const std::string& name) const {
    // A scene registered on this world hides a process-wide one of the same name.
    if (auto it = localScenes_.find(name); it != localScenes_.end()) return &it->second;
    auto& global = GlobalScenes();
    if (auto it = global.find(name); it != global.end()) return &it->second;
    return nullptr;
}

bool World::HasScene(const std::string& name) const { return FindBuilder(name) != nullptr; }

// Only notes the name. A load asked for during a frame is applied at its end; one asked for
// between frames waits for ApplyPendingLoad or the next Step. A second call before then replaces
// the first.
void World::LoadScene(std::string name) {
    if (!HasScene(name)) {
        log_.LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // The latest load asked for wins: an asynchronous one still waiting would replace this scene.
    if (pendingOp_) {
        pendingOp_->failed = true;
        pendingOp_->isDone = true;
        pendingOp_.reset();
    }
    pendingLoad_ = std::move(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::move(name);
    if (!HasScene(op->sceneName)) {
        log_.LogError("Scene '" + op->sceneName + "' couldn't be loaded because it is not registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    if (pendingOp_) {  // a newer request replaces one that has not been applied yet
        pendingOp_->failed = true;
        pendingOp_->isDone = true;
    }
    // The newest request wins in this direction too: a plain load still waiting is dropped.
    pendingLoad_.clear();
    pendingOp_ = op;
    // Either way one frame ends at progress 0.5 before the load. Asked for inside frame 10, it is
    // applied at the end of 11; asked for after frame 10, at the end of 12.
    pendingOpDueFrame_ = time_.frameCount + (inFrame_ ? 1 : 2);
    return op;
}

// Applies a plain load at once when no frame or load is running, and says whether it did.
// Asynchronous loads are left to the end of a frame.
bool World::ApplyPendingLoad() {
    if (inFrame_ || applyingLoad_ || pendingLoad_.empty()) return false;
    ApplyLoads(false);
    return true;
}

void World::ApplyLoads(bool frameEnd) {
    // A load asked for while one is applied follows it here; the bound keeps two scenes that ask
    // for each other from holding the loop (the rest waits for the next safe point).
    for (int i = 0; i < 16; ++i) {
        if (!pendingLoad_.empty()) {
            // The slot is emptied before the load, so a request made by the new scene is kept and
            // taken up by the next turn of the loop.
            std::string name = std::exchange(pendingLoad_, {});
            ApplySceneLoad(std::move(name), nullptr);
        } else if (frameEnd && pendingOp_ && time_.frameCount >= pendingOpDueFrame_) {
            auto op = std::exchange(pendingOp_, nullptr);
            op->progress = 0.9f;
            ApplySceneLoad(op->sceneName, op);
        } else {
            break;
        }
    }
    if (frameEnd && pendingOp_) pendingOp_->progress = 0.5f;
}

// Swaps scenes in a fixed order: destroy the old objects, free them, drop the old scenes, build
// the new one, wake it, then report. applyingLoad_ stays set throughout, so a callback cannot
// start a frame or a second load inside this one.
void World::ApplySceneLoad(std::string name, std::shared_ptr<AsyncOperation> op) {
    const SceneBuilder* builder = FindBuilder(name);
    if (!builder) return;
    SceneBuilder build = *builder;  // a builder may register scenes; keep our own copy
    applyingLoad_ = true;
    // Everything of the loaded scenes goes, except the survivors.
    for (auto& scene : scenes_) {
        if (scene->survivors_) continue;
        // GetRootGameObjects returns a list of its own, so DestroyNow and the callbacks may change
        // the scene while it is walked.
        for (GameObject* go : scene->GetRootGameObjects()) DestroyNow(go);
        // What an OnDestroy made in this scene goes with it, rather than outlive the scene.
        for (int round = 0; round < 16; ++round) {
            std::vector<GameObject*> left;
            for (GameObject* go : scene->objects_)
                if (!go->IsDestroyed()) left.push_back(go);
            if (left.empty()) break;
            for (GameObject* go : left) DestroyNow(go);
        }
        scene->loaded_ = false;
    }
    // The old objects are gone and their entries read null. What remains may concern survivors and
    // must keep its due time.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    ApplyDestructions();
    // Comes after the freeing, which still compacts these scenes' lists. From here until NewScene
    // active_ points at a removed scene, so nothing that creates objects may run in between.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->survivors_; }),
                  scenes_.end());
    // Only what survived from before hears of the load, not what the new scene marks to survive.
    std::vector<Ref<Component>> survivors;
    for (GameObject* go : survivors_->objects_)
        for (auto& c : go->components_)
            if (c->awoken_ && !c->dead_) survivors.emplace_back(c.get());
    active_ = NewScene(name);
    building_ = active_;
    built_.clear();
    build(*this);
    // Cleared before the Awakes, so that objects they create are woken at once instead of waiting
    // for a build that is over.
    building_ = nullptr;
    log_.Log("Loaded the scene " + name);
    std::vector<GameObject*> made = std::move(built_);
    built_.clear();
    std::erase_if(made, [](GameObject* g) { return g->IsDestroyed(); });
    // Cleared for the whole group first: an Awake may add a component to an object whose turn has
    // not come, and that component must be able to wake.
    for (GameObject* g : made) g->awaitingSceneAwake_ = false;
    AwakeAll(made);
    // Done is reported after the new scene's Awakes but before the survivors are told, so their
    // handlers already see a finished operation.
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
    // A survivor may have been destroyed by now, by the new scene or by an earlier handler; its
    // Ref then tests false.
    for (auto& c : survivors)
        if (c) c->OnSceneLoaded(name);
    RunHooks(Phase::SceneLoaded);
    applyingLoad_ = false;
}

// ---- the loop ----

void World::AddPhaseHook(Phase phase, std::function<void()> hook) { hooks_[phase].push_back(std::move(hook)); }

void World::AddDeactivationListener(std::function<void(Component&)> listener) {
    deactivationListeners_.push_back(std::move(listener));
}

void World::RunHooks(Phase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

// Takes waiting components into the sorted lists. Step does this once, before the Starts, so a
// component made later in the frame gets its first Update in the next one.
void World::MergeJoining() {
    if (joining_.empty()) return;
    frame_.insert(frame_.end(), joining_.begin(), joining_.end());
    std::stable_sort(frame_.begin(), frame_.end(), RunsBefore);
    // Each callback's list keeps the order of frame_.
    const std::pair<std::vector<Component*>*, std::uint8_t> lists[] = {{&fixedUpdates_, detail::kOverridesFixedUpdate},
                                                                       {&updates_, detail::kOverridesUpdate},
                                                                       {&lateUpdates_, detail::kOverridesLateUpdate}};
    for (auto [list, bit] : lists) {
        const std::size_t before = list->size();
        for (Component* c : joining_)
            if (c->overrides_ & bit) list->push_back(c);
        // A list that gained nothing is still in order and is not sorted again.
        if (list->size() != before) std::stable_sort(list->begin(), list->end(), RunsBefore);
    }
    joining_.clear();
}

template <class Fn>
void World::ForEachRunning(const std::vector<Component*>& list, Fn&& fn) {
    // The list is stable during a step: components made now join at the next frame's step 2.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Dead entries stay listed until FreeDestroyed, so they are skipped here. The test comes
        // just before each call: a component disabled by an earlier one in the pass misses its
        // turn.
        if (c->dead_ || !c->started_ || !c->enabled || !c->enableCalled_) continue;
        fn(c);
    }
}

// Runs one frame in a fixed order of steps. A call from inside a frame or a scene load is ignored,
// since it would walk and free the lists in use.
void World::Step(float realDt) {
    if (inFrame_ || applyingLoad_) return;
    // 0. a load asked for between frames
    ApplyLoads(false);
    inFrame_ = true;
    // 1. time
    if (!(realDt >= 0)) realDt = 0;
    // Caps a long pause: with the default limit, a frame of 1 second counts as a third of a
    // second. The negated test above also turns a NaN into 0.
    realDt = std::min(realDt, time_.maximumDeltaTime);
    float scaled = realDt * std::max(0.0f, time_.timeScale);
    time_.frameCount++;
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = scaled;
    time_.smoothDeltaTime = time_.smoothDeltaTime * 0.8f + scaled * 0.2f;
    // The totals are doubles because a float that has grown large would lose small frame times.
    // The float fields are copies made from them each frame.
    time_.unscaledTotal_ += realDt;
    time_.scaledTotal_ += scaled;
    time_.unscaledTime = static_cast<float>(time_.unscaledTotal_);
    time_.time = static_cast<float>(time_.scaledTotal_);
    RunHooks(Phase::FrameStart);

    // 2. Start
    MergeJoining();
    // Only a component that got its OnEnable since the last look can have become ready.
    if (!toStart_.empty() && startChanges_ != startChangesSeen_) {
        // Noted before the Starts run, so an OnEnable caused by one of them raises the count again
        // and the next frame looks once more.
        startChangesSeen_ = startChanges_;
        // Kept buffers: a scene that keeps components switched off has some waiting every frame.
        std::vector<Component*>& due = startDue_;
        std::vector<Component*>& waiting = startWaiting_;
        due.clear();
        waiting.clear();
        for (Component* c : toStart_) {
            if (c->dead_ || c->started_) continue;
            if (c->awoken_ && c->enabled && c->enableCalled_) due.push_back(c);
            else waiting.push_back(c);
        }
        // Put back before the first Start, so that components created by a Start are added to the
        // list and not overwritten.
        toStart_.swap(waiting);
        std::stable_sort(due.begin(), due.end(), RunsBefore);
        for (Component* c : due) {
            // An earlier Start may have disabled or destroyed this one. If it is only disabled it
            // goes back to waiting, and its next OnEnable brings it up again.
            if (c->dead_ || c->started_ || !c->enabled || !c->enableCalled_) {
                if (!c->dead_ && !c->started_) toStart_.push_back(c);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }

    // 3. fixed steps
    time_.fixedAccumulator_ += scaled;
    const double fixed = time_.fixedDeltaTime;
    // The margin keeps rounding from losing a step that is just complete. A fixedDeltaTime of 0 or
    // less turns fixed steps off, where the loop would otherwise not end.
    while (fixed > 0 && time_.fixedAccumulator_ >= fixed - 1e-7) {
        time_.fixedAccumulator_ -= fixed;
        time_.inFixedTimeStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachRunning(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
        RunHooks(Phase::FixedStep);
        time_.inFixedTimeStep = false;
        // Restored after each step, so that Update and the later phases see the frame's own time.
        time_.deltaTime = scaled;
    }

    // 4. Update
    ForEachRunning(updates_, [](Component* c) { c->Update(); });
    // 5. sequences
    RunHooks(Phase::Sequences);
    // 6. animators
    RunHooks(Phase::Animators);
    // 7. LateUpdate, end of frame
    ForEachRunning(lateUpdates_, [](Component* c) { c->LateUpdate(); });
    RunHooks(Phase::EndOfFrame);

    // 8. destructions, then a requested scene load
    ApplyDestructions();
    // inFrame_ is still set here, so a load requested by the new scene is queued and an
    // asynchronous one is timed as part of this frame.
    ApplyLoads(true);
    inFrame_ = false;
}

void World::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::RunFor(float seconds, float dt) {
    if (dt <= 0) return;
    // Rounds up to whole frames: 0.25 seconds at 0.1 is 3. The small deduction keeps a quotient
    // such as 10.00001 from becoming 11.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

void World::SetApplicationPaused(bool paused) {
    // Brings in components made since the last frame, which would otherwise miss the call. The
    // loop then runs on a copy, as a handler may cause another merge. Disabled components are told
    // too, provided their object is active.
    MergeJoining();
    // A load a handler asks for waits for the next safe point, so every handler hears.
    for (Component* c : std::vector<Component*>(frame_))
        if (!c->dead_ && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationPause(paused);
    // Runs after the handlers, so a hook sees what they changed. Resuming has no hook.
    if (paused) RunHooks(Phase::ApplicationPaused);
}

void World::SetApplicationFocus(bool focus) {
    // The same merge and copy as for pausing, for the same reasons.
    MergeJoining();
    for (Component* c : std::vector<Component*>(frame_))
        if (!c->dead_ && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationFocus(focus);
}

}  // namespace mma
