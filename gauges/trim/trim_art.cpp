// Bitmap of the `Trim` gauge.
#include "art/readout_face.h"

void draw_module_art(const std::string& folder) {
    // Boxes span columns 2 to 59, 58 pixels wide; labels start at column 61, in the frame colour.
    const canvas face = draw_readout_face({
        .ground = {32, 32, 32},
        .box_left = 2,
        .box_right = 59,
        .labels = {"PT", "RT", "YT"},
        .label_colour = face_frame,
    });
    // Id 4096 is the face_bitmap that the `Trim` gauge's background image names.
    save_resource(face, 8, folder, 4096);
}
