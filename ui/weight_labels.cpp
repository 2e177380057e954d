/*
 * Keeps one text label per weight that has a mass, and refreshes its wording and place in every
 * late update. OnLateUpdate first drops labels whose weight is gone, then walks the live weights,
 * and LabelFor finds or creates the label for each.
 */
#include "ui/weight_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "mechanisms/random_weight.h"

namespace Zorvik::Brikolt {
namespace {

constexpr Engine::Color kLabelInk{52, 48, 70, 255};

std::string Kilograms(float mass) {
    // Rounding to whole tenths first lets the carry reach the kilograms: 1.96 becomes 20 tenths
    // and reads "2.0 kg".
    const long tenths = std::lround(mass * 10.0f);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " kg";
}

}  // namespace

WeightLabels::Label* WeightLabels::LabelFor(RandomWeight& weight) {
    for (Label& label : m_labels) {
        if (label.weight.Get() == &weight) return &label;
    }
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    Engine::ObjectRef object = runtime.CreateObject("WeightLabel", canvas);
    auto& rect = object->AddComponent<Engine::UiRect>();
    rect.SetAnchor({0, 0});
    rect.sizeDelta = {90, fontSize + 6};
    auto& text = object->AddComponent<Engine::Text>("", fontSize);
    text.color = kLabelInk;
    text.bold = true;
    m_labels.push_back({Engine::Ref<RandomWeight>(&weight), object, Engine::Ref<Engine::Text>(&text)});
    // Points into the vector, so it holds only until the next label is added or erased; the caller
    // uses it up within one pass of its loop.
    return &m_labels.back();
}

void WeightLabels::OnLateUpdate() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Canvas* on = canvas ? canvas->GetComponent<Engine::Canvas>() : nullptr;
    // Labels of weights gone with their level go too.
    std::erase_if(m_labels, [&](Label& label) {
        // Done before the camera and canvas check, so orphaned labels go even when nothing can be
        // placed.
        if (label.weight.Get()) return false;
        if (label.object) runtime.Destroy(label.object);
        return true;
    });
    if (!camera || !on) return;
    for (RandomWeight* weight : runtime.FindComponents<RandomWeight>()) {
        // Tests whether a mass is present, not whether it is zero.
        if (!weight->Mass()) continue;
        Label* label = LabelFor(*weight);
        Engine::Text* text = label->text.Get();
        auto* rect = label->object ? label->object->GetComponent<Engine::UiRect>() : nullptr;
        if (!text || !rect) continue;
        text->text = Kilograms(*weight->Mass());
        rect->anchoredPosition = on->ViewToCanvas(camera->WorldToScreenPoint(weight->Object().Position()));
    }
}

}  // namespace Zorvik::Brikolt
