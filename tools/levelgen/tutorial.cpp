/*
 * Replaces the level's tutorial with one step per entry of SolutionPlay, in that order; clearing
 * first keeps a second call from piling up steps.
 */
#include "tools/levelgen/tutorial.h"

#include "tools/levelgen/draft.h"
#include "tools/levelgen/scene_kit.h"

namespace Zorvik::Brikolt::LevelGen {

void AddTutorial(Zorvik::Brikolt::LevelData& level) {
    level.tutorial.clear();
    level.tutorialAllProps.clear();
    for (int propIndex : SolutionPlay(level)) {
        const Zorvik::Brikolt::PieceData* piece = FindPiece(level, propIndex);
        Vec2 size = piece ? Extent(*piece) : Vec2{};
        // A piece 2 wide and 1 high gives the offset (0.4, -0.2).
        level.tutorial.push_back({propIndex, {size.x * 0.2f, -size.y * 0.2f, 0}});
    }
    for (const auto& piece : level.pieces) level.tutorialAllProps.push_back(piece.propIndex);
}

}  // namespace Zorvik::Brikolt::LevelGen
