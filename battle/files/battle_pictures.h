#pragma once

#include "platform/core/raster.h"

#include <string>

namespace yrk {

// The scenario's battle icon file name, as stored.
extern std::string battleIconName;
// The battle icon at full size.
extern platform::Raster battleIconBitmap;

// battleIconBitmap from "icons/battle/" + the bare name of battleIconName, else the sword icon
// "sword.bmp" (empty when that is missing too); the window's three icon images get scaled copies.
void LoadBattleIcon();
// Releases every battle group's icon.
void FreeGroupIcons();
// The group's icon from "icons/groups/" + the bare name of its iconFile, else "default.bmp"
// (empty when that is missing too).
void LoadGroupIcon(int group);
// mapDisplay.mapPicture from "scenarios/map images/" + the scenario's file name with ".jpg",
// else with ".bmp"; a picture switches the elevation display off and sets mapPictureLoaded.
void LoadMapPicture(const std::string& path);

}  // namespace yrk
