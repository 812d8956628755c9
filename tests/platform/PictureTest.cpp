/*
 * Feeds generated picture files to loadPicture and checks what comes out at a fixed size. The
 * fixture's load writes the content to a temporary file, then folds both outcomes into one string:
 * the colours of the two halves, or the text of the error. This lets a single matcher cover
 * success and failure. The table from everyKind drives the tests that apply to each format,
 * pairing a good file with the error pattern for a bad one.
 */
#include "platform/ui/Picture.h"

#include "platform/ui/Application.h"
#include "tests/support/Desktop.h"
#include "tests/support/Pictures.h"

#include <gmock/gmock.h>

#include <random>
#include <sys/stat.h>

using testing::AnyOf;
using testing::MatchesRegex;

namespace {

struct Case {
    std::string name;
    std::string content;
    // A regular expression for the error that bad content of this kind gives, not the result of
    // loading `content`, which is good.
    std::string expected;
};

class Picture : public testing::Test {
protected:
    Picture()
    {
        // Must run before the Application is constructed, because that is when Qt chooses its
        // platform. The optional member makes this order possible.
        useNoScreen();
        application.emplace();
    }

    /// What the picture looks like, or the error.
    std::string load(const std::string& name, const std::string& content)
    {
        // Only a std::runtime_error becomes a result; any other exception escapes and fails the
        // test.
        try {
            const QImage image = loadPicture(folder.write(name, content), size);
            EXPECT_EQ(image.size(), size);
            return halvesOf(image);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }

    /// One good file of each kind, with the error for a bad one.
    static std::vector<Case> everyKind()
    {
        return {{"a.jpg", jpegFile(), "JPEG error #[0-9]+"},
                {"a.jpeg", jpegFile(JpegKind::Progressive), "JPEG error #[0-9]+"},
                {"a.bmp", rasterFile("bmp"), "Bitmap image is not valid"},
                {"a.ico", rasterFile("ico"), "Icon image is not valid"},
                {"a.wmf", wmfFile(), "Metafile is not valid"},
                {"a.emf", emfFile(), "Metafile is not valid"}};
    }

    std::optional<Application> application;
    TempFolder folder;
    const QSize size{81, 105};
};

TEST_F(Picture, EveryKindIsStretchedOverTheWholeArea)
{
    // The names are upper-cased, so this also shows that "A.JPG" is recognised like "a.jpg".
    for (const Case& kind : everyKind())
        EXPECT_EQ(load(upperCased(kind.name), kind.content), "red blue") << kind.name;
    EXPECT_EQ(load("grey.jpg", jpegFile(JpegKind::Grey)), "black white");
    EXPECT_EQ(load("cmyk.jpg", jpegFile(JpegKind::Cmyk)), "red blue");
}

TEST_F(Picture, TheExtensionAlonePicksTheDecoder)
{
    EXPECT_EQ(load("a.Txt", jpegFile()), "Unknown picture file extension (.Txt)");
    // The file is called "none" and lies in a folder "x.jpg". A dot in the folder's name must not
    // count as the start of an extension.
    EXPECT_EQ(load("x.jpg/none", jpegFile()), "Unknown picture file extension (.)");
    // The content is a valid picture of yet another format, so a decoder that went by content
    // would succeed where an error is expected.
    for (const Case& kind : everyKind())
        EXPECT_THAT(load(kind.name, rasterFile("png")), MatchesRegex(kind.expected));

    ::mkfifo((folder / "fifo.jpg").c_str(), 0644);
    EXPECT_EQ(errorOf([&] { loadPicture(folder / "fifo.jpg", size); }),
              "Cannot open file " + folder.stored("fifo.jpg"));
}

TEST_F(Picture, AFileThatIsCutShortIsAnError)
{
    for (const Case& kind : everyKind()) {
        // Covers an empty file, a cut within the first bytes, and one in the later data: a file of
        // 1,000 bytes is cut to 750.
        for (const size_t kept : {size_t{0}, size_t{20}, kind.content.size() * 3 / 4}) {
            EXPECT_THAT(load(kind.name, kind.content.substr(0, kept)), MatchesRegex(kind.expected))
                << kind.name << " cut to " << kept;
        }
    }
}

TEST_F(Picture, AJpegMayLackItsEndMarkerButNothingMore)
{
    // With arithmetic coding there is no telling whether the data is all there.
    const std::vector<std::pair<JpegKind, size_t>> spareBytes{{JpegKind::Baseline, 2},
                                                              {JpegKind::Progressive, 2},
                                                              {JpegKind::ScanPerComponent, 2},
                                                              {JpegKind::Arithmetic, 0}};
    // The end marker of a JPEG is two bytes long. A baseline file without its last 2 bytes
    // therefore still gives "red blue", and without its last 3 an error; with arithmetic coding a
    // single missing byte is already an error.
    for (const auto& [kind, spare] : spareBytes) {
        const std::string whole = jpegFile(kind);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // An assertion that ends the test at the first mismatch, as the loop tries every
            // length down to one byte and could otherwise report thousands of failures.
            ASSERT_THAT(load("a.jpg", whole.substr(0, whole.size() - cut)),
                        MatchesRegex(cut <= spare ? "red blue" : "JPEG error #[0-9]+"))
                << "kind " << static_cast<int>(kind) << " without its last " << cut << " bytes";
        }
    }
}

TEST_F(Picture, RandomDamageGivesAPictureOrTheErrorOfItsKind)
{
    // Left at its default seed, so each run damages the same bytes and a failure can be repeated.
    std::mt19937 random;
    for (const Case& kind : everyKind()) {
        for (int round = 0; round < 25; ++round) {
            std::string damaged = kind.content;
            // Damage is confined to the first 700 bytes, or to the whole of a shorter file, so
            // that headers and tables are hit often. The same position may be drawn twice.
            for (int byte = 0; byte < 3; ++byte)
                damaged[random() % std::min<size_t>(damaged.size(), 700)] =
                    static_cast<char>(random());
            // Whatever colours result are accepted, but they must have the form of two lower-case
            // words, which the error texts do not match.
            EXPECT_THAT(load(kind.name, damaged),
                        AnyOf(MatchesRegex("[a-z]+ [a-z]+"), MatchesRegex(kind.expected)));
        }
    }
}

TEST_F(Picture, AnEnormousPictureIsRefused)
{
    const auto jpegClaiming = [](JpegKind kind, const char* frameMarker, const char* sides) {
        std::string file = jpegFile(kind);
        // After the two marker bytes come two of length and one of precision, so height and width,
        // two bytes each, start at offset 5. The sides contain no zero byte because the
        // replacement is passed as a C string, which would end there.
        return file.replace(file.find(frameMarker) + 5, 4, sides);
    };
    // 65,281 pixels a side, and 20,225: few enough, but progressive it would take over a gigabyte.
    EXPECT_EQ(load("a.jpg", jpegClaiming(JpegKind::Baseline, "\xFF\xC0", "\xFF\x01\xFF\x01")),
              "JPEG error #41");
    EXPECT_EQ(load("a.jpg", jpegClaiming(JpegKind::Progressive, "\xFF\xC2", "\x4F\x01\x4F\x01")),
              "JPEG error #49");

    std::string bitmap = rasterFile("bmp");
    // A bitmap stores its width at offset 18 and its height at 22, low byte first. 0x3F in the
    // second byte of each claims at least 16,128 pixels a side, while the pixel data stays as it
    // was.
    bitmap[19] = bitmap[23] = '\x3F';
    EXPECT_EQ(load("a.bmp", bitmap), "Bitmap image is not valid");

    // A sparse file of 8 GiB takes next to no disk space, yet reading it whole would exhaust many
    // machines.
    folder.createSparse("a.ico", 8ULL << 30);
    EXPECT_EQ(errorOf([&] { loadPicture(folder / "a.ico", size); }), "Icon image is not valid");
}

TEST_F(Picture, AMetafilesTextCannotNameAnotherFile)
{
    // The other file is a real picture, so following the reference would succeed. The text closes
    // its own element and opens an image element, which takes effect only if it reaches the SVG
    // unescaped.
    const std::string other = folder.write("other.bmp", rasterFile("bmp"));
    EXPECT_EQ(load("a.wmf", wmfFile("</text><image width='9' height='9' xlink:href='" + other +
                                    "'/><text>")),
              "Metafile is not valid");
}

TEST_F(Picture, AConverterThatHangsIsCutOff)
{
    // With exec the sleep replaces the shell, so the process that was started is the very one that
    // hangs.
    std::filesystem::permissions(folder.write("bin/wmf2svg", "#!/bin/sh\nexec sleep 1000\n"),
                                 std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that this wmf2svg is found first; the old path stays behind it
    // because the script still needs to find sleep.
    qputenv("PATH", (folder / "bin").c_str() + (":" + path));
    EXPECT_EQ(load("a.wmf", wmfFile()), "Metafile is not valid");
    // The environment belongs to the whole process, so later tests would otherwise run the hanging
    // script too.
    qputenv("PATH", path);
}

}  // namespace
