/*
 * Gives the tests one laid-out copy of the stock data and a reader for its manifest. The folder is
 * made on the first call of StockFolder and kept until the program ends, while the manifest is
 * read afresh on each call.
 */
#include "tests/data/stock_folder.h"

#include "data/program_folder.h"
#include "platform/core/paths.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace support {

const std::string& StockFolder() {
    static const std::unique_ptr<TempFolder> folder = [] {
        auto made = std::make_unique<TempFolder>();
        std::string previous = platform::ProgramFolder();
        std::string failure;
        if (!stock::LayOutProgramFolder(made->path(), failure)) {
            ADD_FAILURE() << "laying out the stock data failed: " << failure;
        }
        // Puts back the folder saved above, so the first caller finds the program folder as it
        // left it.
        platform::SetProgramFolder(previous);
        return made;
    }();
    return folder->path();
}

void PrintTo(const ManifestEntry& entry, std::ostream* out) {
    *out << entry.kind;
    for (const std::string& field : entry.fields) {
        *out << " " << field;
    }
}

std::vector<ManifestEntry> ManifestEntries(const std::string& kind) {
    std::ifstream in(std::string(YRK_SOURCE_DIR) + "/data/stock_manifest.txt");
    EXPECT_TRUE(in.good()) << "the manifest cannot be read";
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) {
            fields.push_back(field);
        }
        if (!fields.empty() && fields[0] == kind) {
            // The kind is split off, so fields.at(0) is the second column: "sound", tab, "a.wav"
            // gives kind "sound" and fields {"a.wav"}.
            entries.push_back({fields[0], {fields.begin() + 1, fields.end()}});
        }
    }
    return entries;
}

std::string ResolvedPath(const std::string& folder, const std::string& relative) {
    return platform::ResolveCaseInsensitive(folder, relative);
}

}  // namespace support
