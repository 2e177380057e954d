#pragma once
// Rows [top, bottom) of a frame or a layer, pixels from the top: where something changed and
// must be painted again.

#include <algorithm>
#include <vector>

namespace Engine {

struct RowSpan {
    int top;
    int bottom;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

/// Sorts `spans` and joins those that overlap or touch; empty ones go.
inline void MergeRowSpans(std::vector<RowSpan>& spans) {
    std::erase_if(spans, [](const RowSpan& s) { return s.top >= s.bottom; });
    std::sort(spans.begin(), spans.end(), [](const RowSpan& a, const RowSpan& b) { return a.top < b.top; });
    std::size_t kept = 0;
    for (const RowSpan& span : spans) {
        if (kept > 0 && span.top <= spans[kept - 1].bottom) {
            spans[kept - 1].bottom = std::max(spans[kept - 1].bottom, span.bottom);
        } else {
            spans[kept++] = span;
        }
    }
    spans.resize(kept);
}

}  // namespace Engine
