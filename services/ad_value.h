#pragma once
// A paid impression as the primary ad network reports it.

#include <cstdint>
#include <string>

namespace Zorvik::Brikolt::Services {

struct AdValue {
    enum class Precision : std::int32_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::int64_t valueMicros = 0;  ///< millionths of the currency unit
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

}  // namespace Zorvik::Brikolt::Services
