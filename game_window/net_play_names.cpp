/*
 * Cuts a typed name to the permitted length, then converts it to Windows-1252.
 */
#include "game_window/net_play_names.h"

#include "platform/qt/text_1252.h"
#include "turns/netplay/net_messages.h"

namespace yrk {

std::string NetDisplayNameOf(const QString& typed) {
    return platform::ToWindows1252(typed.left(kMaxDisplayNameLength));
}

}  // namespace yrk
