// The game's preferences reader.
#include "battle/files/preferences.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // LoadPreferences takes no path, so the input must already lie in the program folder.
    fuzz::WriteInput("sys defs/yrkPrefs.dat", data, size);
    yrk::LoadPreferences();
    return 0;
}
