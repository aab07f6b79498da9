/*
 * Keeps the battle run trace open between calls and appends lines to it. Two command texts open
 * and close the file, so neither can be written as a line. SetBattleRunTrace sends them and sets
 * runLogOn to match.
 */
#include "battle/files/battle_run_log.h"

#include "platform/core/paths.h"

#include <cstdio>
#include <memory>

namespace yrk {
namespace {

// unique_ptr calls this only for an open file, so closing twice does nothing.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::unique_ptr<std::FILE, FileCloser> battleRunLog;

}  // namespace

std::uint8_t runLogOn = 0;

bool WriteBattleRunLog(const std::string& text) {
    if (text == "OPEN FILE") {
        if (!battleRunLog) {
            battleRunLog.reset(
                std::fopen(platform::ProgramPath("sys defs/btl run.txt").c_str(), "a"));
        }
        return battleRunLog != nullptr;
    }
    if (text == "CLOSE FILE") {
        battleRunLog.reset();
        return true;
    }
    if (!battleRunLog) {
        return false;
    }
    // Flushed line by line, so lines already written survive a crash of the program.
    return std::fputs(text.c_str(), battleRunLog.get()) >= 0 &&
           std::fputc('\n', battleRunLog.get()) != EOF && std::fflush(battleRunLog.get()) == 0;
}

void SetBattleRunTrace(bool on) {
    if (on) {
        runLogOn = WriteBattleRunLog("OPEN FILE") ? 1 : 0;
    } else {
        WriteBattleRunLog("CLOSE FILE");
        runLogOn = 0;
    }
}

}  // namespace yrk
