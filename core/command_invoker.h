#pragma once
// The one process-wide undo stack. There is no redo.

#include <memory>
#include <vector>

#include "core/command.h"

namespace Zorvik::Brikolt {

class CommandInvoker {
public:
    /// Executes `command`, then pushes it if it changed anything: an ignored tap costs no undo.
    static void ExecuteCommand(std::unique_ptr<ICommand> command);
    /// Pops and undoes the newest command that can still be undone; nothing when there is none.
    static void UndoCommand();
    /// True when no command can be undone (commands of an unloaded level do not count).
    [[nodiscard]] static bool IsUndoStackEmpty();
    static void EmptyStack();
    [[nodiscard]] static std::size_t Count();

private:
    static void DropStale();
    static std::vector<std::unique_ptr<ICommand>>& UndoStack();
};

}  // namespace Zorvik::Brikolt
