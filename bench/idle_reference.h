#pragma once
// The reference side of idle_frame: objects whose update is a real virtual call. Its body
// lives in another file so the compiler cannot see the one implementation and replace the
// virtual call with an inlined no-op, which would leave nothing to compare against.

#include <memory>

struct IdleReferenceItem {
    virtual ~IdleReferenceItem() = default;
    virtual void Update() = 0;
};

std::unique_ptr<IdleReferenceItem> MakeIdleReferenceItem();
