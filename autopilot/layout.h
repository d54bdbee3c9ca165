// Where the panel's pictures lie, shared by the gauge records and the
// bitmap generator.
#pragma once

#include <cstdint>

// One annunciator lamp: its lit bitmap, its place on the face and its label.
struct lamp_place {
    int32_t bitmap;
    int32_t x;
    int32_t y;
    const char* label;
};

// In chain order: the top row, then the bottom row.
inline constexpr lamp_place lamp_places[12] = {
    {5152, 87, 159, "ON"},   {5296, 158, 159, "HDG"}, {5184, 229, 159, "NAV"},
    {5200, 301, 159, "APR"}, {5216, 372, 159, "REV"}, {5280, 443, 159, "LVL"},
    {5232, 87, 370, "FD"},   {5248, 158, 370, "YD"},  {5344, 229, 370, "TRN"},
    {5168, 301, 370, "ALT"}, {5264, 372, 370, "ATT"}, {5312, 443, 370, "HLD"},
};

inline constexpr int32_t lamp_size = 70;
inline constexpr int32_t face_bitmap = 5120;
inline constexpr int32_t bezel_bitmap = 9824;
inline constexpr int32_t panel_size = 600;
