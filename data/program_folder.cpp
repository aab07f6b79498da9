/*
 * Fills a program folder with the stock data by drawing or building each part and passing it to
 * its writer. LayOutProgramFolder sets the global folder and editor services first, then makes the
 * folders, and then writes symbol sets, pictures, sounds and battles. Much of the data passes
 * through cwr globals, so each step assigns its global before it calls the writer. The first
 * failure stops the run and leaves the files already written in place.
 */
#include "data/program_folder.h"

#include "scenario/combat_tables.h"
#include "scenario/equipment_catalogue.h"

#include "data/battle_builder.h"
#include "data/sample_battles.h"
#include "data/sounds.h"
#include "data/stock_image.h"
#include "data/symbol_sheet.h"
#include "data/terrain_set.h"
#include "data/unit_set.h"
#include "data/wav_writer.h"
#include "display/marker_symbols.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_set.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/unit_presets.h"

namespace stock {

// Nobody can answer a box here, so the text is kept and the caller gets the fixed answer 1.
int LayoutServices::showMessageBox(const std::string& caption, const std::string& message, int) {
    m_messages.push_back(caption + ": " + message);
    return 1;
}

void LayoutServices::showInformation(const std::string& message) {
    m_messages.push_back(message);
}

void LayoutServices::markerSymbolDefaults() {
    display::markerSymbolDefaults(cwr::MarkerSymbolTable, m_mapMarkerWords);
}

// Each entry ends in a slash because file names are appended directly. A listed folder comes
// before those inside it, as "scenarios/" does before "scenarios/map images/".
const std::vector<std::string>& StockFolders() {
    static const std::vector<std::string> folders{"symbol sets/",
                                                  "symbol sets/sys restore/",
                                                  "sys images/",
                                                  "icons/battle/",
                                                  "icons/groups/",
                                                  "icons/equip/",
                                                  "Sounds/",
                                                  "scenarios/",
                                                  "scenarios/map images/"};
    return folders;
}

namespace {

// Records the first failure with what the writers reported.
class Failure {
public:
    Failure(std::string& text, const LayoutServices& services)
        : m_text(text), m_services(services) {}

    // Returns false so that a caller can record the reason and leave in one statement. Only the
    // latest kept message is added, as in "could not write the unit set (caption: message)".
    bool operator()(const std::string& what) {
        m_text = "could not write " + what;
        if (!m_services.messages().empty()) {
            m_text += " (" + m_services.messages().back() + ")";
        }
        return false;
    }

private:
    std::string& m_text;
    const LayoutServices& m_services;
};

// The control file and chart writers are given no data, so the globals must be filled before each
// call.
bool WriteTerrainSet(const std::string& folder, Failure& fail) {
    cwr::terrainSetName = stockTerrainSetName;
    cwr::terrainSymbolSet = DrawStockTerrainSet();
    if (!cwr::WriteSymbolControlFile(scenario::terrainSymbolKind) ||
        !SaveSheets(stockTerrainSetName, scenario::terrainSymbolKind, cwr::terrainSymbolSet)) {
        return fail("the terrain set");
    }
    cwr::terrainDefList = StockTerrainChart();
    if (!cwr::SaveTecFile()) {
        return fail("the terrain effects chart");
    }
    const std::string base(stockTerrainSetName);
    for (const std::string& name :
         {base + ".yts", base + "-t1.bmp", base + "-t2.bmp", base + "-t3.bmp", base + ".tec"}) {
        // The restore copies are made from the finished files, so this loop has to follow both the
        // symbol set and the chart. A result of 1 counts as success.
        if (scenario::CopyFileBlocks(folder + "symbol sets/" + name,
                                     folder + "symbol sets/sys restore/" + name) != 1) {
            return fail("symbol sets/sys restore/" + name);
        }
    }
    return true;
}

bool WriteUnitSet(Failure& fail) {
    cwr::unitSetName = stockUnitSetName;
    cwr::unitSymbolSet = DrawStockUnitSet();
    if (!cwr::WriteSymbolControlFile(scenario::unitSymbolKind) ||
        !SaveSheets(stockUnitSetName, scenario::unitSymbolKind, cwr::unitSymbolSet)) {
        return fail("the unit set");
    }
    cwr::presetList = StockUnitPresets();
    if (!cwr::SavePresets()) {
        return fail("the unit presets");
    }
    return true;
}

bool WritePictures(const std::string& folder, Failure& fail) {
    // The three functions share one signature, which lets a plain list of them drive the loop.
    // Picture paths are relative to the program folder.
    for (auto draw : {DrawSystemImages, DrawIcons, DrawCursors}) {
        for (const StockImage& image : draw()) {
            if (!SaveCompactBmp(folder + image.path, image.picture)) {
                return fail(image.path);
            }
        }
    }
    const std::string list = CursorHotSpotList();
    if (!platform::WriteFileSafely(folder + "sys images/cursors.lst",
                                   std::vector<std::uint8_t>(list.begin(), list.end()))) {
        return fail("sys images/cursors.lst");
    }
    return true;
}

bool WriteSounds(const std::string& folder, Failure& fail) {
    for (const StockSound& sound : SynthesiseSounds()) {
        if (!SaveWav(folder + SoundPath(sound.number), sound.samples, sound.sampleRate)) {
            return fail(SoundPath(sound.number));
        }
    }
    return true;
}

}  // namespace

bool LayOutProgramFolder(const std::string& where, std::string& failure) {
    // "stock" becomes "stock/", while "stock/" stays as it is. An empty name also stays empty,
    // which keeps the paths relative to the current directory, and testing for it first avoids
    // calling back() on an empty string.
    std::string folder = where.empty() || where.back() == '/' ? where : where + "/";
    platform::SetProgramFolder(folder);
    cwr::programFolder = folder;
    LayoutServices services;
    // In place before the tables and writers run, so that what they report lands in services,
    // where fail looks for it.
    cwr::EditorServicesScope scope(services);
    Failure fail(failure, services);
    // The tables the editor builds at start-up: the scenario writer sorts units by ratings read
    // from them, so the files come out as the editor itself would save them.
    yrk::BuildCombatTables();
    // The picture loader returns empty pictures, because the icons are written only later, by
    // WritePictures.
    cwr::InitEquipmentTables([](const std::string&) { return platform::Raster(); });
    for (const std::string& sub : StockFolders()) {
        if (!platform::EnsureFolder(folder + sub)) {
            return fail("the folder " + sub);
        }
    }
    if (!WriteTerrainSet(folder, fail) || !WriteUnitSet(fail) || !WritePictures(folder, fail) ||
        !WriteSounds(folder, fail)) {
        return false;
    }
    // The battles come last, when the globals already hold the stock symbol sets, terrain chart
    // and unit presets.
    for (const BattlePlan& plan : SampleBattlePlans()) {
        if (!BuildAndSaveBattle(plan)) {
            return fail("scenarios/" + plan.fileName);
        }
    }
    return true;
}

}  // namespace stock
