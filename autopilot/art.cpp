// The autopilot panel: the face under everything, the bezel drawn over it
// with see-through (pure black) windows, and the twelve lit lamps.
#include <string>

#include "art/canvas.h"
#include "autopilot/layout.h"

namespace {

constexpr rgb bezel_grey{64, 64, 64};
constexpr rgb bezel_rim{96, 96, 96};
constexpr rgb caption_grey{208, 208, 208};
constexpr rgb lcd_green{154, 182, 0};
constexpr rgb lcd_dark{32, 32, 32};  // 0x202020, the text lines' colour
constexpr rgb button_cream{244, 236, 208};
constexpr rgb button_shade{206, 196, 164};

constexpr int corner_leg = 69;
constexpr int window_left = 77, window_top = 146, window_right = 522, window_bottom = 456;
constexpr int button_across = 49;
constexpr int button_lefts[6] = {101, 171, 241, 311, 381, 451};
constexpr int button_tops[2] = {14, 538};
constexpr int label_scale = 3;
constexpr int caption_scale = 3;

// The four corner triangles, whose legs run 69 pixels along the edges.
void cut_corners(canvas& picture) {
    for (int y = 0; y < corner_leg; ++y) {
        for (int x = 0; x + y < corner_leg; ++x) {
            picture.set(x, y, black);
            picture.set(panel_size - 1 - x, y, black);
            picture.set(x, panel_size - 1 - y, black);
            picture.set(panel_size - 1 - x, panel_size - 1 - y, black);
        }
    }
}

void fill_window(canvas& picture, rgb colour) {
    picture.fill(window_left, window_top, window_right - window_left + 1, window_bottom - window_top + 1, colour);
}

template <typename Draw>
void for_each_button(Draw draw) {
    for (const int top : button_tops) {
        for (const int left : button_lefts) draw(left + button_across / 2.0, top + button_across / 2.0);
    }
}

// The bezel with its rim around the window and the two caption words, the
// first above the window at the left, the second below it at the right.
canvas bezel_picture() {
    canvas picture(panel_size, panel_size, bezel_grey);
    picture.outline(window_left - 3, window_top - 3, window_right - window_left + 7, window_bottom - window_top + 7,
                    bezel_rim);
    const int caption_height = 7 * caption_scale;
    picture.text(window_left, window_top - 12 - caption_height, "VORNELL", caption_grey, caption_scale);
    const std::string second = "AUTOPILOT";
    picture.text(window_right + 1 - canvas::text_width(second, caption_scale), window_bottom + 12, second,
                 caption_grey, caption_scale);
    cut_corners(picture);
    return picture;
}

// A lamp's label centred in its 70-pixel box, whose frame lies 3 pixels in.
void draw_lamp_box(canvas& picture, int x, int y, const char* label, rgb frame, rgb letters) {
    picture.outline(x + 3, y + 3, lamp_size - 6, lamp_size - 6, frame);
    const int left = x + (lamp_size - canvas::text_width(label, label_scale)) / 2;
    const int top = y + (lamp_size - 7 * label_scale) / 2;
    picture.text(left, top, label, letters, label_scale);
}

void draw_face(const std::string& folder) {
    canvas face = bezel_picture();
    fill_window(face, lcd_green);
    for (const lamp_place& lamp : lamp_places) draw_lamp_box(face, lamp.x, lamp.y, lamp.label, lcd_dark, lcd_dark);
    for_each_button([&face](double cx, double cy) {
        face.disc(cx, cy, button_across / 2.0, button_shade);
        face.disc(cx, cy, button_across / 2.0 - 3, button_cream);
    });
    save_resource(face, 24, folder, face_bitmap);
}

// Pure black exactly where the window, the button discs and the corners
// must show what lies beneath.
void draw_bezel(const std::string& folder) {
    canvas bezel = bezel_picture();
    fill_window(bezel, black);
    for_each_button([&bezel](double cx, double cy) { bezel.disc(cx, cy, button_across / 2.0, black); });
    save_resource(bezel, 24, folder, bezel_bitmap);
}

// A lit lamp: the label in LCD green on a dark box with a thin green margin.
void draw_lamps(const std::string& folder) {
    for (const lamp_place& lamp : lamp_places) {
        canvas lit(lamp_size, lamp_size, lcd_green);
        lit.fill(3, 3, lamp_size - 6, lamp_size - 6, lcd_dark);
        draw_lamp_box(lit, 0, 0, lamp.label, lcd_dark, lcd_green);
        save_resource(lit, 24, folder, lamp.bitmap);
    }
}

}  // namespace

void draw_module_art(const std::string& folder) {
    draw_face(folder);
    draw_bezel(folder);
    draw_lamps(folder);
}
