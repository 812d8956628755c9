/*
 * Operates the program's windows by clicks and keys and checks three things against each other:
 * the rows on screen, what a connected client is served, and the data files left behind.
 * useProgram runs the steps while the program is up; files are written before it and read after
 * it. Buttons go by their internal names, and the same name can exist in several windows, so which
 * window is in front matters. Folder and file names are shown in stored form, with backslashes.
 */
#include "platform/ui/DirectoryControls.h"
#include "tests/support/Windows.h"

#include <QDialog>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using Playlist = WindowTest;

TEST_F(Playlist, MovesTheCurrentEntryAndRemovesTheSelectedOnes)
{
    // The byte 0xE9 is not valid UTF-8 by itself. It is displayed as U+FFFD, but the client and
    // the saved file must still get the original byte.
    progdir.write("playlist.dat", "0\n1\n2\n3\n4\n\xE9\n");
    useProgram(progdir, [&] {
        Client client(listeningPort());
        // With nothing selected these buttons must leave the list unchanged.
        for (const char* idle : {"SpeedButton1", "SpeedButton2", "Button6"})
            click(idle);
        EXPECT_THAT(client.shares(), ElementsAre("0", "1", "2", "3", "4", "\xE9"));

        clickRow("ListBox1", 1);
        clickRow("ListBox1", 3, Qt::ControlModifier);
        clickRow("ListBox1", 4, Qt::ControlModifier);
        // Acts on the current entry, the one clicked last, and not on the whole selection: "4"
        // goes up from row 4 to row 3. Afterwards only row 1 is still selected, yet "4" remains
        // the entry that further presses move.
        click("SpeedButton2");
        EXPECT_THAT(selectedRowsOf("ListBox1"), ElementsAre(1));
        // Three presses bring "4" to the top and the other two must do nothing. The seven presses
        // below likewise include two more than the five needed to reach the bottom.
        for (int presses = 0; presses < 5; ++presses)
            click("SpeedButton2");
        EXPECT_THAT(client.shares(), ElementsAre("4", "0", "1", "2", "3", "\xE9"));
        for (int presses = 0; presses < 7; ++presses)
            click("SpeedButton1");
        EXPECT_THAT(client.shares(), ElementsAre("0", "1", "2", "3", "\xE9", "4"));

        clickRow("ListBox1", 2);
        clickRow("ListBox1", 3, Qt::ShiftModifier);
        clickRow("ListBox1", 0, Qt::ControlModifier);
        // Removes rows 0, 2 and 3, that is "0", "2" and the 0xE9 entry's neighbour "3". The second
        // click finds nothing selected and must not remove more.
        click("Button6");
        click("Button6");
        EXPECT_THAT(rowsOf("ListBox1"), ElementsAre("1", "\uFFFD", "4"));
    });
    EXPECT_EQ(progdir.read("playlist.dat"), "1\r\n\xE9\r\n4\r\n");
}

TEST_F(Playlist, AddsTheChosenFilesThatItsFileCanHold)
{
    media.create({"a.avi", "b\\c.avi", "d\ne.avi", "f.avi", "sub/g.avi"});
    // The file dialog opens in the current directory.
    fs::current_path(media.path());
    useProgram(progdir, [&] {
        click("Button5");
        awaitFront("Open");
        const auto files = [] { return &control<QAbstractItemView>("treeView"); };
        waitFor("the files", [&] {
            // Four files and the folder "sub" make five rows; selecting before they have appeared
            // would miss some.
            return look([&] { return files()->model()->rowCount(files()->rootIndex()); }) == 5;
        });
        act([&] { files()->setFocus(); });
        // End followed by Shift+Home selects the whole list, including the folder, which must not
        // be added.
        press(Qt::Key_End);
        press(Qt::Key_Home, Qt::ShiftModifier);
        press(Qt::Key_O, Qt::AltModifier);
        // A name with a line feed would break the one-entry-per-line file, and a backslash would
        // read as a separator, so each brings up a box. The order of the two boxes is left open.
        EXPECT_THAT((StringList{dismissBox(), dismissBox()}),
                    UnorderedElementsAre("Cannot open file " + media.stored("b\\c.avi."),
                                         "Cannot open file " + media.stored("d\ne.avi.")));
        EXPECT_THAT(rowsOf("ListBox1"),
                    UnorderedElementsAre(media.stored("a.avi"), media.stored("f.avi")));

        click("Button5");
        press(Qt::Key_Escape);
        click("Button5");
        // A typed name is added even though no such file exists, and below a file already listed
        // is added a second time.
        chooseFiles("\\no\\such.avi");
        click("Button5");
        chooseFiles(media / "a.avi");
        EXPECT_THAT(rowsOf("ListBox1"),
                    ElementsAre(testing::_, testing::_, "\\no\\such.avi", media.stored("a.avi")));
    });
}

