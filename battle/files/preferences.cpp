#include "battle/files/preferences.h"

#include "battle/state/net_play_records.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"

#include <climits>

namespace yrk {
namespace {

constexpr int kPreferencesVersion = 300;
constexpr int kDefaultDelay = 2;
constexpr int kDefaultFlag = 1;
constexpr int kDefaultAiZoom = 1;
constexpr int kDefaultUnitStyle = 1;
// The largest preferences file read: ten words and a player's name.
constexpr std::size_t kLargestPreferencesBytes = 64 * 1024;
constexpr const char* kPreferencesFile = "sys defs/yrkPrefs.dat";

std::string PreferencesPath() {
    return platform::ProgramPath(kPreferencesFile);
}

}  // namespace

void SetDefaultPreferences() {
    messageDelay = kDefaultDelay;
    soundOn = kDefaultFlag;
    showMapText = kDefaultFlag;
    showMapGrid = kDefaultFlag;
    showElevation = kDefaultFlag;
    showActionLog = kDefaultFlag;
    aiDisplayZoom = kDefaultAiZoom;
    unitDisplayStyle = kDefaultUnitStyle;
    netPlay.port = net_play_struct().port;
    netPlay.displayName.clear();
}

namespace {

// Reads the next W into value when the file still holds one: the word itself when it lies in
// low..high (what the preferences dialog can write), else the default. False at the end.
bool ReadRangedInto(scenario::BinaryReader& in, int& value, int low, int high, int fallback,
                    bool isUnsigned = false) {
    if (in.remaining() < 2) {
        return false;
    }
    const int read = isUnsigned ? scenario::ReadWord16BE(in) : scenario::ReadInt16(in);
    value = read >= low && read <= high ? read : fallback;
    return true;
}

// The stored values in file order; the values past the end of a short file keep what they held.
void ReadValues(scenario::BinaryReader& in) {
    if (in.remaining() < 2) {
        return;
    }
    scenario::ReadInt16(in);  // the version, not checked
    if (!ReadRangedInto(in, messageDelay, 0, kLongestMessageDelay, kDefaultDelay)) {
        return;
    }
    for (int* value : {&soundOn, &showMapText, &showMapGrid, &showElevation, &showActionLog}) {
        if (!ReadRangedInto(in, *value, 0, 1, kDefaultFlag)) {
            return;
        }
    }
    const int defaultPort = net_play_struct().port;
    if (!ReadRangedInto(in, aiDisplayZoom, 1, 2, kDefaultAiZoom) ||
        !ReadRangedInto(in, unitDisplayStyle, 0, 1, kDefaultUnitStyle) ||
        !ReadRangedInto(in, netPlay.port, 1, 65535, defaultPort, true)) {
        return;
    }
    const std::string name = scenario::ReadCString(in, INT_MAX);
    if (!in.failed()) {
        netPlay.displayName =
            name.size() <= static_cast<std::size_t>(kMaxDisplayNameLength) ? name : std::string();
    }
}

}  // namespace

// Put by SetDefaultPreferences, which the main window runs as it is built.
int messageDelay;
int soundOn;
int showMapText;
int showMapGrid;
int showElevation;
int showActionLog;
int aiDisplayZoom;
int unitDisplayStyle;

bool LoadPreferences() {
    scenario::BinaryReader in;
    if (!in.open(PreferencesPath(), kLargestPreferencesBytes)) {
        SetDefaultPreferences();
        SavePreferences();
        return false;
    }
    ReadValues(in);
    return true;
}

bool SavePreferences() {
    scenario::BinaryWriter out;
    for (int value :
         {kPreferencesVersion, messageDelay, soundOn, showMapText, showMapGrid, showElevation,
          showActionLog, aiDisplayZoom, unitDisplayStyle, netPlay.port}) {
        scenario::WriteInt16(out, value);
    }
    scenario::WriteCString(out, netPlay.displayName);
    // A name its reader would take apart is not written; the previous file stays.
    return out.textFault().empty() && out.saveTo(PreferencesPath());
}

bool IsAllDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace yrk
