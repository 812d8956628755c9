/*
 * Builds small pictures in memory whose left and right halves differ in colour, and names the
 * colours found in a decoded one. JPEG files come from libjpeg and other raster formats from Qt,
 * while WMF and EMF files are put together record by record from little-endian numbers. A test can
 * decode such a file and compare halvesOf() with `red blue`, or `black white` for the grey JPEG,
 * without needing exact pixel values.
 */
#include "tests/support/Pictures.h"

#include <QBuffer>

#include <array>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// The halves meet at 32, a multiple of 16, so the edge falls between JPEG blocks even where colour
// is stored at half resolution.
constexpr int side = 64;

template <size_t width>
std::string littleEndian(std::initializer_list<std::int64_t> numbers)
{
    std::string bytes;
    for (const std::int64_t number : numbers) {
        // Lowest byte first. Negative numbers come out in two's complement: -12 in two bytes is F4
        // FF.
        for (size_t byte = 0; byte < width; ++byte)
            bytes += static_cast<char>(number >> (8 * byte));
    }
    return bytes;
}

constexpr auto words = littleEndian<2>;
constexpr auto longs = littleEndian<4>;

// Colours in these formats keep red in the lowest byte.
constexpr std::int64_t red = 0x0000FF;
constexpr std::int64_t copySource = 0x00CC0020;

/// A blue bitmap of 4 by 4 pixels: 40 bytes of header and 48 of pixels.
std::string blueBitmap()
{
    std::string bitmap = longs({40, 4, 4}) + words({1, 24}) + longs({0, 48, 0, 0, 0, 0});
    // Pixels are stored blue first. A row takes 4 * 3 = 12 bytes, already a multiple of four, so
    // it needs no padding.
    for (int pixel = 0; pixel < 16; ++pixel)
        bitmap += littleEndian<1>({255, 0, 0});
    return bitmap;
}

std::string colourName(const QColor& colour)
{
    if (colour.alpha() < 200)
        return "clear";
    constexpr std::array names{"black", "blue",    "green",  "cyan",
                               "red",   "magenta", "yellow", "white"};
    // Red adds 4, green 2 and blue 1 when above half strength, so slight compression losses do not
    // matter: (254, 0, 0) gives index 4, `red`.
    return names.at((colour.red() > 127 ? 4U : 0U) + (colour.green() > 127 ? 2U : 0U) +
                    (colour.blue() > 127 ? 1U : 0U));
}

}  // namespace

std::string jpegFile(JpegKind kind)
{
    std::vector<JSAMPLE> left{255, 0, 0};
    std::vector<JSAMPLE> right{0, 0, 255};
    J_COLOR_SPACE colours = JCS_RGB;
    if (kind == JpegKind::Grey) {
        left = {0};
        right = {255};
        colours = JCS_GRAYSCALE;
    } else if (kind == JpegKind::Cmyk) {  // inks are stored inverted, so 255 is no black
        // The fourth value is black, at none. Left becomes 255, 0, 0, 255, which is full magenta
        // and yellow and so red; right has full cyan and magenta, which is blue.
        left.push_back(255);
        right.push_back(255);
        colours = JCS_CMYK;
    }
    std::vector<JSAMPLE> line;
    for (int x = 0; x < side; ++x) {
        const auto& pixel = x < side / 2 ? left : right;
        line.insert(line.end(), pixel.begin(), pixel.end());
    }

    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // Has to hold the whole file, because libjpeg moves to a buffer of its own when this one is
    // full. The raw pixels take at most 64 * 64 * 4 = 16384 bytes.
    std::string file(1 << 16, '\0');
    auto* output = reinterpret_cast<unsigned char*>(file.data());
    unsigned long size = file.size();
    jpeg_mem_dest(&jpeg, &output, &size);
    jpeg.image_width = jpeg.image_height = side;
    jpeg.input_components = static_cast<int>(left.size());
    jpeg.in_color_space = colours;
    // Depends on the colour space and component count set above, and resets the other parameters,
    // so the variants are applied after it.
    jpeg_set_defaults(&jpeg);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&jpeg);
    // Each scan carries one component with all its coefficients, 0 to 63, so the three colour
    // components arrive one after another.
    constexpr std::array<jpeg_scan_info, 3> scans{
        {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}}};
    if (kind == JpegKind::ScanPerComponent) {
        jpeg.scan_info = scans.data();
        jpeg.num_scans = scans.size();
    }
    jpeg.arith_code = kind == JpegKind::Arithmetic;
    jpeg_start_compress(&jpeg, TRUE);
    // The same row is written each time; libjpeg advances next_scanline, which ends the loop after
    // 64 rows.
    for (JSAMPROW row = line.data(); jpeg.next_scanline < side;)
        jpeg_write_scanlines(&jpeg, &row, 1);
    // Writes out the rest and sets `size`, so the file can be cut to length only afterwards.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return file.substr(0, size);
}

