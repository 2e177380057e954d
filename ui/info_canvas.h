#pragma once
// A one-line notice looked up by name ("there is no move to undo"), shown in a small popup
// that hides itself again after a moment.

#include <string>
#include <vector>

#include "vocabulary/variables.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt {

struct InfoData {
    std::string info;
    Variables::InfoName infoName = Variables::InfoName::None;
};

class InfoCanvas : public Engine::Component {
public:
    static inline Engine::Ref<InfoCanvas> Instance;
    /// How long a notice stays up, seconds.
    static constexpr double kShowSeconds = 1.5;

    std::vector<InfoData> infoData;
    Engine::Ref<Engine::Text> infoText;
    Engine::ObjectRef infoObject;

    void OnCreate() override;

    /// Shows the first table message with that name; nothing when there is none.
    void ShowInfo(Variables::InfoName infoName);
    void ShowInfo(const std::string& info);
};

}  // namespace Zorvik::Brikolt
