// The climb controller's face: four boxes under the readouts, each labelled
// on its right.
#include <string>

#include "art/canvas.h"

namespace {

constexpr rgb ground{32, 32, 32};

// Subscripts need a smaller face than the built-in font to fit beside the
// boxes: 3 x 5 glyphs, one pixel apart.
struct small_glyph {
    char letter;
    const char* rows[5];
};

constexpr small_glyph small_font[] = {
    {'h', {"#..", "#..", "##.", "#.#", "#.#"}},
    {'o', {"...", "###", "#.#", "#.#", "###"}},
    {'l', {".#.", ".#.", ".#.", ".#.", ".#."}},
    {'d', {"..#", "..#", ".##", "#.#", ".##"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
};

void small_text(canvas& picture, int x, int y, const std::string& text, rgb colour) {
    for (char letter : text) {
        for (const small_glyph& glyph : small_font) {
            if (glyph.letter != letter) continue;
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    if (glyph.rows[row][column] == '#') picture.set(x + column, y + row, colour);
                }
            }
        }
        x += 4;
    }
}

struct box_label {
    const char* text;
    const char* subscript;
};

constexpr box_label labels[] = {{"Fps", ""}, {"Mph", ""}, {"V", "hold"}, {"Vs", "0"}};

}  // namespace

void draw_module_art(const std::string& folder) {
    canvas face(74, 68, ground);
    face.outline(0, 0, 74, 68, white);
    int top = 3;
    for (const box_label& label : labels) {
        face.outline(3, top, 46, 14, white);
        const int width = face.text(51, top + 3, label.text, white);
        small_text(face, 51 + width + 1, top + 8, label.subscript, white);
        top += 16;
    }
    save_resource(face, 24, folder, 4096);
}
