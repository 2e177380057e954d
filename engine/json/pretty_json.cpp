/*
 * Lays a JSON tree out as text by recursion. Write decides at each value whether it fits on one
 * line; those values go to Inline, and the rest are opened out with one entry per line. Both leave
 * the quoting and escaping of keys and scalars to dump(), and JsonNumber prepares numbers so that
 * they print short.
 */
#include "engine/json/pretty_json.h"

#include <cmath>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

bool IsScalar(const Json& j) { return !j.is_array() && !j.is_object(); }

bool IsFlat(const Json& j) {
    if (IsScalar(j)) return true;
    if (j.is_array()) {
        for (const auto& e : j) {
            if (!IsScalar(e)) return false;
        }
        return true;
    }
    return false;
}

// Small enough to read on one line: scalars, arrays of scalars, and objects/arrays built of
// those (a collider, a target position).
bool IsInline(const Json& j, int depth = 0) {
    if (IsFlat(j)) return true;
    // Only a value that is not flat gets here, so nesting is followed three levels below the value
    // first asked about.
    if (depth >= 3) return false;
    for (const auto& e : j) {
        if (!IsInline(e, depth + 1)) return false;
    }
    // Measures the compact dump, without the spaces Inline adds, so a written line can pass 90.
    // Flat arrays returned earlier and have no limit.
    return j.dump().size() <= 90;
}

std::string Inline(const Json& j) {
    if (IsScalar(j)) return j.dump();
    std::string out;
    if (j.is_array()) {
        out = "[";
        bool first = true;
        for (const auto& e : j) {
            out += (first ? "" : ", ") + Inline(e);
            first = false;
        }
        return out + "]";
    }
    out = "{ ";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
        first = false;
    }
    return out + " }";
}

void Write(const Json& j, int indent, std::string& out) {
    // At indent 0 an object is opened out even when it is small, while a scalar or flat array
    // stays on one line.
    if (IsInline(j) && (indent > 0 || IsFlat(j))) {
        out += Inline(j);
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const std::string close(static_cast<std::size_t>(indent), ' ');
    if (j.is_array()) {
        if (j.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += pad;
            Write(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "]";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad + Json(it.key()).dump() + ": ";
        Write(it.value(), indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += close + "}";
}

}  // namespace

std::string PrettyJson(const nlohmann::ordered_json& json) {
    std::string out;
    Write(json, 0, out);
    return out + "\n";
}

// With 1e4 steps, 0.30000000000000004 rounds to 3000 and 3000 / 1e4 prints as 0.3; 2.00001 rounds
// to 20000 and becomes the integer 2. `perUnit` must be at least 1, because its whole part is a
// divisor.
nlohmann::ordered_json JsonNumber(double value, double perUnit) {
    const long long steps = std::llround(value * perUnit);
    const long long whole = static_cast<long long>(perUnit);
    if (steps % whole == 0) return steps / whole;
    return static_cast<double>(steps) / perUnit;
}

}  // namespace Engine
