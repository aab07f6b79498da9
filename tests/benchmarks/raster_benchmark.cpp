#include "platform/core/images.h"
#include "platform/core/raster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using platform::MakeColour;
using platform::Raster;

// A 64 x 64 map cell: a coloured hexagon-like shape on pure black.
Raster cellOnBlack() {
    Raster cell(64, 64);
    for (int y = 0; y < 64; ++y) {
        int inset = y < 32 ? 16 - y / 2 : (y - 32) / 2;
        for (int x = inset; x < 64 - inset; ++x) {
            cell.setPixel(x, y, MakeColour(40 + x, 120, 30 + y));
        }
    }
    return cell;
}

// One masked copy of a cell into a map-sized raster, stepping across it cell by cell the way a
// redraw does.
void MaskedCopyOfACellIntoAMapRaster(benchmark::State& state) {
    Raster map(1600, 1000, MakeColour(90, 140, 60));
    const Raster cell = cellOnBlack();
    const platform::Mask mask = platform::BuildMask(cell);
    const platform::Rect whole{0, 0, 64, 64};
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        platform::MaskedCopy(map, x, y, cell, mask, whole);
        benchmark::DoNotOptimize(map.data());
        x += 48;
        if (x >= map.width()) {
            y = y + 56 >= map.height() ? 0 : y + 56;
            x = (y / 56) % 2 == 0 ? 0 : 24;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 64 * 64 *
                            static_cast<long long>(sizeof(platform::Colour)));
}
BENCHMARK(MaskedCopyOfACellIntoAMapRaster);

// A 2000 x 2000 surface walled every fourth column, open alternately at the bottom and the top:
// one winding path through four million pixels, filled from its corner.
void FloodFillOfALargeWindingSurface(benchmark::State& state) {
    const int size = 2000;
    Raster walled(size, size, 1);
    for (int x = 3; x < size; x += 4) {
        const int gap = (x / 4) % 2 == 0 ? size - 1 : 0;
        for (int y = 0; y < size; ++y) {
            if (y != gap) {
                walled.setPixel(x, y, 2);
            }
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        Raster r = walled;
        state.ResumeTiming();
        platform::FloodFillSurface(r, 0, 0, 1, 3);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(FloodFillOfALargeWindingSurface)->Unit(benchmark::kMillisecond);

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(out.data() + start, out.size() - start));
}

// A well-formed PNG of a few dozen bytes whose header claims side x side RGB pixels; its image
// data is one stored deflate block of a single row.
Bytes TinyPngClaiming(std::uint32_t side) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, side);
    PutBigEndian32(header, side);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    const Bytes row = {0, 10, 20, 30};
    Bytes data = {0x78, 0x01,
                  0x01, static_cast<std::uint8_t>(row.size()),
                  0,    static_cast<std::uint8_t>(~row.size()),
                  0xFF};
    data.insert(data.end(), row.begin(), row.end());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : row) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian32(data, (b << 16) | a);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}

// The refusal of a tiny PNG that claims 8192 x 8192 pixels.
void RefuseATinyPngClaiming8192Squared(benchmark::State& state) {
    Raster single;
    if (!platform::DecodePng(TinyPngClaiming(1), single) || single.width() != 1 ||
        single.pixel(0, 0) != MakeColour(10, 20, 30)) {
        state.SkipWithError("the same file claiming its true size did not decode");
        return;
    }
    const Bytes png = TinyPngClaiming(8192);
    for (auto _ : state) {
        Raster out;
        if (platform::DecodePng(png, out)) {
            state.SkipWithError("the claimed picture was decoded");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(RefuseATinyPngClaiming8192Squared)->Unit(benchmark::kMicrosecond);

}  // namespace
