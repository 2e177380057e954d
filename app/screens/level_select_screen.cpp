#include "app/screens/level_select_screen.h"

#include <array>
#include <string>

#include "app/screens/widgets.h"
#include "app/level_run/world_look.h"
#include "engine/game_object.h"
#include "engine/ui/panel.h"
#include "ui/level_select.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt::App::Screens {
namespace {

using Zorvik::Brikolt::LevelSelect;

// One band a world: its name on a strip of its background, then its ten levels in a row.
constexpr int kColumns = kLevelsPerWorld;
constexpr Engine::Vec2 kCell{46, 52};  // a fingertip both ways
constexpr Engine::Vec2 kPitch{49, 80};
constexpr float kGridTop = 100;
constexpr float kBandHeader = 20;

LevelSelect::Cell AddCell(Engine::Runtime& runtime, Engine::ObjectRef grid, int file, LevelSelect& select) {
    const int column = (file - 1) % kColumns;
    const int row = (file - 1) / kColumns;
    const Engine::Vec2 at{(column - (kColumns - 1) / 2.0f) * kPitch.x,
                          kGridTop + row * kPitch.y + kBandHeader + kCell.y / 2};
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
    AddText(runtime, cell, name + "Number", std::to_string(file), 22, kInk, {{0.5f, 0}, {0, 18}, {kCell.x, 28}}, true);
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

// The world's name over its row, on a strip of the world's background.
void AddWorldBand(Engine::Runtime& runtime, Engine::ObjectRef grid, int world) {
    const WorldLook* look = LookOf((world - 1) * kLevelsPerWorld + 1);
    const std::string name = "World" + std::to_string(world);
    const float top = kGridTop + static_cast<float>(world - 1) * kPitch.y;
    Engine::ObjectRef band =
        Element(runtime, grid, name, {{0.5f, 0}, {0, top + kBandHeader / 2}, {kColumns * kPitch.x, kBandHeader}});
    const auto& rgb = look ? look->background : std::array<std::uint8_t, 3>{kStrip.r, kStrip.g, kStrip.b};
    AddImage(band, {rgb[0], rgb[1], rgb[2], 255}).cornerRadius = 6;
    const std::string title =
        std::to_string(world) + "  " + (look ? look->name : std::string("World ") + std::to_string(world));
    AddText(runtime, band, name + "Name", title, 14, kDarkInk,
            {{0.5f, 0.5f}, {0, 0}, {kColumns * kPitch.x, kBandHeader}}, true);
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
    for (int file = 1; file <= Zorvik::Brikolt::Variables::TotalLevel; ++file) {
        if (file % kLevelsPerWorld == 1) AddWorldBand(runtime, card, WorldOf(file));
        select.cells.push_back(AddCell(runtime, card, file, select));
    }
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
