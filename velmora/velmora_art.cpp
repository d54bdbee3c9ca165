// Bitmaps of the velmora module: the main display's face, stall light,
// speed-unit label and recorder icons, and the faces of fsx_accel and
// bus_volts.
#include <algorithm>
#include <string>
#include <vector>

#include "art/canvas.h"

namespace {

// Labels use the built-in font's glyphs packed to their inked columns, so
// that five-letter labels fit beside the boxes.
constexpr int space_width = 2;

// The inked columns of one glyph, as a strip 7 pixels high.
canvas glyph(char c, rgb ink) {
    canvas cell(5, 7, black);
    cell.text(0, 0, std::string(1, c), ink);
    int first = 5, last = -1;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (cell.at(x, y) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0) return canvas(space_width, 7, black);
    canvas strip(last - first + 1, 7, black);
    for (int x = first; x <= last; ++x)
        for (int y = 0; y < 7; ++y) strip.at(x - first, y) = cell.at(x, y);
    return strip;
}

// Draws `label` at x, y within `room` pixels: one blank column between
// glyphs, none when that would not fit.
void draw_label(canvas& picture, int x, int y, const std::string& label, rgb ink, int room) {
    std::vector<canvas> glyphs;
    int inked = 0;
    for (char c : label) {
        glyphs.push_back(glyph(c, ink));
        inked += glyphs.back().width;
    }
    const int gaps = static_cast<int>(label.size()) - 1;
    const int gap = inked + gaps <= room ? 1 : 0;
    for (const canvas& g : glyphs) {
        for (int gx = 0; gx < g.width; ++gx)
            for (int gy = 0; gy < 7; ++gy)
                if (g.pixels[static_cast<size_t>(gy) * g.width + gx] == ink) picture.set(x + gx, y + gy, ink);
        x += g.width + gap;
    }
}

// Readout boxes: a 1-pixel outline around a 44 x 12 interior, stacked
// every 13 rows so that neighbours share an outline row.
constexpr int box_top = 3, box_pitch = 13, box_outline_width = 46, label_offset = 3;

void draw_box_column(canvas& picture, int left, int rows, rgb outline, rgb interior) {
    for (int k = 0; k < rows; ++k) {
        const int top = box_top + box_pitch * k;
        picture.outline(left, top, box_outline_width, box_pitch + 1, outline);
        picture.fill(left + 1, top + 1, box_outline_width - 2, box_pitch - 1, interior);
    }
}

// Labels beside a box column, one per row; an empty text leaves the row bare.
void draw_label_column(canvas& picture, int left, int room, const std::vector<std::string>& labels, rgb ink) {
    for (size_t k = 0; k < labels.size(); ++k)
        draw_label(picture, left, box_top + label_offset + box_pitch * static_cast<int>(k), labels[k], ink, room);
}

const rgb face_field{64, 64, 64}, box_interior{33, 33, 33};

void draw_main_face(const std::string& folder) {
    canvas face(363, 163, face_field);
    face.fill(0, 0, 363, 1, black);
    face.fill(0, 162, 363, 1, black);
    face.fill(0, 0, 1, 163, black);
    face.fill(362, 0, 1, 163, box_interior);

    for (int left : {3, 75, 155, 231, 289}) draw_box_column(face, left, 12, white, box_interior);

    // Each label stands right of its column's boxes; the engine labels name
    // the rows of both engine columns.
    draw_label_column(face, 50, 25,
                      {"", "G's", "Gal", "Gph", "Lift", "Rud", "Elev", "Ailrn", "TrmR", "TrmE", "TrmA", "Cg%"}, white);
    draw_label_column(face, 122, 32,
                      {"Ft", "Hdg", "Fpm", "Mach", "Ktas", "Ias", "Bank", "Pitch", "Roll", "Turn", "AoA", "Beta"}, white);
    draw_label_column(face, 202, 29,
                      {"Throt", "Mix", "Mpsi", "Rpm", "HP", "Torq", "PrpR", "PrpB", "Thrst", "LbT", "CN1", "CN2"}, white);
    draw_label_column(face, 336, 26,
                      {"ROT", "CHT", "EPR", "EGT", "Oil T", "Oil P", "Hyd", "Bat", "inHg", "OaT", "N1E1", "N2E1"}, white);
    save_resource(face, 24, folder, 4096);
}

void draw_stall_light(const std::string& folder) {
    canvas light(9, 9, {96, 96, 96});
    light.disc(4.5, 4.5, 4.5, {255, 0, 0});
    save_resource(light, 8, folder, 8704);
}

// Lies over the face's "Ktas" label, whose text it repeats or replaces.
void draw_speed_units(const std::string& folder) {
    const char* units[] = {"Ktas", "Tas"};
    for (int i = 0; i < 2; ++i) {
        canvas label(26, 12, face_field);
        draw_label(label, 1, 2, units[i], white, 25);
        save_resource(label, 8, folder, 9216 + i);
    }
}

// Green shows the active state (image 0), red the inactive one (image 1).
void draw_recorder_icons(const std::string& folder) {
    const rgb fields[] = {{0, 255, 0}, {255, 0, 0}};
    const rgb symbols[] = {{0, 128, 0}, {128, 0, 0}};
    const int triangle_widths[] = {3, 4, 5, 6, 6, 5, 4, 3};
    for (int i = 0; i < 2; ++i) {
        canvas play(10, 12, fields[i]);
        for (int row = 0; row < 8; ++row) play.fill(2, 2 + row, triangle_widths[row], 1, symbols[i]);
        save_resource(play, 8, folder, 8192 + i);

        canvas pause(10, 12, fields[i]);
        pause.fill(2, 2, 2, 8, symbols[i]);
        pause.fill(6, 2, 2, 8, symbols[i]);
        save_resource(pause, 8, folder, 8448 + i);
    }
}

void draw_column_face(const std::string& folder, int bitmap, const std::vector<std::string>& labels) {
    const rgb field{33, 33, 33}, ink{239, 239, 239};
    canvas face(77, 85, field);
    face.outline(0, 0, 77, 85, ink);
    draw_box_column(face, 3, 6, ink, field);
    draw_label_column(face, 50, 25, labels, ink);
    save_resource(face, 8, folder, bitmap);
}

}  // namespace

void draw_module_art(const std::string& folder) {
    draw_main_face(folder);
    draw_stall_light(folder);
    draw_speed_units(folder);
    draw_recorder_icons(folder);
    draw_column_face(folder, 5632, {"H2O", "NOX", "Deto", "Healt", "Fail", "AoA"});
    draw_column_face(folder, 4608, {"Batt", "Main", "Av", "Hot", "Bbus", "Gen"});
}
