#include "platform/core/images.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg reports errors through longjmp back to the decoding step that is running; warnings
// (a truncated or corrupt scan) are treated as errors so that a damaged file is refused.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {
        JumpOut(info);
    }
}

void Silent(j_common_ptr) {}

// Owns the decompressor; nothing in the steps below has a destructor that a longjmp could skip.
class JpegDecoder {
public:
    JpegDecoder() {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = JumpOut;
        m_errors.manager.emit_message = OnMessage;
        m_errors.manager.output_message = Silent;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&m_info); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the header and chooses 8-bit RGB or gray output; false on a damaged header.
    bool readHeader(const std::vector<std::uint8_t>& bytes) {
        if (setjmp(m_errors.jump)) {
            return false;
        }
        jpeg_create_decompress(&m_info);
        jpeg_mem_src(&m_info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&m_info, TRUE);
        if (m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK) {
            return false;
        }
        m_info.out_color_space = m_info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
        return true;
    }

    // Every 8 x 8 block of the fullest component costs at least one bit of Huffman-coded data
    // (arithmetic coding may pack up to 64 blocks into a bit); a frame claiming more blocks
    // than the file's bits is refused before its picture is allocated.
    bool plausibleFor(std::size_t fileBytes) const {
        const unsigned long long blocks =
            ((m_info.image_width + 7ULL) / 8) * ((m_info.image_height + 7ULL) / 8);
        const unsigned long long bits = 8ULL * fileBytes * (m_info.arith_code ? 64 : 1);
        return blocks <= bits;
    }

    int width() const { return static_cast<int>(m_info.image_width); }
    int height() const { return static_cast<int>(m_info.image_height); }
    int components() const { return m_info.out_color_space == JCS_GRAYSCALE ? 1 : 3; }

    // Decodes into target (width x height), using line (width x components bytes) per row.
    bool readPixels(Colour* target, std::uint8_t* line) {
        if (setjmp(m_errors.jump)) {
            return false;
        }
        jpeg_start_decompress(&m_info);
        if (m_info.output_width != m_info.image_width ||
            m_info.output_height != m_info.image_height ||
            m_info.output_components != components()) {
            return false;
        }
        const JDIMENSION width = m_info.output_width;
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW row = line;
            if (jpeg_read_scanlines(&m_info, &row, 1) != 1) {
                return false;
            }
            Colour* d = target + static_cast<std::size_t>(m_info.output_scanline - 1) * width;
            if (components() == 1) {
                for (JDIMENSION x = 0; x < width; ++x) {
                    d[x] = MakeColour(line[x], line[x], line[x]);
                }
            } else {
                for (JDIMENSION x = 0; x < width; ++x) {
                    d[x] = MakeColour(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
                }
            }
        }
        jpeg_finish_decompress(&m_info);
        return true;
    }

private:
    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
};

}  // namespace

bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit) {
    if (bytes.empty()) {
        return false;
    }
    JpegDecoder decoder;
    if (!decoder.readHeader(bytes) || !limit.accepts(decoder.width(), decoder.height()) ||
        !decoder.plausibleFor(bytes.size())) {
        return false;
    }
    Raster image(decoder.width(), decoder.height());
    std::vector<std::uint8_t> line(static_cast<std::size_t>(decoder.width()) *
                                   decoder.components());
    if (!decoder.readPixels(image.data(), line.data())) {
        return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace platform
