#pragma once
// Shows on every piece with a random weight how heavy it is this attempt ("1.1 kg"), following
// the piece, so the player can plan with the weight the attempt drew.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt {

class RandomWeight;

class WeightLabels : public Engine::Component {
public:
    /// The canvas the labels are drawn on (under the HUD).
    Engine::ObjectRef canvas;
    float fontSize = 18;

    void OnLateUpdate() override;

private:
    struct Label {
        Engine::Ref<RandomWeight> weight;
        Engine::ObjectRef object;
        Engine::Ref<Engine::Text> text;
    };
    Label* LabelFor(RandomWeight& weight);
    std::vector<Label> m_labels;
};

}  // namespace Zorvik::Brikolt
