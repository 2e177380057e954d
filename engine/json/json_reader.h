#pragma once
// Typed, strict reading of our JSON files. Every problem becomes one line:
// "<file>: <JSON path>: <reason>", and keys nobody asked for are errors, so a typo in a key
// never passes as "use the default". Repeated keys and nesting deeper than kMaxJsonDepth are
// refused while parsing, in time linear in the file's size.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace Engine::Json {

/// The first problem found while reading; thrown inside a reader, caught by its loader.
struct JsonError {
    std::string path;
    std::string reason;
};

/// Containers may nest this deep; our files need a handful, and a hostile one must not cost stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// "<file>: <path>: <reason>" on one line (control characters in the file name are escaped).
[[nodiscard]] std::string FormatJsonError(std::string_view file, std::string_view path, std::string_view reason);

/// Parses `text`, refusing syntax errors (with byte, line and column), repeated keys and
/// nesting deeper than kMaxJsonDepth.
/// Returns none and fills `error` with one FormatJsonError line.
[[nodiscard]] std::optional<nlohmann::json> ParseStrictJson(std::string_view text, std::string_view file,
                                                            std::string& error);

/// ParseStrictJson keeping the objects' keys in the file's order (for files shown back to people).
[[nodiscard]] std::optional<nlohmann::ordered_json> ParseStrictOrderedJson(std::string_view text, std::string_view file,
                                                                           std::string& error);

/// The JSON path of `key` inside the value at `parent`: "$.pieces" or "$[\"odd key\"]"; a very
/// long key is cut, so that one message stays one readable line.
[[nodiscard]] std::string JsonKeyPath(std::string_view parent, std::string_view key);

/// A short, one-line rendering of a value for messages ("\"Actve\"", "[1,2]", "12.5").
[[nodiscard]] std::string ShortJson(const nlohmann::json& value);

/// Shortest readable rendering of a number for messages ("0.01", "10000", "1e-05").
[[nodiscard]] std::string FormatNumber(double value);

/// The entry of `candidates` a typo of `word` most likely meant, or empty.
[[nodiscard]] std::string ClosestName(std::string_view word, const std::set<std::string, std::less<>>& candidates);

/// A value and the path it was found at; the readers throw JsonError on a mismatch.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path) : m_value(&value), m_path(std::move(path)) {}

    [[nodiscard]] const nlohmann::json& Value() const { return *m_value; }
    [[nodiscard]] const std::string& Path() const { return m_path; }
    /// Throws a JsonError at this node's path.
    [[noreturn]] void Fail(std::string reason) const;

    [[nodiscard]] bool Bool() const;
    [[nodiscard]] std::string String() const;
    /// A finite number within [min, max].
    [[nodiscard]] float Float(double min, double max) const;
    /// A whole number within [min, max].
    [[nodiscard]] int Int(int min, int max) const;
    /// [x, y], each within [-limit, limit].
    [[nodiscard]] Engine::Vec2 Vec2(double limit) const;
    /// [x, y, z], or [x, y] with z = `missingZ`; each within [-limit, limit].
    [[nodiscard]] Engine::Vec3 Vec3(double limit, float missingZ = 0) const;

    /// The number of entries of a list (fails unless this is a list).
    [[nodiscard]] std::size_t Size() const;
    /// Entry `index` of a list.
    [[nodiscard]] JsonNode Element(std::size_t index) const;

private:
    const nlohmann::json* m_value;
    std::string m_path;
};

/// An object being read. Remembers every key asked for; Finish() refuses any other key.
class JsonObject {
public:
    /// Fails unless `node` is an object.
    explicit JsonObject(const JsonNode& node);

    [[nodiscard]] const std::string& Path() const { return m_node.Path(); }
    [[noreturn]] void Fail(std::string reason) const { m_node.Fail(std::move(reason)); }

    /// The value of `key`; fails when it is missing (naming a likely typo of it if there is one).
    [[nodiscard]] JsonNode Required(std::string_view key);
    /// The value of `key`, or none when it is missing.
    [[nodiscard]] std::optional<JsonNode> Optional(std::string_view key);
    /// The path `key` has or would have in this object.
    [[nodiscard]] std::string KeyPath(std::string_view key) const { return JsonKeyPath(m_node.Path(), key); }

    /// Reads an optional key into `field`, leaving it alone when the key is missing.
    void Read(std::string_view key, bool& field);
    void Read(std::string_view key, std::string& field);
    void Read(std::string_view key, float& field, double min, double max);
    void Read(std::string_view key, int& field, int min, int max);

    /// Fails on the first key that was never asked for.
    void Finish() const;

private:
    JsonNode m_node;
    std::set<std::string, std::less<>> m_asked;
};

}  // namespace Engine::Json
