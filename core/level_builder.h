#pragma once
// Turns a loaded level file into a template: the level's root (LevelManager, TargetShape), its
// pieces, static parts, fail zones and target markers.

#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/template.h"

namespace Engine {
class GameObject;
class Runtime;
struct ColliderDef;
}  // namespace Engine

namespace Zorvik::Brikolt {

struct LevelData;
struct PoseData;
using ColliderData = Engine::ColliderDef;

/// Places `object` where the file puts it: position, rotation and scale.
void ApplyPose(Engine::GameObject& object, const PoseData& pose);
/// Adds the file's 2D colliders to `object`; every one a trigger with `forceTrigger`.
void AddColliders(Engine::GameObject& object, const std::vector<ColliderData>& colliders, bool forceTrigger);

/// What a layer above the puzzle adds to every level's root as it is built (the hints do).
using LevelAddOn = std::function<void(Engine::Runtime&, Engine::ObjectRef root, const LevelData&)>;

/// A template that builds a fresh copy of `level` each time it is instantiated, with `addOns`
/// run on its root in order once the pieces exist.
[[nodiscard]] Engine::Template BuildLevelTemplate(std::shared_ptr<const LevelData> level,
                                                  std::vector<LevelAddOn> addOns = {});

}  // namespace Zorvik::Brikolt
