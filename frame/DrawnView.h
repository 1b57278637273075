#pragma once

// What a completed draw put on screen: the point, the frame, the boxes and the
// noise version it was drawn with. A view that follows the window takes it
// from here rather than from the fields, whose texts may have been typed since.

#include <cstdint>

namespace Frame {

struct DrawnView {
    double x = 0.0, y = 0.0, z = 0.0;
    // The frame fields of the draw: world X from left to right, the noise value
    // from top to bottom, over an image of pixelWidth × pixelHeight.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    std::int32_t pixelWidth = 0, pixelHeight = 0;
    // The x, y and z curve boxes, and the octave box.
    bool curves[3] = {false, false, false};
    bool octaves = false;
    // The noise version the picture was drawn with.
    std::int32_t version = 2002;
};

}  // namespace Frame
