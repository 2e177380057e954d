/*
 * Turns property names into small ids through one process-wide list, and keeps each renderer's
 * float overrides as a short list of id and value, searched from the front.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace Engine {
namespace {

// Every name made into a property so far; an id is its place here. Few, and never dropped.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

MaterialProperty::MaterialProperty(std::string_view name) {
    std::vector<std::string>& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    // For a new name `it` is end(), so the id is the size before the append below: with two names
    // stored, the third gets 2.
    m_id = static_cast<std::uint32_t>(it - names.begin());
    if (it == names.end()) names.emplace_back(name);
}

const std::string& MaterialProperty::Name() const { return Names()[m_id]; }

void MeshRenderer::SetFloat(MaterialProperty property, float value) {
    // Overwriting in place keeps one entry per property, so GetFloat can stop at its first match.
    for (auto& [id, v] : m_floats) {
        if (id == property) {
            v = value;
            return;
        }
    }
    m_floats.emplace_back(property, value);
}

void MeshRenderer::ClearFloat(MaterialProperty property) {
    std::erase_if(m_floats, [property](const auto& entry) { return entry.first == property; });
}

float MeshRenderer::GetFloat(MaterialProperty property, float fallback) const {
    for (const auto& [id, v] : m_floats) {
        if (id == property) return v;
    }
    return fallback;
}

}  // namespace Engine
