// The recent lists of both programs and the game's saved-games list, all over the input.
#include "battle/files/recent_lists.h"
#include "editor_window/recent_battles.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* file : {"yrkRecentFiles.lst", "games.lst", "yaBattles.lst"}) {
        fuzz::WriteInput(file, data, size);
    }
    yrk::LoadGameRecentList();
    yrk::LoadSavedGamesList();
    cwr::ReadEditorRecentList();
    return 0;
}
