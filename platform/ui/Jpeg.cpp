#include "platform/ui/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <span>
#include <stdexcept>

#include <jpeglib.h>

#include <jerror.h>

namespace {

// Far beyond any camera, yet decoded in a second or two.
constexpr std::uint64_t maxPixels = 500'000'000;
// A progressive picture is held whole however far it is scaled down, and each scan goes over it.
constexpr long maxMemory = 256 << 20;
constexpr int maxScans = 100;

std::string jpegMessage(int number)
{
    return "JPEG error #" + std::to_string(number);
}

/// Whether the scans begun so far carry every component in full detail.
bool lastScanHasBegun(const jpeg_decompress_struct& jpeg)
{
    if (jpeg.input_scan_number == 0)
        return false;
    const auto isExact = [](int missingBits) { return missingBits == 0; };
    const auto isCovered = [&](const jpeg_component_info& component) {
        // A component gets its table with its first scan.
        return component.quant_table != nullptr &&
               (!jpeg.progressive_mode ||
                std::ranges::all_of(jpeg.coef_bits[component.component_index], isExact));
    };
    return std::ranges::all_of(std::span(jpeg.comp_info, static_cast<size_t>(jpeg.num_components)),
                               isCovered);
}

/// libjpeg only warns of these, and fills in the rest of the picture with grey or noise.
bool meansDamage(int warning, const jpeg_decompress_struct& jpeg)
{
    // The end marker alone may be missing. If data of the last scan is missing too, another warning
    // follows, except with arithmetic coding.
    if (warning == JWRN_JPEG_EOF)
        return jpeg.arith_code || !lastScanHasBegun(jpeg);
    return warning == JWRN_HIT_MARKER || warning == JWRN_HUFF_BAD_CODE ||
           warning == JWRN_MUST_RESYNC || warning == JWRN_BOGUS_PROGRESSION;
}

/// Turns the four inks of each pixel into red, green, blue and an unused byte.
void inksToLight(QImage& image, bool storedInverted)
{
    const auto paperLeft = [&](uchar ink) { return storedInverted ? ink : 255 - ink; };
    uchar* const end = image.bits() + image.sizeInBytes();
    for (uchar* pixel = image.bits(); pixel != end; pixel += 4) {
        for (int colour = 0; colour < 3; ++colour)
            pixel[colour] =
                static_cast<uchar>(paperLeft(pixel[colour]) * paperLeft(pixel[3]) / 255);
        pixel[3] = 255;
    }
}

/// libjpeg's error handler must not return, so it jumps back into decode(). The jump runs no
/// destructors: all that needs one is a member, and no local lives across a call of the library.
class Decoder {
public:
    Decoder()
    {
        jpeg_.err = jpeg_std_error(&errors_);
        jpeg_.client_data = this;
        errors_.error_exit = fail;
        errors_.emit_message = [](j_common_ptr jpeg, int /*level*/) {
            if (meansDamage(jpeg->err->msg_code, *reinterpret_cast<j_decompress_ptr>(jpeg)))
                fail(jpeg);
        };
        progress_.progress_monitor = [](j_common_ptr jpeg) {
            if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > maxScans)
                ERREXIT(jpeg, JERR_BAD_PROGRESSION);
        };
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { jpeg_destroy_decompress(&jpeg_); }

    QImage decode(std::string_view content, QSize size)
    {
        if (setjmp(failure_) != 0)
            throw std::runtime_error(jpegMessage(errors_.msg_code));
        readHeader(content);
        chooseScale(size);
        readPixels();
        return image_;
    }

private:
    [[noreturn]] static void fail(j_common_ptr jpeg)
    {
        std::longjmp(static_cast<Decoder*>(jpeg->client_data)->failure_, 1);
    }

    void readHeader(std::string_view content)
    {
        jpeg_create_decompress(&jpeg_);
        jpeg_.mem->max_memory_to_use = maxMemory;
        jpeg_.progress = &progress_;
        jpeg_mem_src(&jpeg_, reinterpret_cast<const uchar*>(content.data()), content.size());
        jpeg_read_header(&jpeg_, TRUE);
        if (std::uint64_t{jpeg_.image_width} * jpeg_.image_height > maxPixels)
            ERREXIT(&jpeg_, JERR_IMAGE_TOO_BIG);
    }

    void chooseScale(QSize size)
    {
        const QSize full(static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height));
        int divisor = 8;
        while (divisor > 1 &&
               (full.width() / divisor < size.width() || full.height() / divisor < size.height()))
            divisor /= 2;
        jpeg_.scale_num = 1;
        jpeg_.scale_denom = static_cast<unsigned>(divisor);
    }

    void readPixels()
    {
        const bool inked = jpeg_.out_color_space == JCS_CMYK;
        if (!inked)
            jpeg_.out_color_space = JCS_EXT_RGBX;
        jpeg_start_decompress(&jpeg_);

        image_ = QImage(static_cast<int>(jpeg_.output_width), static_cast<int>(jpeg_.output_height),
                        QImage::Format_RGBX8888);
        if (image_.isNull())
            ERREXIT(&jpeg_, JERR_OUT_OF_MEMORY);
        while (jpeg_.output_scanline < jpeg_.output_height) {
            JSAMPROW line = image_.scanLine(static_cast<int>(jpeg_.output_scanline));
            jpeg_read_scanlines(&jpeg_, &line, 1);
        }
        if (inked)
            inksToLight(image_, jpeg_.saw_Adobe_marker);
    }

    jpeg_decompress_struct jpeg_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf failure_{};
    QImage image_;
};

}  // namespace

QImage decodeJpeg(std::string_view content, QSize size)
{
    return Decoder().decode(content, size);
}

std::string jpegTooLarge()
{
    return jpegMessage(JERR_IMAGE_TOO_BIG);
}
