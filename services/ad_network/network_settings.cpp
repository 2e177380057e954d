/*
 * Turns the test ad network's JSON settings into a NetworkSettings and tolerates mistakes: a bad
 * entry costs an error line, not the rest of the file. LoadNetworkSettings fetches the JSON,
 * ParseNetworkSettings walks its top-level keys, and a Reader checks values before writing them
 * into fields. A unit's values settle in layers: the struct's own initial values, then "defaults",
 * then the unit's entry. The name tables translate between text and enums, for reading and,
 * through NameOf, for printing.
 */
#include "services/ad_network/network_settings.h"

#include <array>
#include <utility>

#include "engine/assets.h"
#include "engine/json/json_reader.h"

namespace Zorvik::Brikolt::Services {
namespace {

using Json = nlohmann::json;

// Places are named as in every settings file: "$.units.u.script[1]".
std::string Key(const std::string& path, std::string_view key) { return Engine::Json::JsonKeyPath(path, key); }

// Serves both directions: reading a script and NameOf. A new enum value needs a row here, or
// settings cannot name it and NameOf prints its number. The row order is also the order in which
// an error message lists the choices.
constexpr std::array<std::pair<std::string_view, LoadOutcome>, 5> kOutcomes{{{"fill", LoadOutcome::Fill},
                                                                             {"no-fill", LoadOutcome::NoFill},
                                                                             {"error", LoadOutcome::Error},
                                                                             {"timeout", LoadOutcome::Timeout},
                                                                             {"empty", LoadOutcome::Empty}}};
constexpr std::array<std::pair<std::string_view, ConsentStatus>, 4> kStatuses{
    {{"Unknown", ConsentStatus::Unknown},
     {"NotRequired", ConsentStatus::NotRequired},
     {"Required", ConsentStatus::Required},
     {"Obtained", ConsentStatus::Obtained}}};
constexpr std::array<std::pair<std::string_view, DebugGeography>, 3> kGeographies{
    {{"Disabled", DebugGeography::Disabled}, {"EEA", DebugGeography::EEA}, {"NotEEA", DebugGeography::NotEEA}}};
constexpr std::array<std::pair<std::string_view, AdValue::Precision>, 4> kPrecisions{
    {{"Unknown", AdValue::Precision::Unknown},
     {"Estimated", AdValue::Precision::Estimated},
     {"PublisherProvided", AdValue::Precision::PublisherProvided},
     {"Precise", AdValue::Precision::Precise}}};

// Reads entries of one JSON object, each into its field, with one error line per bad entry.
class Reader {
public:
    // Keeps a view of `source` and a reference to `errors`, so both must outlive the reader.
    Reader(std::string_view source, std::vector<std::string>& errors) : m_source(source), m_errors(errors) {}

