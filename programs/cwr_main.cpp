/*
 * Hands the command line to RunEditor and exits with its result.
 */
#include "editor_window/startup.h"

int main(int argc, char** argv) {
    return cwr::RunEditor(argc, argv);
}
