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
    /// False when Execute changed nothing (the piece ignored the tap): there is nothing to undo.
    [[nodiscard]] virtual bool Acted() const { return true; }
};

}  // namespace Zorvik::Brikolt
