// The world owns the scenes, their objects and the frame loop.
//
// One frame of Step(dt), in this order:
//   0. a scene load asked for between frames is applied (see "scene loads" below);
//   1. time: the real dt is capped by Time::maximumDeltaTime; scaled dt = real dt x time scale;
//      then the FrameStart hook (what was shown of the last frame only, such as poses, is undone);
//   2. components that are enabled, on an active object and not yet started get Start, in
//      execution order (Awake and OnEnable are not frame steps: they run at once when an object is
//      created active, instantiated or first activated; for a loaded scene every Awake runs, in
//      execution order, before the first OnEnable);
//   3. fixed steps: the scaled dt is added to an accumulator and each whole 0.02 s runs
//      FixedUpdate, then the FixedStep hooks (physics, trigger and collision callbacks);
//      at time scale 0 none runs;
//   4. Update;
//   5. the Sequences hook: timed sequences whose wait is over resume;
//   6. the Animators hook: animators advance and fire their clips' events;
//   7. LateUpdate, then the EndOfFrame hook (end-of-frame sequences);
//   8. destructions requested this frame take effect (Ref<T> reads null from here on), then a
//      requested scene load is applied.
// Outside that order: the SceneLoaded hook runs when a load has made its scene (every Awake done),
// the ApplicationPaused hook after every component has heard that the application was paused.
// Components added during a frame get their Start at step 2 of the next frame.
//
// Scene loads: a load never frees objects under running code. LoadScene and LoadSceneAsync only
// ask; whoever asks (an Update, a button pressed from code, SendMessage, an animation event, an
// Awake, an OnDestroy of the scene being left), the load is applied at one safe point: the end of
// the current frame (step 8), or, when no frame is running, the start of the next Step (step 0)
// or ApplyPendingLoad, which tests and front ends call between frames. The latest load asked for
// wins. A load asked for while one is applied (by the old scene's OnDestroy or the new scene's
// Awake) is applied right after it, at the same safe point.
//
// Objects and components are freed only at that safe point, so code that walks a list of
// components may hold plain pointers for the length of the walk; across frames keep a Ref<T>.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"

namespace mma {

// The progress of an asynchronous scene load; it is never done in the frame it was started.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;  // the scene name was unknown
};

struct Screen {
    int width = 1920;
    int height = 1080;
    float dpi = 326;
};

enum class Phase { FrameStart, FixedStep, Sequences, Animators, EndOfFrame, SceneLoaded, ApplicationPaused };

using SceneBuilder = std::function<void(World&)>;

namespace detail {
// One address per service type: comparing type_infos may compare their names, and services are
// looked up every frame.
template <class T>
struct ServiceKey {
    static inline const char key = 0;
};

// Lists kept for the next use, one for each call under way (a callback may start another): work
// done mid-fight, like showing an object, then allocates nothing.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner) {
            if (owner_.inUse_ == owner_.lists_.size()) owner_.lists_.emplace_back();
            list_ = &owner_.lists_[owner_.inUse_++];  // empty: every lease empties it at its end
        }
        ~Lease() {
            list_->clear();
            --owner_.inUse_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& list() { return *list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>* list_;
    };

private:
    std::deque<std::vector<T>> lists_;  // a deque: a list keeps its place while more are added
    std::size_t inUse_ = 0;
};
}  // namespace detail

// Scenes built in code register here by name from a static initialiser (see MMA_SCENE).
void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);

