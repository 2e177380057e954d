/*
 * Two stacks of whole document texts: Undo and Redo each pop a text from one and push the caller's
 * current text onto the other, so either can be reversed by its opposite.
 */
#include "app/edit/edit_history.h"

#include <utility>

namespace Zorvik::Brikolt::App {

void EditHistory::Record(std::string before) {
    m_undo.push_back(std::move(before));
    m_redo.clear();
}

std::string EditHistory::Undo(std::string now) {
    if (m_undo.empty()) return {};
    std::string back = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(std::move(now));
    return back;
}

std::string EditHistory::Redo(std::string now) {
    if (m_redo.empty()) return {};
    std::string forward = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(std::move(now));
    return forward;
}

}  // namespace Zorvik::Brikolt::App
