#pragma once
// Every archetype's designer; archetype.cpp maps their names to them.

#include "tools/levelgen/archetype.h"

namespace Zorvik::Brikolt::LevelGen {

/// size crates, each over its own cup (teaching: the first tap).
Draft DesignDrop(const Recipe& recipe, Rng& rng);
/// A plank onto two posts, a crate onto the plank (teaching: several taps).
Draft DesignPosts(const Recipe& recipe, Rng& rng);
/// size balls into a tube in the order the targets show; difficulty adds caps.
Draft DesignTube(const Recipe& recipe, Rng& rng);
/// size cups, each blocked by a wedge to throw away first; difficulty makes the wedges hang
/// (wake, then throw) or cost nothing (not part of the puzzle).
Draft DesignClear(const Recipe& recipe, Rng& rng);
/// A ball rolls over size sleeping bridges that must not be woken.
Draft DesignKeep(const Recipe& recipe, Rng& rng);
/// size planks to drop into the pits' notches before the ball rolls; difficulty sends two balls.
Draft DesignBridge(const Recipe& recipe, Rng& rng);
/// One pit to bridge and one already bridged on the same course; size balls.
Draft DesignCourse(const Recipe& recipe, Rng& rng);
/// size shelves to wake and throw so their balls drop into the cups below.
Draft DesignShelf(const Recipe& recipe, Rng& rng);
/// Two small puzzles side by side, harder ones with difficulty.
Draft DesignTwin(const Recipe& recipe, Rng& rng);
/// A puzzle on a shelf across the room above another on the floor; about size pieces.
Draft DesignDecker(const Recipe& recipe, Rng& rng);

/// A mechanism met for the first time (the archetype's name: belt, push, weigh, unlock, split)
/// against one wall, a wedge to clear first beside it.
Draft DesignGadget(const Recipe& recipe, Rng& rng);
/// Two mechanisms side by side on a deck across the room, a puzzle on the floor below.
Draft DesignGadgets(const Recipe& recipe, Rng& rng);

}  // namespace Zorvik::Brikolt::LevelGen
