#pragma once
// Small helpers that put UI elements together in code: a rectangle, an image, a text, a button.

#include <string>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace Zorvik::Brikolt::App::Screens {

/// Where an element goes: its anchor on the parent (0..1, top-left origin), the pivot's offset
/// from it and its size, in reference pixels.
struct Place {
    Engine::Vec2 anchor{0.5f, 0.5f};
    Engine::Vec2 position;
    Engine::Vec2 size{100, 100};
};

inline constexpr Engine::Color kInk{255, 255, 255, 255};
inline constexpr Engine::Color kCard{250, 246, 238, 255};
inline constexpr Engine::Color kDarkInk{52, 48, 70, 255};
inline constexpr Engine::Color kButton{74, 111, 165, 255};
inline constexpr Engine::Color kAccent{232, 106, 92, 255};
inline constexpr Engine::Color kGood{86, 170, 120, 255};
inline constexpr Engine::Color kStrip{222, 214, 198, 255};

/// An element with a rect at `place` under `parent`.
Engine::ObjectRef Element(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, Place place);
/// An element filling its parent, inset by `inset` pixels.
Engine::ObjectRef Filling(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, float inset = 0);
Engine::Image& AddImage(Engine::ObjectRef element, Engine::Color color,
                        Engine::ImageShape shape = Engine::ImageShape::RoundedRect);
Engine::Text& AddText(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string text,
                      float size, Engine::Color color, Place place, bool bold = false);

struct ButtonParts {
    Engine::ObjectRef object;
    Engine::Button* button = nullptr;
    Engine::Text* label = nullptr;
};
/// A button with an icon glyph over a short label: the icon reads at a glance, the label
/// says it in words. Size it 48 px or more both ways (a fingertip).
ButtonParts AddIconButton(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string icon,
                          std::string label, Place place, Engine::Color color = kButton);
ButtonParts AddButton(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name, std::string label,
                      Place place, Engine::Color color = kButton, float labelSize = 26);

}  // namespace Zorvik::Brikolt::App::Screens
