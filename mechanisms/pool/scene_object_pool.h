/*
 * Lends out components by switching them between active and inactive; an item stays in m_objects
 * from creation until it is removed. CreateObject builds a scene object with its T and hands it to
 * TryAddObjectToPool. GetObject and ReturnObject then go through TryActivateObject and
 * TryDeactivateObject, and Remove and RemoveAll through TryRemoveObjectFromPool. Those four Try
 * methods keep m_objectInPoolCount in step with the items' state, and GetObject relies on that
 * count to decide when to grow.
 */
#pragma once
// A pool of scene objects, each carrying one T (PoolableItem or a class derived from it), under
// one container object. It grows by whole batches when nothing is available.
// SceneObjectPool<> is the plain pool of PoolableItem, with no initializer, whose container does
// not survive scene loads.

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "mechanisms/pool/i_object_pool.h"
#include "mechanisms/pool/i_object_pool_get.h"
#include "mechanisms/pool/pool_errors.h"
#include "mechanisms/pool/poolable_item.h"

namespace Zorvik::Brikolt {

template <class T = PoolableItem>
class SceneObjectPool : public IObjectPool, public IObjectPoolGet<T> {
    static_assert(std::is_base_of_v<PoolableItem, T>, "pooled components derive from PoolableItem");

public:
    using Factory = std::function<Engine::ObjectRef()>;
    using Initializer = std::function<void(T&)>;

    /// Builds the pool with `initialSize` inactive objects. Without a container a new object
    /// "SceneObjectPool" holds them. Throws ArgumentOutOfRangeError("batchSize") for a batch size
    /// of 0 or less.
    SceneObjectPool(Factory factory, Initializer initializer, int initialSize, int batchSize,
                    Engine::ObjectRef container, bool dontDestroyOnLoad)
        : m_dontDestroyOnLoad(dontDestroyOnLoad) {
        if (!container) container = Engine::Runtime::Current()->CreateObject("SceneObjectPool");
        m_container = container;
        if (m_dontDestroyOnLoad) Engine::Runtime::Current()->DontDestroyOnLoad(*m_container.Get());
        // Both callbacks must be in place before the loop below, since CreateObject uses them.
        m_sceneObjectFactory = std::move(factory);
        m_behaviourInitializer = std::move(initializer);
        if (batchSize <= 0) throw ArgumentOutOfRangeError("batchSize", "Batch size must be greater than zero");
        m_batchSize = batchSize;
        // An initialSize of 0 or less creates nothing here; the first GetObject then makes a
        // batch.
        for (int i = 0; i < initialSize; ++i) CreateObject();
    }

    /// The plain pool: no initializer, the container not kept across loads.
    SceneObjectPool(Factory factory, int initialSize, int batchSize, Engine::ObjectRef container)
        : SceneObjectPool(std::move(factory), nullptr, initialSize, batchSize, container, false) {}

    ~SceneObjectPool() override { RemoveAll(); }
    // Each item keeps this pool's address in Pool, so the pool must stay where it is; deleting the
    // copies rules out implicit moves too.
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    [[nodiscard]] int BatchSize() const { return m_batchSize; }
    /// Throws ArgumentOutOfRangeError("m_batchSize") for 0 or less, keeping the old value.
    void SetBatchSize(int value) {
        if (value <= 0) throw ArgumentOutOfRangeError("m_batchSize", "Batch size must be greater than zero");
        m_batchSize = value;
    }
    /// Every object the pool manages, active or not.
    [[nodiscard]] int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    /// How many of them are available.
    [[nodiscard]] int AvailableCount() const { return m_objectInPoolCount; }
    [[nodiscard]] Engine::ObjectRef Container() const { return m_container; }

    // Picks the first inactive item in list order, growing the pool beforehand if none is counted
    // as available. With 10 live objects all in use and a batch size of 5, five are created, the
    // one at index 10 is returned and four stay available.
    T* GetObject() override {
        if (m_objectInPoolCount == 0) CreateBatch(m_batchSize);
        std::lock_guard lock(m_lockObject);
        T* picked = nullptr;
        for (const Engine::Ref<T>& ref : m_objects) {
            T* item = ref.Get();
            // An entry whose object is gone yields null and is passed over.
            if (item && item->IsActive != true) {
                picked = item;
                break;
            }
        }
        if (picked) TryActivateObject(*picked);
        return picked;
    }

    // Null and a wrong type throw, while an item of another pool or one already returned only
    // leaves a log line and changes nothing.
    void ReturnObject(IPoolableObject* obj) override {
        if (!obj) throw ArgumentNullError("obj", "Argument cannot be null.");
        T* item = dynamic_cast<T*>(obj);
        if (!item) throw std::invalid_argument("Object is not of type " + std::string(T::kTypeName) + ".");
        if (!TryDeactivateObject(*item))
            Engine::Log::Write("Object is not managed by the pool or is already inactive.");
    }

    // Already inactive items are skipped, so each returned item raises the available count once
    // and nothing is logged for the rest.
    void ReturnAllObjects() override {
        for (T* item : Items()) {
            if (item->IsActive == true) TryDeactivateObject(*item);
        }
    }

