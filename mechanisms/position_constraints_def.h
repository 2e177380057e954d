#pragma once
// What a level says about a constraint switch, held whole by the PositionConstraintsHandler
// component and the level data.

namespace Zorvik::Brikolt {

struct PositionConstraintsDef {
    /// Whether SetPositionConstraint does anything: a switch a level adds frees its body.
    bool isToUnfreezeAll = true;
    friend bool operator==(const PositionConstraintsDef&, const PositionConstraintsDef&) = default;
};

}  // namespace Zorvik::Brikolt
