/*
 * Each frame the bar takes the larger of two values: the load's own progress and a timed creep
 * that starts on enable. A load can be handed in through Follow or picked up from the scene
 * manager.
 */
#include "ui/loading/loading_progress_bar.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "ui/loading/loading_bar_fill.h"

void LoadingProgressBar::OnEnable() { m_shownAt = Engine::Runtime::Current()->Time().Time(); }

void LoadingProgressBar::Follow(std::shared_ptr<const Engine::SceneLoad> load) {
    m_load = std::move(load);
    Show();
}

void LoadingProgressBar::OnUpdate() {
    // With nothing handed over, the bar shows whatever background load is under way.
    if (!m_load) m_load = Engine::Runtime::Current()->Scenes().PendingLoad();
    Show();
}

float LoadingProgressBar::Lead() const {
    if (!(leadSeconds > 0.0f)) return 0.0f;
    const double elapsed = Engine::Runtime::Current()->Time().Time() - m_shownAt;
    // With leadSeconds 2 and leadFill 0.85, one second in gives 0.85 * 0.5 = 0.425.
    return leadFill * std::clamp(static_cast<float>(elapsed / leadSeconds), 0.0f, 1.0f);
}

void LoadingProgressBar::Show() {
    if (!m_load && !(leadSeconds > 0.0f)) return;
    Engine::Image* image = bar ? bar.Get() : Object().GetComponent<Engine::Image>();
    const float loaded = m_load ? LoadingBarFill(m_load->Progress()) : 0.0f;
    if (image) image->fillAmount = std::max(loaded, Lead());
    // Released only after the fill is drawn, so the final progress shows and a later update can
    // pick up another load.
    if (m_load && m_load->IsDone()) m_load.reset();
}
