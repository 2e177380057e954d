/*
 * Keeps scene objects and components in slot arrays addressed by index and serial, and carries
 * each component from registration to release. A registered component is created and enabled, then
 * queued for its first run, which puts its hooks into the sorted fixed, update and late lists that
 * RunFrame walks. Destroy only queues ids; FlushDestroys carries them out later and purges the
 * hook lists when no walk is running. The slot arrays are also published for the current runtime,
 * so the published view must be renewed whenever they grow. Queries by type use indexes built on
 * first demand and sorted again only after an addition or a move in the tree.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace Engine {
namespace {

// Runtimes form a stack through m_previous: the constructor puts itself here and the destructor
// puts the earlier one back.
Runtime* g_current = nullptr;
// Serials are process-wide and never reused, so a handle from an earlier runtime or an
// earlier occupant of a slot never resolves.
std::uint64_t g_nextSerial = 0;

// Scene tag for roots that DestroyScene passes over. An ordinary scene must not use this value as
// its tag, or its roots would outlive it.
constexpr int kPersistentScene = -1;

// The one execution order: lower order first, then earlier registration. For example (0, 7) comes
// before (0, 9), and both come before (5, 1). The hook lists are inserted into and searched by
// this same rule, so the two uses must stay in step.
bool OrderLess(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

}  // namespace

namespace detail {
// The counter is shared by the whole process while each runtime has its own indexes, so a runtime
// may meet its first key well above 0.
std::size_t NextComponentTypeKey() {
    static std::size_t next = 0;
    return next++;
}
// These four read the current runtime's clock and give zero when there is none, so they can be
// called outside a runtime's life.
double GameTimeNow() { return g_current ? g_current->Time().Time() : 0.0; }
double UnscaledTimeNow() { return g_current ? g_current->Time().UnscaledTime() : 0.0; }
double ClockTimeNow() { return g_current ? g_current->Time().ClockTime() : 0.0; }
std::uint64_t FrameNow() { return g_current ? g_current->Time().FrameCount() : 0; }
}  // namespace detail

// m_previous takes the old g_current in the initializer list, before the body overwrites it.
Runtime::Runtime(ClockKind clockKind) : m_clock(clockKind), m_scenes(*this), m_previous(g_current) {
    g_current = this;
    PublishSlots();
    // The lambda captures nothing, so the namer holds no pointer to this runtime and stays
    // callable after it is gone.
    Log::SetContextNamer([](ObjectId id) {
        GameObject* o = detail::ResolveObject(id);
        return o ? o->Name() : std::string("destroyed object");
    });
}

Runtime::~Runtime() {
    // Runs while this runtime is still current, so that OnDisable and OnDestroy hooks can resolve
    // handles. The asyncs go next for the same reason: destroying a suspended routine runs the
    // destructors of its locals.
    DestroyEverything();
    m_asyncs.clear();
    g_current = m_previous;
    if (g_current) {
        // The published view still points into this runtime's arrays, which are about to be freed,
        // so it is switched to the earlier runtime or emptied.
        g_current->PublishSlots();
    } else {
        detail::g_slots = {};
    }
}

// Copies raw data pointers and sizes, which go stale as soon as either vector reallocates. Call it
// after any growth. A runtime that is not current leaves the view alone.
void Runtime::PublishSlots() {
    if (g_current != this) return;
    detail::g_slots = {m_objects.data(), m_objects.size(), m_components.data(), m_components.size()};
}

Runtime* Runtime::Current() { return g_current; }

// ---- objects --------------------------------------------------------------------------

ObjectRef Runtime::CreateObject(std::string name, ObjectRef parent) {
    std::uint32_t index;
    if (!m_freeObjects.empty()) {
        // A freed index is reused first. m_objects and m_owned grow together, so one index serves
        // both.
        index = m_freeObjects.back();
        m_freeObjects.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_objects.size());
        m_objects.emplace_back();
        m_owned.emplace_back();
    }
    // The increment comes first, so serial 0 is not given to any object or component.
    ObjectId id{index, ++g_nextSerial};
    m_owned[index].reset(new GameObject(*this, id, std::move(name)));
    m_objects[index] = {m_owned[index].get(), id.serial};
    // Must come before the new object's handle is used: emplace_back may have moved the array that
    // the published view points to.
    PublishSlots();
    ++m_liveObjects;
    GameObject& object = *m_owned[index];
    object.m_scene = m_scenes.CurrentSceneTag();
    // Each object starts as a root, and SetParent then moves it if a live parent was given. A dead
    // parent handle leaves it at the root.
    m_roots.push_back(object.Handle());
    if (parent.IsAlive()) object.SetParent(parent, false);
    return object.Handle();
}

ObjectRef Runtime::Instantiate(const Template& tree, ObjectRef parent) {
    // While the batch is open, Register only collects the new components, so no hook runs on a
    // half-built tree. The parent is attached before EndBatch, so OnCreate and OnEnable already
    // see the final place and active state.
    BeginBatch();
    ObjectRef root = tree.Build(*this);
    if (GameObject* r = root.Get(); r && parent.IsAlive()) r->SetParent(parent, false);
    EndBatch();
    return root;
}

void Runtime::Destroy(ObjectRef ref) {
    GameObject* object = ref.Get();
    if (!object || object->m_destroyQueued) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    // The whole subtree is marked but only its top is queued. The marks make a later Destroy on a
    // descendant do nothing and keep CreateAndEnable from waking anything in it.
    for (GameObject* o : subtree) o->m_destroyQueued = true;
    m_destroyObjects.push_back(object->Id());
}

void Runtime::Destroy(Component& component) {
    if (component.m_destroyQueued) return;
    component.m_destroyQueued = true;
    m_destroyComponents.push_back(component.Id());
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (GameObject* p = root->m_parent.Get()) root = p;
    // Only the root's tag counts. An object later moved under another root takes on that root's
    // persistence, as IsPersistent also walks up to the root.
    root->m_scene = kPersistentScene;
}

bool Runtime::IsPersistent(const GameObject& object) const {
    const GameObject* root = &object;
    while (const GameObject* p = root->m_parent.Get()) root = p;
    return root->m_scene == kPersistentScene;
}

std::vector<ObjectRef> Runtime::RootObjects() const {
    std::vector<ObjectRef> roots;
    for (const ObjectRef& r : m_roots) {
        // Dead handles can remain in m_roots until FlushDestroys sweeps them, so they are filtered
        // here.
        if (r.IsAlive()) roots.push_back(r);
    }
    return roots;
}

ObjectRef Runtime::FindObject(std::string_view name) const {
    for (const ObjectRef& r : m_roots) {
        GameObject* o = r.Get();
        if (!o) continue;
        if (o->Name() == name) return r;
        if (ObjectRef found = o->FindChild(name)) return found;
    }
    return {};
}

// ---- per-type index -------------------------------------------------------------------

const std::vector<Component*>& Runtime::IndexedComponents(std::size_t key, bool (*matches)(const Component&)) const {
    // Makes room up to the key and leaves skipped slots null. Asking for key 3 on an empty list
    // gives four slots, three of them null, which is why IndexAdd and IndexRemove test each one.
    // It must come before VerdictsFor, which sizes its answers by this list.
    if (key >= m_typeIndexes.size()) m_typeIndexes.resize(key + 1);
    std::unique_ptr<TypeIndex>& slot = m_typeIndexes[key];
    if (!slot) {
        // First ask for this type: one walk over every component, then kept up to date.
        slot = std::make_unique<TypeIndex>();
        slot->matches = matches;
        for (const detail::ComponentSlotView& s : m_components) {
            if (s.component && Belongs(VerdictsFor(*s.component), *slot, key, *s.component))
                slot->members.push_back(s.component);
        }
    }
    // Sorting waits until someone asks, so adding many components or moving many objects costs one
    // sort per queried type.
    if (!slot->sorted || slot->sortedAtTree != m_treeEpoch) SortInTreeOrder(*slot);
    return slot->members;
}

void Runtime::SortInTreeOrder(TypeIndex& index) const {
    // A component's place is its path from the roots: the root's position, each child's
    // position + 1 below it, then 0 and the component's position, so an object's own
    // components come before its children's.
    auto position = [](const auto& list, const auto& item) {
        return static_cast<std::uint32_t>(std::find(list.begin(), list.end(), item) - list.begin());
    };
    std::vector<std::pair<std::vector<std::uint32_t>, Component*>> keyed;
    keyed.reserve(index.members.size());
    for (Component* c : index.members) {
        std::vector<std::uint32_t> path;
        const GameObject* object = c->m_object;
        const auto& own = object->m_components;
        // The path is gathered from the component upwards and reversed at the end. The component
        // at position 2 of the first child of root 3 pushes 2, 0, 1, 3 and becomes 3, 1, 0, 2. A
        // component at position 0 on that root itself gets 3, 0, 0 and so sorts before it.
        path.push_back(static_cast<std::uint32_t>(
            std::find_if(own.begin(), own.end(), [c](const auto& p) { return p.get() == c; }) - own.begin()));
        path.push_back(0);
        while (const GameObject* parent = object->m_parent.Get()) {
            path.push_back(position(parent->m_children, object->Handle()) + 1);
            object = parent;
        }
        path.push_back(position(m_roots, object->Handle()));
        std::reverse(path.begin(), path.end());
        keyed.emplace_back(std::move(path), c);
    }
    // Vectors compare element by element, which gives the depth-first order. Two components cannot
    // share a path, so the pointer in the pair does not decide.
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) index.members[i] = keyed[i].second;
    index.sorted = true;
    index.sortedAtTree = m_treeEpoch;
}

// Widens an older answer list with -1 when new types have been queried since, keeping the answers
// already known. The result has a place for every current key, so callers may index it directly.
// It reads the dynamic type, so the component's constructor must have finished and its destructor
// must not have begun.
std::vector<signed char>& Runtime::VerdictsFor(const Component& c) const {
    std::vector<signed char>& verdicts = m_verdicts[&typeid(c)];
    if (verdicts.size() < m_typeIndexes.size()) verdicts.resize(m_typeIndexes.size(), -1);
    return verdicts;
}

bool Runtime::Belongs(std::vector<signed char>& verdicts, const TypeIndex& index, std::size_t key,
                      const Component& c) {
    if (verdicts[key] < 0) verdicts[key] = index.matches(c) ? 1 : 0;
    return verdicts[key] == 1;
}

void Runtime::IndexAdd(Component& c) {
    if (m_typeIndexes.empty()) return;
    std::vector<signed char>& verdicts = VerdictsFor(c);
    for (std::size_t key = 0; key < m_typeIndexes.size(); ++key) {
        TypeIndex* index = m_typeIndexes[key].get();
        if (index && Belongs(verdicts, *index, key, c)) {
            index->members.push_back(&c);
            // The new member sits at the end, whatever its place in the tree, until the next query
            // sorts the list.
            index->sorted = false;
        }
    }
}

void Runtime::IndexRemove(Component& c) {
    // Taking one out leaves the others in order.
    if (m_typeIndexes.empty()) return;
    std::vector<signed char>& verdicts = VerdictsFor(c);
    for (std::size_t key = 0; key < m_typeIndexes.size(); ++key) {
        TypeIndex* index = m_typeIndexes[key].get();
        // Removing a component that is no longer listed does nothing, so DestroyNow may take it
        // out early and Release may try again.
        if (index && Belongs(verdicts, *index, key, c)) std::erase(index->members, &c);
    }
}

// ---- lifecycle ------------------------------------------------------------------------

void Runtime::Register(Component& component, int order, const detail::HookTable* hooks) {
    std::uint32_t index;
    if (!m_freeComponents.empty()) {
        index = m_freeComponents.back();
        m_freeComponents.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_components.size());
        m_components.emplace_back();
    }
    // The slot may be a reused one, but the serial is new, so ids of the former occupant stop
    // resolving. The sequence only grows and settles ties between equal orders in favour of the
    // earlier registration.
    component.m_id = {index, ++g_nextSerial};
    component.m_order = order;
    component.m_hooks = hooks;
    component.m_sequence = m_nextSequence++;
    m_components[index] = {&component, component.m_id.serial};
    PublishSlots();
    IndexAdd(component);
    // With nested batches the component belongs to the innermost one and stays asleep until that
    // batch ends.
    if (!m_batches.empty()) {
        component.m_inBatch = true;
        m_batches.back().push_back(&component);
    }
}

// Brings a component as far as its state allows and may be called repeatedly: m_created limits
// OnCreate to one run, and EnableNow ignores a live component. A disabled component still gets
// OnCreate here, but not OnEnable.
void Runtime::CreateAndEnable(Component& c) {
    GameObject& object = *c.m_object;
    if (c.m_inBatch || object.m_destroyQueued || c.m_destroyQueued) return;
    if (!c.m_created) {
        // Set before the hook, so that a call back into here from OnCreate does not run it twice.
        c.m_created = true;
        c.OnCreate();
    }
    // All flags are read after OnCreate, since that hook may have disabled or destroyed the
    // component or its object.
    if (c.m_enabled && object.m_activeInHierarchy && !object.m_destroyQueued && !c.m_destroyQueued) EnableNow(c);
}

void Runtime::SetHooksLive(Component& c, bool live) {
    if (!c.m_started) return;  // not in any list before its first run
    auto less = [](const HookCall& a, const HookCall& b) {
        return OrderLess(a.order, a.sequence, b.order, b.sequence);
    };
    HookCall key{&c, nullptr, c.m_sequence, c.m_order, live};
    for (auto* list : {&m_fixedList, &m_updateList, &m_lateList}) {
        // Finds the entry by order and sequence in a sorted list. A component without a hook in
        // this list lands on a neighbour: with sequences 4 and 9 present, searching for 7 stops at
        // 9, and the sequence test leaves that entry alone. m_order must therefore not change once
        // the component has started.
        auto it = std::lower_bound(list->begin(), list->end(), key, less);
        if (it != list->end() && it->sequence == c.m_sequence) it->live = live;
    }
}

void Runtime::EnableNow(Component& c) {
    if (c.m_live) return;
    // Set before OnEnable, so a nested enable returns at once and a disable from inside the hook
    // takes effect. The start is queued even then, and RunPendingStarts checks m_live again.
    c.m_live = true;
    SetHooksLive(c, true);
    c.OnEnable();
    if (!c.m_started) QueueStart(c);
}

void Runtime::DisableNow(Component& c) {
    if (!c.m_live) return;
    c.m_live = false;
    // Entries go dead before the hook runs, so a walk in progress skips this component if it has
    // not reached it yet.
    SetHooksLive(c, false);
    c.OnDisable();
}

void Runtime::RefreshActive(GameObject& object) {
    GameObject* parent = object.m_parent.Get();
    bool active = object.m_activeSelf && (!parent || parent->m_activeInHierarchy);
    // An unchanged state ends the descent, since the children depend on this flag and their own.
    // Under an inactive parent, switching m_activeSelf changes nothing further down.
    if (active == object.m_activeInHierarchy) return;
    // Must be stored before the loops: CreateAndEnable and the children's own refresh both read
    // it.
    object.m_activeInHierarchy = active;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (active) {
            CreateAndEnable(c);
        } else {
            DisableNow(c);
            // Deactivating the object also stops its components' routines, which DisableNow alone
            // does not do.
            StopRoutines(c.Id());
        }
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        if (GameObject* child = object.m_children[i].Get()) RefreshActive(*child);
    }
}

void Runtime::QueueStart(Component& c) {
    if (c.m_startQueued) return;
    c.m_startQueued = true;
    // Holds the id rather than a pointer, so a component destroyed before its first run simply
    // fails to resolve.
    m_pendingStarts.push_back(c.Id());
}

void Runtime::RunPendingStarts() {
    // An OnStart may enable further components. They are queued afresh and run in another round of
    // this same call, so execution order holds within a round, not across rounds.
    while (!m_pendingStarts.empty()) {
        std::vector<ComponentId> batch;
        batch.swap(m_pendingStarts);
        std::vector<Component*> ready;
        for (ComponentId id : batch) {
            if (Component* c = Resolve(id)) ready.push_back(c);
        }
        std::stable_sort(ready.begin(), ready.end(), [](const Component* a, const Component* b) {
            return OrderLess(a->m_order, a->m_sequence, b->m_order, b->m_sequence);
        });
        for (Component* c : ready) {
            c->m_startQueued = false;
            // A component disabled before its first run is queued again when enabled.
            if (c->m_started || !c->m_live) continue;
            // Started is set and the entries are inserted before OnStart, so if that hook disables
            // the component, SetHooksLive finds the entries and marks them dead.
            c->m_started = true;
            if (c->m_hooks->fixedStep) InsertHook(m_fixedList, *c, c->m_hooks->fixedStep);
            if (c->m_hooks->update) InsertHook(m_updateList, *c, c->m_hooks->update);
            if (c->m_hooks->lateUpdate) InsertHook(m_lateList, *c, c->m_hooks->lateUpdate);
            c->OnStart();
        }
    }
}

void Runtime::InsertHook(std::vector<HookCall>& list, Component& c, void (*call)(Component&)) {
    // Inserting shifts entries or moves the whole array, while RunList keeps a raw pointer and a
    // count taken at the start.
    RefuseWhileWalked(&list == &m_fixedList ? kFixedHooks : &list == &m_updateList ? kUpdateHooks : kLateHooks,
                      "a component's first run");
    HookCall entry{&c, call, c.m_sequence, c.m_order, c.m_live};
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const HookCall& a, const HookCall& b) {
        return OrderLess(a.order, a.sequence, b.order, b.sequence);
    });
    list.insert(at, entry);
}

void Runtime::BeginBatch() { m_batches.emplace_back(); }

void Runtime::EndBatch() {
    std::vector<Component*> batch = std::move(m_batches.back());
    // Popped before any hook runs, so objects made by those hooks do not join a batch that is
    // already closing.
    m_batches.pop_back();
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return OrderLess(a->m_order, a->m_sequence, b->m_order, b->m_sequence);
    });
    // Every flag is cleared before the first hook, so a hook may activate a neighbour from the
    // same batch. The loop's later visit to that neighbour repeats neither its creation nor its
    // enabling.
    for (Component* c : batch) c->m_inBatch = false;
    for (Component* c : batch) {
        // Components on inactive objects are left uncreated here; RefreshActive creates them when
        // their object becomes active.
        if (c->m_object->m_activeInHierarchy) CreateAndEnable(*c);
    }
}

// ---- frames ---------------------------------------------------------------------------

namespace {
// One loop per hook so that each call is a plain virtual call. The lists do not change while
// they are walked (entries are added in RunPendingStarts and removed in FlushDestroys), so
// the bounds are read once.
template <class List>
void RunList(const List& list) {
    const auto* entries = list.data();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The flag is read just before each call, so a component disabled or released by an
        // earlier entry is skipped without touching its memory.
        if (entries[i].live) entries[i].call(*entries[i].component);
    }
}
}  // namespace

template <class Walk>
void Runtime::WalkHooks(HookListName name, Walk walk) {
    // A count rather than a flag, so that a walk started within another walk of the same list does
    // not clear the mark too early.
    ++m_hookWalks[name];
    walk();
    --m_hookWalks[name];
}

void Runtime::RefuseWhileWalked(HookListName name, [[maybe_unused]] const char* change) const {
    assert(m_hookWalks[name] == 0 && "a hook list changed while it was walked");
    if (m_hookWalks[name] != 0) Log::Write(std::string("a hook list changed while it was walked: ") + change);
}

bool Runtime::AnyHooksWalked() const {
    return std::any_of(std::begin(m_hookWalks), std::end(m_hookWalks), [](int walks) { return walks > 0; });
}

void Runtime::RunFrame() {
    // Comes first because the steps below compare their due times with this frame's clock.
    m_clock.BeginFrame();

    // Between frames: work handed over from other threads, then free routines that are due.
    MainThreadQueue::Drain();
    ResumeAsyncs();

    // Gets waiting components into the lists before the fixed steps. The second call, after the
    // steps, lets components enabled during them take part in this frame's update; those enabled
    // during update wait until the next frame.
    RunPendingStarts();
    // Multiplies a whole step count instead of adding up a float, so rounding errors do not pile
    // up, and the small margin lets a step that falls exactly on the frame time run. With a step
    // of 0.02, time 0.05 and no steps done, 0.02 and 0.04 pass and 0.06 does not, so two steps
    // run.
    while (static_cast<double>(m_fixedSteps + 1) * Clock::kFixedStep <= m_clock.Time() + 1e-9) {
        ++m_fixedSteps;
        WalkHooks(kFixedHooks, [this] {
            RunList(m_fixedList);
            for (std::size_t i = 0; i < m_fixedStepHooks.size(); ++i) {
                if (m_fixedStepHooks[i].first > 0) m_fixedStepHooks[i].second();
            }
        });
        std::erase_if(m_fixedStepHooks, [](const auto& h) { return h.first <= 0; });
    }
    RunPendingStarts();
    WalkHooks(kUpdateHooks, [this] { RunList(m_updateList); });
    // Game time stands still while paused, but a call due "now" must wait for the game too.
    if (!m_clock.IsFramePaused())
        m_timers.RunDue(m_clock.Time(), [this](ComponentId id) { return Resolve(id) != nullptr; });
    ResumeRoutines();
    WalkHooks(kLateHooks, [this] { RunList(m_lateList); });

    // The first flush removes what the frame's hooks destroyed before scenes are handled; the
    // second removes what EndOfFrame queued.
    FlushDestroys();
    m_scenes.EndOfFrame();
    FlushDestroys();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

int Runtime::AddFixedStepHook(std::function<void()> hook) {
    RefuseWhileWalked(kFixedHooks, "AddFixedStepHook");
    // Ids start at 1, which leaves 0 free to mark a removed hook.
    int id = m_nextHookId++;
    m_fixedStepHooks.emplace_back(id, std::move(hook));
    return id;
}

void Runtime::RemoveFixedStepHook(int id) {
    // A hook may take itself away while it runs (a world whose scene a contact replaced): it is
    // only marked then, and goes once the walk is over.
    if (m_hookWalks[kFixedHooks] > 0) {
        for (auto& hook : m_fixedStepHooks) {
            // Erasing here would destroy a std::function that may be running and shift the entries
            // the walk is indexing.
            if (hook.first == id) hook.first = 0;
        }
        return;
    }
    std::erase_if(m_fixedStepHooks, [id](const auto& h) { return h.first == id; });
}

// ---- destruction ----------------------------------------------------------------------

void Runtime::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents are listed before their children; DestroyNow relies on this when it frees in
    // reverse.
    out.push_back(&object);
    for (const ObjectRef& child : object.m_children) {
        if (GameObject* c = child.Get()) CollectSubtree(*c, out);
    }
}

void Runtime::FlushDestroys() {
    // Destroy hooks may queue more work, so each round takes the queues by swap and the loop runs
    // until both are empty. An id that an earlier step already destroyed no longer resolves and is
    // skipped.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        std::vector<ComponentId> components;
        components.swap(m_destroyComponents);
        for (ComponentId id : components) {
            if (Component* c = Resolve(id)) DestroyComponentNow(*c);
        }
        std::vector<ObjectId> objects;
        objects.swap(m_destroyObjects);
        for (ObjectId id : objects) {
            if (GameObject* o = Resolve(id)) DestroyNow(*o);
        }
    }
    // A scene replaced from inside a hook flushes during the walk: its released entries are
    // not live, and wait for the flush at the end of the frame.
    if (!m_releasedHooks.empty() && !AnyHooksWalked()) {
        // The components may be freed by now, so they are matched by address only and not
        // dereferenced. Sorting once lets each list be filtered with a binary search per entry.
        std::sort(m_releasedHooks.begin(), m_releasedHooks.end());
        auto gone = [this](const HookCall& h) {
            return std::binary_search(m_releasedHooks.begin(), m_releasedHooks.end(), h.component);
        };
        std::erase_if(m_fixedList, gone);
        std::erase_if(m_updateList, gone);
        std::erase_if(m_lateList, gone);
        m_releasedHooks.clear();
    }
    if (m_rootsDirty) {
        std::erase_if(m_roots, [](const ObjectRef& r) { return !r.IsAlive(); });
        m_rootsDirty = false;
    }
}

void Runtime::DestroyNow(GameObject& object) {
    GameObject* parent = object.m_parent.Get();
    if (parent) std::erase(parent->m_children, object.Handle());
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Also covers callers that skip Destroy, such as DestroyScene: the mark keeps CreateAndEnable
    // from waking anything in the subtree during the hooks below.
    for (GameObject* o : subtree) o->m_destroyQueued = true;
    // Off its parent the subtree is out of the scene: a search from the hooks below no longer
    // meets it (a root stays listed until the end of the flush).
    if (parent) {
        for (GameObject* o : subtree) {
            for (const auto& c : o->m_components) IndexRemove(*c);
        }
    }
    // Everything is disabled before anything is destroyed, and nothing is freed until every
    // OnDestroy has run, so a hook may still look at its neighbours.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) DisableNow(*o->m_components[i]);
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            // A component that did not get OnCreate gets no OnDestroy either.
            if (c.m_created) c.OnDestroy();
        }
    }
    // Children are freed before their parents. Release must precede the reset, because the object
    // owns its components and Release still reads them.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->m_components) Release(*c);
        ObjectId id = o->Id();
        m_objects[id.index] = {};
        m_owned[id.index].reset();
        m_freeObjects.push_back(id.index);
        --m_liveObjects;
    }
    m_rootsDirty = true;
}

void Runtime::DestroyComponentNow(Component& c) {
    DisableNow(c);
    if (c.m_created) c.OnDestroy();
    // Release only cuts the runtime's ties; the component stays valid until the erase below frees
    // it, so c must not be used after that.
    Release(c);
    GameObject& object = *c.m_object;
    std::erase_if(object.m_components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    ++GameObject::ComponentsClock();
}

// Removes the component from routines, timers, indexes and slots without freeing it, which is left
// to the caller. The index can be reused at once because the next occupant gets a new serial.
void Runtime::Release(Component& c) {
    ComponentId id = c.Id();
    std::erase_if(m_routines, [&](const RoutineEntry& r) { return r.owner == id; });
    m_timers.CancelAll(id);
    // Its hook entries go at the end of the flush, before any list is walked again.
    if (c.m_started) m_releasedHooks.push_back(&c);
    IndexRemove(c);
    m_components[id.index] = {};
    m_freeComponents.push_back(id.index);
}

void Runtime::DestroyScene() {
    FlushDestroys();
    // Works on a copy because hooks may add roots and a flush erases dead ones. Roots made by
    // hooks during the loop are not in the copy and so are not destroyed by it.
    std::vector<ObjectRef> roots = m_roots;
    for (const ObjectRef& r : roots) {
        GameObject* o = r.Get();
        if (o && o->m_scene != kPersistentScene) DestroyNow(*o);
    }
    FlushDestroys();
}

void Runtime::DestroySceneObjects(int sceneTag) {
    // Walking m_roots directly works here because Destroy only marks and queues, leaving the list
    // as it is.
    for (const ObjectRef& r : m_roots) {
        if (GameObject* o = r.Get(); o && o->m_scene == sceneTag) Destroy(r);
    }
}

void Runtime::DestroyEverything() {
    FlushDestroys();
    // Unlike DestroyScene, this takes persistent roots too.
    std::vector<ObjectRef> roots = m_roots;
    for (const ObjectRef& r : roots) {
        if (GameObject* o = r.Get()) DestroyNow(*o);
    }
    FlushDestroys();
    m_routines.clear();
}

// ---- routines -------------------------------------------------------------------------

RoutineId Runtime::StartRoutine(ComponentId owner, Routine routine) {
    RoutineId id{m_nextRoutine++};
    // The handle is taken before the routine is moved into the list, because the resumed code may
    // start other routines and reallocate m_routines.
    Routine::Handle raw = routine.Raw();
    m_routines.push_back({id, owner, std::move(routine)});
    // Runs at once up to its first wait; the entry may move meanwhile, the frame does not.
    if (raw && !raw.done()) raw.resume();
    return id;
}

void Runtime::StopRoutine(RoutineId id) {
    for (RoutineEntry& r : m_routines) {
        // Only marked, since a routine may stop itself while running and erasing the entry would
        // destroy its frame. ResumeRoutines sweeps marked entries.
        if (r.id == id) r.stopped = true;
    }
}

void Runtime::StopRoutines(ComponentId owner) {
    for (RoutineEntry& r : m_routines) {
        if (r.owner == owner) r.stopped = true;
    }
}

void Runtime::ResumeRoutines() {
    // Fixed up front, so routines started by a resumed one are not visited again in this pass.
    const std::size_t count = m_routines.size();
    const double now = m_clock.Time();
    const double unscaledNow = m_clock.UnscaledTime();
    const bool paused = m_clock.IsFramePaused();
    const std::uint64_t frame = m_clock.FrameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& r = m_routines[i];
        if (r.stopped || r.routine.IsDone() || !Resolve(r.owner)) continue;
        const detail::WaitState& wait = r.routine.Wait();
        // A wait is not looked at until a frame after sinceFrame: with sinceFrame 10, frame 10
        // skips it and frame 11 may resume it. While paused, only unscaled waits go on.
        if (frame <= wait.sinceFrame || (paused && !wait.unscaled)) continue;
        // An unscaled wait is judged by unscaled time alone. Otherwise a nonzero wakeFrame
        // decides, so a wakeFrame of 12 is not due in frame 11, and game time decides when it is
        // 0.
        bool due = wait.unscaled         ? unscaledNow >= wait.wakeTime
                   : wait.wakeFrame != 0 ? frame >= wait.wakeFrame
                                         : now >= wait.wakeTime;
        if (!due) continue;
        Routine::Handle raw = r.routine.Raw();
        // The reference r may dangle once this returns, as the routine can add entries, so nothing
        // reads it afterwards.
        raw.resume();
    }
    std::erase_if(m_routines, [](const RoutineEntry& r) { return r.stopped || r.routine.IsDone(); });
}

void Runtime::RunAsync(Async routine) {
    Async::Handle raw = routine.Raw();
    m_asyncs.push_back(std::move(routine));
    if (raw && !raw.done()) raw.resume();
}

void Runtime::ResumeAsyncs() {
    const std::size_t count = m_asyncs.size();
    // Free routines follow ClockTime and have no pause test, unlike those owned by components.
    // They also have no owner to check, so they stay until done or until the runtime is destroyed.
    const double now = m_clock.ClockTime();
    const std::uint64_t frame = m_clock.FrameCount();
    for (std::size_t i = 0; i < count; ++i) {
        Async& a = m_asyncs[i];
        if (a.IsDone()) continue;
        const detail::WaitState& wait = a.Wait();
        if (frame <= wait.sinceFrame || now < wait.wakeTime) continue;
        Async::Handle raw = a.Raw();
        raw.resume();
    }
    std::erase_if(m_asyncs, [](const Async& a) { return a.IsDone(); });
}

}  // namespace Engine
