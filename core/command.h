#pragma once
// An undoable move.

namespace Zorvik::Brikolt {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Undo() = 0;
    virtual void Execute() = 0;
    /// True once something the command would touch is gone (its level was unloaded):
    /// such a command is never undone.
    [[nodiscard]] virtual bool IsStale() const = 0;
};

}  // namespace Zorvik::Brikolt
