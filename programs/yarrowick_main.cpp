/*
 * Hands the command line to RunGame and exits with its result.
 */
#include "game_window/startup.h"

int main(int argc, char** argv) {
    return yrk::RunGame(argc, argv);
}
