#pragma once
// Where the game keeps its files on this machine.

#include <filesystem>
#include <optional>

namespace Engine {

/// The data folder: `override` if given, else $<PREFIX>_DATA_DIR, else $XDG_DATA_HOME/<game folder>
/// (absolute values only), else $HOME/.local/share/<game folder> (HOME falling back to the user's
/// home from the password database); empty variables count as unset. Empty when no home
/// folder can be found. Does not create anything.
[[nodiscard]] std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override);

/// From now on this run reads the data folder but writes nothing there: set at start when its
/// lock could not be taken, so that two copies never write at once.
void KeepDataDirReadOnly();
[[nodiscard]] bool IsDataDirReadOnly();

}  // namespace Engine
