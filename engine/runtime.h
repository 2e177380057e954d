#pragma once
// The runtime: owns every scene object and component, runs their lifecycle, and drives frames.
// One runtime is current at a time (the one most recently made and still alive); handles
// resolve against it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/template.h"
#include "engine/timed_calls.h"

namespace Engine {

class Runtime {
public:
    explicit Runtime(ClockKind clockKind = ClockKind::Virtual);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime, or nullptr.
    [[nodiscard]] static Runtime* Current();

    // Objects.
    /// Makes an active object at the scene root (or under `parent`, keeping local pose zero).
    ObjectRef CreateObject(std::string name, ObjectRef parent = {});
    /// Builds a copy of `tree` under `parent`, then creates and enables all its components.
    ObjectRef Instantiate(const Template& tree, ObjectRef parent = {});
    /// Destroys the object and its subtree at the end of this frame.
    void Destroy(ObjectRef object);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);
    /// Keeps the root of this object's hierarchy alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] bool IsPersistent(const GameObject& object) const;
    /// Every live root object, in creation order.
    [[nodiscard]] std::vector<ObjectRef> RootObjects() const;
    /// The first live object with this name, searched depth first from the roots.
    [[nodiscard]] ObjectRef FindObject(std::string_view name) const;
    /// Every live, active and enabled component of type T (or derived from it), in the order
    /// of a depth-first walk from the roots: an object's own components before its children's.
    /// Kept in an index per type, so a call costs the matches, not the scene.
    template <class T>
    [[nodiscard]] std::vector<T*> FindComponents() const;
    /// Calls `visit(T&)` for each component FindComponents would return, in its order, with
    /// no list made: for work done every frame. `visit` must add or remove no component.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    [[nodiscard]] std::size_t ObjectCount() const { return m_liveObjects; }

    [[nodiscard]] GameObject* Resolve(ObjectId id) const {
        if (id.index >= m_objects.size()) return nullptr;
        const detail::ObjectSlotView& s = m_objects[id.index];
        return s.serial == id.serial ? s.object : nullptr;
    }
    [[nodiscard]] Component* Resolve(ComponentId id) const {
        if (id.index >= m_components.size()) return nullptr;
        const detail::ComponentSlotView& s = m_components[id.index];
        return s.serial == id.serial ? s.component : nullptr;
    }

    // Frames.
    /// Runs one frame: between-frames work, first runs, fixed steps, update, timed calls,
    /// routines, late update, then deferred destroys and scene switches.
    void RunFrame();
    void RunFrames(int count);
    [[nodiscard]] Clock& Time() { return m_clock; }
    [[nodiscard]] const Clock& Time() const { return m_clock; }
    [[nodiscard]] SceneManager& Scenes() { return m_scenes; }
    [[nodiscard]] TimedCalls& Timers() { return m_timers; }

    /// Work run after every fixed step (the physics world steps here). Returns an id.
    int AddFixedStepHook(std::function<void()> hook);
    void RemoveFixedStepHook(int id);

