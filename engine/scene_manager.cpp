/*
 * Keeps a list of scene builders and a queue of requested loads, and turns the front request into
 * live objects at a frame's end. Load calls only check the scene and queue a request; EndOfFrame
 * later routes it to Switch, which replaces the active scene, or to Add, which builds beside it.
 * Both take a fresh tag from one counter before running the builder, so root objects made during
 * the build can be told apart by scene.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"

namespace Engine {

int SceneManager::Register(std::string name, Builder builder) {
    m_scenes.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(m_scenes.size()) - 1;
}

// With duplicate names the earliest registration wins; a later one can be reached only by its
// index.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Write("Scene '" + std::string(name) + "' is not registered; nothing loaded");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
    if (!IsValid(buildIndex)) {
        Log::Write("Scene build index " + std::to_string(buildIndex) + " does not exist; nothing loaded");
        return;
    }
    auto load = std::make_shared<SceneLoad>();
    load->m_buildIndex = buildIndex;
    load->m_progress = 0.9f;  // a plain load is ready at once and switches at the end of this frame
    // Requests queue up instead of replacing each other: two plain loads asked for together switch
    // one per frame, in order.
    m_loads.push_back(std::move(load));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) { return StartLoad(name, false); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAdditiveAsync(std::string_view name) { return StartLoad(name, true); }

std::shared_ptr<SceneLoad> SceneManager::StartLoad(std::string_view name, bool additive) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Write("Scene '" + std::string(name) + "' is not registered; nothing loaded");
        return nullptr;
    }
    std::shared_ptr<SceneLoad> load = LoadSceneAsync(index);
    // EndOfFrame reads this flag only once it takes the load off the queue, so setting it after
    // queueing is in time.
    load->m_additive = additive;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!IsValid(buildIndex)) {
        Log::Write("Scene build index " + std::to_string(buildIndex) + " does not exist; nothing loaded");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->m_buildIndex = buildIndex;
    m_loads.push_back(load);
    return load;
}

bool SceneManager::UnloadScene(int addedScene) {
    if (!IsLoaded(addedScene)) return false;
    // Forgetting the tag at once makes a second call return false, even though the objects last
    // until the end of the frame.
    std::erase(m_added, addedScene);
    m_runtime.DestroySceneObjects(addedScene);
    return true;
}

bool SceneManager::IsLoaded(int addedScene) const {
    return addedScene != 0 && std::find(m_added.begin(), m_added.end(), addedScene) != m_added.end();
}

void SceneManager::ActivateNow(int buildIndex) {
    if (IsValid(buildIndex)) Switch(buildIndex);
}

const std::string& SceneManager::ActiveSceneName() const {
    static const std::string none;
    return IsValid(m_active) ? m_scenes[m_active].name : none;
}

// A background load goes from 0 to 0.9 at one frame's end and is built at a later one; a plain
// load starts at 0.9 and skips the first step.
void SceneManager::EndOfFrame() {
    if (m_loads.empty()) return;
    std::shared_ptr<SceneLoad> load = m_loads.front();
    if (load->m_progress < 0.9f) {
        // Loading finishes within the frame it was asked in; activation may be held back.
        load->m_progress = 0.9f;
        return;
    }
    // Only the front load is looked at, so one held back here also holds up those queued behind
    // it.
    if (!load->m_allowActivation) return;
    m_loads.pop_front();
    if (load->m_additive) {
        Add(*load);
    } else {
        Switch(load->m_buildIndex);
    }
    load->m_progress = 1.0f;
    load->m_done = true;
}

void SceneManager::Switch(int buildIndex) {
    m_runtime.DestroyScene();  // the added scenes go with the active one
    m_added.clear();
    m_active = buildIndex;
    ++m_activeSerial;
    // Must change before the builder runs, because CurrentSceneTag gives it to new roots. A first
    // switch takes tag 1, a scene added next 2, the following switch 3.
    m_activeTag = ++m_lastTag;
    m_runtime.BeginBatch();
    m_scenes[buildIndex].builder(m_runtime);
    m_runtime.EndBatch();
}

void SceneManager::Add(SceneLoad& load) {
    const int tag = ++m_lastTag;
    m_buildingTag = tag;
    m_runtime.BeginBatch();
    m_scenes[load.m_buildIndex].builder(m_runtime);
    m_runtime.EndBatch();  // what its components make as they are created belongs to it too
    m_buildingTag = 0;
    m_added.push_back(tag);
    load.m_addedScene = tag;
}

}  // namespace Engine
