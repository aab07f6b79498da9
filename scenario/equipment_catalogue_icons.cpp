/*
 * Turns an icon's file name into its picture, discarding whatever a failed load left in the
 * raster.
 */
#include "scenario/equipment_catalogue_icons.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"

namespace cwr {

platform::Raster LoadEquipmentIcon(const std::string& fileName) {
    platform::Raster icon;
    if (!platform::LoadBmp(platform::ProgramPath("icons/equip/" + fileName), icon)) {
        return {};
    }
    return icon;
}

}  // namespace cwr
