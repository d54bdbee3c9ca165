// The gear card and its bar.
#include "art/canvas.h"

void draw_module_art(const std::string& folder) {
    const rgb ground{64, 64, 64}, slot{24, 24, 24};
    canvas card(26, 44, ground);
    const char* letters[] = {"S", "F", "G"};
    for (int i = 0; i < 3; ++i) {
        const int left = 2 + 8 * i;
        card.text(left, 0, letters[i], white);  // the font's top row is blank: rows 1 to 6
        card.fill(left, 8, 6, 33, slot);
    }
    save_resource(card, 8, folder, 4096);

    const rgb near_black{8, 8, 8}, green{0, 255, 0}, faint{16, 16, 16};
    canvas bar(6, 65, near_black);
    bar.fill(3, 0, 3, 32, green);
    bar.fill(1, 33, 1, 31, faint);
    save_resource(bar, 8, folder, 8192);
}
