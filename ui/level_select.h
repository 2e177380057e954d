#pragma once
// The level-select panel: every level file as a cell; reached ones can be played again,
// completed ones show their stars, skipped ones say so, the rest are locked: a tap on one shakes
// it and says which level opens the way.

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
        /// The cell itself, shaken when it is locked and tapped.
        Engine::ObjectRef object;
        /// Where the cell sits across, for the shake to come back to.
        float homeX = 0;
    };
    /// One cell per level file, file 1 first.
    std::vector<Cell> cells;
    /// "Finish level N first", for a while after a locked cell is tapped.
    Engine::Ref<Engine::Text> notice;

    /// Shows the cells as the store has them and blocks taps on pieces.
    void OnEnable() override;
    void OnDisable() override;

    /// Brings every cell in line with the store.
    void Refresh();
    /// Plays `file` again (or the stored level, when it is that one); nothing for a locked one.
    void Play(int file);
    void Close();

private:
    void Refuse(int file);
};

}  // namespace Zorvik::Brikolt
