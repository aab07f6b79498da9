/*
 * Loads the battle icon, the group icons and the map picture. Stored names are reduced to bare
 * file names and looked up in the folder for their kind. An icon that cannot be loaded gives way
 * to a default one, while a map without a picture is left with an empty raster. The icon names
 * must be set before the icons are loaded.
 */
#include "battle/files/battle_pictures.h"

#include "battle/state/battle_records.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/window_services.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"

#include <string_view>

namespace yrk {
namespace {

// The largest battle or group icon.
constexpr platform::ImageLimit kLargestIcon{1024, 1024};

// The file folder + the bare name under the program folder when it exists, else "".
std::string ExistingFileIn(std::string_view folder, const std::string& name) {
    const std::optional<std::string> bare = platform::BareFileName(name);
    if (!bare) {
        // A name that yields no bare file name is treated like a missing file, so callers go on to
        // their next candidate.
        return std::string();
    }
    const std::string path = platform::ProgramPath(std::string(folder) + *bare);
    return scenario::FileExistsForRead(path) ? path : std::string();
}

// The picture of folder + name, else of folder + fallback; empty when neither loads.
platform::Raster LoadIconOrFallback(std::string_view folder, const std::string& name,
                                    const std::string& fallback) {
    platform::Raster picture;
    for (const std::string& candidate : {name, fallback}) {
        const std::string path = ExistingFileIn(folder, candidate);
        // A file that exists but fails to load also leads on to the fallback.
        if (!path.empty() && platform::LoadImageFile(path, picture, kLargestIcon)) {
            return picture;
        }
    }
    return platform::Raster();
}

// The bare file name with its extension (after the last dot) replaced.
std::string WithExtension(const std::string& name, std::string_view extension) {
    const std::size_t dot = name.rfind('.');
    // With ".jpg", "map.v2.scn" becomes "map.v2.jpg"; a name without a dot just gets the extension
    // added.
    return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(extension);
}

}  // namespace

std::string battleIconName;
platform::Raster battleIconBitmap;

void LoadBattleIcon() {
    battleIconBitmap = LoadIconOrFallback("icons/battle/", battleIconName, "sword.bmp");
    GameWindow().SetBattleIconImages(battleIconBitmap);
}

void FreeGroupIcons() {
    for (btlgroups_struct& group : battleGroupList) {
        group.icon = platform::Raster();
    }
}

void LoadGroupIcon(int group) {
    btlgroups_struct& g = GroupAt(group);
    g.icon = LoadIconOrFallback("icons/groups/", g.iconFile, "default.bmp");
}

void LoadMapPicture(const std::string& path) {
    // Emptied before any lookup, so a scenario without an image does not keep the previous one's
    // picture.
    mapDisplay.mapPicture = platform::Raster();
    const std::optional<std::string> scenarioName = platform::BareFileName(path);
    if (!scenarioName) {
        return;
    }
    const std::string jpeg =
        ExistingFileIn("scenarios/map images/", WithExtension(*scenarioName, ".jpg"));
    const std::string bitmap =
        ExistingFileIn("scenarios/map images/", WithExtension(*scenarioName, ".bmp"));
    platform::Raster picture;
    // The bitmap is tried both when there is no .jpg and when the .jpg fails to load.
    const bool loaded = (!jpeg.empty() && platform::LoadJpeg(jpeg, picture)) ||
                        (!bitmap.empty() && platform::LoadBmp(bitmap, picture));
    if (loaded) {
        mapDisplay.mapPicture = std::move(picture);
        mapDisplay.mapPictureLoaded = 1;
        showElevation = 0;
    }
}

}  // namespace yrk
