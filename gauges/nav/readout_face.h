// The face shared by the small readout gauges: a 74 x 52 ground inside a
// 1-pixel light frame, three boxes outlined in the frame colour behind the
// readouts, and a label to the right of each box.
#pragma once

#include <array>
#include <string>

#include "art/canvas.h"

constexpr rgb face_frame{215, 215, 198};

struct readout_face_layout {
    rgb ground;
    int box_left;    // first and last column of each box outline
    int box_right;
    std::array<const char*, 3> labels;   // top to bottom
    rgb label_colour;
};

inline canvas draw_readout_face(const readout_face_layout& layout) {
    constexpr int width = 74, height = 52;
    constexpr int box_height = 14, box_pitch = 16, first_box_top = 3;
    constexpr int label_gap = 2, label_drop = 3;
    canvas face(width, height, layout.ground);
    face.outline(0, 0, width, height, face_frame);
    for (int row = 0; row < 3; ++row) {
        const int top = first_box_top + row * box_pitch;
        face.outline(layout.box_left, top, layout.box_right - layout.box_left + 1, box_height, face_frame);
        face.text(layout.box_right + label_gap, top + label_drop, layout.labels[row], layout.label_colour);
    }
    return face;
}
