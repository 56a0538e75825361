// Writes the demo game folder: make_demo <folder>
#include <cstdio>
#include <string>

#include "GameFixtures.h"

int main(int argc, char** argv) {
    // Accepts exactly one argument, the target folder; a usage error exits with 2, while a failed
    // write exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo <folder>\n");
        return 2;
    }
    std::string error;
    if (!vt::fixtures::writeDemo(argv[1], &error)) {
        std::fprintf(stderr, "make_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("demo written to %s\n", argv[1]);
    return 0;
}
