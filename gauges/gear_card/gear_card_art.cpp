// The gear card and its bar.
#include "art/canvas.h"

namespace {

// "S", "F" and "G" in six rows, so that they stand in rows 1 to 6, clear of
// the card's top row and of the row above the slots.
constexpr const char* card_letters[3][6] = {
    {".####", "#....", ".###.", "....#", "....#", "####."},
    {"#####", "#....", "####.", "#....", "#....", "#...."},
    {".####", "#....", "#.###", "#...#", "#...#", ".###."},
};

}  // namespace

void draw_module_art(const std::string& folder) {
    const rgb ground{64, 64, 64}, slot{24, 24, 24};
    canvas card(26, 44, ground);
    for (int i = 0; i < 3; ++i) {
        const int left = 2 + 8 * i;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 5; ++column)
                if (card_letters[i][row][column] == '#') card.set(left + column, 1 + row, white);
        card.fill(left, 8, 6, 33, slot);
    }
    save_resource(card, 8, folder, 4096);

    const rgb near_black{8, 8, 8}, green{0, 255, 0}, faint{16, 16, 16};
    canvas bar(6, 65, near_black);
    bar.fill(3, 0, 3, 32, green);
    bar.fill(1, 33, 1, 31, faint);
    save_resource(bar, 8, folder, 8192);
}
