// The face shared by the small readout gauges: a 74 x 52 ground inside a
// 1-pixel light frame, three boxes outlined in the frame colour behind the
// readouts, and a label to the right of each box.
#pragma once

#include <array>

#include "art/canvas.h"

constexpr rgb face_frame{215, 215, 198};

struct readout_face_layout {
    rgb ground;
    int box_left;    // first and last column of each box outline
    int box_right;
    std::array<const char*, 3> labels;   // top to bottom
    rgb label_colour;
};

canvas draw_readout_face(const readout_face_layout& layout);
