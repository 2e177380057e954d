#pragma once
// Identifiers of scene objects and components: a slot index and a serial that is never reused,
// so an identifier of something destroyed never points at something newer.

#include <cstdint>

namespace Engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  ///< 0 means "none"
    [[nodiscard]] bool IsNone() const { return serial == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct ComponentId {
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  ///< 0 means "none"
    [[nodiscard]] bool IsNone() const { return serial == 0; }
    friend bool operator==(const ComponentId&, const ComponentId&) = default;
};

}  // namespace Engine
