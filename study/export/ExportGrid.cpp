#include "ExportGrid.h"

#include "Extended.h"

namespace Study {

using Platform::Extended;

double ExportAxis::At(int i) const {
    return Platform::RoundToDouble(Extended{low} +
                                   (Extended{high} - low) * static_cast<Extended>(i) / count);
}

ExportGrid GridOfView(const PlaneView& view, int width, int height) {
    ExportGrid grid;
    grid.across = {view.Horizontal(0), view.Horizontal(view.width), width};
    // The view's rows run downward from its top: its last row is the lowest.
    grid.up = {view.Vertical(view.height - 1), view.Vertical(-1), height};
    return grid;
}

ExportGrid SeamlessGrid(int width, int height) {
    ExportGrid grid;
    grid.across = {0.0, kNoisePeriod, width};
    grid.up = {0.0, kNoisePeriod, height};
    grid.seamless = true;
    return grid;
}

}  // namespace Study
