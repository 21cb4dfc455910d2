/*
 * Computes the Drawer's left edge and width when it opens, and its left edge when dragged, keeping
 * it on the screen with a 2-pixel left margin.
 */
#include "DrawerPlacement.h"

#include "DrawerSlide.h"

#include <algorithm>

namespace DrawerPlacement {

Placement opening(std::optional<QPoint> saved, int screenWidth, bool minimised, int width) {
    // With no saved place it opens 300 from the right edge, at 980 on a 1280-wide screen.
    if (!saved)
        return {screenWidth - 300, minimised ? DrawerSlide::kNarrowWidth : DrawerSlide::kWideWidth};
    // Only the horizontal place is kept; it is pulled back onto the screen.
    int left = saved->x();
    if (left < 2)
        left = 2;
    else if (minimised && screenWidth - DrawerSlide::kNarrowWidth < left)
        left = screenWidth - DrawerSlide::kNarrowWidth;
    else if (!minimised && screenWidth - DrawerSlide::kWideWidth < left)
        left = screenWidth - DrawerSlide::kWideWidth;
    return {left, width};
}

int dragged(int left, int screenWidth, int width) {
    // On a 1280-wide screen, a 240-wide Drawer dragged to 1100 stops at 1040, and one dragged to 0
    // stops at 2.
    return std::max(2, std::min(left, screenWidth - width));
}

} // namespace DrawerPlacement
