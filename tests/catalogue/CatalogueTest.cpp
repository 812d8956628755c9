/*
 * Checks the catalogue without windows: how a record is looked up for a file name, how the list
 * stays sorted, how it is written to and read from disk, and what the XML parser accepts. The disk
 * tests send lists through CatalogueFile and compare either the bytes or the records that come
 * back. The parser tests hand XML text straight to parseCatalogue.
 */
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueParser.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The title comes first here although the share is the first field of the record.
TCatRec movie(const std::string& title, const std::string& share = "")
{
    return {share, title, "", "", ""};
}

// With shares of one character each, the result shows the order of the records at a glance.
std::string sharesInOrder(const CatalogueList& list)
{
    std::string shares;
    for (const TCatRec& record : list.records())
        shares += record.share;
    return shares;
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

TEST(CatalogueLookup, TheNameIsThePathWithoutFolderAndExtension)
{
    // A backslash, a slash and a colon all end the folder part. Only the last extension goes, so
    // "Alien.cd1.avi" keeps its ".cd1", and ".avi" is nothing but extension.
    for (const auto& [path, name] :
         std::vector<std::pair<std::string, std::string>>{{"\\Movies\\Alien.avi", "Alien"},
                                                          {"/a.b/Alien", "Alien"},
                                                          {"D:Alien.cd1.avi", "Alien.cd1"},
                                                          {"\\Movies\\", ""},
                                                          {".avi", ""}})
        EXPECT_EQ(lookupName(path), name);
}

TEST(CatalogueLookup, TheFirstRecordWhoseShareBeginsTheNameWins)
{
    // The list is sorted by title, so "Alpha" is asked before "Zulu". "Movie2" therefore finds the
    // share "movie", although "MOVIE2" would fit it better.
    CatalogueList list({movie("Zulu", "MOVIE2"), movie("Alpha", "movie"), movie("Beta", "é")});
    for (const char* name : {"MOVIE", "Movie2", "MOVIES OF 1999"})
        EXPECT_EQ(list.lookup(name), movie("Alpha", "movie")) << name;
    // The share must stand at the very start of the name, and case is ignored for ASCII letters
    // only, so "É" does not find "é".
    for (const char* name : {"MOVI", "THE MOVIE", "", "É"})
        EXPECT_EQ(list.lookup(name), std::nullopt) << name;

    // An empty share begins every name, even the empty one.
    list.add(movie("Any"));
    EXPECT_EQ(list.lookup(""), movie("Any"));
}

TEST(CatalogueOrder, IgnoresCaseAndKeepsEqualTitlesAsTheyCame)
{
    CatalogueList list({movie("Яблоко", "6"), movie("b", "3"), movie("арбуз", "5"), movie("B", "4"),
                        movie("a", "2"), movie("", "1")});
    EXPECT_EQ(sharesInOrder(list), "123456");

    // A new record goes behind those with an equal title: after "b" and "B" at 2 and 3, it lands
    // at 4.
    EXPECT_EQ(list.add(movie("b", "+")), 4);
    // The title is still equal to its neighbours', so the record keeps its place and does not move
    // behind them.
    EXPECT_EQ(list.replace(2, movie("B", "x")), 2);
    EXPECT_EQ(sharesInOrder(list), "12x4+56");

    // The new index counts without the old record: once "1" is gone, "2x4+" fill 0 to 3 and "y"
    // comes at 4.
    EXPECT_EQ(list.replace(0, movie("c", "y")), 4);
    EXPECT_EQ(sharesInOrder(list), "2x4+y56");
}

class CatalogueOnDisk : public testing::Test {
protected:
    TempFolder folder;
    CatalogueFile file{folder / "catalogue.xml"};
};

TEST_F(CatalogueOnDisk, HasTheLayoutOfTheFragments)
{
    // There is no file yet, and loading then gives an empty list.
    file.save(file.load());
    EXPECT_EQ(folder.read("catalogue.xml"), "<catalogue>\r\n</catalogue>\r\n");

    file.save(CatalogueList({{"s", "<T&t>", "a", "1\r\n2", "\\p.jpg"}}));
    EXPECT_EQ(folder.read("catalogue.xml"), "<catalogue>\r\n"
                                            "  <media>\r\n"
                                            "    <share>s</share>\r\n"
                                            "    <title>&lt;T&amp;t&gt;</title>\r\n"
                                            "    <artists>a</artists>\r\n"
                                            "    <summary>1\r\n2</summary>\r\n"
                                            "    <picture>$\\p.jpg</picture>\r\n"
                                            "  </media>\r\n"
                                            "\r\n"
                                            "</catalogue>\r\n");
}

TEST_F(CatalogueOnDisk, EveryTextReadsBackButForItsLineEnds)
{
    for (const std::string& text :
         {""s, "  \t "s, "\u00A0"s, "]]>"s, "&amp;<!--\"'"s, "日本語 🎬\u0085"s, "$"s, "\uFEFF"s,
          std::string(11'000'000, 'x') + "&"}) {
        // The summary is left out, because line ends are the one thing that may change in it.
        const TCatRec record{text, text, "", "", text};
        file.save(CatalogueList({record}));
        EXPECT_TRUE(file.load().records() == std::vector{record}) << text.substr(0, 20);
    }
    // All three kinds of line end come back as a single \n.
    file.save(CatalogueList({{"", "", "", "a\r\nb\rc\n", ""}}));
    EXPECT_EQ(file.load().records().at(0).summary, "a\nb\nc\n");
}

TEST_F(CatalogueOnDisk, AFullDiskIsReportedAndLeavesTheOldFile)
{
    const SmallVolume disk(folder.path());
    if (!disk)
        GTEST_SKIP() << "Only root may mount a volume";
    file.save(CatalogueList({movie("old")}));

    EXPECT_EQ(errorOf([&] { file.save(CatalogueList({movie(std::string(100'000, 'x'))})); }),
              "Disk full");
    // The old record must still load, and no half-written file may lie beside it.
    EXPECT_THAT(file.load().records(), ElementsAre(movie("old")));
    EXPECT_THAT(folder.names(), ElementsAre("catalogue.xml"));
}

TEST(CatalogueParser, TakesTheFirstOfEachChildFromEveryMediaBelowTheRoot)
{
    // The root does not count, though it is called media. In the first record a picture loses its
    // first character, not its first byte, so "ép.jpg" gives "p.jpg"; TITLE and the share inside x
    // are no children named title or share; and the title joins nested text and CDATA but leaves
    // out the comment and the instruction. The media inside it makes a record of its own, whereas
    // Media and x:media make none.
    EXPECT_THAT(
        parseCatalogue(R"(<!DOCTYPE media [<!ENTITY who "A &amp; B">]>
        <media xmlns:x="urn:x"><title>root</title>
          <deep><media id="1">
            <picture>ép.jpg</picture><TITLE>no</TITLE><x><share>no</share></x>
            <title>a<!-- no --><b>b</b><![CDATA[<c>]]><?no no?></title><title>no</title>
            <artists>&who;</artists>
            <media><share>inner</share><picture>$</picture></media>
          </media></deep>
          <Media/><x:media/><media/>
        </media>)"),
        ElementsAre(TCatRec{"", "ab<c>", "A & B", "", "p.jpg"}, movie("", "inner"), TCatRec{}));

    EXPECT_THAT(parseCatalogue(repeated("<a>", 100'000) + "<media/>" + repeated("</a>", 100'000)),
                ElementsAre(TCatRec{}));
}

TEST(CatalogueParser, HonoursAByteOrderMarkOrADeclaredEncoding)
{
    const std::string latin1 = "<c><media><title>\xE9</title></media></c>";
    std::string utf16 = "\xFF\xFE";
    // Latin-1 codes equal the first 256 of Unicode, so a zero byte after each one gives
    // little-endian UTF-16.
    for (const char byte : latin1)
        utf16 += {byte, '\0'};

    for (const std::string& xml : {"<?xml version='1.0' encoding='windows-1252'?>" + latin1, utf16,
                                   "\uFEFF<c><media><title>é</title></media></c>"s})
        EXPECT_THAT(parseCatalogue(xml), ElementsAre(movie("é")));
}

TEST(CatalogueParser, RejectsMalformedFilesAndBombsWithoutPrinting)
{
    // Each level names the one below ten times, so e11 would expand to 10^11 copies of "ha".
    std::string laughs = "<!ENTITY e0 'ha'>";
    for (int level = 1; level < 12; ++level) {
        laughs += "<!ENTITY e" + std::to_string(level) + " '" +
                  repeated("&e" + std::to_string(level - 1) + ";", 10) + "'>";
    }
    // No nesting here: 100,000 uses of 100,000 characters would make 10^10, so a limit on depth
    // alone would not stop it.
    const std::string wide = "<!ENTITY e '" + std::string(100'000, 'x') + "'>";

    testing::internal::CaptureStderr();
    for (const std::string& xml :
         {""s, "<c>"s, "<c>a & b</c>"s, "<c>\xE9</c>"s, "<c/><c/>"s,
          "<?xml version='1.0' encoding='shift_jis'?><c>\x81\x01</c>"s,
          "<!DOCTYPE c [" + laughs + "]><c><media><title>&e11;</title></media></c>",
          "<!DOCTYPE c [" + laughs + "]><c a='&e11;'/>",
          "<!DOCTYPE c [" + wide + "]><c><media><title>" + repeated("&e;", 100'000) +
              "</title></media></c>"})
        EXPECT_EQ(errorOf([&] { parseCatalogue(xml); }), "Parser error.") << xml.substr(0, 60);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());
}

TEST(CatalogueParser, ReadsNothingExternal)
{
    const TempFolder folder;
    const std::string secret = folder.write("secret", "secret");
    // Nobody writes to this FIFO, so a parser that opened it would hang the test.
    const std::string blocks = folder / "fifo";
    ::mkfifo(blocks.c_str(), 0644);

    EXPECT_THAT(parseCatalogue("<!DOCTYPE c SYSTEM '" + blocks + "' [<!ENTITY e SYSTEM '" + secret +
                               "'><!ENTITY % p SYSTEM '" + blocks +
                               "'>%p;]><c><media><title>[&e;]</title></media></c>"),
                ElementsAre(movie("[]")));
}

}  // namespace
