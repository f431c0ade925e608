// Bookkeeping of the changed rectangles.
#include "platform/changed_areas.h"

#include <algorithm>
#include <limits>

namespace {

constexpr PixelRect wholeScreen{0, 0, ChangedAreas::screenWidth - 1, ChangedAreas::screenHeight - 1};

// Overlapping, or side by side with no pixel between them.
bool overlapOrTouch(const PixelRect& a, const PixelRect& b) {
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
}

}  // namespace

void ChangedAreas::add(PixelRect rect) {
    rect = intersection(rect, wholeScreen);
    if (rect.empty()) return;
    // A merger can reach further rectangles, so look again after each one.
    for (std::size_t i = 0; i < count_;) {
        if (overlapOrTouch(rects_[i], rect)) {
            rect = boundingBox(rects_[i], rect);
            remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    rects_[count_++] = rect;
    if (count_ > most) mergeCheapestPair();
}

void ChangedAreas::addWholeScreen() {
    rects_[0] = wholeScreen;
    count_ = 1;
}

bool ChangedAreas::intersects(const PixelRect& rect) const {
    for (const PixelRect& changed : rects()) {
        if (!intersection(changed, rect).empty()) return true;
    }
    return false;
}

void ChangedAreas::mergeCheapestPair() {
    std::size_t first = 0;
    std::size_t second = 1;
    long leastAdded = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < count_; ++i) {
        for (std::size_t j = i + 1; j < count_; ++j) {
            const long added = boundingBox(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
            if (added < leastAdded) {
                leastAdded = added;
                first = i;
                second = j;
            }
        }
    }
    const PixelRect merged = boundingBox(rects_[first], rects_[second]);
    remove(second);
    remove(first);
    // The merger may now overlap others: add it as a new rectangle.
    add(merged);
}

void ChangedAreas::remove(std::size_t index) {
    rects_[index] = rects_[count_ - 1];
    --count_;
}

void copyAreas(const std::uint8_t* from, std::uint8_t* to, std::span<const PixelRect> areas) {
    for (const PixelRect& area : areas) {
        for (int y = area.y1; y <= area.y2; ++y) {
            const auto start = static_cast<std::ptrdiff_t>(y) * ChangedAreas::screenWidth + area.x1;
            std::copy_n(from + start, area.width(), to + start);
        }
    }
}
