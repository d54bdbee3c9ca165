// Bitmaps of the `runway` gauge: the face and the three state lamps.
#include "art/readout_face.h"

namespace {

void draw_lamp(const std::string& folder, int resource_id, rgb colour) {
    save_resource(canvas(11, 6, colour), 8, folder, resource_id);
}

}  // namespace

void draw_module_art(const std::string& folder) {
    const canvas face = draw_readout_face({
        .ground = {1, 1, 1},   // near-black: pure black would be see-through
        .box_left = 3,
        .box_right = 48,
        .labels = {"Feet", "Sec", "Spd"},
        .label_colour = {255, 246, 238},
    });
    save_resource(face, 8, folder, 4096);
    draw_lamp(folder, 4352, {0, 255, 0});     // running
    draw_lamp(folder, 4353, {255, 255, 0});   // armed
    draw_lamp(folder, 4354, {255, 0, 0});     // stopped
}
