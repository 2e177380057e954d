#pragma once
// Shows a background load's progress on a loading screen's bar, for loads started elsewhere
// (handed over, or else whichever background load is under way).

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Image;
class SceneLoad;
}  // namespace Engine

class LoadingProgressBar : public Engine::Component {
public:
    /// The bar, filled 0..1; none: the Image on this object. Missing: nothing is shown.
    Engine::Ref<Engine::Image> bar;

    /// Shows `load`'s progress from now on, once a frame, until it is done.
    void Follow(std::shared_ptr<const Engine::SceneLoad> load);
    /// Shows the followed load's progress (or the pending one's), once a frame.
    void OnUpdate() override;

private:
    void Show();
    std::shared_ptr<const Engine::SceneLoad> m_load;
};
