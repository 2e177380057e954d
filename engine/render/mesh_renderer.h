#pragma once
// What a piece or a static part is drawn with: a named material (colour, outline colour and
// float properties come from settings/materials.json) and per-object overrides of its floats.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

/// A material float property's name ("_OutlineMinWidth") as a small number: the same name
/// always gives the same id, so a frame that sets or reads a property compares integers, not
/// strings. Make one once (a static) and keep it.
class MaterialProperty {
public:
    explicit MaterialProperty(std::string_view name);
    [[nodiscard]] std::uint32_t Id() const { return m_id; }
    /// The name it was made from.
    [[nodiscard]] const std::string& Name() const;
    friend bool operator==(MaterialProperty, MaterialProperty) = default;

private:
    std::uint32_t m_id;
};

class MeshRenderer : public Component {
public:
    /// The material's name as the materials file spells it.
    std::string material;
    /// Draw the 2D collider shapes of this object instead of our own, at our own pose and
    /// scale: a picture of a piece (a target's silhouette) that takes no part in the physics.
    ObjectRef shapeSource;
    /// 1: the material's colours; less: mixed that far towards the camera's background, so a
    /// shape drawn behind the others reads as faint.
    float opacity = 1.0f;
    /// Replaces the material's outline colour (red, green, blue).
    std::optional<std::array<std::uint8_t, 3>> outlineColor;
    /// Casts a soft shadow down and to the right, as if lit from the top left.
    bool shadow = false;
    /// How much lighter the top and darker the bottom of each shape are, 0..1.
    float shade = 0.0f;
    /// Drawn after the overlays (the UI), so it shows through a panel's dim.
    bool overOverlays = false;

    void SetMaterial(std::string name) { material = std::move(name); }
    /// Sets a float property on this renderer's own copy of the material ("_OutlineMinWidth").
    void SetFloat(MaterialProperty property, float value);
    void SetFloat(std::string_view property, float value) { SetFloat(MaterialProperty(property), value); }
    /// Drops this renderer's override: the material's value counts again.
    void ClearFloat(MaterialProperty property);
    void ClearFloat(std::string_view property) { ClearFloat(MaterialProperty(property)); }
    /// This renderer's override of a property, or `fallback` when it has none.
    [[nodiscard]] float GetFloat(MaterialProperty property, float fallback = 0.0f) const;
    [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0.0f) const {
        return GetFloat(MaterialProperty(property), fallback);
    }

    /// Sets a texture offset on this renderer's own copy of material `matIndex` ("_BaseMap"),
    /// texture units; a scrolling pattern is drawn shifted by it.
    void SetTextureOffset(int matIndex, std::string_view property, Vec2 offset) {
        m_offsets.insert_or_assign({matIndex, std::string(property)}, offset);
    }
    /// This renderer's texture offset of that material and property; (0, 0) when never set.
    [[nodiscard]] Vec2 GetTextureOffset(int matIndex, std::string_view property) const {
        auto it = m_offsets.find({matIndex, std::string(property)});
        return it == m_offsets.end() ? Vec2{} : it->second;
    }

private:
    // A renderer overrides one or two properties: a short list beats a map, and keeps its room
    // when one is dropped and set again.
    std::vector<std::pair<MaterialProperty, float>> m_floats;
    std::map<std::pair<int, std::string>, Vec2> m_offsets;
};

}  // namespace Engine
