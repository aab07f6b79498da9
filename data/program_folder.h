#pragma once

#include "scenario/editor_services.h"

#include <array>
#include <string>
#include <vector>

namespace stock {

// The editor services while the stock data is written: no window, every message kept.
class LayoutServices : public cwr::EditorServices {
public:
    void showProgressBar(int) override {}
    void hideProgressBar() override {}
    void advanceProgressBar(int) override {}
    int showMessageBox(const std::string& caption, const std::string& message, int kind) override;
    void showInformation(const std::string& message) override;
    bool playSound(const std::string&, int) override { return false; }
    void setBusyCursor(bool) override {}
    void markerSymbolDefaults() override;

    const std::vector<std::string>& messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    std::array<int, 13> m_mapMarkerWords{};
};

// The folders the stock data fills, relative to the program folder.
const std::vector<std::string>& StockFolders();

// Draws and writes the whole stock data into folder (which becomes the program folder): the
// symbol sets with chart and presets, their copy in "sys restore", the system images, icons,
// cursors, sounds and the sample battles. False with the reason when anything fails.
bool LayOutProgramFolder(const std::string& folder, std::string& failure);

}  // namespace stock
