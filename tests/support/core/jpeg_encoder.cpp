/*
 * The raster is fed to libjpeg one scanline at a time, and the compressed bytes grow in a memory
 * buffer that is copied into a vector at the end. Errors inside the library leave through longjmp
 * to the setjmp point, which ends the call with an empty result.
 */
#include "tests/support/core/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace support {
namespace {

// The manager has to stay the first member: libjpeg hands back a pointer to it, which
// jpegEncodeFailed casts to the whole struct to reach the jump buffer.
struct JpegEncodeErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegEncodeFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegEncodeErrors*>(info->err)->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const platform::Raster& image, bool grayscale, int quality) {
    jpeg_compress_struct info{};
    JpegEncodeErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    // Replaces the handler that jpeg_std_error has just filled in, which would end the whole
    // process, so it must come after that call.
    errors.manager.error_exit = jpegEncodeFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int components = grayscale ? 1 : 3;
    std::vector<JSAMPLE> line(static_cast<std::size_t>(image.width()) * components);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = components;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const platform::Colour* row = image.row(static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width(); ++x) {
            if (grayscale) {
                line[x] = static_cast<JSAMPLE>(platform::RedOf(row[x]));
            } else {
                line[3 * x] = static_cast<JSAMPLE>(platform::RedOf(row[x]));
                line[3 * x + 1] = static_cast<JSAMPLE>(platform::GreenOf(row[x]));
                line[3 * x + 2] = static_cast<JSAMPLE>(platform::BlueOf(row[x]));
            }
        }
        JSAMPROW rows[] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The final address and length are stored by jpeg_finish_compress, so the copy waits for it.
    // The buffer is the caller's to free, as jpeg_destroy_compress does not release it.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace support
