#pragma once
// Every key of a level file, described once: name, type, range, default and meaning. The loader
// reads through these tables, the level generator writes through them, and the key tables of
// levels/README.md are printed from them. A plain field is read and written here whole; a key
// that needs more (a list, a name checked against the level) is described here and handled by
// its reader and writer, in the table's place.
//
// Adding a field to an authored thing: declare it in its def, add its key to the def's table.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/level/level_data.h"
#include "engine/json/json_reader.h"

namespace Zorvik::Brikolt::LevelKeys {

/// Where a key's value lives in its record; none: its reader and writer handle it by hand.
template <class S>
using Member = std::variant<std::monostate, bool S::*, int S::*, float S::*, Engine::Vec2 S::*, Engine::Vec3 S::*,
                            std::string S::*, Engine::Ease S::*>;

/// When the writer writes a plain key.
enum class When {
    IfChanged,  ///< only when it differs from the default
    Always,     ///< every time (the files read better with it)
};

template <class S>
struct Key {
    std::string_view name;
    Member<S> member;
    std::string_view meaning{};
    double min = -1e4;  ///< numbers and whole numbers; vectors are held to ±1e4
    double max = 1e4;
    bool required = false;
    When write = When::IfChanged;
    bool xyz = false;             ///< a vec3 written with its z even when z is 0
    std::string_view type{};      ///< a hand key's type as the README gives it
    std::string_view fallback{};  ///< the default as the README gives it, where the record's is not it
};

template <class S>
struct Table {
    std::string_view name;  ///< the README section's marker
    S defaults;
    std::vector<Key<S>> keys;

    [[nodiscard]] const Key<S>& Find(std::string_view key) const {
        for (const Key<S>& k : keys) {
            if (k.name == key) return k;
        }
        throw std::logic_error("no level key " + std::string(key));
    }
};

const Table<LevelData>& TopLevel();
const Table<PieceData>& Piece();
const Table<Engine::BodyDef>& Body();
const Table<StaticPartData>& StaticPart();
const Table<FailZoneData>& FailZone();
const Table<ColliderData>& Collider();
const Table<PositionReferenceData>& Target();
const Table<AutoHintStepData>& SolutionStep();
const Table<ProgressMonitorData>& Progress();
const Table<TutorialStepData>& TutorialStep();
const Table<BoltData>& Bolt();
const Table<MechanismsData>& Mechanisms();
const Table<ForceReceiverData>& ForceReceiver();
const Table<EventCallData>& Call();
const Table<GearBeltData>& GearBelt();
const Table<RandomWeightData>& RandomWeight();
const Table<PositionConstraintsData>& PositionConstraints();
const Table<TextureAnimateData>& TextureAnimate();

/// Every section's README table (rows in table order; a hand key with no type has no row), each between "<!-- keys: NAME -->" and "<!-- end keys -->".
[[nodiscard]] std::vector<std::pair<std::string, std::string>> AllMarkdown();

// ---- reading and writing ----

namespace Detail {
Engine::Ease ReadEase(const Engine::Json::JsonNode& node);
nlohmann::ordered_json Number(double value);
nlohmann::ordered_json Vec(Engine::Vec2 v);
nlohmann::ordered_json Vec(Engine::Vec3 v, bool xyz);
nlohmann::ordered_json EaseJson(Engine::Ease ease);
}  // namespace Detail

/// Reads one plain key into `record` (leaves it alone when the key is missing and not required).
template <class S>
void ReadKey(Engine::Json::JsonObject& object, const Key<S>& key, S& record) {
    std::optional<Engine::Json::JsonNode> node;
    if (key.required) {
        node = object.Required(key.name);
    } else {
        node = object.Optional(key.name);
    }
    if (!node) return;
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, bool S::*>) {
                record.*member = node->Bool();
            } else if constexpr (std::is_same_v<M, int S::*>) {
                record.*member = node->Int(static_cast<int>(key.min), static_cast<int>(key.max));
            } else if constexpr (std::is_same_v<M, float S::*>) {
                record.*member = node->Float(key.min, key.max);
            } else if constexpr (std::is_same_v<M, Engine::Vec2 S::*>) {
                record.*member = node->Vec2(key.max);
            } else if constexpr (std::is_same_v<M, Engine::Vec3 S::*>) {
                record.*member = node->Vec3(key.max);
            } else if constexpr (std::is_same_v<M, std::string S::*>) {
                record.*member = node->String();
            } else if constexpr (std::is_same_v<M, Engine::Ease S::*>) {
                record.*member = Detail::ReadEase(*node);
            }
        },
        key.member);
}

/// Reads every key of `table` in its order: plain keys into `record`, hand keys by `hand`.
template <class S>
void Read(Engine::Json::JsonObject& object, const Table<S>& table, S& record,
          const std::type_identity_t<std::function<void(const Key<S>&)>>& hand = {}) {
    for (const Key<S>& key : table.keys) {
        if (std::holds_alternative<std::monostate>(key.member)) {
            if (hand) hand(key);
        } else {
            ReadKey(object, key, record);
        }
    }
}

/// Writes every key of `table` in its order: plain keys from `record`, hand keys by `hand`.
template <class S>
void Write(nlohmann::ordered_json& out, const Table<S>& table, const S& record,
           const std::type_identity_t<std::function<void(const Key<S>&)>>& hand = {}) {
    for (const Key<S>& key : table.keys) {
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, std::monostate>) {
                    if (hand) hand(key);
                } else {
                    const auto& value = record.*member;
                    if (key.write == When::IfChanged && value == table.defaults.*member) return;
                    if constexpr (std::is_same_v<M, float S::*>) {
                        out[std::string(key.name)] = Detail::Number(value);
                    } else if constexpr (std::is_same_v<M, Engine::Vec2 S::*>) {
                        out[std::string(key.name)] = Detail::Vec(value);
                    } else if constexpr (std::is_same_v<M, Engine::Vec3 S::*>) {
                        out[std::string(key.name)] = Detail::Vec(value, key.xyz);
                    } else if constexpr (std::is_same_v<M, Engine::Ease S::*>) {
                        out[std::string(key.name)] = Detail::EaseJson(value);
                    } else {
                        out[std::string(key.name)] = value;
                    }
                }
            },
            key.member);
    }
}

}  // namespace Zorvik::Brikolt::LevelKeys
