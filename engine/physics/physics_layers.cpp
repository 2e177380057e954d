/*
 * Holds the process-wide table of layer names and, for each layer, a bit mask of the layers it
 * collides with. Configure and Load both build a replacement aside: they check the names, let
 * everything collide, then clear the listed pairs. Only a table that passed every check is swapped
 * in, and the swap raises a version number by which users can notice the change. A refused
 * configuration leaves the current table as it was.
 */
#include "engine/physics/physics_layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/physics/physics_world2d.h"

namespace Engine {
namespace {

// Masks stay symmetric, because Ignore clears both directions, and rows beyond the named layers
// stay 0. A mask has sixteen bits, so kMaxLayers must not exceed that.
struct Table {
    std::vector<std::string> names;
    std::array<std::uint16_t, PhysicsLayers::kMaxLayers> masks{};  // bit j of masks[i]: i collides with j
};

Table DefaultTable() {
    Table t;
    // Only the layers the engine itself means; a game names its own in settings/physics.json.
    t.names = {std::string(PhysicsLayers::kDefault), std::string(PhysicsLayers::kIgnoreRaycast)};
    // Two names give (1 << 2) - 1 = 3, so both layers collide with themselves and each other.
    for (std::size_t i = 0; i < t.names.size(); ++i)
        t.masks[i] = static_cast<std::uint16_t>((1u << t.names.size()) - 1u);
    return t;
}

// Built on first use, so it is ready even when a static initialiser elsewhere asks for a layer.
Table& Current() {
    static Table table = DefaultTable();
    return table;
}

unsigned& CurrentVersion() {
    // Starts at 1, so a user that remembers 0 sees a difference on its first comparison.
    static unsigned version = 1;
    return version;
}

void Apply(Table table) {
    Current() = std::move(table);
    // Raised on every replacement, even by an equal table, since the contents are not compared.
    ++CurrentVersion();
}

// Returns the first match, or -1 when there is none; the duplicate test in CheckNames relies on
// getting the first.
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
    if (names.size() > static_cast<std::size_t>(PhysicsLayers::kMaxLayers)) {
        error = std::to_string(names.size()) + " layers; at most " + std::to_string(PhysicsLayers::kMaxLayers);
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            error = where(i) + "an empty layer name";
            return false;
        }
        // For names a, b, a the lookup at index 2 returns 0, so the second occurrence is the one
        // reported.
        if (IndexOf(names, names[i]) != static_cast<int>(i)) {
            error = where(i) + "layer '" + names[i] + "' is named twice";
            return false;
        }
    }
    return true;
}

// The names must have passed CheckNames, since their count indexes the fixed-size masks array. The
// shift is done in unsigned before narrowing, so sixteen names would give 65535.
Table AllColliding(const std::vector<std::string>& names) {
    Table t;
    t.names = names;
    for (std::size_t i = 0; i < names.size(); ++i) t.masks[i] = static_cast<std::uint16_t>((1u << names.size()) - 1u);
    return t;
}

// With three layers every mask starts as 7; ignoring 0 and 2 leaves masks[0] = 3 and masks[2] = 6.
// Passing the same layer twice stops it colliding with itself.
void Ignore(Table& t, int a, int b) {
    t.masks[a] = static_cast<std::uint16_t>(t.masks[a] & ~(1u << b));
    t.masks[b] = static_cast<std::uint16_t>(t.masks[b] & ~(1u << a));
}

const char* const kKnownKeys = "gravity, layers, ignoreCollisions";

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) { return IndexOf(Current().names, name); }

