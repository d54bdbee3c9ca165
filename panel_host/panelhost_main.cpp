// panelhost: runs a scenario script through the stand-in gauge host.
#include <fstream>
#include <iostream>

#include "panel_host/scenario.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);  // the same transcript bytes as on Linux
#endif
    if (argc != 2) {
        std::cerr << "usage: panelhost <scenario file | ->\n";
        return 2;
    }
    if (std::string(argv[1]) == "-") return panel_host::run_scenario(std::cin, std::cout);
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "panelhost: cannot read " << argv[1] << "\n";
        return 2;
    }
    return panel_host::run_scenario(script, std::cout);
}
