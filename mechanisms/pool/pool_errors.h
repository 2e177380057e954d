#pragma once
// The argument errors the pool throws: the one component that signals bad calls by exceptions.

#include <stdexcept>
#include <string>
#include <utility>

namespace Zorvik::Brikolt {

/// A value outside what the parameter accepts.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), m_paramName(std::move(paramName)) {}
    [[nodiscard]] const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

/// An empty argument where an object is needed.
class ArgumentNullError : public std::invalid_argument {
public:
    ArgumentNullError(std::string paramName, const std::string& message)
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    [[nodiscard]] const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

}  // namespace Zorvik::Brikolt