class World {
public:
    explicit World(Settings settings);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Settings& settings() const { return settings_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Logger& Debug() { return log_; }
    Screen& screen() { return screen_; }

    // Per-world services (stores, physics, input, ...), made on first use from World&, destroyed
    // with the world in the reverse order of their making.
    template <class T>
    T& Get();
    template <class T>
    T* TryGet() const;

    // ---- objects ----
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Clones `original` and its children; the clone's name gets "(Clone)". References between the
    // cloned objects and components are pointed at the clones.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation);
    // Takes effect at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* object, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);
    // An active object by name in the loaded scenes; "a/b" finds b under a. A scan of every
    // object: the game finds what it needs once (at Start or load) and keeps the Ref.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into a list the caller keeps, so a search made often allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // An object outside every scene that never runs: the resources keep templates this way.
    GameObject* CreateTemplate(std::string name);

    // ---- scenes ----
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Asks for a load, applied at the next safe point (see the top of this file). It drops a
    // load asked for before and not applied yet, an asynchronous one too (whose operation then
    // reads done and failed).
    void LoadScene(std::string name);
    // Asked for during frame N it is applied at the end of N + 1; between frames, at the end of
    // the second frame to come. It drops a load asked for before and not applied yet.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // Applies a LoadScene asked for and not applied yet, with any it leads to; for tests and front
    // ends between frames. Does nothing during a frame or a load (returns false then, and when
    // nothing waits). An asynchronous load still waits for its frame.
    bool ApplyPendingLoad();
    bool loadPending() const { return !pendingLoad_.empty() || pendingOp_ != nullptr; }
    const Scene& activeScene() const { return *active_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // ---- the loop ----
    void Step(float realDt);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    bool inFrame() const { return inFrame_; }
    // Changes whenever an object or a component is made or destroyed (its destruction taking
    // effect), so that a walk holding plain pointers, or a cached list of components, can see it.
    // No two worlds of a process ever share a value, so a cache may be kept by version alone.
    std::uint64_t objectsVersion() const { return objectsVersion_; }
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focus);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool runInBackground = false;

    // Platform modules hook into the frame here (physics, sequences, animators).
    void AddPhaseHook(Phase phase, std::function<void()> hook);
    // Called for each component whose object stops being active or is destroyed.
    void AddDeactivationListener(std::function<void(Component&)> listener);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct ServiceSlot {
        const void* key;  // &detail::ServiceKey<T>::key
        std::shared_ptr<void> instance;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };

    Scene* NewScene(const std::string& name);
    void Register(Component* c);
    void AwakeAll(const std::vector<GameObject*>& objects);
    void ActivateComponent(Component* c);
    void OnHierarchyActivated(GameObject* go);
    void OnHierarchyDeactivated(GameObject* go);
    void DeactivateTree(const std::vector<GameObject*>& subtree);
    void OnReparented(GameObject* go, bool wasActive);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ApplyDestructions();
    void FreeDestroyed();
    void ApplyLoads(bool frameEnd);
    void ApplySceneLoad(std::string name, std::shared_ptr<AsyncOperation> op);
    const SceneBuilder* FindBuilder(const std::string& name) const;
    GameObject* CloneTree(const GameObject* original, Transform* parent, Scene* scene, detail::CloneContext& ctx,
                          std::vector<GameObject*>& made);
    void RunHooks(Phase phase);
    void MergeJoining();
    template <class Fn>
    void ForEachRunning(const std::vector<Component*>& list, Fn&& fn);
    Scene* TargetScene();
    // An object was shown, hidden or moved to another parent: every cached activeInHierarchy is stale.
    void HierarchyChanged() { ++hierarchyStamp_; }
    // Gives a component its OnEnable, the last of what makes it ready for its Start: the Start step
    // looks through those waiting only after one got it.
    void CallOnEnable(Component* c);
    void ObjectsChanged();

    Settings settings_;
    Time time_;
    Random random_;
    Logger log_;
    Screen screen_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // the loaded ones, the survivors' scene first
    Scene* active_ = nullptr;
    Scene* survivors_ = nullptr;
    Scene* building_ = nullptr;  // the scene whose builder is running; its Awakes wait for the end
    std::vector<GameObject*> built_;  // what that builder made so far
    std::vector<std::unique_ptr<GameObject>> objects_;     // every live object, scenes and templates
    std::vector<Component*> frame_;                        // components in execution order
    // Those of frame_ whose type overrides FixedUpdate, Update, LateUpdate, in the same order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<Component*> joining_;                      // added this frame, merged at step 2
    std::vector<Component*> toStart_;                      // awaiting their Start
    std::vector<Component*> startDue_, startWaiting_;  // buffers of the Start step
    std::vector<PendingDestroy> pendingDestroy_;
    double nextDestroyAt_ = 0;  // the earliest time of pendingDestroy_, when not empty
    // What the last destructions left to free: lists are compacted only when something died.
    std::vector<GameObject*> lostComponents_;  // live objects a destroyed component is still on
    bool componentsDied_ = false;
    bool objectsDied_ = false;
    std::map<std::string, SceneBuilder> localScenes_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    int pendingOpDueFrame_ = 0;  // an async load is never done in the frame that asked for it
    // A deque, so that a hook that makes a new service (and so adds a hook) keeps its place.
    std::map<Phase, std::deque<std::function<void()>>> hooks_;
    std::vector<std::function<void(Component&)>> deactivationListeners_;
    detail::ScratchLists<GameObject*> scratchObjects_;
    detail::ScratchLists<Component*> scratchComponents_;
    std::vector<ServiceSlot> services_;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t objectsVersion_ = 0;  // set at construction
    std::uint64_t hierarchyStamp_ = 1;  // objects cache activeInHierarchy at a stamp; 0 is none
    std::uint64_t startChanges_ = 1, startChangesSeen_ = 0;
    bool inFrame_ = false;
    bool applyingLoad_ = false;  // a load is being applied: no safe point until it ends
    bool grewUnderDying_ = false;  // an object was hung under one being destroyed
    bool quitRequested_ = false;
    bool destroying_ = false;
};

// ---- templates ----

template <class T>
T& World::Get() {
    if (T* existing = TryGet<T>()) return *existing;
    auto instance = std::make_shared<T>(*this);
    T* raw = instance.get();
    services_.push_back({&detail::ServiceKey<T>::key, std::move(instance)});
    return *raw;
}

template <class T>
T* World::TryGet() const {
    for (const auto& slot : services_)
        if (slot.key == &detail::ServiceKey<T>::key) return static_cast<T*>(slot.instance.get());
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& go : objects_) {
        if (go->isTemplate() || go->IsDestroyed()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (auto* t = detail::CastTo<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->isTemplate() || go->IsDestroyed()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (auto* t = detail::CastTo<T>(c.get())) return t;
    }
    return nullptr;
}

}  // namespace mma

#define MMA_CONCAT_INNER(a, b) a##b
#define MMA_CONCAT(a, b) MMA_CONCAT_INNER(a, b)
// Registers a scene builder by name: MMA_SCENE("MainMenu", BuildMainMenu);
#define MMA_SCENE(name, builder)                                                   \
    static const bool MMA_CONCAT(mma_scene_registered_, __LINE__) = [] {          \
        ::mma::RegisterSceneBuilder(name, builder);                                \
        return true;                                                               \
    }()
