#pragma once
// Loads a scene in the background behind a loading screen whose bar shows the progress, in
// place of the loaded scenes or beside them. Reached through Instance() from any code or control.

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Engine {
class Canvas;
class Image;
class SceneLoad;
}  // namespace Engine

class LoadingScript : public Engine::Component {
public:
    /// The loading screen, shown when a load by name starts; optional.
    Engine::Ref<Engine::Canvas> canvas;
    /// The progress bar, filled 0..1; optional.
    Engine::Ref<Engine::Image> imgLoadingBar;
    /// The scene the replacing load loads.
    std::string loadingSceneName;

    /// The helper: the last one started, else the first in the loaded scenes (inactive ones
    /// too), else one made on a new object "LoadingScript". Null only with no runtime running.
    [[nodiscard]] static LoadingScript* Instance();

    /// Becomes the helper Instance() returns.
    void OnStart() override;

    /// Starts the replacing load of `loadingSceneName` on this component.
    void LoadScene();
    /// Shows the loading screen (not for a scene that cannot load), stores the name, and
    /// starts the replacing load on this component.
    void LoadScene(std::string sceneName);
    /// The replacing load of `loadingSceneName`, for StartRoutine: the bar follows it once a
    /// frame until the new scene takes over. An unknown scene logs "Failed to load scene: NAME".
    [[nodiscard]] Engine::Routine LoadSceneAsync();
    /// The load of `sceneName` beside the loaded scenes, for StartRoutine on this component;
    /// neither shows the screen nor changes `loadingSceneName`.
    [[nodiscard]] Engine::Routine LoadSceneAditiveAsync(std::string sceneName);
    /// Sets the bar's fill amount to `progress` (0..1) when there is a bar.
    void UpdateLoadingUI(float progress);

private:
    enum class Mode { Replace, Add };
    static Engine::Routine Load(Engine::Ref<LoadingScript> self, std::string sceneName, Mode mode);
    static std::shared_ptr<Engine::SceneLoad> StartLoad(const std::string& sceneName, Mode mode);

    static inline Engine::Ref<LoadingScript> instance;
};
