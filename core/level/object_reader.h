#pragma once
// Reading the parts every level object shares: its pose and its colliders.

#include <vector>

#include "engine/json/json_reader.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

/// What the colliders belong to; pieces and fail zones need at least one, and only a piece's
/// colliders must give a body a rotational inertia; a fail zone's are all triggers.
enum class ColliderOwner { Piece, StaticPart, FailZone };

/// Reads "position" (required), "rotation" and, when `withScale`, "scale" from `object`.
[[nodiscard]] PoseData ReadPose(Engine::Json::JsonObject& object, bool withScale);

/// Reads the list of colliders at `list`, checked as their body will hold them under `scale`;
/// polygon points come back counter-clockwise.
[[nodiscard]] std::vector<ColliderData> ReadColliders(const Engine::Json::JsonNode& list, Engine::Vec3 scale,
                                                      ColliderOwner owner);

}  // namespace Zorvik::Brikolt
