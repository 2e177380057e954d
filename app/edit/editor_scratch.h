#pragma once
// The editor's own scratch folder: copies the prover plays and the test-play's stored
// progress, so neither touches the player's data folder. Gone when the editor closes; what a
// killed editor left behind is cleared when the next one starts.

#include <filesystem>
#include <string>

namespace Zorvik::Brikolt::App {

class EditorScratch {
public:
    EditorScratch();
    ~EditorScratch();
    EditorScratch(const EditorScratch&) = delete;
    EditorScratch& operator=(const EditorScratch&) = delete;
    /// Empty when the folder could not be made.
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    int m_lock = -1;  // its lock file, held while the editor runs
};

/// Removes what killed editors left in `temp`: "brikolt-edit-XXXXXX" folders whose editor is
/// gone, and beside `levelFile` the ".<name>.saving-XXXXXX" temporaries of its saves. Only
/// what this user owns and these exact names; a folder whose editor still runs is kept.
/// How many it removed.
int ClearEditorLeftovers(const std::filesystem::path& temp, const std::filesystem::path& levelFile);

}  // namespace Zorvik::Brikolt::App
