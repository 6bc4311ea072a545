// The script runner's entry point: ardisle-script [--echo] [FILE].
#include <fstream>
#include <iostream>
#include <string>

#include "app/ScriptRunner.h"

int main(int argc, char** argv) {
    // --echo writes each command before its answer, so the output reads as a transcript.
    const bool echo = argc > 1 && std::string(argv[1]) == "--echo";
    const int first = echo ? 2 : 1;
    if (argc > first + 1) {
        std::cerr << "usage: ardisle-script [--echo] [FILE]\n";
        return 2;
    }
    ScriptRunner runner(std::cout, std::cerr, echo);
    if (argc == first + 1) {
        std::ifstream file(argv[first]);
        if (!file) {
            std::cerr << "ardisle-script: cannot open " << argv[first] << "\n";
            return 2;
        }
        return runner.Run(file);
    }
    return runner.Run(std::cin);
}
