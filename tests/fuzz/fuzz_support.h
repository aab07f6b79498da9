#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A program folder of its own under the system's temporary folder, made on first use and kept
// for the run and removed at exit; the program folder points at it.
const std::string& ScratchProgramFolder();

// Writes the input to a file below the scratch program folder (parents created); the path.
std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size);

// The stock program folder the build lays out, ending in '/'.
std::string StockFolder();

}  // namespace fuzz
