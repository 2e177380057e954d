/*
 * Supplies the reference item, whose update is a compiler memory barrier and nothing else.
 */
#include "idle_reference.h"

#include <benchmark/benchmark.h>

namespace {
struct Idle : IdleReferenceItem {
    void Update() override { benchmark::ClobberMemory(); }
};
}  // namespace

std::unique_ptr<IdleReferenceItem> MakeIdleReferenceItem() { return std::make_unique<Idle>(); }
