// The script runner's entry point: ardisle-script [FILE].
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/ScriptRunner.h"

int main(int argc, char** argv) {
    // No window and no sound card: the dummy drivers stand in for them.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc > 2) {
        std::cerr << "usage: ardisle-script [FILE]\n";
        return 2;
    }
    ScriptRunner runner(std::cout, std::cerr);
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "ardisle-script: cannot open " << argv[1] << "\n";
            return 2;
        }
        return runner.Run(file);
    }
    return runner.Run(std::cin);
}
