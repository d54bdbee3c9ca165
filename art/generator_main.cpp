// The bitmap generator: draws one module's bitmaps into a folder.
#include <cstdio>

#include "art/canvas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    draw_module_art(argv[1]);
    return 0;
}
