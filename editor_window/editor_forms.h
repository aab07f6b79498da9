#pragma once

#include <QDialog>

#include <array>
#include <string_view>

namespace cwr {

// The editor's other forms, created at start-up in this order after the main form (the message
// box is made on demand); each is an empty dialog named after its class until it is built.
inline constexpr std::array<std::string_view, 20> laterFormNames{
    "TCWRTerrain", "TAboutMBld",    "TAddLocation",  "TAddBase",      "TFactionOB",
    "TDefStats",   "TSelectHxMrk",  "TAddVHex",      "TStats",        "TCWREditPreset",
    "TMapInfo",    "TYrkSymEditor", "TSymEditPrefs", "TYrkNewBattle", "TReSizeSyms",
    "TAddUnit",    "TCWRGetString", "TCWRBtlGrps",   "TYrkGetText",   "TYrkImportImgSheet"};

// The form of that class; an empty dialog, named after the class, for a form not built yet.
QDialog* CreateLaterForm(std::string_view className, QWidget* owner);

}  // namespace cwr
