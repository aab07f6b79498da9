#pragma once

#include "platform/core/raster.h"

#include <string>

namespace cwr {

// Reads an equipment icon from "icons/equip/" under the program folder; an empty picture when
// the file is missing or unreadable, so that the editor starts without its icons.
platform::Raster LoadEquipmentIcon(const std::string& fileName);

}  // namespace cwr