TEST_F(Playlist, ARemovedFileNoLongerOpensButPlaysOn)
{
    const std::string film = media.write("a.avi", "film");
    progdir.write("playlist.dat", film);
    useProgram(progdir, [&] {
        Client client(listeningPort());
        EXPECT_EQ(client.play(film), "film");
        clickRow("ListBox1", 0);
        click("Button6");
        // The client opened the file before it was removed from the list, so it can read on from
        // its open file: 3 bytes from offset 1 of "film".
        EXPECT_EQ(client.fetch("READ,1,3"), "ilm");
        EXPECT_EQ(client.play(film), std::nullopt);
    });
    EXPECT_EQ(progdir.read("playlist.dat"), "");
}

int resultOf(const QWidget* dialog)
{
    // Called after the dialog has ended, so the object must outlive its closing. It must really be
    // a QDialog, as the cast isn't checked.
    return look([=] { return qobject_cast<const QDialog*>(dialog)->result(); });
}

const QWidget* openDialog(const char* button, const std::string& caption)
{
    click(button);
    awaitFront(caption);
    return look([] { return &frontWindow(); });
}

class Picker : public WindowTest {
protected:
    // The picker starts in the current directory, so this makes it open on the test's own folder.
    Picker() { fs::current_path(media.path()); }

    static fs::path shown()
    {
        return look([] { return control<TDirectoryListBox>(list).directory(); });
    }

    static constexpr auto list = "DirectoryListBox1";
    static constexpr auto caption = "Select a directory";
    // The list starts with one row for each part of the current path, from the root down, followed
    // by the subfolders. For /tmp/abc the parts are "/", "tmp" and "abc", so `chain` is 3: row 2
    // is the folder itself and row 3 its first subfolder.
    const int chain = static_cast<int>(std::distance(media.path().begin(), media.path().end()));
};

TEST_F(Picker, AddsTheOpenedFolderAndRemembersIt)
{
    media.create({"b/x", "C/x", "A\xE9/in/x", ".hidden/x", "file"});
    useProgram(progdir, [&] {
        const QWidget* picker = openDialog("Button7", caption);
        const StringList rows = rowsOf(list);
        EXPECT_EQ(rows.front(), "\\");
        // Subfolders are sorted without regard to case; hidden folders and plain files don't
        // appear.
        EXPECT_THAT(StringList(rows.begin() + chain - 1, rows.end()),
                    ElementsAre(media.path().filename(), "A\uFFFD", "b", "C"));

        // Enters the first subfolder, then leaves with Button2, which adds nothing but keeps the
        // new directory. That is why row chain + 1 is "in" the next time: the path above it has
        // grown by one part.
        doubleClickRow(list, chain);
        click("Button2");
        EXPECT_EQ(resultOf(picker), 99);
        EXPECT_THAT(rowsOf("ListBox1"), IsEmpty());

        openDialog("Button7", caption);
        clickRow(list, chain + 1);
        // Return opens the highlighted folder and does not end the dialog.
        press(Qt::Key_Return);
        EXPECT_EQ(fs::current_path(), media / "A\xE9/in");
        click("Button1");

        openDialog("Button7", caption);
        doubleClickRow(list, 0);
        click("Button1");
    });
    EXPECT_EQ(progdir.read("playlist.dat"), media.stored("A\xE9/in/") + "\r\n\\\r\n");
}

TEST_F(Picker, RefusesFoldersThatCannotBeEnteredOrStored)
{
    media.create({"a\\b/x", "closed/x"});
    useProgram(progdir, [&] {
        openDialog("Button7", caption);
        {
            // Needed because root could enter the folder whatever its mode. With read permission
            // alone a folder can be listed but not entered, so the picker stays where it was.
            const Unprivileged user(media);
            fs::permissions(media / "closed", fs::perms::owner_read);
            doubleClickRow(list, chain + 1);
            EXPECT_EQ(shown(), media.path());
            fs::permissions(media / "closed", fs::perms::owner_all);
        }
        // This folder can be entered, but its backslash can't be stored, so the refusal comes only
        // when it is to be added.
        doubleClickRow(list, chain);
        click("Button1");
        EXPECT_EQ(dismissBox(), "Cannot open file " + media.stored("a\\b/."));
        EXPECT_THAT(rowsOf("ListBox1"), IsEmpty());
    });
}

