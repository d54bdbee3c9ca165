// Drawing primitives and BMP output for the bitmap generator.
#include "art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

// Glyph table of 95 entries, one per character from 32 to 126; text reads each entry as five
// column bytes whose bits 0 to 6 are the rows from top to bottom.
extern const uint8_t pixel_font[95][5];

// The pixel count is computed in size_t, and every pixel starts as the ground colour.
canvas::canvas(int w, int h, rgb ground) : width(w), height(h), pixels(static_cast<size_t>(w) * h, ground) {}

// Row-major with no bounds check, so x in [0, width) and y in [0, height) are a precondition.
rgb& canvas::at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

void canvas::set(int x, int y, rgb colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) at(x, y) = colour;
}

// Clips through set, so a rectangle partly off the canvas draws only its visible part; a zero or
// negative w or h draws nothing.
void canvas::fill(int x, int y, int w, int h, rgb colour) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) set(column, row, colour);
}

// Four one-pixel strips: for w = 10, h = 4 at (0, 0), rows 0 and 3 and columns 0 and 9 are
// painted, with the corners painted twice.
void canvas::outline(int x, int y, int w, int h, rgb colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

// Steps along the longer axis so no step skips a pixel; from (0, 0) to (4, 2) there are 4 steps,
// and lround rounds halves away from zero, giving (0,0), (1,1), (2,1), (3,2), (4,2).
void canvas::line(int x0, int y0, int x1, int y1, rgb colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // Equal endpoints give zero steps; the guard avoids dividing by zero and plots the single
        // point.
        const double t = steps ? static_cast<double>(i) / steps : 0.0;
        set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
            colour);
    }
}

// Tests every pixel's centre against the radius, so nothing outside the canvas is touched; radius
// 1 centred at 10.5, 10.5 fills pixel (10, 10) and its four neighbours, but not the diagonals,
// which lie about 1.41 away.
void canvas::disc(double cx, double cy, double radius, rgb colour) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) at(x, y) = colour;
        }
}

void canvas::triangle(int x0, int y0, int x1, int y1, int x2, int y2, rgb colour) {
    const auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area; dividing each weight by it keeps the weights non-negative inside for
    // either vertex order, and collinear vertices draw nothing.
    const double area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    // Scans the bounding box; a point on an edge gets weight 0 and is filled, and set clips
    // anything off the canvas.
    for (int y = std::min({y0, y1, y2}); y <= std::max({y0, y1, y2}); ++y)
        for (int x = std::min({x0, x1, x2}); x <= std::max({x0, x1, x2}); ++x) {
            const double w0 = edge(x1, y1, x2, y2, x, y) / area;
            const double w1 = edge(x2, y2, x0, y0, x, y) / area;
            const double w2 = edge(x0, y0, x1, y1, x, y) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) set(x, y, colour);
        }
}

// Each glyph takes six font pixels including its gap, minus the trailing gap: "AB" at scale 2
// gives 2 * 6 * 2 - 2 = 22.
int canvas::text_width(const std::string& s, int scale) {
    return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

int canvas::text(int x, int y, const std::string& s, rgb colour, int scale) {
    int pen = x;
    for (const char c : s) {
        // Characters outside 32 to 126, including negative char values, use glyph 0.
        const int index = (c < 32 || c > 126) ? 0 : c - 32;
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 7; ++row)
                if (pixel_font[index][column] & (1 << row)) fill(pen + column * scale, y + row * scale, scale, scale, colour);
        pen += 6 * scale;
    }
    // Returns the computed width rather than pen - x, so the trailing gap is excluded.
    return text_width(s, scale);
}

namespace {

// Little-endian, the byte order of BMP header fields.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

void save_bmp(const canvas& picture, int bits_per_pixel, const std::string& path) {
    std::vector<rgb> palette;
    std::map<uint32_t, uint8_t> palette_index;
    // Packs the three channels into 24 bits, so each distinct colour gets its own map key.
    const auto key = [](rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; };
    if (bits_per_pixel == 8) {
        // Palette indices follow first appearance, scanning from the top row; at 24 bits the
        // palette stays empty and adds no bytes.
        for (const rgb c : picture.pixels) {
            if (palette_index.count(key(c))) continue;
            // The 257th distinct colour ends the program.
            if (palette.size() == 256) {
                std::fprintf(stderr, "%s: more than 256 colours for an 8-bit bitmap\n", path.c_str());
                std::exit(1);
            }
            palette_index[key(c)] = static_cast<uint8_t>(palette.size());
            palette.push_back(c);
        }
    } else if (bits_per_pixel != 24) {
        std::fprintf(stderr, "%s: only 8 and 24 bits per pixel\n", path.c_str());
        std::exit(1);
    }
    // Rounds each row up to a multiple of 4 bytes: width 74 at 24 bits is 222 bytes, and (222 + 3)
    // & ~3 = 224.
    const uint32_t row_bytes = (static_cast<uint32_t>(picture.width) * (bits_per_pixel / 8) + 3) & ~3u;
    const uint32_t palette_bytes = static_cast<uint32_t>(palette.size()) * 4;
    // A 14-byte file header and a 40-byte info header come before the palette, which takes 4 bytes
    // per entry.
    const uint32_t pixel_offset = 14 + 40 + palette_bytes;
    const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(picture.height);

    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, pixel_offset + image_bytes);
    put32(out, 0);
    put32(out, pixel_offset);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<uint32_t>(picture.width));
    put32(out, static_cast<uint32_t>(picture.height));  // positive: rows bottom-up
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bits_per_pixel));
    put32(out, 0);  // uncompressed
    put32(out, image_bytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, static_cast<uint32_t>(palette.size()));
    put32(out, 0);
    // Palette entries are stored as blue, green, red, then a zero byte.
    for (const rgb c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const rgb c = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            if (bits_per_pixel == 8) {
                out.push_back(palette_index[key(c)]);
            } else {
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
            }
        }
        while (out.size() - start < row_bytes) out.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    // Failing to open, write or close ends the program with status 1.
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void save_resource(const canvas& picture, int bits_per_pixel, const std::string& folder, int resource_id) {
    save_bmp(picture, bits_per_pixel, folder + "/" + std::to_string(resource_id) + ".bmp");
}
