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
    /// Seconds over which the bar creeps up to `leadFill` from the moment it shows, before
    /// (and while) the load reports: a screen that waits before it loads still shows motion.
    /// 0: the bar shows the load's progress only.
    float leadSeconds = 0.0f;
    /// How far the creep goes; the load's own progress takes the bar the rest of the way.
    float leadFill = 0.85f;

    void OnEnable() override;

    /// Shows `load`'s progress from now on, once a frame, until it is done.
    void Follow(std::shared_ptr<const Engine::SceneLoad> load);
    /// Shows the followed load's progress (or the pending one's), once a frame.
    void OnUpdate() override;

private:
    void Show();
    [[nodiscard]] float Lead() const;
    std::shared_ptr<const Engine::SceneLoad> m_load;
    double m_shownAt = 0.0;
};
