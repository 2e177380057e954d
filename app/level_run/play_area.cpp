/*
 * Turns the layout settings into a checked PlayArea and keeps one copy for the run. Read does the
 * checking and throws at the offending node; LoadPlayArea turns that into an error line, and
 * GamePlayArea holds the result of its own first load.
 */
#include "app/level_run/play_area.h"

#include "engine/assets.h"
#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"

namespace Zorvik::Brikolt::App {

namespace {

constexpr double kMaxMetres = 1e4;

PlayArea Read(const nlohmann::json& json) {
    using namespace Engine::Json;
    JsonObject layout(JsonNode(json, "$"));
    PlayArea area;
    JsonObject world(layout.Required("playArea"));
    area.min = world.Required("min").Vec2(kMaxMetres);
    JsonNode max = world.Required("max");
    area.max = max.Vec2(kMaxMetres);
    // Equal edges are refused too, so width and height are above zero for code that divides by
    // them.
    if (area.max.x <= area.min.x || area.max.y <= area.min.y) max.Fail("must lie above and right of \"min\"");
    world.Finish();
    JsonObject view(layout.Required("view"));
    const float height = Engine::Canvas::kReferenceSize.y;
    area.topStrip = view.Required("topStrip").Float(0, height);
    JsonNode bottom = view.Required("bottomStrip");
    area.bottomStrip = bottom.Float(0, height);
    // In a view 960 high, strips of 400 and 560 are refused, while 400 and 500 leave 60 for the
    // level.
    if (area.topStrip + area.bottomStrip >= height) bottom.Fail("leaves no play area between the strips");
    // Limited by the bottom strip it sits in, so that strip has to be read first.
    area.bannerArea = view.Required("bannerArea").Float(0, area.bottomStrip);
    view.Finish();
    layout.Finish();
    return area;
}

}  // namespace

Engine::Vec2 PlayArea::ViewportSize() const {
    return {Engine::Canvas::kReferenceSize.x, Engine::Canvas::kReferenceSize.y - topStrip - bottomStrip};
}

std::optional<PlayArea> LoadPlayArea(std::string& error) {
    auto layout = Engine::LoadSettings("layout", error);
    if (!layout) return std::nullopt;
    try {
        return Read(*layout);
    } catch (const Engine::Json::JsonError& e) {
        error = Engine::Json::FormatJsonError(Engine::AssetPath("settings/layout.json").string(), e.path, e.reason);
        return std::nullopt;
    }
}

const PlayArea& GamePlayArea() {
    // Loaded once, on the first call; a later edit of the file does not show until the program
    // starts again.
    static const PlayArea area = [] {
        std::string error;
        auto loaded = LoadPlayArea(error);
        if (loaded) return *loaded;
        // Only a program that skipped SetUpGame gets here; it says why and shows nothing.
        Engine::Log::Write(error);
        return PlayArea{{-1, -1}, {1, 1}};
    }();
    return area;
}

}  // namespace Zorvik::Brikolt::App
