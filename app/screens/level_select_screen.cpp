#include "app/screens/level_select_screen.h"

#include <string>

#include "app/screens/widgets.h"
#include "engine/game_object.h"
#include "engine/ui/panel.h"
#include "ui/level_select.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt::App::Screens {
namespace {

using Zorvik::Brikolt::LevelSelect;

constexpr int kColumns = 8;
constexpr Engine::Vec2 kCell{56, 62};  // a fingertip both ways
constexpr Engine::Vec2 kPitch{62, 70};
constexpr float kGridTop = 110;

LevelSelect::Cell AddCell(Engine::Runtime& runtime, Engine::ObjectRef grid, int file, LevelSelect& select) {
    const int column = (file - 1) % kColumns;
    const int row = (file - 1) / kColumns;
    const Engine::Vec2 at{(column - (kColumns - 1) / 2.0f) * kPitch.x, kGridTop + row * kPitch.y + kCell.y / 2};
    const std::string name = "Level" + std::to_string(file);
    Engine::ObjectRef cell = Element(runtime, grid, name, {{0.5f, 0}, at, kCell});
    LevelSelect::Cell parts;
    parts.object = cell;
    parts.homeX = at.x;
    auto& face = AddImage(cell, kButton);
    face.cornerRadius = 12;
    parts.face = &face;
    auto& button = cell->AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    parts.button = &button;
    AddText(runtime, cell, name + "Number", std::to_string(file), 22, kInk, {{0.5f, 0}, {0, 19}, {kCell.x, 28}}, true);
    parts.stars =
        &AddText(runtime, cell, name + "Stars", "", 19, {255, 214, 90, 255}, {{0.5f, 1}, {0, -13}, {kCell.x, 24}});
    parts.skippedMark = Element(runtime, cell, name + "Skipped", {{0.5f, 1}, {0, -12}, {kCell.x - 6, 18}});
    AddImage(parts.skippedMark, kDarkInk).cornerRadius = 8;
    AddText(runtime, parts.skippedMark, name + "SkippedText", "skipped", 12, kInk,
            {{0.5f, 0.5f}, {0, 0}, {kCell.x, 18}});
    parts.skippedMark->SetActive(false);
    Engine::Ref<LevelSelect> selectRef(&select);
    button.onClick.Subscribe([selectRef, file] {
        if (LevelSelect* s = selectRef.Get()) s->Play(file);
    });
    return parts;
}

}  // namespace

Engine::ObjectRef BuildLevelSelectPanel(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef panel = runtime.CreateObject("LevelSelectPanel", canvas);
    panel->AddComponent<Engine::UiRect>().Stretch();
    auto& backdrop = panel->AddComponent<Engine::Panel>();
    Engine::ObjectRef card = Element(runtime, panel, "LevelSelectCard", {{0.5f, 0.5f}, {0, 0}, {520, 900}});
    AddImage(card, kCard).cornerRadius = 24;
    AddText(runtime, card, "Title", "Levels", 36, kDarkInk, {{0.5f, 0}, {0, 44}, {400, 50}}, true);
    auto& select = panel->AddComponent<LevelSelect>();
    for (int file = 1; file <= Zorvik::Brikolt::Variables::TotalLevel; ++file)
        select.cells.push_back(AddCell(runtime, card, file, select));
    // Between the title and the grid, where the finger is not.
    select.notice = &AddText(runtime, card, "LockedNotice", "", 20, kAccent, {{0.5f, 0}, {0, 92}, {440, 26}}, true);
    ButtonParts close =
        AddButton(runtime, card, "LevelSelectClose", "Close", {{0.5f, 1}, {0, -50}, {200, 64}}, kDarkInk, 26);
    close.button->onClick.Subscribe<&LevelSelect::Close>(&select);
    backdrop.backButton = close.button;
    panel->SetActive(false);
    return panel;
}

}  // namespace Zorvik::Brikolt::App::Screens