TEST_F(Picker, EachDriveKeepsItsOwnDirectory)
{
    const SmallVolume stick(media / "my stick");
    if (!stick)
        GTEST_SKIP() << "Only root may mount a volume";
    media.create({"my stick/films/x"});
    const auto chooseDrive = [](const QString& drive) {
        act([=] {
            auto& drives = control<QComboBox>("DriveComboBox1");
            drives.setCurrentText(drive);
            // Qt emits activated only for a choice made by the user, not for setCurrentText, so
            // the signal is sent by hand.
            emit drives.activated(drives.currentIndex());
        });
        return shown();
    };
    useProgram(progdir, [&] {
        openDialog("Button7", caption);
        const QString home =
            look([] { return control<QComboBox>("DriveComboBox1").currentText(); });
        const QString other = QString::fromStdString(media.stored("my stick"));
        EXPECT_EQ(chooseDrive(other), media / "my stick");
        // The volume's own path is one part longer than the media folder's, so its first subfolder
        // is at chain + 1.
        doubleClickRow(list, chain + 1);
        EXPECT_EQ(chooseDrive(home), media.path());
        EXPECT_EQ(chooseDrive(other), media / "my stick/films");
    });
}

TEST_F(Picker, OnlyItsButtonsEndIt)
{
    useProgram(progdir, [&] {
        openDialog("Button7", caption);
        // Even with the focus on the button, Return must not press it.
        act([] { control("Button1").setFocus(); });
        press(Qt::Key_Return);
        press(Qt::Key_Escape);
        act([] { frontWindow().close(); });
        EXPECT_EQ(frontCaption(), caption);
        press(Qt::Key_C, Qt::AltModifier);
        awaitFront(mainCaption);
    });
}

using Configuration = WindowTest;

TEST_F(Configuration, EveryEditReachesTheNextRequestAndIsKept)
{
    media.create({"a.avi", "Backup/b.avi"});
    progdir.write("playlist.dat", media.stored(""));
    // An extension that no file here has, so the shared folder lists nothing until "AVI" is added.
    progdir.write("ext.dat", "\xE9\n");
    const auto add = [](const char* button, const std::string& caption, const QString& text) {
        openDialog(button, caption);
        paste(text);
        press(Qt::Key_Return);
    };
    useProgram(progdir, [&] {
        Client client(listeningPort());
        const QWidget* dialog = openDialog("Button4", "Configuration");
        add("Button3", "New exclude", "back*");
        // Line ends and NUL are dropped from the pasted text while the blanks around it stay,
        // giving " ab ". The next entry is cut from 300 characters to 255, and an empty one is not
        // added.
        add("Button3", "New exclude", " a\r\nb" + QString(QChar(0)) + " ");
        add("Button3", "New exclude", QString(300, 'x'));
        add("Button3", "New exclude", "");
        openDialog("Button3", "New exclude");
        paste("cancelled");
        press(Qt::Key_Escape);
        // Nothing is selected in the list, so all three entries must remain.
        click("Button4");
        EXPECT_THAT(rowsOf("excludelist"), ElementsAre("back*", " ab ", std::string(255, 'x')));
        EXPECT_THAT(client.shares(), IsEmpty());

        add("Button5", "New file extension", "AVI");
        // Extensions match regardless of case, and "back*" hides the folder "Backup" in the same
        // way.
        EXPECT_THAT(client.shares(), ElementsAre(media.stored("a.avi")));
        EXPECT_EQ(client.play(media.stored("Backup/b.avi")), std::nullopt);

        clickRow("excludelist", 0);
        click("Button4");
        EXPECT_EQ(client.play(media.stored("Backup/b.avi")), "Backup/b.avi");
        // Row 1 is now the entry of 255 characters. It stays selected while the dialog is closed,
        // and the first Button4 after reopening removes it; the second finds no selection and
        // leaves " ab ".
        clickRow("excludelist", 1);
        click("Button1");
        EXPECT_EQ(resultOf(dialog), 99);

        openDialog("Button4", "Configuration");
        click("Button4");
        click("Button4");
        press(Qt::Key_Escape);
        EXPECT_EQ(frontCaption(), "Configuration");
        closeActiveWindow();
        awaitFront(mainCaption);
        // The pointer dates from the first opening, so the same dialog object is shown again each
        // time.
        EXPECT_EQ(resultOf(dialog), 2);

        // The program ends with both dialogs open. Text that was not confirmed must not reach the
        // file, while the edits made before are kept.
        openDialog("Button4", "Configuration");
        openDialog("Button3", "New exclude");
        paste("cut short by the termination");
    });
    EXPECT_EQ(progdir.read("exclude.dat"), " ab \r\n");
    EXPECT_EQ(progdir.read("ext.dat"), "\xE9\r\nAVI\r\n");
}

}  // namespace
