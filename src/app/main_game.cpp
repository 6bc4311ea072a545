// The game's entry point.
#include "app/Startup.h"

int main() { return RunGame(); }
