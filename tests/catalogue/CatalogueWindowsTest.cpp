/*
 * Works the catalogue window and its editor as a user would, and compares the result with what
 * clients are served and what stands in catalogue.xml. The two windows reuse names such as Button3
 * and Edit2, so a click or a text means the control of the window in front, and the order of the
 * steps matters. Several tests start the program twice to see what survives on disk.
 */
#include "catalogue/CatalogueFile.h"
#include "tests/support/Pictures.h"
#include "tests/support/Windows.h"

#include <QAbstractButton>
#include <QLabel>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

class CatalogueWindows : public WindowTest {
protected:
    CatalogueWindows()
    {
        media.write("cover.jpg", jpegFile());
        media.create({"Alien.cd1.avi", "bad.jpg", "notes.txt"});
    }

    // Gives "red blue" for the cover and "nothing" when no picture is shown.
    static std::string picture()
    {
        return look([] { return halvesOf(control<QLabel>("Image1").pixmap().toImage()); });
    }

    // Needs the catalogue window in front, and leaves it there once the editor has accepted.
    static void addMovie(const QString& title)
    {
        click("Button3");
        fillIn("Edit2", title);
        click("Button2");
    }

    // This is the program's own file, so a test can prepare it before a run and read it
    // afterwards.
    CatalogueFile file{progdir / "catalogue.xml"};
    const std::string cover = media.stored("cover.jpg");
};

TEST_F(CatalogueWindows, ANewRecordIsServedAtOnceAndSavedByClose)
{
    useProgram(progdir, [&] {
        const std::uint16_t port = listeningPort();
        click("Button8");
        // Nothing is selected yet, so Edit and Remove must do nothing. If either opened a window,
        // the next click would miss New.
        click("Button5");
        click("Button4");
        click("Button3");
        click("Button4");
        chooseFiles(media / "Alien.cd1.avi");
        fillIn("Edit2", "A & B");
        fillIn("memo1", "one");
        // In the memo, Return starts a new line and does not accept the record.
        press(Qt::Key_Return);
        paste("two");
        click("Button1");
        chooseFiles(media / "cover.jpg");
        EXPECT_EQ(picture(), "red blue");
        // The editor shows the picture already, but clients get it only once the record is
        // accepted.
        EXPECT_EQ(Client(port).play(cover), std::nullopt);
        click("Button2");
        EXPECT_EQ(textOf("Edit2"), "");

        Client client(port);
        EXPECT_EQ(client.fetch("INFO $" + media.stored("Alien.cd1.avi")),
                  GetRecXml({"Alien.cd1", "A & B", "", "one\r\ntwo", cover}));
        // No share list is set up here: the cover is served because a record names it, and bad.jpg
        // in the same folder is not.
        EXPECT_EQ(client.play(upperCased(cover)), jpegFile());
        EXPECT_EQ(client.play(media.stored("bad.jpg")), std::nullopt);

        click("Button3");
        // The joined texts equal "nothing" only if all three fields are empty and there is no
        // picture.
        EXPECT_EQ(textOf("Edit1") + textOf("memo1") + textOf("Edit4") + picture(), "nothing");
        click("Button3");
        EXPECT_FALSE(fs::exists(progdir / "catalogue.xml"));
        click("Button1");
    });
    useProgram(progdir, [&] {
        click("Button8");
        EXPECT_THAT(rowsOf("catlist"), ElementsAre("A & B"));
        clickRow("catlist", 0);
        EXPECT_EQ(textOf("Edit1"), "Alien.cd1");
        EXPECT_EQ(textOf("memo1"), "one\ntwo");
        EXPECT_EQ(picture(), "red blue");

        click("Button4");
        EXPECT_EQ(textOf("Edit1") + textOf("Edit2") + textOf("memo1") + picture(), "nothing");
        EXPECT_EQ(Client(listeningPort()).play(cover), std::nullopt);
    });
    // The second run ended without a click on Close, so the removal never reached the file.
    EXPECT_EQ(file.load().records().size(), 1) << "only Close saves";
}

TEST_F(CatalogueWindows, TheSelectionStaysWithItsRecord)
{
    file.save(CatalogueList({{"b", "B", "", "1\n2", ""}, {"d", "D", "", "", ""}}));
    useProgram(progdir, [&] {
        click("Button8");
        clickRow("catlist", 0);
        // "a" sorts before the selected "B", whose row moves from 0 to 1 and takes the selection
        // along.
        addMovie("a");
        EXPECT_THAT(selectedRowsOf("catlist"), ElementsAre(1));

        click("Button5");
        fillIn("Edit2", "cancelled");
        // Return, Escape and closing the window must leave either window open. The first round
        // tries this on the editor, which Button3 then cancels; the second tries it on the
        // catalogue, where Button3 opens a new editor for the click after the loop to cancel.
        for (const char* caption : {"Catalogue Edition", "Catalogue"}) {
            press(Qt::Key_Return);
            press(Qt::Key_Escape);
            act([] { frontWindow().close(); });
            EXPECT_EQ(frontCaption(), caption);
            click("Button3");  // Cancel in the editor, then New in the catalogue
        }
        click("Button3");
        EXPECT_THAT(rowsOf("catlist"), ElementsAre("a", "B", "D"));

        click("Button5");
        // "B" becomes "e" and moves behind "D", and the selection follows it from row 1 to row 2.
        fillIn("Edit2", "e");
        click("Button2");
        EXPECT_THAT(rowsOf("catlist"), ElementsAre("a", "D", "e"));
        EXPECT_THAT(selectedRowsOf("catlist"), ElementsAre(2));
        EXPECT_EQ(textOf("Edit2"), "e");

        click("Button1");
        click("Button8");
        act([] { control("catlist").setFocus(); });
        press(Qt::Key_Home);
        EXPECT_EQ(textOf("Edit2"), "a");
        click("Button4");
        EXPECT_THAT(rowsOf("catlist"), ElementsAre("D", "e"));
        EXPECT_THAT(selectedRowsOf("catlist"), IsEmpty());
        // The record is found by its share "b", which the edit of its title left alone, as it did
        // the summary.
        EXPECT_THAT(Client(listeningPort()).fetch("INFO $b"), HasSubstr("<summary>1\r\n2<"));
    });
}

