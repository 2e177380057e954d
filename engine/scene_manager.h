#pragma once
// Scenes by name and build index. A load replaces the active scene at the end of the frame;
// a background load reports progress and, while activation is held back, stops at 0.9.
// Objects marked to survive loads live in no scene and stay. A scene may also be added beside
// the active one: its objects go when it is unloaded, or with the active scene.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;
class GameObject;

/// A background scene load.
class SceneLoad {
public:
    /// 0 when asked, 0.9 once loaded; 1 once the scene is active.
    [[nodiscard]] float Progress() const { return m_progress; }
    [[nodiscard]] bool IsDone() const { return m_done; }
    [[nodiscard]] bool AllowSceneActivation() const { return m_allowActivation; }
    /// True for a scene loaded beside the active one.
    [[nodiscard]] bool IsAdditive() const { return m_additive; }
    /// The added scene, for UnloadScene, once done (0 before, and for a replacing load).
    [[nodiscard]] int AddedScene() const { return m_addedScene; }
    /// While false, a loaded scene waits at 0.9; once true it becomes active at the end of a frame.
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;
    int m_buildIndex = -1;
    int m_addedScene = 0;
    bool m_additive = false;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Runtime&)>;

    explicit SceneManager(Runtime& runtime) : m_runtime(runtime) {}

    /// Adds a scene; its build index is the number of scenes registered before it.
    int Register(std::string name, Builder builder);
    /// The build index of a registered scene, or -1.
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;

    /// Replaces the active scene with this one at the end of the frame (the active one too).
    /// An unknown scene is logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    /// Loads in the background; nullptr (and a log line) for an unknown scene.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    /// Loads in the background and builds the scene beside the active one when activated; the
    /// active scene stays. nullptr (and a log line) for an unknown scene.
    std::shared_ptr<SceneLoad> LoadSceneAdditiveAsync(std::string_view name);
    /// Destroys the objects of an added scene (SceneLoad::AddedScene) at the end of the frame.
    /// False for a scene that is not loaded.
    bool UnloadScene(int addedScene);
    /// True while this added scene is loaded.
    [[nodiscard]] bool IsLoaded(int addedScene) const;

    /// Builds this scene now as the active one, replacing whatever was active (start-up, tests).
    void ActivateNow(int buildIndex);

    [[nodiscard]] const std::string& ActiveSceneName() const;
    [[nodiscard]] int ActiveBuildIndex() const { return m_active; }
    /// Counts scene switches; each one gets a new number.
    [[nodiscard]] int ActiveSceneSerial() const { return m_activeSerial; }
    /// The scene a new root object belongs to: the one being added while it is built, else
    /// the active one.
    [[nodiscard]] int CurrentSceneTag() const { return m_buildingTag != 0 ? m_buildingTag : m_activeTag; }

    /// The background load waiting or loading now (the next to switch), or none.
    [[nodiscard]] std::shared_ptr<const SceneLoad> PendingLoad() const {
        return m_loads.empty() ? nullptr : m_loads.front();
    }

    /// Runs at the end of every frame: advances background loads and switches scenes.
    void EndOfFrame();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    bool IsValid(int buildIndex) const { return buildIndex >= 0 && buildIndex < static_cast<int>(m_scenes.size()); }
    void Switch(int buildIndex);
    void Add(SceneLoad& load);
    std::shared_ptr<SceneLoad> StartLoad(std::string_view name, bool additive);

    Runtime& m_runtime;
    std::vector<Entry> m_scenes;
    std::deque<std::shared_ptr<SceneLoad>> m_loads;
    int m_active = -1;
    int m_activeSerial = 0;
    // Every scene, active or added, gets its own tag; objects carry the tag of their scene.
    int m_activeTag = 0;
    int m_lastTag = 0;
    int m_buildingTag = 0;
    std::vector<int> m_added;
    std::vector<int> m_unloads;
};

}  // namespace Engine
