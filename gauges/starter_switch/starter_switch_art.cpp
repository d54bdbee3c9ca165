// The starter switch: an empty background and the rocker in its two positions.
#include "art/canvas.h"

namespace {

// The rocker in its bezel; `up` chooses which half is pressed in.
canvas rocker(bool up) {
    const rgb bezel{40, 40, 44}, rim{90, 90, 96}, face{200, 200, 190}, shade{120, 120, 112}, mark{20, 20, 20};
    canvas picture(43, 73, black);
    picture.fill(3, 3, 37, 67, bezel);
    picture.outline(3, 3, 37, 67, rim);
    picture.fill(10, 10, 23, 53, shade);
    const int pressed_top = up ? 10 : 36;
    picture.fill(11, up ? 37 : 11, 21, 25, face);
    picture.fill(11, pressed_top + 1, 21, 25, shade);
    picture.text(19, up ? 44 : 18, up ? "I" : "O", mark);
    return picture;
}

}  // namespace

void draw_module_art(const std::string& folder) {
    save_resource(canvas(43, 73, black), 24, folder, 4096);
    save_resource(rocker(false), 24, folder, 4112);
    save_resource(rocker(true), 24, folder, 4113);
}
