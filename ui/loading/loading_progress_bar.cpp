#include "ui/loading/loading_progress_bar.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "ui/loading/loading_bar_fill.h"

void LoadingProgressBar::Follow(std::shared_ptr<const Engine::SceneLoad> load) {
    m_load = std::move(load);
    Show();
}

void LoadingProgressBar::OnUpdate() {
    // With nothing handed over, the bar shows whatever background load is under way.
    if (!m_load) m_load = Engine::Runtime::Current()->Scenes().PendingLoad();
    Show();
}

void LoadingProgressBar::Show() {
    if (!m_load) return;
    Engine::Image* image = bar ? bar.Get() : Object().GetComponent<Engine::Image>();
    if (image) image->fillAmount = LoadingBarFill(m_load->Progress());
    if (m_load->IsDone()) m_load.reset();
}