    // Differs from ReturnObject on a wrong type: that is logged here, not thrown. The item's
    // object is destroyed, so the caller must not use it afterwards.
    void Remove(IPoolableObject* obj) override {
        if (!obj) throw ArgumentNullError("obj", "Argument cannot be null.");
        T* item = dynamic_cast<T*>(obj);
        if (!item) {
            Engine::Log::Write("Object is not a PoolableItem");
            return;
        }
        if (!TryRemoveObjectFromPool(*item))
            Engine::Log::Write("Object is not managed by the pool or is already inactive.");
    }

    void RemoveAll() override {
        while (!m_objects.empty()) {
            // A copy, because erasing the front entry would leave a reference naming the entry
            // after it. Each pass erases one entry, which is what ends the loop.
            Engine::Ref<T> first = m_objects.front();
            if (T* item = first.Get()) {
                TryRemoveObjectFromPool(*item);
            } else {
                std::lock_guard lock(m_lockObject);
                m_objects.erase(m_objects.begin());  // gone with its runtime
            }
        }
    }

    bool TryAddObjectToPool(T& item) {
        std::lock_guard lock(m_lockObject);
        // A second add of the same item is refused; otherwise it would be listed and counted
        // twice.
        if (Holds(item)) return false;
        m_objects.emplace_back(&item);
        item.Deactivate();
        ++m_objectInPoolCount;
        return true;
    }

    // The check, the count and the switch happen under one lock, so two callers cannot both claim
    // the same item. A foreign or already active item returns false with the count untouched.
    bool TryActivateObject(T& item) {
        std::lock_guard lock(m_lockObject);
        if (!Holds(item) || item.IsActive == true) return false;
        --m_objectInPoolCount;
        item.Activate();
        return true;
    }

    bool TryDeactivateObject(T& item) {
        std::lock_guard lock(m_lockObject);
        if (!Holds(item) || item.IsActive == false) return false;
        ++m_objectInPoolCount;
        item.Deactivate();
        return true;
    }

    bool TryRemoveObjectFromPool(T& item) {
        std::lock_guard lock(m_lockObject);
        auto it = std::find(m_objects.begin(), m_objects.end(), Engine::Ref<T>(&item));
        if (it == m_objects.end()) return false;
        m_objects.erase(it);
        // Active items were already taken off the available count, so only an inactive one lowers
        // it. With 10 objects and 4 available, removing an active one leaves 9 and 4, an inactive
        // one 9 and 3.
        if (item.IsActive == true) {
            item.Deactivate();
        } else {
            --m_objectInPoolCount;
        }
        item.Pool = nullptr;
        // Without a current runtime the destruction is skipped; the item has left the list by
        // then.
        if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->Destroy(item.ObjectHandle());
        return true;
    }

    // Without a factory the object is named after the current list size, so the first one in an
    // empty pool is "PooledObject 0".
    void CreateObject() {
        Engine::ObjectRef object =
            m_sceneObjectFactory
                ? m_sceneObjectFactory()
                : Engine::Runtime::Current()->CreateObject("PooledObject " + std::to_string(m_objects.size()));
        EnsureContainer();
        object->SetParent(m_container, true);
        T& item = object->template AddComponent<T>();
        item.Pool = this;
        // Runs before the item is added, so GetObject cannot hand out an item that is still being
        // set up.
        if (m_behaviourInitializer) m_behaviourInitializer(item);
        TryAddObjectToPool(item);
    }

    void CreateBatch(int count) {
        for (int i = 0; i < count; ++i) CreateObject();
    }

    // Replaces a container that is gone, and marks the new one to survive loads again because the
    // mark was made on the old object.
    void EnsureContainer() {
        if (m_container) return;
        m_container = Engine::Runtime::Current()->CreateObject("SceneObjectPool");
        if (m_dontDestroyOnLoad) Engine::Runtime::Current()->DontDestroyOnLoad(*m_container.Get());
    }

private:
    // Linear search by reference; callers already hold m_lockObject.
    [[nodiscard]] bool Holds(const T& item) const {
        return std::find(m_objects.begin(), m_objects.end(), Engine::Ref<T>(&item)) != m_objects.end();
    }
    // Walked outside the lock: a snapshot of the live items, in the pool's order.
    [[nodiscard]] std::vector<T*> Items() const {
        std::vector<T*> items;
        for (const Engine::Ref<T>& ref : m_objects) {
            if (T* item = ref.Get()) items.push_back(item);
        }
        return items;
    }

    // In the order added, so the pick of GetObject is the same every run.
    std::vector<Engine::Ref<T>> m_objects;
    Factory m_sceneObjectFactory;
    Initializer m_behaviourInitializer;
    // Kept after construction for the replacement container that EnsureContainer may have to make.
    bool m_dontDestroyOnLoad = false;
    // Recursive because GetObject still holds it when TryActivateObject locks it again.
    std::recursive_mutex m_lockObject;
    Engine::ObjectRef m_container;
    int m_batchSize = 1;
    // Number of inactive items, kept up to date so that AvailableCount and the growth check need
    // no scan.
    int m_objectInPoolCount = 0;
};

}  // namespace Zorvik::Brikolt
