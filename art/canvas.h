// Drawing for the bitmap generator: an RGB canvas, a few shapes, a small
// built-in pixel font, and BMP output (8-bit with palette or 24-bit).
//
// Each module's art file defines `draw_module_art`, which draws its bitmaps
// and saves each under its resource id; the generator's main calls it with
// the output folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgb {
    uint8_t r, g, b;
    bool operator==(const rgb&) const = default;
};

constexpr rgb black{0, 0, 0};
constexpr rgb white{255, 255, 255};

struct canvas {
    int width;
    int height;
    std::vector<rgb> pixels;  // row 0 is the top row

    canvas(int width, int height, rgb ground);
    rgb& at(int x, int y);
    void set(int x, int y, rgb colour);         // ignores points outside
    void fill(int x, int y, int w, int h, rgb colour);
    void outline(int x, int y, int w, int h, rgb colour);   // 1-pixel frame
    void line(int x0, int y0, int x1, int y1, rgb colour);
    void disc(double cx, double cy, double radius, rgb colour);
    void triangle(int x0, int y0, int x1, int y1, int x2, int y2, rgb colour);
    // Text in the built-in 5x7 font (letters, digits, punctuation), `scale`
    // pixels per font pixel, one font pixel between characters; x, y is the
    // top-left corner.  Returns the drawn width.
    int text(int x, int y, const std::string& s, rgb colour, int scale = 1);
    static int text_width(const std::string& s, int scale = 1);
};

// Writes an uncompressed BMP: 24 bits per pixel, or 8 bits with a palette of
// the canvas's colours (at most 256).  Rows bottom-up, padded to 4 bytes.
void save_bmp(const canvas& picture, int bits_per_pixel, const std::string& path);

// Saves `picture` as "<folder>/<resource_id>.bmp".
void save_resource(const canvas& picture, int bits_per_pixel, const std::string& folder, int resource_id);

// Defined by each module's art file.
void draw_module_art(const std::string& folder);
