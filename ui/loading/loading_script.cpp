/*
 * Finds or creates one shared helper and runs scene loads as routines on it. Both public routines
 * go through Load, which starts the load and then copies its progress to the bar once a frame.
 * Only the mode separates replacing the loaded scenes from adding beside them.
 */
#include "ui/loading/loading_script.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/loading/loading_bar_fill.h"

namespace {

// An object already being destroyed can still be reached, so a non-null pointer alone is not
// enough.
bool Usable(const LoadingScript* script) { return script && !script->Object().IsDestroying(); }

}  // namespace

LoadingScript* LoadingScript::Instance() {
    if (LoadingScript* live = instance.Get(); Usable(live)) return live;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return nullptr;
    for (const Engine::ObjectRef& root : runtime->RootObjects()) {
        for (LoadingScript* found : root->GetComponentsInChildren<LoadingScript>()) {
            if (Usable(found)) {
                // Remembered so that later calls skip the search for as long as this helper stays
                // usable.
                instance = found;
                return found;
            }
        }
    }
    LoadingScript& made = runtime->CreateObject("LoadingScript")->AddComponent<LoadingScript>();
    // Set here rather than left to OnStart, so a second call before the new component starts does
    // not make another.
    instance = &made;
    return &made;
}

void LoadingScript::OnStart() { instance = this; }

void LoadingScript::LoadScene() { StartRoutine(LoadSceneAsync()); }

void LoadingScript::LoadScene(std::string sceneName) {
    // A screen over a scene that never comes would leave the player stuck behind it.
    const bool loadable = Engine::Runtime::Current()->Scenes().BuildIndexOf(sceneName) >= 0;
    if (Engine::Canvas* screen = canvas.Get(); screen && loadable) {
        screen->SetEnabled(true);
        screen->Object().SetActive(true);
    }
    // Stored even when the scene cannot load, so the routine still runs and logs the failure under
    // this name.
    loadingSceneName = std::move(sceneName);
    LoadScene();
}

// The name is copied into the routine, so changing loadingSceneName afterwards does not redirect a
// load already requested.
Engine::Routine LoadingScript::LoadSceneAsync() { return Load(this, loadingSceneName, Mode::Replace); }

Engine::Routine LoadingScript::LoadSceneAditiveAsync(std::string sceneName) {
    return Load(this, std::move(sceneName), Mode::Add);
}

void LoadingScript::UpdateLoadingUI(float progress) {
    if (Engine::Image* bar = imgLoadingBar.Get()) bar->fillAmount = progress;
}

std::shared_ptr<Engine::SceneLoad> LoadingScript::StartLoad(const std::string& sceneName, Mode mode) {
    Engine::SceneManager& scenes = Engine::Runtime::Current()->Scenes();
    return mode == Mode::Replace ? scenes.LoadSceneAsync(sceneName) : scenes.LoadSceneAdditiveAsync(sceneName);
}

// Holds a handle, not the component: whoever runs it, a helper destroyed meanwhile is never touched.
Engine::Routine LoadingScript::Load(Engine::Ref<LoadingScript> self, std::string sceneName, Mode mode) {
    std::shared_ptr<Engine::SceneLoad> load = StartLoad(sceneName, mode);
    // No handle means nothing to wait for; the routine ends with the bar untouched.
    if (!load) {
        Engine::Log::Write("Failed to load scene: " + sceneName);
        co_return;
    }
    while (!load->IsDone()) {
        // Raw progress is rescaled first: 0.45 shows as a half-full bar, since 0.9 counts as full.
        if (LoadingScript* script = self.Get()) script->UpdateLoadingUI(LoadingBarFill(load->Progress()));
        co_await Engine::NextFrame{};
    }
}
