#pragma once
// The level-select panel: every level file as a cell; reached ones can be played again,
// completed ones show their stars, skipped ones say so, the rest are locked.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Zorvik::Brikolt {

class LevelSelect : public Engine::Component {
public:
    struct Cell {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> face;
        /// "★★☆": filled stars for the best completion, empty ones for the rest.
        Engine::Ref<Engine::Text> stars;
        /// Shown while the level was skipped and never completed.
        Engine::ObjectRef skippedMark;
    };
    /// One cell per level file, file 1 first.
    std::vector<Cell> cells;

    /// Shows the cells as the store has them and blocks taps on pieces.
    void OnEnable() override;
    void OnDisable() override;

    /// Brings every cell in line with the store.
    void Refresh();
    /// Plays `file` again (or the stored level, when it is that one); nothing for a locked one.
    void Play(int file);
    void Close();
};

}  // namespace Zorvik::Brikolt
