/*
 * Lays out the editor's controls on one canvas from the state in EditorModel and sends clicks back
 * through EditorHooks. BuildPanels makes the canvas, then the top bar and palette, and adds the
 * inspector and message panel when the model calls for them. Nothing here changes the model: a
 * click only calls a hook with an action name or an index. The buttons keep a reference to the
 * hooks, so the caller's EditorHooks must outlive the scene.
 */
#include "app/edit/editor_panels.h"

#include <algorithm>

#include "app/edit/palette.h"
#include "app/screens/widgets.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace Zorvik::Brikolt::App {

namespace {

using Screens::Place;

constexpr float kButtonHeight = 28;
constexpr float kLabelSize = 12;
constexpr std::size_t kMessageWidth = 62;  // characters a line of the message panel holds

// A place by its centre, in view pixels from the top left.
Place At(float x, float y, float width, float height) { return {{0, 0}, {x, y}, {width, height}}; }

void Button(Engine::Runtime& runtime, Engine::ObjectRef parent, const std::string& name, const std::string& label,
            Place place, std::function<void()> click, Engine::Color color = Screens::kButton) {
    Screens::ButtonParts parts = Screens::AddButton(runtime, parent, name, label, place, color, kLabelSize);
    parts.button->onClick.Subscribe(std::move(click));
}

void BuildTop(Engine::Runtime& runtime, Engine::ObjectRef canvas, const EditorModel& model, const EditorHooks& hooks) {
    Screens::AddText(runtime, canvas, "EditorTitle", "Editing " + model.title, 16, Screens::kDarkInk,
                     At(230, 12, 440, 20), true);
    Screens::AddText(runtime, canvas, "EditorMoves", "Moves " + std::to_string(model.moves), 14, Screens::kDarkInk,
                     At(495, 12, 80, 20), true);
    Screens::AddText(runtime, canvas, "EditorStatus", model.status, 13, Screens::kDarkInk, At(270, 33, 530, 20));
    const auto& tools = EditorTools();
    // x is the left edge of the next button and y the centre of its row, while At wants centres,
    // hence x + width / 2 below.
    float x = 6;
    float y = 60;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const auto& [action, label] = tools[i];
        std::string shown = label;
        // Size 1 shows as "Size M"; the clamp keeps an out-of-range size from reading past the
        // three letters.
        if (action == "size") shown += " " + std::string(1, "SML"[std::clamp(model.size, 0, 2)]);
        // Width follows the label's length: "Rot-15" gives 7 * 6 + 8 = 50, while "Undo" would give
        // 36 and is raised to 44.
        const float width = std::max(44.0f, 7.0f * static_cast<float>(shown.size()) + 8);
        // A button that would pass the right edge starts a new row instead; the test comes before
        // it is made, so no button is split or clipped.
        if (x + width > 536) {
            x = 6;
            y += kButtonHeight + 3;
        }
        // The action is copied into the callback because the loop's binding is gone by the time of
        // a click; only the hooks are held by reference.
        Button(runtime, canvas, "Tool " + action, shown, At(x + width / 2, y, width, kButtonHeight),
               [&hooks, action = action] { hooks.onAction(action); });
        x += width + 3;
    }
}

void BuildPalette(Engine::Runtime& runtime, Engine::ObjectRef canvas, const EditorModel& model,
                  const EditorHooks& hooks) {
    const auto& entries = Palette();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ten entries to a row: entry 12 is column 2 of row 1, so its centre is x = 30 + 106 =
        // 136, y = 820 + 32 = 852.
        const float x = 30 + 53.0f * static_cast<float>(i % 10);
        const float y = 820 + 32.0f * static_cast<float>(i / 10);
        // The armed entry's accent wins over the colour of its kind, and with nothing armed the
        // comparison is false for every entry.
        const Engine::Color color = model.armed == static_cast<int>(i)             ? Screens::kAccent
                                    : entries[i].kind == EditableKind::Piece      ? Screens::kButton
                                    : entries[i].kind == EditableKind::StaticPart ? Screens::kGood
                                                                                  : Screens::kDarkInk;
        Screens::ButtonParts parts = Screens::AddButton(runtime, canvas, "Palette " + entries[i].label,
                                                        entries[i].label, At(x, y, 51, kButtonHeight), color, 10.5f);
        parts.button->onClick.Subscribe([&hooks, i] { hooks.onPalette(static_cast<int>(i)); });
    }
    Screens::AddText(runtime, canvas, "EditorKeys",
                     "click a palette entry, then the grid to place   drag to move   R/E rotate 15   +/- scale\n"
                     "D copy   Del delete   T target   I inspect   Ctrl+Z undo   Ctrl+Shift+Z redo\n"
                     "P test-play   U use as solution   S prove and save   Esc back",
                     12, Screens::kDarkInk, At(270, 915, 530, 60));
}

