/*
 * Encodes a picture as PNG in memory with libpng and hands the finished bytes to the safe writer
 * in one piece. An encoding error therefore ends before the target file is touched.
 */
#include "data/png_writer.h"

#include "platform/core/safe_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace stock {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

bool EncodePng(const platform::Raster& image, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Three bytes a pixel, so pixel 2 fills bytes 6 to 8. The buffer is made before setjmp, so it
    // still exists after a jump back and is freed by the return.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
    // libpng reports errors by jumping here, since no error handlers were given. Neither pointer
    // changes after this line, so both are still valid for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const platform::Colour* pixels = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            row[static_cast<std::size_t>(x) * 3] =
                static_cast<png_byte>(platform::RedOf(pixels[x]));
            row[static_cast<std::size_t>(x) * 3 + 1] =
                static_cast<png_byte>(platform::GreenOf(pixels[x]));
            row[static_cast<std::size_t>(x) * 3 + 2] =
                static_cast<png_byte>(platform::BlueOf(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(const std::string& path, const platform::Raster& image) {
    std::vector<std::uint8_t> bytes;
    // The order matters: libpng rejects a zero width or height, and only a complete encoding goes
    // on to the file.
    return !image.empty() && EncodePng(image, bytes) && platform::WriteFileSafely(path, bytes);
}

}  // namespace stock
