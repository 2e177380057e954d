/*
 * Keeps one process-wide table of layer names and 16-bit collision masks, and answers lookups from
 * it. Configure and Load build a complete table on the side and hand it to Apply only after every
 * check has passed, so refused input leaves the old layers in force. Apply also raises the
 * version, which the physics world compares before each step to notice that filtering may have
 * changed. Nothing here takes a lock, so changes and lookups must not overlap across threads.
 */
#include "engine/physics/physics_layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/physics/physics_world2d.h"

namespace Engine {
namespace {

// A layer's number is its position in names and also its bit in every mask. Masks past the last
// name stay 0, and the matrix is kept symmetric.
struct Table {
    std::vector<std::string> names;
    std::array<std::uint16_t, PhysicsLayers::kMaxLayers> masks{};  // bit j of masks[i]: i collides with j
};

Table DefaultTable() {
    Table t;
    // Only the layers the engine itself means; a game names its own in settings/physics.json.
    t.names = {std::string(PhysicsLayers::kDefault), std::string(PhysicsLayers::kIgnoreRaycast)};
    // With two names the mask is (1 << 2) - 1 = 3, so both layers meet themselves and each other.
    for (std::size_t i = 0; i < t.names.size(); ++i)
        t.masks[i] = static_cast<std::uint16_t>((1u << t.names.size()) - 1u);
    return t;
}

Table& Current() {
    static Table table = DefaultTable();
    return table;
}

// Starts at 1, so a world's remembered version of 0 never matches before its first step.
unsigned& CurrentVersion() {
    static unsigned version = 1;
    return version;
}

// Expects a table already checked. The version rises even when the new table equals the old one.
void Apply(Table table) {
    Current() = std::move(table);
    ++CurrentVersion();
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Checks the names; `where(i)` tells where name i came from in an error.
template <class Where>
bool CheckNames(const std::vector<std::string>& names, std::string& error, Where where) {
    if (names.empty()) {
        error = "no layers";
        return false;
    }
    // This limit keeps later writes inside the masks array. Exactly 16 names still fit: (1u << 16)
    // - 1 is 65535, all bits of a mask.
    if (names.size() > static_cast<std::size_t>(PhysicsLayers::kMaxLayers)) {
        error = std::to_string(names.size()) + " layers; at most " + std::to_string(PhysicsLayers::kMaxLayers);
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            error = where(i) + "an empty layer name";
            return false;
        }
        // IndexOf returns the first match, so a repeat finds an earlier index: in A, B, A the name
        // at 2 is found at 0.
        if (IndexOf(names, names[i]) != static_cast<int>(i)) {
            error = where(i) + "layer '" + names[i] + "' is named twice";
            return false;
        }
    }
    return true;
}

Table AllColliding(const std::vector<std::string>& names) {
    Table t;
    t.names = names;
    for (std::size_t i = 0; i < names.size(); ++i) t.masks[i] = static_cast<std::uint16_t>((1u << names.size()) - 1u);
    return t;
}

// Clears both directions so that Collide(a, b) and Collide(b, a) agree. With three layers, all
// masks 7, ignoring 0 and 2 leaves masks 3, 7 and 6. Passing the same layer twice stops it
// colliding with itself, and repeating a pair changes nothing.
void Ignore(Table& t, int a, int b) {
    t.masks[a] = static_cast<std::uint16_t>(t.masks[a] & ~(1u << b));
    t.masks[b] = static_cast<std::uint16_t>(t.masks[b] & ~(1u << a));
}


}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) { return IndexOf(Current().names, name); }