    // Builds one line from source, place and reason, such as "<source>: $.defaults.fillRate:
    // expected a number from 0 to 1".
    void Fail(const std::string& path, std::string_view why) {
        m_errors.push_back(std::string(m_source) + ": " + path + ": " + std::string(why));
    }
    bool Object(const Json& j, const std::string& path) {
        if (j.is_object()) return true;
        Fail(path, "expected an object");
        return false;
    }
    // Both bounds are allowed, and whole numbers pass as well as fractions. The type test comes
    // first because get<double>() throws on text or an object. On failure `out` keeps its earlier
    // value, which is how a default survives a bad entry.
    void Number(const Json& j, const std::string& path, double& out, double min, double max) {
        if (!j.is_number() || j.get<double>() < min || j.get<double>() > max) {
            Fail(path, "expected a number from " + Text(min) + " to " + Text(max));
        } else {
            out = j.get<double>();
        }
    }
    // Goes by how the number is written: 2 is accepted, while 2.0 is parsed as a floating-point
    // value and refused.
    template <class Int>
    void Integer(const Json& j, const std::string& path, Int& out) {
        if (!j.is_number_integer()) {
            Fail(path, "expected a whole number");
        } else {
            out = j.get<Int>();
        }
    }
    void Text(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) {
            Fail(path, "expected text");
        } else {
            out = j.get<std::string>();
        }
    }
    // Matches exactly, case included. Anything else, a non-string too, leaves `out` alone and
    // reports the whole table, for example "expected one of Disabled, EEA, NotEEA". The result
    // lets the script loop drop an entry it could not read.
    template <class E, std::size_t N>
    bool Name(const Json& j, const std::string& path, const std::array<std::pair<std::string_view, E>, N>& names,
              E& out) {
        if (j.is_string()) {
            for (const auto& [name, value] : names) {
                if (name == j.get<std::string>()) {
                    out = value;
                    return true;
                }
            }
        }
        std::string list;
        for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
        Fail(path, "expected one of " + list);
        return false;
    }
    // Overwrites only the fields present: with just "code" given, `out` keeps the message it came
    // with.
    void Error(const Json& j, const std::string& path, AdError& out) {
        if (!Object(j, path)) return;
        for (const auto& [key, value] : j.items()) {
            if (key == "code")
                Integer(value, Key(path, "code"), out.code);
            else if (key == "message")
                Text(value, Key(path, "message"), out.message);
            else
                Fail(Key(path, key), "unknown setting");
        }
    }
    // Lays the entry over what `out` already holds, so keys left out keep the inherited value.
    // Each key is judged alone: after a bad one the loop goes on to the next.
    void Unit(const Json& j, const std::string& path, AdUnitScript& out) {
        if (!Object(j, path)) return;
        for (const auto& [key, value] : j.items()) {
            const std::string at = Key(path, key);
            if (key == "script") {
                if (!value.is_array()) {
                    Fail(at, "expected a list of outcomes");
                    continue;
                }
                // A script replaces the inherited one instead of extending it, and an empty list
                // therefore removes it. Unreadable entries are left out and the rest close up:
                // ["fill", "oops", "error"] gives Fill, Error and one error line at script[1].
                out.script.clear();
                for (std::size_t i = 0; i < value.size(); ++i) {
                    LoadOutcome outcome{};
                    if (Name(value[i], at + "[" + std::to_string(i) + "]", kOutcomes, outcome)) out.script.push_back(outcome);
                }
            } else if (key == "fillRate") {
                Number(value, at, out.fillRate, 0, 1);
            } else if (key == "latencySeconds") {
                Number(value, at, out.latencySeconds, 0, 3600);
            } else if (key == "timeoutSeconds") {
                Number(value, at, out.timeoutSeconds, 0, 3600);
            } else if (key == "error") {
                Error(value, at, out.error);
            } else if (key == "showError") {
                // Null takes away a showError inherited from the defaults. An object starts from a
                // fresh AdError, so unlike "error" it takes over no inherited code or message.
                AdError error;
                if (value.is_null()) {
                    out.showError.reset();
                } else {
                    Error(value, at, error);
                    out.showError = error;
                }
            } else if (key == "paid") {
                // The fields of "paid" are merged one by one: giving only a currency keeps the
                // inherited value and precision.
                if (!Object(value, at)) continue;
                for (const auto& [k, v] : value.items()) {
                    if (k == "valueMicros")
                        Integer(v, Key(at, "valueMicros"), out.paid.valueMicros);
                    else if (k == "currency")
                        Text(v, Key(at, "currency"), out.paid.currencyCode);
                    else if (k == "precision")
                        Name(v, Key(at, "precision"), kPrecisions, out.paid.precision);
                    else
                        Fail(Key(at, k), "unknown setting");
                }
            } else if (key == "expirySeconds") {
                Number(value, at, out.expirySeconds, 0, 1e9);
            } else if (key == "networkName") {
                Text(value, at, out.networkName);
            } else if (key == "durationSeconds") {
                Number(value, at, out.durationSeconds, 0, 600);
            } else {
                Fail(at, "unknown setting");
            }
        }
    }

private:
    // Prints a bound without needless decimals for the error text. std::to_string gives six of
    // them: 3600 becomes "3600.000000", then "3600.", then "3600".
    static std::string Text(double v) {
        std::string s = std::to_string(v);
        // The decimal point stops the trimming, so the zeros of the whole part stay.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::string_view m_source;
    std::vector<std::string>& m_errors;
};

}  // namespace

// A unit without an entry gets the defaults, and nothing is inserted. The reference points into
// this object, so it must not be kept longer than the settings.
const AdUnitScript& NetworkSettings::Unit(const std::string& unit) const {
    const auto it = units.find(unit);
    return it == units.end() ? defaults : it->second;
}

// Adds to `errors` without clearing it and returns usable settings whatever it finds; a root that
// is not an object yields the struct's initial values.
NetworkSettings ParseNetworkSettings(const nlohmann::json& json, std::string_view source,
                                     std::vector<std::string>& errors) {
    NetworkSettings settings;
    Reader read(source, errors);
    if (!read.Object(json, "$")) return settings;
    // The defaults come first, so every unit starts from them whatever the key order.
    if (json.contains("defaults")) read.Unit(json["defaults"], "$.defaults", settings.defaults);
    for (const auto& [key, value] : json.items()) {
        const std::string at = Key("$", key);
        // Already read above; without this skip it would end up as an unknown setting.
        if (key == "defaults") continue;
        if (key == "initLatencySeconds") {
            read.Number(value, at, settings.initLatencySeconds, 0, 3600);
        } else if (key == "seed") {
            read.Integer(value, at, settings.seed);
        } else if (key == "units") {
            if (!read.Object(value, at)) continue;
            for (const auto& [unit, script] : value.items()) {
                // Each unit gets its own copy of the finished defaults: with fillRate 0.5 there
                // and only latencySeconds 2 in the unit, the unit ends up with both. It is stored
                // even if some of its entries were bad.
                AdUnitScript unitScript = settings.defaults;
                read.Unit(script, Key(at, unit), unitScript);
                settings.units[unit] = std::move(unitScript);
            }
        } else if (key == "consent") {
            if (!read.Object(value, at)) continue;
            ConsentSettings& c = settings.consent;
            // An "updateError" or "formLoadError" key switches that failure on even when given as
            // {}, because emplace creates the error before its fields are read. "formAvailable"
            // has two branches so that a wrong type is reported as such and not as an unknown
            // setting.
            for (const auto& [k, v] : value.items()) {
                const std::string p = Key(at, k);
                if (k == "status")
                    read.Name(v, p, kStatuses, c.status);
                else if (k == "formAvailable" && v.is_boolean())
                    c.formAvailable = v.get<bool>();
                else if (k == "formAvailable")
                    read.Fail(p, "expected true or false");
                else if (k == "geography")
                    read.Name(v, p, kGeographies, c.geography);
                else if (k == "updateError")
                    read.Error(v, p, c.updateError.emplace());
                else if (k == "formLoadError")
                    read.Error(v, p, c.formLoadError.emplace());
                else if (k == "latencySeconds")
                    read.Number(v, p, c.latencySeconds, 0, 3600);
                else
                    read.Fail(p, "unknown setting");
            }
        } else if (key == "memory") {
            if (!read.Object(value, at)) continue;
            for (const auto& [k, v] : value.items()) {
                if (k == "apiLevel")
                    read.Integer(v, Key(at, "apiLevel"), settings.memory.apiLevel);
                else if (k == "heapLimitBytes")
                    read.Integer(v, Key(at, "heapLimitBytes"), settings.memory.heapLimitBytes);
                else
                    read.Fail(Key(at, k), "unknown setting");
            }
        } else {
            read.Fail(at, "unknown setting");
        }
    }
    return settings;
}

// Never fails outright: when the settings cannot be loaded, the reason goes into `errors` and the
// caller gets the struct's initial values.
NetworkSettings LoadNetworkSettings(std::vector<std::string>& errors) {
    std::string error;
    const std::optional<nlohmann::json> json = Engine::LoadSettings("test-ad-network", error);
    if (!json) {
        errors.push_back(error + "; the test ad network uses its defaults");
        return {};
    }
    // The path string is a temporary that lives until the call returns, long enough for the
    // reader's view of it.
    return ParseNetworkSettings(*json, Engine::AssetPath("settings/test-ad-network.json").string(), errors);
}

std::string NameOf(LoadOutcome outcome) {
    for (const auto& [name, value] : kOutcomes) {
        if (value == outcome) return std::string(name);
    }
    // Reached only by a value with no row in the table; its number still tells it apart in a log.
    return std::to_string(static_cast<int>(outcome));
}

// Gives the spelling the settings use, which the consent SDK also puts into its ConsentInfoUpdated
// event.
std::string NameOf(ConsentStatus status) {
    for (const auto& [name, value] : kStatuses) {
        if (value == status) return std::string(name);
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Zorvik::Brikolt::Services
