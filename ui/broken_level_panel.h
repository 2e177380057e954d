#pragma once
// The panel shown when the stored level's file does not load: it names the file and the
// reason, and its Skip moves on to the next level (no video: the level cannot be played).

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt {

class BrokenLevelPanel : public Engine::Component {
public:
    /// Where the loader's message goes, wrapped to fit.
    Engine::Ref<Engine::Text> messageText;
    /// Characters a line of the message holds.
    int lineLength = 34;

    /// Shows the panel with `reason` (the loader's line: file, place, reason).
    void Show(const std::string& reason);
    /// Marks the level skipped, moves progress on and loads the next level.
    void SkipLevel();

    void OnDisable() override;

private:
    bool m_shown = false;
};

/// `text` broken at spaces into lines of at most `width`; a longer word (a path) is cut after
/// a '/', or anywhere.
[[nodiscard]] std::string WrapLines(const std::string& text, std::size_t width);

}  // namespace Zorvik::Brikolt
