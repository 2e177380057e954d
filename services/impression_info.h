#pragma once
// A paid impression as the mediation SDK reports it.

#include <string>

namespace Zorvik::Brikolt::Services {

struct ImpressionInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  ///< "BANNER", "INTER", "REWARDED", "APPOPEN", "MREC", ...
    std::string networkName;
    double revenue = 0.0;  ///< US dollars
};

}  // namespace Zorvik::Brikolt::Services
