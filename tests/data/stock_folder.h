#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace support {

// The stock data laid out once for the whole test program, in a temporary folder ending in '/'.
const std::string& StockFolder();

// One line of data/stock_manifest.txt: its kind and the fields after it.
struct ManifestEntry {
    std::string kind;
    std::vector<std::string> fields;
};

// How a test names an entry it runs with.
void PrintTo(const ManifestEntry& entry, std::ostream* out);

// The entries of the given kind, in file order.
std::vector<ManifestEntry> ManifestEntries(const std::string& kind);

// The file below a folder, its name resolved case-insensitively as the programs resolve it.
std::string ResolvedPath(const std::string& folder, const std::string& relative);

}  // namespace support
