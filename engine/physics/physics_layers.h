#pragma once
// Named collision layers and which pairs of them collide. An object's layer is
// GameObject::Layer(); its colliders meet another object's only when the two layers collide.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class PhysicsLayers {
public:
    /// Box2D filters with 16 category bits, so there are at most 16 layers.
    static constexpr int kMaxLayers = 16;
    /// The layer objects start on.
    static constexpr std::string_view kDefault = "Default";
    /// The layer that default ray queries leave out.
    static constexpr std::string_view kIgnoreRaycast = "Ignore Raycast";

    /// The layer with this name, or -1 when there is none.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" when there is no such layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Whether colliders on these two layers collide; false when either layer does not exist.
    [[nodiscard]] static bool Collide(int a, int b);
    /// Every layer name, indexed by layer.
    [[nodiscard]] static const std::vector<std::string>& Names();
    /// A mask with bit n set for each named layer n (for ray layer masks); unknown names add nothing.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);

    /// Reads settings/physics.json: "layers", "ignoreCollisions" (pairs that do not collide) and
    /// "gravity" (applied through Physics2D::SetGravity). On failure fills `error` with one line
    /// naming the file, where in it and what is wrong, and changes nothing.
    static bool Load(std::string& error);
    /// Sets the layers and the pairs (by name) that do not collide; every other pair collides.
    /// Bad input (no names, more than 16, repeated or unknown names) is logged and changes nothing.
    static bool Configure(std::vector<std::string> names,
                          const std::vector<std::pair<std::string, std::string>>& ignoreCollisions = {});
    /// Back to the built-in layers, all colliding: Default and Ignore Raycast.
    static void ResetToDefaults();

    /// Grows with every change of the layers or the matrix; colliders re-filter when it moves.
    [[nodiscard]] static unsigned Version();
    /// The layers that `layer` collides with, one bit each; 0 for a layer that does not exist.
    [[nodiscard]] static std::uint16_t CollisionMask(int layer);
};

}  // namespace Engine