void BuildInspector(Engine::Runtime& runtime, Engine::ObjectRef canvas, const EditorModel& model,
                    const EditorHooks& hooks) {
    // Grows downwards from a fixed top at 130: three rows make it 40 + 81 = 121 high, and the
    // centre moves down by half of that.
    const float height = 40 + 27.0f * static_cast<float>(model.rows.size());
    Engine::ObjectRef panel = Screens::Element(runtime, canvas, "Inspector", At(400, 130 + height / 2, 270, height));
    Screens::AddImage(panel, Screens::kCard);
    Screens::AddText(runtime, canvas, "InspectorTitle", "Inspector (Esc closes)", 13, Screens::kDarkInk,
                     At(400, 145, 260, 20), true);
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
        std::string label = RowText(model.rows[i]);
        // Keeps the label up to its first double space and puts the typed text and a cursor in
        // place of the value. With no double space, find returns npos and the whole label stays in
        // front.
        if (model.activeRow == static_cast<int>(i)) label = label.substr(0, label.find("  ")) + "  " + model.typed + "_";
        Button(runtime, canvas, "Row " + std::to_string(i), label, At(400, 172 + 27.0f * static_cast<float>(i), 260, 25),
               [&hooks, i] { hooks.onRow(static_cast<int>(i)); },
               model.activeRow == static_cast<int>(i) ? Screens::kAccent : Screens::kButton);
    }
}

void BuildMessage(Engine::Runtime& runtime, Engine::ObjectRef canvas, const EditorModel& model,
                  const EditorHooks& hooks) {
    // Wrapped before the lines are counted, since the panel's height depends on the breaks: three
    // lines give 17 * 3 + 50 = 101.
    const std::string text = Wrap(model.message, kMessageWidth);
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float height = 17 * lines + 50;
    Engine::ObjectRef panel = Screens::Element(runtime, canvas, "Message", At(270, 126 + height / 2, 526, height));
    Screens::AddImage(panel, Screens::kCard);
    Engine::Text& body =
        Screens::AddText(runtime, canvas, "MessageText", text, 13, Screens::kDarkInk,
                         At(270, 134 + 17 * lines / 2, 510, 17 * lines));
    body.horizontalAlign = Engine::HorizontalAlign::Left;
    // Placed from the panel's bottom edge, so it stays below the text however many lines there
    // are.
    Button(runtime, canvas, "MessageOk", "OK", At(490, 126 + height - 20, 60, 26), [&hooks] { hooks.onAction("dismiss"); });
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& EditorTools() {
    // The first string is passed to onAction and also names the button's object; the second is
    // only its label. BuildTop looks for "size" by name to add the current letter, so renaming
    // that action loses it.
    static const std::vector<std::pair<std::string, std::string>> tools{
        {"rotate-", "Rot-15"}, {"rotate+", "Rot+15"}, {"smaller", "Smaller"}, {"bigger", "Bigger"},
        {"duplicate", "Copy"}, {"delete", "Delete"},  {"target", "Target"},   {"inspect", "Inspect"},
        {"undo", "Undo"},      {"redo", "Redo"},      {"moves-", "Moves-"},   {"moves+", "Moves+"},
        {"size", "Size"},      {"play", "Play"},      {"save", "Save"},       {"solution", "Use as solution"},
        {"tutorial", "Point at step"},
    };
    return tools;
}

void BuildPanels(Engine::Runtime& runtime, const EditorModel& model, const EditorHooks& hooks) {
    Engine::ObjectRef canvas = runtime.CreateObject("EditorCanvas");
    canvas->AddComponent<Engine::Canvas>();
    BuildTop(runtime, canvas, model, hooks);
    BuildPalette(runtime, canvas, model, hooks);
    // The inspector flag alone is not enough: without a selection there is nothing to show rows
    // for.
    if (model.inspector && model.selection) BuildInspector(runtime, canvas, model, hooks);
    if (!model.message.empty()) BuildMessage(runtime, canvas, model, hooks);
}

}  // namespace Zorvik::Brikolt::App
