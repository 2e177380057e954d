#include "engine/store/storage_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

void SyncStorage() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the IndexedDB mount (it must be read before main runs).
    EM_ASM({
        if (Module.brikoltSync) Module.brikoltSync();
    });
#endif
}

}  // namespace Engine
