/*
 * Finds a notice's text by name, shows it in the popup and schedules the hiding. Both ShowInfo
 * forms end in the string one, which restarts the timer.
 */
#include "ui/info_canvas.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Zorvik::Brikolt {

void InfoCanvas::OnCreate() {
    Instance = this;
    // The popup starts hidden, whatever state the scene gave it, until the first notice.
    if (Engine::GameObject* popup = infoObject.Get()) popup->SetActive(false);
}

void InfoCanvas::ShowInfo(Variables::InfoName infoName) {
    for (const InfoData& row : infoData) {
        if (row.infoName == infoName) {
            ShowInfo(row.info);
            return;
        }
    }
}

void InfoCanvas::ShowInfo(const std::string& info) {
    if (Engine::Text* text = infoText.Get()) text->text = info;
    if (Engine::GameObject* popup = infoObject.Get()) popup->SetActive(true);
    // Each notice gets its full time on screen, however quickly the next one comes.
    CancelInvoke("HideInfo");
    Invoke("HideInfo", kShowSeconds, [this] {
        if (Engine::GameObject* popup = infoObject.Get()) popup->SetActive(false);
    });
}

}  // namespace Zorvik::Brikolt