std::string rasterFile(const char* format)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixelColor(x, y, x < side / 2 ? Qt::red : Qt::blue);
    }
    QBuffer file;
    image.save(&file, format);
    return file.data().toStdString();
}

std::string wmfFile(std::string caption)
{
    const auto record = [](int function, const std::string& parameters) {
        // A record's size counts 16-bit words, its own size (2) and function (1) included, so
        // parameters must have an even number of bytes.
        return longs({3 + std::ssize(parameters) / 2}) + words({function}) + parameters;
    };
    // Parameters run from last to first, heights before widths and y before x: the 4 by 4 bitmap
    // is stretched to 200 high and 100 wide at y 0, x 100, the right half.
    const std::string bitmap = record(
        0x0F43, longs({copySource}) + words({0, 4, 4, 0, 0, 200, 100, 0, 100}) + blueBitmap());
    // Pads an odd caption with a space to keep the record in whole words; the count written below
    // includes it.
    caption.resize(caption.size() + caption.size() % 2, ' ');
    // The font is the second object created, so it is selected as number 1, after the brush as 0.
    // Text 12 units high at (10, 10) stays clear of the middle row that halvesOf() samples.
    const std::string text =
        record(0x02FB, words({-12, 0, 0, 0, 400, 0, 0, 0, 0}) + "Arial" + std::string(27, '\0')) +
        record(0x012D, words({1})) +
        record(0x0521, words({std::ssize(caption)}) + caption + words({10, 10}));
    const std::string records = record(0x020B, words({0, 0})) +            // window origin
                                record(0x020C, words({200, 200})) +        // window extent
                                record(0x02FC, words({0, red, 0, 0})) +    // a solid brush
                                record(0x012D, words({0})) +               // selected
                                record(0x041B, words({200, 100, 0, 0})) +  // a rectangle
                                bitmap + text + record(0x0000, "");
    // The last word is the XOR of the ten before it. The two 200s cancel out, leaving the two key
    // words and 96.
    const std::string placement =
        words({0xCDD7, 0x9AC6, 0, 0, 0, 200, 200, 96, 0, 0, 0xCDD7 ^ 0x9AC6 ^ 96});
    const std::string header = words({1, 9, 0x300}) + longs({9 + std::ssize(records) / 2}) +
                               words({2}) + longs({std::ssize(records) / 2}) + words({0});
    return placement + header + records;
}

std::string emfFile()
{
    const auto record = [](int type, const std::string& parameters) {
        return longs({type, 8 + std::ssize(parameters)}) + parameters;
    };
    // The offsets count from the start of the record: 8 bytes of type and size plus 18 numbers of
    // 4 bytes make 80, where the bitmap header begins, and its 40 bytes put the pixels at 120.
    const std::string bitmap = record(81, longs({100, 0, 200, 200, 100, 0, 0, 0, 4, 4, 80, 40, 120,
                                                 48, 0, copySource, 100, 200}) +
                                              blueBitmap());
    const std::string records = record(39, longs({1, 0, red, 0})) +    // a solid brush
                                record(37, longs({1})) +               // selected
                                record(43, longs({0, 0, 100, 200})) +  // a rectangle
                                bitmap + record(14, longs({0, 16, 20}));
    // This header takes 8 + 32 + 4 + 44 = 88 bytes, hence the total size, and the 6 counts it
    // along with the five records after it. The frame of 5000 hundredths of a millimetre is 50 mm,
    // which at 1000 pixels per 250 mm gives 200 pixels. Adding a record or an object means
    // updating these counts.
    return record(1, longs({0, 0, 200, 200, 0, 0, 5000, 5000}) + " EMF" +
                         longs({0x10000, 88 + std::ssize(records), 6, 2, 0, 0, 0, 1000, 1000, 250,
                                250})) +
           records;
}

std::string halvesOf(const QImage& image)
{
    if (image.isNull())
        return "nothing";
    // Samples the centre of each half, far from the edge where scaling or compression mixes the
    // colours: x 50 and 150 for a width of 200.
    return colourName(image.pixelColor(image.width() / 4, image.height() / 2)) + " " +
           colourName(image.pixelColor(image.width() * 3 / 4, image.height() / 2));
}
