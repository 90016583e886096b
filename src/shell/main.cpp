// Vectorfront: a real-time strategy game on one 800 x 600 battlefield.
#include "automation/program.h"
#include "platform/sdl_platform.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, CreateSdlPlatform); }
