#pragma once
// The boot loader: a few seconds after it shows, it loads the game scene in the background
// and switches to it once loading is done.

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Zorvik::Brikolt {

class Loading : public Engine::Component {
public:
    /// The game scene to load.
    std::string sceneName;

    void OnStart() override;
    /// Starts the background load; run by name 4 s after the loading screen shows.
    void LoadScene();

private:
    // A free routine: it holds handles, not this component, across its waits.
    static Engine::Async LoadSceneRoutine(Engine::Ref<Loading> self, std::string sceneName);
};

}  // namespace Zorvik::Brikolt
