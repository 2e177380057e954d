#pragma once
// Makes the data folder's last writes durable where the platform does not do it on its own.
// In the browser the files live in memory and are copied to IndexedDB; elsewhere a write that
// returned is already on disk, and this does nothing.

namespace Engine {

/// Called after each write that was acknowledged (a commit that returned). Asynchronous on the
/// web: writes that come while a copy is under way are picked up by one more copy after it.
void SyncStorage();

}  // namespace Engine
