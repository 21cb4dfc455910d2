#pragma once

#include <QPoint>
#include <optional>

// Where the Drawer opens: the left edge it had when it last closed, kept on the screen, or its
// default place near the right edge. Its top is always the resting strip at the bottom edge.
namespace DrawerPlacement {

struct Placement {
    int left;
    int width;
};

// saved is the position the Drawer's file holds, if any; width is the Drawer's width so far.
Placement opening(std::optional<QPoint> saved, int screenWidth, bool minimised, int width);

// The left edge for a Drawer of this width dragged sideways to left: wholly on the screen, the
// same margins as at opening, so that a Drawer without a title bar is never lost past an edge.
int dragged(int left, int screenWidth, int width);

} // namespace DrawerPlacement
