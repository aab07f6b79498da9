// Lays out the stock data of the program folder given as the only argument.
#include "data/program_folder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stock_data <program folder>\n");
        return 2;
    }
    std::string failure;
    if (!stock::LayOutProgramFolder(argv[1], failure)) {
        std::fprintf(stderr, "make_stock_data: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
