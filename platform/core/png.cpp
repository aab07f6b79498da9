#include "platform/core/images.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace platform {
namespace {

// The bytes libpng reads from; running out is an error, never a read past the end.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromSource(png_structp png, png_bytep target, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->at) {
        png_error(png, "truncated");
    }
    std::memcpy(target, source->data + source->at, length);
    source->at += length;
}

[[noreturn]] void JumpOut(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Owns the reader; libpng errors longjmp back to the step that is running, and nothing in the
// steps has a destructor that the jump could skip.
class PngDecoder {
public:
    PngDecoder() {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOut, IgnoreWarning);
        if (m_png) {
            m_info = png_create_info_struct(m_png);
        }
    }
    ~PngDecoder() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // Reads the header and sets up expansion to 8-bit RGB without alpha.
    bool readHeader(PngSource& source, ImageLimit limit) {
        if (!m_png || !m_info) {
            return false;
        }
        if (setjmp(png_jmpbuf(m_png))) {
            return false;
        }
        png_set_read_fn(m_png, &source, ReadFromSource);
        png_set_user_limits(m_png, kMaxImageSide, kMaxImageSide);
        png_read_info(m_png, m_info);
        m_width = png_get_image_width(m_png, m_info);
        m_height = png_get_image_height(m_png, m_info);
        if (!limit.accepts(m_width, m_height)) {
            return false;
        }
        const int type = png_get_color_type(m_png, m_info);
        const int depth = png_get_bit_depth(m_png, m_info);
        // Deflate packs at most about 1032 bytes into one, so the file must be large enough for
        // the rows it claims (one filter byte each, at the stored depth).
        const unsigned long long bitsPerRow =
            static_cast<unsigned long long>(m_width) * png_get_channels(m_png, m_info) * depth;
        const unsigned long long rawBytes = (bitsPerRow / 8 + 2) * m_height;
        if (rawBytes > 1032ULL * source.size) {
            return false;
        }
        if (type == PNG_COLOR_TYPE_PALETTE) {
            png_set_palette_to_rgb(m_png);
        }
        if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
            png_set_expand_gray_1_2_4_to_8(m_png);
        }
        if (depth == 16) {
            png_set_scale_16(m_png);
        }
        // Expanding a palette also turns its transparency into alpha.
        if ((type & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_png, m_info, PNG_INFO_tRNS)) {
            png_set_strip_alpha(m_png);
        }
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(m_png);
        }
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        return png_get_channels(m_png, m_info) == 3 && png_get_bit_depth(m_png, m_info) == 8 &&
               png_get_rowbytes(m_png, m_info) == static_cast<std::size_t>(m_width) * 3;
    }

    int width() const { return static_cast<int>(m_width); }
    int height() const { return static_cast<int>(m_height); }

    // Reads every row (and the end of the file) into rows, one pointer per image row.
    bool readRows(png_bytep* rows) {
        if (setjmp(png_jmpbuf(m_png))) {
            return false;
        }
        png_read_image(m_png, rows);
        png_read_end(m_png, nullptr);
        return true;
    }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    png_uint_32 m_width = 0;
    png_uint_32 m_height = 0;
};

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit) {
    PngSource source{bytes.data(), bytes.size(), 0};
    PngDecoder decoder;
    if (!decoder.readHeader(source, limit)) {
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(decoder.width()) * 3;
    std::vector<std::uint8_t> rgb(stride * decoder.height());
    std::vector<png_bytep> rows(static_cast<std::size_t>(decoder.height()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = rgb.data() + y * stride;
    }
    if (!decoder.readRows(rows.data())) {
        return false;
    }
    Raster image(decoder.width(), decoder.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* s = rows[static_cast<std::size_t>(y)];
        Colour* d = image.row(y);
        for (int x = 0; x < image.width(); ++x, s += 3) {
            d[x] = MakeColour(s[0], s[1], s[2]);
        }
    }
    out = std::move(image);
    return true;
}

}  // namespace platform