std::string PhysicsLayers::LayerToName(int layer) {
    const auto& names = Current().names;
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

bool PhysicsLayers::Collide(int a, int b) {
    const int count = static_cast<int>(Current().names.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return false;
    return (Current().masks[a] >> b) & 1u;
}

// The reference is to the live table: the next Apply replaces its contents, so copy names that
// must outlast a change.
const std::vector<std::string>& PhysicsLayers::Names() { return Current().names; }

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

unsigned PhysicsLayers::Version() { return CurrentVersion(); }

std::uint16_t PhysicsLayers::CollisionMask(int layer) {
    if (layer < 0 || layer >= static_cast<int>(Current().names.size())) return 0;
    return Current().masks[layer];
}

void PhysicsLayers::ResetToDefaults() { Apply(DefaultTable()); }

bool PhysicsLayers::Configure(std::vector<std::string> names,
                              const std::vector<std::pair<std::string, std::string>>& ignoreCollisions) {
    std::string error;
    bool ok = CheckNames(names, error, [](std::size_t) { return std::string(); });
    // AllColliding runs only after the count is checked, since it writes one mask per name.
    Table table = ok ? AllColliding(names) : Table{};
    for (std::size_t i = 0; ok && i < ignoreCollisions.size(); ++i) {
        const auto& [first, second] = ignoreCollisions[i];
        const int a = IndexOf(names, first);
        const int b = IndexOf(names, second);
        if (a < 0 || b < 0) {
            error = "pair " + std::to_string(i) + " names unknown layer '" + (a < 0 ? first : second) + "'";
            ok = false;
        } else {
            Ignore(table, a, b);
        }
    }
    if (!ok) {
        Log::Write("PhysicsLayers::Configure refused: " + error + "; layers unchanged");
        return false;
    }
    Apply(std::move(table));
    return true;
}

namespace {

// The "layers" list, checked the way Configure checks names, the culprit named where there is one.
std::vector<std::string> ReadLayerNames(const Json::JsonNode& layers) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layers.Size(); ++i) names.push_back(layers.Element(i).String());
    std::string why;
    if (!CheckNames(names, why, [](std::size_t) { return std::string(); })) {
        // CheckNames gives only a text, so the names are tested again to put the error on the
        // element's own path. An empty list has no such element and fails as a whole.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty() || IndexOf(names, names[i]) != static_cast<int>(i)) layers.Element(i).Fail(why);
        }
        layers.Fail(why);
    }
    return names;
}

void ReadIgnored(const Json::JsonNode& pairs, const std::vector<std::string>& names, Table& table) {
    for (std::size_t i = 0; i < pairs.Size(); ++i) {
        const Json::JsonNode pair = pairs.Element(i);
        if (!pair.Value().is_array() || pair.Value().size() != 2) pair.Fail("must be a pair [layer, layer]");
        int ends[2];
        for (std::size_t k = 0; k < 2; ++k) {
            const Json::JsonNode end = pair.Element(k);
            const std::string name = end.String();
            ends[k] = IndexOf(names, name);
            // Fail must not return here, because an end of -1 would index outside the masks in
            // Ignore.
            if (ends[k] < 0) end.Fail("unknown layer '" + name + "'");
        }
        Ignore(table, ends[0], ends[1]);
    }
}

}  // namespace

bool PhysicsLayers::Load(std::string& error) {
    std::optional<nlohmann::json> json = LoadSettings("physics", error);
    if (!json) return false;
    try {
        Json::JsonObject settings(Json::JsonNode(*json, "$"));
        // Without the list every level naming a layer of ours would be refused: it is required.
        const std::vector<std::string> names = ReadLayerNames(settings.Required("layers"));
        Table table = AllColliding(names);
        if (auto pairs = settings.Optional("ignoreCollisions")) ReadIgnored(*pairs, names, table);
        // A file without gravity keeps the value in force now.
        Vec2 gravity = Physics2D::Gravity();
        if (auto g = settings.Optional("gravity")) gravity = g->Vec2(1e4);
        // The last check that can throw a JsonError comes before the first change, so layers and
        // gravity are both still untouched if it does.
        settings.Finish();
        Apply(std::move(table));
        Physics2D::SetGravity(gravity);
        return true;
    } catch (const Json::JsonError& e) {
        error = Json::FormatJsonError(AssetPath("settings/physics.json").string(), e.path, e.reason);
        return false;
    }
}

}  // namespace Engine