    /// Starts a free asynchronous routine: it runs at once up to its first wait, then resumes
    /// between frames.
    void RunAsync(Async routine);
    [[nodiscard]] std::size_t PendingAsyncCount() const { return m_asyncs.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    struct RoutineEntry {
        RoutineId id;
        ComponentId owner;
        Routine routine;
        bool stopped = false;
    };

    // Lifecycle.
    void Register(Component& component, int order, const detail::HookTable* hooks);
    void CreateAndEnable(Component& component);
    void EnableNow(Component& component);
    void DisableNow(Component& component);
    void RefreshActive(GameObject& object);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void BeginBatch();
    void EndBatch();

    // Destruction.
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Release(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void DestroyScene();
    /// Queues every root object of this scene tag for destruction at the end of the frame.
    void DestroySceneObjects(int sceneTag);
    void DestroyEverything();

    // Routines.
    RoutineId StartRoutine(ComponentId owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(ComponentId owner);
    void ResumeRoutines();
    void ResumeAsyncs();

    // The live flag and the sort key are kept beside the call so that neither a frame nor a
    // search has to read a component's memory (which may already be freed during a flush).
    struct HookCall {
        Component* component;
        void (*call)(Component&);
        std::uint64_t sequence;
        int order;
        bool live;
    };
    void InsertHook(std::vector<HookCall>& list, Component& component, void (*call)(Component&));
    void SetHooksLive(Component& component, bool live);
    /// The hook lists, as walks name them: the fixed list walks with the fixed-step hooks.
    enum HookListName { kFixedHooks, kUpdateHooks, kLateHooks, kHookListCount };
    /// Walks hook list `name`; while it runs the list may not grow (a debug build stops at the
    /// change: the walk holds pointers into it). What is taken away meanwhile is only marked
    /// (not live, or a fixed-step hook's id 0), and goes once no walk runs.
    template <class Walk>
    void WalkHooks(HookListName name, Walk walk);
    void RefuseWhileWalked(HookListName name, const char* change) const;
    [[nodiscard]] bool AnyHooksWalked() const;

    // The components of one queried type, kept as components come and go; put back in tree
    // order only when a member was added or some object moved in the hierarchy.
    struct TypeIndex {
        bool (*matches)(const Component&) = nullptr;
        std::vector<Component*> members;
        bool sorted = false;
        std::uint64_t sortedAtTree = 0;
    };
    const std::vector<Component*>& IndexedComponents(std::size_t key, bool (*matches)(const Component&)) const;
    void SortInTreeOrder(TypeIndex& index) const;
    void IndexAdd(Component& component);
    void IndexRemove(Component& component);
    /// Per index key, whether components of `component`'s concrete type belong in it (1, 0;
    /// -1 not asked yet): the cast's answer depends only on that type, so it is asked once.
    std::vector<signed char>& VerdictsFor(const Component& component) const;
    static bool Belongs(std::vector<signed char>& verdicts, const TypeIndex& index, std::size_t key,
                        const Component& component);
    /// Called whenever an object changes place in the hierarchy.
    void TreeChanged() { ++m_treeEpoch; }

    Clock m_clock;
    SceneManager m_scenes;
    TimedCalls m_timers;
    Runtime* m_previous = nullptr;

    void PublishSlots();

    // Slots hold plain pointers; the runtime owns the objects (m_owned) and objects own
    // their components.
    std::vector<detail::ObjectSlotView> m_objects;
    std::vector<std::unique_ptr<GameObject>> m_owned;
    std::vector<std::uint32_t> m_freeObjects;
    std::vector<detail::ComponentSlotView> m_components;
    std::vector<std::uint32_t> m_freeComponents;
    std::vector<ObjectRef> m_roots;
    std::vector<ObjectId> m_persistentRoots;
    std::size_t m_liveObjects = 0;
    std::uint64_t m_nextSequence = 1;

    // Per-frame hook lists hold bare pointers, in execution order, for speed; a released
    // component is listed in m_releasedHooks and taken out before any list is walked again.
    std::vector<HookCall> m_fixedList;
    std::vector<HookCall> m_updateList;
    std::vector<HookCall> m_lateList;
    std::vector<Component*> m_releasedHooks;
    bool m_rootsDirty = false;
    std::vector<ComponentId> m_pendingStarts;
    std::vector<std::vector<Component*>> m_batches;
    std::vector<ObjectId> m_destroyObjects;
    std::vector<ComponentId> m_destroyComponents;

    std::vector<RoutineEntry> m_routines;
    std::uint64_t m_nextRoutine = 1;
    std::vector<Async> m_asyncs;
    std::vector<std::pair<int, std::function<void()>>> m_fixedStepHooks;
    int m_nextHookId = 1;
    int m_hookWalks[kHookListCount] = {};  ///< walks of each hook list running now
    std::uint64_t m_fixedSteps = 0;

    mutable std::vector<std::unique_ptr<TypeIndex>> m_typeIndexes;  // by ComponentTypeKey
    // By concrete type (a type's info may exist twice across libraries: two entries, same
    // answers); only looked up, never walked.
    mutable std::unordered_map<const std::type_info*, std::vector<signed char>> m_verdicts;
    std::uint64_t m_treeEpoch = 0;
};

namespace detail {
std::size_t NextComponentTypeKey();
/// A small number per queried type, for the runtime's per-type index.
template <class T>
std::size_t ComponentTypeKey() {
    static const std::size_t key = NextComponentTypeKey();
    return key;
}
template <class T>
bool IsComponentOf(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace detail

template <class T>
std::vector<T*> Runtime::FindComponents() const {
    static_assert(std::is_base_of_v<Component, T>);
    const std::vector<Component*>& members =
        IndexedComponents(detail::ComponentTypeKey<T>(), &detail::IsComponentOf<T>);
    std::vector<T*> found;
    found.reserve(members.size());
    for (Component* c : members) {
        if (c->IsActiveAndEnabled()) found.push_back(static_cast<T*>(c));
    }
    return found;
}

template <class T, class Visit>
void Runtime::ForEachComponent(Visit&& visit) const {
    static_assert(std::is_base_of_v<Component, T>);
    for (Component* c : IndexedComponents(detail::ComponentTypeKey<T>(), &detail::IsComponentOf<T>)) {
        if (c->IsActiveAndEnabled()) visit(*static_cast<T*>(c));
    }
}

}  // namespace Engine
