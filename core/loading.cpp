/*
 * Waits four seconds, then loads the named scene in the background with activation held back until
 * progress reaches 0.9.
 */
#include "core/loading.h"

#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

void Loading::OnStart() {
    Invoke("LoadScene", 4.0, [this] { LoadScene(); });
}

void Loading::LoadScene() { Engine::Runtime::Current()->RunAsync(LoadSceneRoutine(this, sceneName)); }

Engine::Async Loading::LoadSceneRoutine(Engine::Ref<Loading> self, std::string sceneName) {
    auto load = Engine::Runtime::Current()->Scenes().LoadSceneAsync(sceneName);
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    do {
        co_await Engine::Delay{100};
    } while (load->Progress() < 0.9f);
    load->SetAllowSceneActivation(true);
    // The component can go away during the waits, so its handle is resolved again here.
    if (Loading* loading = self.Get()) loading->Object().SetActive(false);
}

}  // namespace Zorvik::Brikolt
