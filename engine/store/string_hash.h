#pragma once
// A transparent string hash: lets an unordered_map keyed by std::string be searched with a
// std::string_view without building a std::string per lookup.

#include <cstddef>
#include <functional>
#include <string_view>

namespace Engine {

/// Hashes anything convertible to std::string_view, identically for all of them.
struct StringHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace Engine
