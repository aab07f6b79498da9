/*
 * Gives each fuzzing process its own scratch program folder and writes inputs into it. The first
 * call of ScratchProgramFolder creates the folder, makes it the program folder and registers its
 * removal at exit; WriteInput goes through that call, so it needs no setup.
 */
#include "tests/fuzz/fuzz_support.h"

#include "platform/core/paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {
namespace {

// The scratch folder's path, kept outside any object so that it outlives them at exit.
char g_scratchPath[4096];

// The error_code overload reports failure without throwing, which at exit would end the process.
void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_scratchPath, ignored);
}

}  // namespace

const std::string& ScratchProgramFolder() {
    // The static initialiser runs once; the process id keeps parallel runs apart.
    static const std::string folder = [] {
        std::filesystem::path base =
            std::filesystem::temp_directory_path() / ("yrk-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base);
        std::string path = base.string() + "/";
        platform::SetProgramFolder(path);
        std::snprintf(g_scratchPath, sizeof g_scratchPath, "%s", path.c_str());
        std::atexit(RemoveScratchFolder);
        return path;
    }();
    return folder;
}

std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchProgramFolder() + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Truncating drops the previous input's bytes, so a shorter one leaves no old tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string StockFolder() {
    if (const char* folder = std::getenv("YRK_STOCK_FOLDER")) {
        std::string path = folder;
        return path.empty() || path.back() == '/' ? path : path + "/";
    }
    return YRK_PROGRAM_DIR "/";
}

}  // namespace fuzz
