#include "battle/preferences.h"

#include "battle/net_play_records.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"

#include <climits>

namespace yrk {
namespace {

constexpr int kPreferencesVersion = 300;
constexpr int kDefaultDelay = 2;
constexpr int kLongestDelay = 32767;  // a delay is any word that is not negative
// The largest preferences file read: ten words and a player's name.
constexpr std::size_t kLargestPreferencesBytes = 64 * 1024;
constexpr const char* kPreferencesFile = "sys defs/yrkPrefs.dat";

std::string PreferencesPath() {
    return platform::ProgramPath(kPreferencesFile);
}

void SetDefaults() {
    messageDelay = kDefaultDelay;
    soundOn = 1;
    showMapText = 1;
    showMapGrid = 1;
    showElevation = 1;
    showActionLog = 1;
    aiDisplayZoom = 1;
    unitDisplayStyle = 1;
    netPlay.port = net_play_struct().port;
    netPlay.displayName.clear();
}

// Reads the next W into value when the file still holds one; false at the end.
bool ReadWordInto(scenario::BinaryReader& in, int& value, bool isUnsigned = false) {
    if (in.remaining() < 2) {
        return false;
    }
    value = isUnsigned ? scenario::ReadWord16BE(in) : scenario::ReadInt16(in);
    return true;
}

// Reads the next W into value when the file holds one and it lies in low..high; false only at
// the end of the file.
bool ReadRangedInto(scenario::BinaryReader& in, int& value, int low, int high,
                    bool isUnsigned = false) {
    int read = 0;
    if (!ReadWordInto(in, read, isUnsigned)) {
        return false;
    }
    if (read >= low && read <= high) {
        value = read;
    }
    return true;
}

// The nine stored values in file order: a delay out of range keeps the default, any other
// value out of its range keeps what was there before.
void ReadValues(scenario::BinaryReader& in) {
    int version = 0;
    if (!ReadWordInto(in, version)) {
        return;
    }
    messageDelay = kDefaultDelay;
    if (!ReadRangedInto(in, messageDelay, 0, kLongestDelay)) {
        return;
    }
    for (int* value : {&soundOn, &showMapText, &showMapGrid, &showElevation, &showActionLog}) {
        if (!ReadRangedInto(in, *value, 0, 1)) {
            return;
        }
    }
    if (!ReadRangedInto(in, aiDisplayZoom, 0, 2) || !ReadRangedInto(in, unitDisplayStyle, 0, 1) ||
        !ReadRangedInto(in, netPlay.port, 1, 65535, true)) {
        return;
    }
    const std::string name = scenario::ReadCString(in, INT_MAX);
    if (!in.failed()) {
        netPlay.displayName = name;
    }
}

}  // namespace

int messageDelay = kDefaultDelay;
int soundOn = 1;
int showMapText = 1;
int showMapGrid = 1;
int showElevation = 1;
int showActionLog = 1;
int aiDisplayZoom = 1;
int unitDisplayStyle = 1;

bool LoadPreferences() {
    scenario::BinaryReader in;
    if (!in.open(PreferencesPath(), kLargestPreferencesBytes)) {
        SetDefaults();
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
    return out.saveTo(PreferencesPath());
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
