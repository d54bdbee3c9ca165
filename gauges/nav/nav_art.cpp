// Bitmap of the `nav` gauge.
#include "art/readout_face.h"

void draw_module_art(const std::string& folder) {
    // Boxes span columns 3 to 48 inclusive, 46 pixels wide, and each label starts at column 50.
    const canvas face = draw_readout_face({
        .ground = {32, 32, 32},
        .box_left = 3,
        .box_right = 48,
        .labels = {"RAD1", "OBI", "BRG"},
        .label_colour = white,
    });
    // Id 4096 is the face_bitmap that face_element names as the background.
    save_resource(face, 24, folder, 4096);
}
