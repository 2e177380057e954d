#pragma once
// Undo and redo of the editor's edits: each step keeps the whole file's text, so an undo gives
// back exactly the bytes the file had before the edit.

#include <string>
#include <vector>

namespace Zorvik::Brikolt::App {

class EditHistory {
public:
    /// Call before an edit with the text as it was; a new edit clears the redo steps.
    void Record(std::string before);
    /// The text to go back to, given the text now; empty when there is nothing to undo.
    [[nodiscard]] std::string Undo(std::string now);
    [[nodiscard]] std::string Redo(std::string now);
    [[nodiscard]] bool CanUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool CanRedo() const { return !m_redo.empty(); }

private:
    std::vector<std::string> m_undo;
    std::vector<std::string> m_redo;
};

}  // namespace Zorvik::Brikolt::App
