/*
 * Parses JSON text strictly and then hands out typed, range-checked values, with errors that name
 * the place in the document. ParseStrict feeds the parser's events to StrictBuilder, which builds
 * the value and stops at the first thing it refuses; the outcome becomes one line of text. Later
 * reading goes through JsonNode, which carries its path with it and throws JsonError on a wrong
 * type or range. JsonObject notes each key it is asked for, so Finish has to come after the last
 * read: whatever was not asked for by then is an unknown key.
 */
#include "engine/json/json_reader.h"

#include "engine/printable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace Engine::Json {
namespace {

using nlohmann::json;

// Decides whether a key can follow a dot in a path. The casts to unsigned char are needed because
// the ctype functions are undefined for negative values, which bytes above 127 can be.
bool IsIdentifier(std::string_view key) {
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

constexpr std::size_t kMaxKeyShown = 60;

// By default dump throws on invalid UTF-8. Replacing the bad bytes keeps error reporting from
// failing itself, also when DumpKey cuts a key in the middle of a multi-byte character.
std::string DumpString(std::string_view text) {
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A key as it appears in a path: quoted, escaped, and cut when very long.
std::string DumpKey(std::string_view key) {
    if (key.size() <= kMaxKeyShown) return DumpString(key);
    std::string cut = DumpString(key.substr(0, kMaxKeyShown));
    // Goes in before the closing quote, so the dots stay inside the quoted text.
    cut.insert(cut.size() - 1, "...");
    return cut;
}

// Edit distance ignoring case, a swap of neighbours counting as one edit; gives up (returns
// `limit` + 1) when the lengths alone rule it out.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the distance between the first i characters of a and the first j of b; row and
    // column 0 are pure deletions and insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // The swap case: "pasue" against "pause" costs 1 here instead of two replacements,
            // which keeps it within the limit of 1 that ClosestName gives a five-letter word.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Builds the value the way nlohmann's own DOM parser does, and refuses what our files never
// hold on the way: a key already present in the object being read (a map lookup, so linear in
// the file) and nesting deeper than kMaxJsonDepth. Paths are built only for an error: a big
// file must not cost a path string per value.
template <class json>
class StrictBuilder {
public:
    explicit StrictBuilder(json& root) : m_root(root) {}

    // Each handler's result tells the parser whether to go on; false ends the parse at once.
    bool null() { return Put(json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(json(value)) != nullptr; }
    bool number_integer(typename json::number_integer_t value) { return Put(json(value)) != nullptr; }
    bool number_unsigned(typename json::number_unsigned_t value) { return Put(json(value)) != nullptr; }
    bool number_float(typename json::number_float_t value, const std::string&) { return Put(json(value)) != nullptr; }
    bool string(std::string& value) { return Put(json(std::move(value))) != nullptr; }
    bool binary(typename json::binary_t& value) { return Put(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        Frame& top = m_open.back();
        // One lookup both refuses a repeated key and makes the slot its value goes into.
        auto [at, added] = top.container->emplace(std::move(key), nullptr);
        // The argument was moved from, so the name comes from the entry in the object, which is
        // there whether or not the key was added.
        if (!added) return Refuse(JsonKeyPath(PathOf(m_open.size()), at.key()), "key appears twice in the same object");
        top.key = &at.key();
        top.slot = &at.value();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // Numbers such as 1e400 do not fit a double; the parser refuses them mid-value.
        if (e.id == 406) return Refuse(Current(), "is out of range (not a finite number)");
        m_syntaxError = position == 0 ? 0 : position - 1;  // counts from 1, at the character that did not fit
        return false;
    }

    // At most one of these two is set after a failed parse by the handlers here: a refusal carries
    // its path and reason, a syntax error only an offset from 0.
    [[nodiscard]] const std::optional<std::pair<std::string, std::string>>& Refused() const { return m_refused; }
    [[nodiscard]] std::optional<std::size_t> SyntaxError() const { return m_syntaxError; }

private:
    struct Frame {
        json* container;
        // In an object: the key being read and the place of its value. The object gains no key
        // while that value is open, so both stay valid.
        const std::string* key = nullptr;
        json* slot = nullptr;
    };

    // Children are added only once the container before them is closed, so the pointers held
    // for open containers stay valid.
    json* Put(json value) {
        // Nothing is open, so this is the document's root value.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame& top = m_open.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(value));
            // Open keeps this address as the container of its new frame.
            return &top.container->back();
        }
        // In an object, key() has already made the slot, holding null until now.
        return &(*top.slot = std::move(value));
    }

    bool Open(json container) {
        // Checked before Put, while the refused container is not yet in its parent: Current()
        // relies on that to give the right list index.
        if (m_open.size() >= kMaxJsonDepth) {
            return Refuse(Current(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        m_open.push_back({Put(std::move(container))});
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    bool Refuse(std::string path, std::string reason) {
        if (!m_refused) m_refused.emplace(std::move(path), std::move(reason));
        return false;
    }

    // The path of the container m_open[depth - 1] ("$" for depth 0).
    [[nodiscard]] std::string PathOf(std::size_t depth) const {
        std::string path = "$";
        // Frame i names the child that frame i + 1 holds, so the last frame adds nothing. For the
        // inner object of {"a": [5, {"b": 1}]}, depth is 3: frame 0 gives "$.a", and frame 1, a
        // list of size 2 with the object placed, gives "$.a[1]".
        for (std::size_t i = 0; i + 1 < depth; ++i) path = ChildPath(path, i, /*placed=*/true);
        return path;
    }

    // The path of the value being read inside m_open[i]; an open container is already in its
    // list, a value not yet.
    [[nodiscard]] std::string ChildPath(const std::string& parent, std::size_t i, bool placed) const {
        const Frame& frame = m_open[i];
        if (frame.container->is_array())
            return parent + "[" + std::to_string(frame.container->size() - (placed ? 1 : 0)) + "]";
        return JsonKeyPath(parent, *frame.key);
    }

    // The path of the value being read right now.
    [[nodiscard]] std::string Current() const {
        if (m_open.empty()) return "$";
        return ChildPath(PathOf(m_open.size()), m_open.size() - 1, /*placed=*/false);
    }

    json& m_root;
    std::vector<Frame> m_open;
    std::optional<std::pair<std::string, std::string>> m_refused;
    std::optional<std::size_t> m_syntaxError;
};

// A template so that key-sorted and insertion-ordered documents go through the same checks. On
// failure the partly built value is dropped.
template <class json>
std::optional<json> ParseStrict(std::string_view text, std::string_view file, std::string& error) {
    json value;
    StrictBuilder<json> builder(value);
    if (json::sax_parse(text.begin(), text.end(), &builder)) return value;
    // A refusal comes first because it has a path to report; a syntax error has only a position in
    // the text.
    if (const auto& refused = builder.Refused()) {
        error = FormatJsonError(file, refused->first, refused->second);
    } else {
        const std::size_t offset = builder.SyntaxError().value_or(0);
        auto [line, column] = LineAndColumn(text, offset);
        error = FormatJsonError(file, "$",
                                "not JSON: syntax error at byte " + std::to_string(offset) + " (line " +
                                    std::to_string(line) + ", column " + std::to_string(column) + ")");
    }
    return std::nullopt;
}

// Names the kind of a value without quoting its content; the default stands for the integer,
// unsigned and floating types.
const char* TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::null: return "null";
        default: return "a number";
    }
}

}  // namespace

// Only the file name goes through Printable here. Paths from JsonKeyPath need no more treatment,
// since their keys are plain identifiers or already escaped by DumpKey.
std::string FormatJsonError(std::string_view file, std::string_view path, std::string_view reason) {
    std::string line = Printable(file);
    line += ": ";
    line += path;
    line += ": ";
    line += reason;
    return line;
}

std::optional<json> ParseStrictJson(std::string_view text, std::string_view file, std::string& error) {
    return ParseStrict<json>(text, file, error);
}

std::optional<nlohmann::ordered_json> ParseStrictOrderedJson(std::string_view text, std::string_view file,
                                                             std::string& error) {
    return ParseStrict<nlohmann::ordered_json>(text, file, error);
}

// Gives "$.speed" for a plain key and "$["max speed"]" for one with other characters; a key longer
// than kMaxKeyShown also takes the bracket form, where it is cut.
std::string JsonKeyPath(std::string_view parent, std::string_view key) {
    std::string path(parent);
    if (key.size() <= kMaxKeyShown && IsIdentifier(key)) return path + "." + std::string(key);
    return path + "[" + DumpKey(key) + "]";
}

// Describes a value for an error message: lists and objects are summed up, so a big one is never
// dumped, and other text is cut after kLimit bytes.
std::string ShortJson(const json& value) {
    constexpr std::size_t kLimit = 40;
    std::string text;
    switch (value.type()) {
        case json::value_t::array:
            return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " entry" : " entries");
        case json::value_t::object: return "an object";
        case json::value_t::number_float:
            if (!std::isfinite(value.get<double>())) return "a number out of range";
            text = FormatNumber(value.get<double>());
            break;
        default: text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

// Six significant digits hide the noise of a float widened to double: 0.1f shows as 0.1. The
// longest results, such as -1.23457e+308, fit the buffer easily.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string ClosestName(std::string_view word, const std::set<std::string, std::less<>>& candidates) {
    // One edit is allowed per four characters, but at least 1 and at most 3: a word of 3 gets 1,
    // one of 8 gets 2, one of 20 gets 3.
    std::size_t limit = std::clamp<std::size_t>(word.size() / 4, 1, 3);
    std::string best;
    // Starting one above the limit means a candidate beyond it can't win, and the result stays
    // empty. On a tie the first in set order is kept.
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates) {
        std::size_t d = Distance(word, candidate, limit);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

// Always throws, so the code after a failed check in the readers below can take the type as given.
void JsonNode::Fail(std::string reason) const { throw JsonError{m_path, std::move(reason)}; }

bool JsonNode::Bool() const {
    if (!m_value->is_boolean()) Fail("must be true or false, not " + ShortJson(*m_value));
    return m_value->get<bool>();
}

std::string JsonNode::String() const {
    if (!m_value->is_string()) Fail("must be a string, not " + ShortJson(*m_value));
    return m_value->get<std::string>();
}

float JsonNode::Float(double min, double max) const {
    if (!m_value->is_number()) Fail("must be a number, not " + ShortJson(*m_value));
    double value = m_value->get<double>();
    // Has to come before the range test, because NaN compares false with both ends and would pass
    // it.
    if (!std::isfinite(value)) Fail("is out of range (not a finite number)");
    // Both ends are allowed, and the comparison is made in double, before the value is narrowed to
    // float.
    if (value < min || value > max) {
        Fail(FormatNumber(value) + " is out of range (" + FormatNumber(min) + " to " + FormatNumber(max) + ")");
    }
    return static_cast<float>(value);
}

int JsonNode::Int(int min, int max) const {
    // Goes by how the number was written: 3 is accepted, 3.0 is stored as floating point and
    // refused.
    if (!m_value->is_number_integer()) Fail("must be a whole number, not " + ShortJson(*m_value));
    std::int64_t value = 0;
    if (m_value->is_number_unsigned()) {
        std::uint64_t u = m_value->get<std::uint64_t>();
        // Clamped rather than cast, so a huge number fails as too large: 18446744073709551615 cast
        // to a signed 64-bit value would be -1 and could pass. The message still shows the number
        // as written.
        value = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                    ? std::numeric_limits<std::int64_t>::max()
                    : static_cast<std::int64_t>(u);
    } else {
        value = m_value->get<std::int64_t>();
    }
    if (value < min || value > max) {
        Fail(ShortJson(*m_value) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    }
    return static_cast<int>(value);
}

Engine::Vec2 JsonNode::Vec2(double limit) const {
    // The size is checked before Element is called, which does no bounds check of its own.
    if (!m_value->is_array() || m_value->size() != 2) Fail("must be [x, y], not " + ShortJson(*m_value));
    return {Element(0).Float(-limit, limit), Element(1).Float(-limit, limit)};
}

Engine::Vec3 JsonNode::Vec3(double limit, float missingZ) const {
    if (!m_value->is_array() || (m_value->size() != 2 && m_value->size() != 3)) {
        Fail("must be [x, y] or [x, y, z], not " + ShortJson(*m_value));
    }
    // missingZ is used as given, without the limit. As z is read first, it is also the one
    // reported when several coordinates are out of range.
    float z = m_value->size() == 3 ? Element(2).Float(-limit, limit) : missingZ;
    return {Element(0).Float(-limit, limit), Element(1).Float(-limit, limit), z};
}

std::size_t JsonNode::Size() const {
    if (!m_value->is_array()) Fail("must be a list, not " + ShortJson(*m_value));
    return m_value->size();
}

// The index must be below Size(); the path grows with it, so a failure in the element reads like
// "$.points[2]".
JsonNode JsonNode::Element(std::size_t index) const {
    return JsonNode((*m_value)[index], m_path + "[" + std::to_string(index) + "]");
}

// Refusing anything but an object here lets the other methods look up and walk keys without
// checking again.
JsonObject::JsonObject(const JsonNode& node) : m_node(node) {
    if (!node.Value().is_object()) node.Fail(std::string("must be an object, not ") + TypeName(node.Value()));
}

JsonNode JsonObject::Required(std::string_view key) {
    if (std::optional<JsonNode> node = Optional(key)) return *node;
    // A missing key and an unknown key next to it are usually one typo: say so.
    std::set<std::string, std::less<>> wanted{std::string(key)};
    for (const auto& [present, value] : m_node.Value().items()) {
        // ClosestName is used in reverse, with the present key as the word and the wanted one as
        // sole candidate. Asking for "speed" when only "sped" is there gives a distance of 1,
        // within the limit, so the message points to it. Keys already asked for are known and
        // can't be the typo.
        if (!m_asked.contains(present) && !ClosestName(present, wanted).empty()) {
            throw JsonError{KeyPath(key), "missing (is " + DumpKey(present) + " a typo of it?)"};
        }
    }
    throw JsonError{KeyPath(key), "missing"};
}

std::optional<JsonNode> JsonObject::Optional(std::string_view key) {
    // Noted before the lookup, so an absent key counts as known too and Finish can suggest it.
    m_asked.emplace(key);
    const json& object = m_node.Value();
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return JsonNode(*it, KeyPath(key));
}

// Like the other Read overloads, leaves the field alone when the key is absent, so the caller's
// default stands. A key that is present with null is not absent and fails the type check.
void JsonObject::Read(std::string_view key, bool& field) {
    if (auto node = Optional(key)) field = node->Bool();
}

void JsonObject::Read(std::string_view key, std::string& field) {
    if (auto node = Optional(key)) field = node->String();
}

void JsonObject::Read(std::string_view key, float& field, double min, double max) {
    if (auto node = Optional(key)) field = node->Float(min, max);
}

void JsonObject::Read(std::string_view key, int& field, int min, int max) {
    if (auto node = Optional(key)) field = node->Int(min, max);
}

void JsonObject::Finish() const {
    for (const auto& [key, value] : m_node.Value().items()) {
        if (m_asked.contains(key)) continue;
        // The candidates are all keys asked for, found or not: with "volume" asked for, a stray
        // "volme" is 1 edit away and gets the suggestion. The first unknown key ends the check.
        std::string closest = ClosestName(key, m_asked);
        throw JsonError{KeyPath(key),
                        closest.empty() ? "unknown key" : "unknown key (did you mean " + DumpString(closest) + "?)"};
    }
}

}  // namespace Engine::Json