TEST_F(CatalogueWindows, ALateClickDoesNotRemoveUnderTheEditor)
{
    file.save(CatalogueList({{"", "A", "", "", ""}, {"", "B", "", "", ""}}));
    useProgram(progdir, [&] {
        click("Button8");
        act([] { control("catlist").setFocus(); });
        press(Qt::Key_Down);
        // Fetched while the catalogue is in front, since the editor has a Button4 of its own.
        auto* remove = look([] { return &control<QAbstractButton>("Button4"); });
        click("Button5");
        EXPECT_EQ(textOf("Edit2"), "A");
        act([=] { remove->click(); });  // as Alt+R does when it comes straight after Alt+E
        click("Button2");
        EXPECT_THAT(rowsOf("catlist"), ElementsAre("A", "B"));
    });
}

TEST_F(CatalogueWindows, WhatTheEditorAcceptsSurvivesARestartAndAnEdit)
{
    const std::string text = "\uFEFF \u00A0]]>日本🎬\t" + std::string(40'000, 'x') + " ";
    // XML 1.0 can hold none of these: two control characters, two noncharacters and half a
    // surrogate pair. The fields must drop them on both sides of the text and keep all the rest.
    const QString refused = QString("\x01\x1F\uFFFE\uFFFF") + QChar(0xD800);
    useProgram(progdir, [&] {
        click("Button8");
        click("Button3");
        // The text begins with U+FEFF, which fromStdString would take for a byte order mark and
        // drop. The "-" in front prevents that, and mid(1) removes it again.
        for (const char* field : {"Edit1", "Edit2", "Edit3", "memo1"})
            fillIn(field, refused + QString::fromStdString("-" + text).mid(1) + refused);
        click("Button2");
        click("Button1");
    });
    // Accepting the record unchanged sends the text from the file through the fields and back once
    // more.
    useProgram(progdir, [&] {
        click("Button8");
        clickRow("catlist", 0);
        click("Button5");
        click("Button2");
        click("Button1");
    });
    const TCatRec saved = file.load().records().at(0);
    for (const std::string& field : {saved.share, saved.title, saved.artists, saved.summary})
        EXPECT_TRUE(field == text) << field.size() << " bytes: " << field.substr(0, 30);
}

TEST_F(CatalogueWindows, AFailedPictureIsShownAndLeavesTheOldOne)
{
    file.save(CatalogueList({{"", "good", "", "", media / "cover.jpg"},
                             {"", "worse", "", "summary", media.stored("bad.jpg")}}));
    useProgram(progdir, [&] {
        click("Button8");
        clickRow("catlist", 0);
        clickRow("catlist", 1);
        EXPECT_THAT(dismissBox(), StartsWith("JPEG error #"));
        EXPECT_EQ(textOf("Edit2"), "worse");
        // The texts already belong to the second record, while the picture is still that of the
        // first.
        EXPECT_EQ(picture(), "red blue");

        click("Button5");
        // The editor loads the same broken picture, and must open with its texts all the same.
        EXPECT_THAT(dismissBox(), StartsWith("JPEG error #"));
        awaitFront("Catalogue Edition");
        EXPECT_EQ(textOf("memo1"), "summary");

        fillIn("Edit4", QString::fromStdString(cover));
        fillIn("Edit4", QString::fromStdString(media.stored("notes.txt")));
        EXPECT_EQ(dismissBox(), "Unknown picture file extension (.txt)");
        EXPECT_EQ(picture(), "red blue");
        // A folder is not a picture that fails to load: it clears the picture without a box.
        fillIn("Edit4", QString::fromStdString(media.path()));
        EXPECT_EQ(picture(), "nothing");
        click("Button2");
        EXPECT_EQ(picture(), "nothing");
    });
}

TEST_F(CatalogueWindows, AnUnreadableCatalogueIsKeptAndAFailedSaveStillCloses)
{
    progdir.write("catalogue.xml", "<broken");
    useProgram(progdir, [&] {
        EXPECT_EQ(dismissBox(), "Parser error.");
        click("Button8");
        click("Button1");
        // Closing without an edit neither rewrites the unreadable file nor puts a backup beside
        // it.
        EXPECT_THAT(progdir.names(), ElementsAre("catalogue.xml"));
        EXPECT_EQ(progdir.read("catalogue.xml"), "<broken");

        click("Button8");
        addMovie("new");
        click("Button1");
        // The first save after an edit moves the unreadable file aside before a new one takes its
        // name.
        EXPECT_EQ(progdir.read("catalogue.xml.bak"), "<broken");
        EXPECT_EQ(file.load().records().at(0).title, "new");

        // The list was saved properly by now, so even a close without an edit saves again, and the
        // read-only file makes that fail.
        fs::permissions(progdir / "catalogue.xml", fs::perms::owner_read);
        click("Button8");
        click("Button1");
        EXPECT_EQ(dismissBox(), "File access denied.");
        EXPECT_EQ(frontCaption(), mainCaption);
    });
}

}  // namespace
