// orva_first_paint [FILE]: the window's start-up as orva-window runs it,
// ending the process at the window's first paint. Timed as a whole process
// by bench/window_first_paint.sh, under Xvfb: from the start of the program
// to the window painted, Qt's loading included.
#include <cstdio>
#include <cstdlib>

#include "ui/window.h"

int main(int argc, char** argv) {
    return orva::ui::runWindow(argc, argv, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}
