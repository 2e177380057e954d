/*
 * Turns the playArea entry of the layout settings into a rectangle and accepts it only when both
 * corners are well formed and enclose some area.
 */
#include "app/prove/play_area.h"

#include "engine/assets.h"

namespace Zorvik::Brikolt::App {

std::optional<PlayArea> LoadPlayArea(std::string& error) {
    auto layout = Engine::LoadSettings("layout", error);
    if (!layout) return std::nullopt;
    auto corner = [&](const char* key) -> std::optional<Engine::Vec2> {
        const auto area = layout->find("playArea");
        if (area == layout->end() || !area->is_object()) return std::nullopt;
        const auto it = area->find(key);
        if (it == area->end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            return std::nullopt;
        }
        return Engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    };
    const auto low = corner("min"), high = corner("max");
    // The comparison is strict, so a corner pair such as [0, 0] and [5, 0] is refused for having
    // no height, with the same message as a missing corner.
    if (!low || !high || low->x >= high->x || low->y >= high->y) {
        error = "settings/layout.json: $.playArea: needs \"min\" and \"max\" as [x, y] with min below max";
        return std::nullopt;
    }
    return PlayArea{*low, *high};
}

}  // namespace Zorvik::Brikolt::App
