#pragma once
// Components come from size-class slabs, so the ones made together sit together in memory and
// a frame walks them at the speed of the cache, not of scattered heap blocks. Main thread only.

#include <cstddef>

namespace Engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* block, std::size_t size) noexcept;

}  // namespace Engine::detail
