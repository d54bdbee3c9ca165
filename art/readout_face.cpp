/*
 * Draws the shared readout face on a fixed 74 x 52 canvas: a frame round the edge, then three
 * boxes 16 pixels apart, each with its label to the right.
 */
#include "art/readout_face.h"

canvas draw_readout_face(const readout_face_layout& layout) {
    constexpr int width = 74, height = 52;
    constexpr int box_height = 14, box_pitch = 16, first_box_top = 3;
    constexpr int label_gap = 2, label_drop = 3;
    canvas face(width, height, layout.ground);
    face.outline(0, 0, width, height, face_frame);
    for (int row = 0; row < 3; ++row) {
        // Box tops fall at 3, 19 and 35, and each box is 14 pixels tall.
        const int top = first_box_top + row * box_pitch;
        face.outline(layout.box_left, top, layout.box_right - layout.box_left + 1, box_height, face_frame);
        face.text(layout.box_right + label_gap, top + label_drop, layout.labels[row], layout.label_colour);
    }
    return face;
}
