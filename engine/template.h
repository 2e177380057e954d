#pragma once
// A template object tree: a recipe that builds a fresh copy each time it is instantiated.
// Runtime::Instantiate builds it and then creates and enables all its components at once.

#include <functional>
#include <utility>

#include "engine/ref.h"

namespace Engine {

class Runtime;

class Template {
public:
    using Builder = std::function<ObjectRef(Runtime&)>;

    Template() = default;
    explicit Template(Builder builder) : m_builder(std::move(builder)) {}

    [[nodiscard]] bool IsEmpty() const { return !m_builder; }
    /// Builds the tree's objects and components (not yet created); returns its root.
    [[nodiscard]] ObjectRef Build(Runtime& runtime) const { return m_builder ? m_builder(runtime) : ObjectRef(); }

private:
    Builder m_builder;
};

}  // namespace Engine