std::string PhysicsLayers::LayerToName(int layer) {
    const auto& names = Current().names;
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

// An index without a name collides with nothing, not even itself.
bool PhysicsLayers::Collide(int a, int b) {
    const int count = static_cast<int>(Current().names.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return false;
    return (Current().masks[a] >> b) & 1u;
}

const std::vector<std::string>& PhysicsLayers::Names() { return Current().names; }

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        // Unknown names are skipped silently, so a list of only unknown names gives 0. In the
        // default table, naming both layers gives 1 | 2 = 3.
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

unsigned PhysicsLayers::Version() { return CurrentVersion(); }

std::uint16_t PhysicsLayers::CollisionMask(int layer) {
    if (layer < 0 || layer >= static_cast<int>(Current().names.size())) return 0;
    return Current().masks[layer];
}

// Only layers are reset; gravity keeps its value.
void PhysicsLayers::ResetToDefaults() { Apply(DefaultTable()); }

bool PhysicsLayers::Configure(std::vector<std::string> names,
                              const std::vector<std::pair<std::string, std::string>>& ignoreCollisions) {
    std::string error;
    bool ok = CheckNames(names, error, [](std::size_t) { return std::string(); });
    Table table = ok ? AllColliding(names) : Table{};
    // The first unknown name ends the loop, and its pair is reported by zero-based index. Pairs
    // already applied touched only the local table, so nothing has to be undone.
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

bool PhysicsLayers::Load(std::string& error) {
    std::optional<nlohmann::json> json = LoadSettings("physics", error);
    if (!json) return false;
    const std::string file = AssetPath("settings/physics.json").string();
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": $" + (where.empty() ? "" : "." + where) + ": " + what;
        return false;
    };
    if (!json->is_object()) return fail("", "must be an object");
    // Unknown keys are refused, so a misspelt setting is reported instead of being ignored.
    for (const auto& [key, value] : json->items()) {
        if (key != "gravity" && key != "layers" && key != "ignoreCollisions") {
            return fail(key, std::string("unknown key (known: ") + kKnownKeys + ")");
        }
    }

    // Without the list every level naming a layer of ours would be refused: say so here.
    if (!json->contains("layers")) return fail("layers", "missing (the list of layer names)");
    std::vector<std::string> names = DefaultTable().names;
    if (json->contains("layers")) {
        const nlohmann::json& layers = (*json)["layers"];
        if (!layers.is_array()) return fail("layers", "must be an array of names");
        names.clear();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) return fail("layers[" + std::to_string(i) + "]", "must be a string");
            names.push_back(layers[i].get<std::string>());
        }
        std::string why;
        if (!CheckNames(names, why, [](std::size_t) { return std::string(); })) {
            // Point at the culprit where there is one.
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Repeats the two per-name tests of CheckNames to find the index. An empty list
                // has no culprit, so its error falls through to the list as a whole.
                if (names[i].empty() || IndexOf(names, names[i]) != static_cast<int>(i))
                    return fail("layers[" + std::to_string(i) + "]", why);
            }
            return fail("layers", why);
        }
    }

    Table table = AllColliding(names);
    if (json->contains("ignoreCollisions")) {
        const nlohmann::json& pairs = (*json)["ignoreCollisions"];
        if (!pairs.is_array()) return fail("ignoreCollisions", "must be an array of [layer, layer] pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string at = "ignoreCollisions[" + std::to_string(i) + "]";
            const nlohmann::json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2) return fail(at, "must be a pair [layer, layer]");
            int ends[2];
            for (std::size_t k = 0; k < 2; ++k) {
                const std::string here = at + "[" + std::to_string(k) + "]";
                if (!pair[k].is_string()) return fail(here, "must be a layer name");
                // Looked up in the names just read, because Current() still holds the table being
                // replaced.
                ends[k] = IndexOf(names, pair[k].get<std::string>());
                if (ends[k] < 0) return fail(here, "unknown layer '" + pair[k].get<std::string>() + "'");
            }
            Ignore(table, ends[0], ends[1]);
        }
    }

    // A file without gravity keeps the present value.
    Vec2 gravity = Physics2D::Gravity();
    if (json->contains("gravity")) {
        const nlohmann::json& g = (*json)["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
            return fail("gravity", "must be [x, y] in metres per second squared");
        }
        gravity = {g[0].get<float>(), g[1].get<float>()};
        // Checked after conversion, because a number such as 1e39 is finite in the file but too
        // large for a float.
        if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return fail("gravity", "must be finite");
    }

    // Every failure has returned by now, so layers and gravity change together or not at all.
    Apply(std::move(table));
    Physics2D::SetGravity(gravity);
    return true;
}

}  // namespace Engine
