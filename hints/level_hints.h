#pragma once
// Gives a level being built its solution tracker and, when it carries one, its tutorial.

#include "engine/ref.h"

namespace Engine {
class Runtime;
}

namespace Zorvik::Brikolt {

struct LevelData;

/// A level add-on: AutoHintManager from the level's solution and timeOffset on the root, and
/// HintManager from its tutorial steps when it has any.
void AddLevelHints(Engine::Runtime& runtime, Engine::ObjectRef root, const LevelData& level);

}  // namespace Zorvik::Brikolt
