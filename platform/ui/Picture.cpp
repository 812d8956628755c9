#include "platform/ui/Picture.h"

#include "platform/os/ByteFile.h"
#include "platform/os/Directory.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "platform/ui/Jpeg.h"
#include "platform/ui/Metafile.h"

#include <QBuffer>
#include <QImageReader>

#include <array>
#include <stdexcept>

namespace {

constexpr std::int64_t maxFileSize = 128 << 20;

/// Notices a read past the end. Qt's decoders take a file that is cut short for a whole one.
class WatchedBuffer final : public QBuffer {
public:
    bool ranOut() const { return ranOut_; }

protected:
    qint64 readData(char* data, qint64 wanted) override
    {
        const qint64 count = QBuffer::readData(data, wanted);
        ranOut_ = ranOut_ || count < wanted;
        return count;
    }

private:
    bool ranOut_ = false;
};

/// An icon file can hold its picture in several sizes.
void chooseWidestImage(QImageReader& reader)
{
    int widest = 0;
    int width = 0;
    for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
        if (reader.size().width() > width) {
            widest = index;
            width = reader.size().width();
        }
    }
    reader.jumpToImage(widest);
}

QImage decodeWithQt(std::string_view content, const char* format)
{
    WatchedBuffer buffer;
    buffer.setData(QByteArray::fromRawData(content.data(), std::ssize(content)));
    buffer.open(QIODevice::ReadOnly);

    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    chooseWidestImage(reader);
    const QImage image = reader.read();  // refuses what exceeds Qt's allocation limit
    return buffer.ranOut() ? QImage() : image;
}

QImage decodeBitmap(std::string_view content, QSize /*size*/)
{
    return decodeWithQt(content, "bmp");
}

QImage decodeIcon(std::string_view content, QSize /*size*/)
{
    return decodeWithQt(content, "ico");
}

struct PictureKind {
    std::string_view extension;
    /// Gives a null image for invalid content, unless it throws a better reason. The size is a
    /// hint.
    QImage (*decode)(std::string_view content, QSize size);
    std::string invalid;
};

const PictureKind& kindOf(const std::filesystem::path& file)
{
    static const std::array<PictureKind, 6> kinds{{
        {"jpg", decodeJpeg, jpegTooLarge()},
        {"jpeg", decodeJpeg, jpegTooLarge()},
        {"bmp", decodeBitmap, "Bitmap image is not valid"},
        {"ico", decodeIcon, "Icon image is not valid"},
        {"emf", drawEnhancedMetafile, "Metafile is not valid"},
        {"wmf", drawWindowsMetafile, "Metafile is not valid"},
    }};
    const std::string extension(extensionOf(file.filename().native()));
    for (const PictureKind& kind : kinds) {
        if (equalsIgnoringCase(extension, kind.extension))
            return kind;
    }
    throw std::runtime_error("Unknown picture file extension (." + extension + ")");
}

}  // namespace

QImage loadPicture(const std::filesystem::path& file, QSize size)
{
    const PictureKind& kind = kindOf(file);
    ByteFile input(file);
    const QImage image = input.size() > maxFileSize ? QImage() : kind.decode(input.readAll(), size);
    if (image.isNull())
        throw std::runtime_error(kind.invalid);

    // Smooth scaling first converts to 32 bits, which swells a large monochrome picture 32-fold.
    const QSize coarse = image.size().boundedTo(size * 8);
    return image.scaled(coarse).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void showPicture(QLabel& image, std::string_view path)
{
    const std::filesystem::path file = nativePath(path);
    if (!fileExists(file)) {
        image.clear();
        return;
    }
    const qreal density = image.devicePixelRatio();
    QPixmap picture = QPixmap::fromImage(loadPicture(file, image.size() * density));
    picture.setDevicePixelRatio(density);
    image.setPixmap(picture);
}
