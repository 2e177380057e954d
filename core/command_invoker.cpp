/*
 * Runs commands and keeps those that acted on one static stack, newest at the back, where undoing
 * and the emptiness test first drop stale commands until they meet a live one.
 */
#include "core/command_invoker.h"

namespace Zorvik::Brikolt {

std::vector<std::unique_ptr<ICommand>>& CommandInvoker::UndoStack() {
    static std::vector<std::unique_ptr<ICommand>> stack;
    return stack;
}

void CommandInvoker::ExecuteCommand(std::unique_ptr<ICommand> command) {
    if (!command) return;
    command->Execute();
    if (command->Acted()) UndoStack().push_back(std::move(command));
}

void CommandInvoker::DropStale() {
    auto& stack = UndoStack();
    while (!stack.empty() && stack.back()->IsStale()) stack.pop_back();
}

void CommandInvoker::UndoCommand() {
    DropStale();
    auto& stack = UndoStack();
    if (stack.empty()) return;
    // Taken off the stack before Undo runs, so Undo never sees its own command there.
    std::unique_ptr<ICommand> command = std::move(stack.back());
    stack.pop_back();
    command->Undo();
}

bool CommandInvoker::IsUndoStackEmpty() {
    DropStale();
    return UndoStack().empty();
}

void CommandInvoker::EmptyStack() { UndoStack().clear(); }

std::size_t CommandInvoker::Count() { return UndoStack().size(); }

}  // namespace Zorvik::Brikolt
