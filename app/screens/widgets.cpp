/*
 * Turns a Place, a name and a colour into engine objects with their components. Element is the
 * base step: texts and both kinds of button start from it, while images go onto an element that
 * already exists. The helpers keep no state, and they return references or pointers to the new
 * components so that the screen builders can adjust and link them.
 */
#include "app/screens/widgets.h"

#include "engine/game_object.h"

namespace Zorvik::Brikolt::App::Screens {

// The pivot keeps its default here; a caller that needs another sets it on the returned element,
// as the hint's hand does.
Engine::ObjectRef Element(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, Place place) {
    Engine::ObjectRef element = runtime.CreateObject(std::move(name), parent);
    auto& rect = element->AddComponent<Engine::UiRect>();
    rect.SetAnchor(place.anchor);
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return element;
}

// Takes no Place, since its size follows from the parent and the inset.
Engine::ObjectRef Filling(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, float inset) {
    Engine::ObjectRef element = runtime.CreateObject(std::move(name), parent);
    element->AddComponent<Engine::UiRect>().Stretch(inset);
    return element;
}

Engine::Image& AddImage(Engine::ObjectRef element, Engine::Color color, Engine::ImageShape shape) {
    auto& image = element->AddComponent<Engine::Image>();
    image.color = color;
    image.shape = shape;
    return image;
}

// The text gets a child element of its own, so `place` is relative to `parent`, and one parent can
// carry an image and several texts.
Engine::Text& AddText(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string text,
                      float size, Engine::Color color, Place place, bool bold) {
    Engine::ObjectRef element = Element(runtime, parent, std::move(name), place);
    auto& label = element->AddComponent<Engine::Text>(std::move(text), size);
    label.color = color;
    label.bold = bold;
    return label;
}

ButtonParts AddIconButton(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string icon,
                          std::string label, Place place, Engine::Color color) {
    ButtonParts parts;
    // `name` is copied and not moved, because the icon and label names are built from it below.
    parts.object = Element(runtime, parent, name, place);
    auto& image = AddImage(parts.object, color);
    image.cornerRadius = 18;
    auto& button = parts.object->AddComponent<Engine::Button>();
    button.targetGraphic = &image;
    parts.button = &button;
    // Everything scales with the height. At 80 pixels the icon's box spans 4.8 to 52.8 and the
    // label's 54.4 to 78.4, so the two don't overlap.
    const float h = place.size.y;
    AddText(runtime, parts.object, name + "Icon", std::move(icon), h * 0.42f, kInk,
            {{0.5f, 0}, {0, h * 0.36f}, {place.size.x, h * 0.6f}});
    // Only the label is handed back; the icon's text is not part of ButtonParts.
    parts.label = &AddText(runtime, parts.object, name + "Label", std::move(label), h * 0.2f, kInk,
                           {{0.5f, 1}, {0, -h * 0.17f}, {place.size.x, h * 0.3f}}, true);
    return parts;
}

ButtonParts AddButton(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string label,
                      Place place, Engine::Color color, float labelSize) {
    ButtonParts parts;
    parts.object = Element(runtime, parent, name, place);
    auto& image = AddImage(parts.object, color);
    auto& button = parts.object->AddComponent<Engine::Button>();
    button.targetGraphic = &image;
    parts.button = &button;
    // The label's box is as large as the button and centred on it, but the text size is the
    // caller's and doesn't shrink for a long label or a small button.
    parts.label = &AddText(runtime, parts.object, name + "Label", std::move(label), labelSize, kInk,
                           {{0.5f, 0.5f}, {0, 0}, place.size}, true);
    return parts;
}

}  // namespace Zorvik::Brikolt::App::Screens
