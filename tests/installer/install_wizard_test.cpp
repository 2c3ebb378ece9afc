// The wizard's pages, navigation and checks, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "installer/file_table.h"
#include "installer/installer_texts.h"
#include "platform/files/file_system.h"
#include "platform/files/prefix.h"
#include "tests/installer/installer_fixture.h"
#include "tests/support/render.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {
namespace {

using installer::TForm1;
using ui::TModalResult;
using ui::TMsgDlgType;

// Adds nothing to InstallerFixture. It gives the tests that click buttons and set texts directly a
// suite name of their own, apart from KeyboardWizard, whose tests act through whichever control
// has the focus.
class Wizard : public InstallerFixture {};

TEST_F(Wizard, StartsOnTheIntroWithTheDefaultsAndTheExistingGroups) {
  Start();
  EXPECT_EQ(wizard_->windowTitle().toStdString(), "Kavrin Unit Converter v1.5 Installer");
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Intro);
  EXPECT_FALSE(wizard_->BackBut.isVisible());
  // The box starts with a small drive letter, while the folder and drive lists already show a
  // capital. The text is brought into line only when Next checks the page, as
  // AcceptsTheDefaultFolderWithItsDriveLetterACapital shows.
  EXPECT_EQ(wizard_->PathBox.Text(), "c:\\Program Files\\Kavrin_UC");
  EXPECT_EQ(wizard_->DirBox.Directory(), "C:\\");
  EXPECT_EQ(wizard_->DriveBox.Drive(), 'C');
  EXPECT_EQ(wizard_->GroupName.Text(), "Kavrin Unit Converter v1.5");
  ASSERT_EQ(wizard_->GroupList.Count(), 2);
  EXPECT_EQ(wizard_->GroupList.Item(1), "Kavrin Tools");
  EXPECT_TRUE(wizard_->CancelAllowed());
}

TEST_F(Wizard, WithoutProgramManagerTheGroupListIsEmpty) {
  // Must come before Start(), because the group list is already filled when Start() returns.
  progman_->answers = false;
  Start();
  EXPECT_EQ(wizard_->GroupList.Count(), 0);
  // A Program Manager that does not answer is no error at this point: the list stays empty and the
  // user is told nothing.
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(Wizard, AcceptsTheDefaultFolderWithItsDriveLetterACapital) {
  Start();
  Next();
  EXPECT_TRUE(wizard_->BackBut.isVisible());
  // The first Next only left the intro. This one submits the Folder page, and the checked form of
  // the path is written back into PathBox, so "c:\" becomes "C:\".
  Next();
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons);
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Program Files\\Kavrin_UC");
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(Wizard, RefusesABadFolderWithItsBoxAndStays) {
  Start();
  Next();
  struct Row {
    const char* typed;
    TMsgDlgType type;
    const char* message;
  };
  // The box type is part of each row: a disallowed character gives an Error box, while an unknown
  // drive gives a Plain one.
  const Row rows[] = {
      {"C:/Temp", TMsgDlgType::Error, "The specied folder is invalid as the character / is not allowed."},
      {"C:\\a*b?", TMsgDlgType::Error, "The specified folder is invalid as the characters * and ? are not allowed."},
      {"Q:\\X", TMsgDlgType::Plain,
       "Invalid drive name.  The specified drive either does not exist or is of an unrecognised type."},
  };
  for (const Row& row : rows) {
    // Emptied for each row, so that the count of one below covers this row's refusal alone.
    boxes_.boxes.clear();
    wizard_->PathBox.SetText(row.typed);
    Next();
    EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder) << row.typed;
    ASSERT_EQ(boxes_.boxes.size(), 1u) << row.typed;
    EXPECT_EQ(boxes_.boxes[0].text, row.message);
    EXPECT_EQ(boxes_.boxes[0].type, row.type);
  }
}

TEST_F(Wizard, AsksBeforeInstallingIntoAnExistingFolder) {
  std::filesystem::create_directories(OnC("Program Files"));
  Start();
  Next();
  wizard_->PathBox.SetText("C:\\Program Files");
  // The answer is queued before Next because the question is asked and answered within that call.
  // No leaves the wizard on the Folder page.
  boxes_.answers = {TModalResult::No};
  Next();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "The specified directory already exists.  Are you sure you want to install here?");
  EXPECT_EQ(boxes_.boxes[0].type, TMsgDlgType::Information);
  EXPECT_EQ(boxes_.boxes[0].buttons, ui::mbYes | ui::mbNo);
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder);
  // The existing folder became the list's; typing a name below it and Next joins the two.
  EXPECT_EQ(wizard_->DirBox.Directory(), "C:\\Program Files");
  wizard_->PathBox.SetText("..\\Tools");
  Next();
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Tools");
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons);
}

TEST_F(Wizard, AsksForTheSpaceTheMediumExpandsToBeforeCopyingAFile) {
  // Drive D: on a memory file system; the medium's compressed headers claim more than it holds.
  const test::TemporaryFolder driveFolder("kuc-drive", "/dev/shm");
  const std::filesystem::path& drive = driveFolder.Path();
  // The prefix has to exist first, as the link that makes drive D: is created inside its
  // dosdevices folder.
  ASSERT_TRUE(files::EnsurePrefixFolder());
  std::filesystem::create_symlink(drive, std::filesystem::path(prefix_.Path()) / "dosdevices" / "d:");
  std::uint64_t claimed = 0;
  for (const installer::FileRow& row : installer::kFileTable) {
    if (row.sourceName == "License.txt") continue;
    // A 14-byte SZDD header with no data after it; its last four bytes are the expanded size, here
    // 0xFFFFFFFF. The literal is split after \x33 because a hex escape takes every hex digit that
    // follows, and "A" and "e" would be read as part of it. The sum is kept in 64 bits, as two
    // such files already exceed 32.
    WriteMediumFile(std::string(row.sourceName), std::string("SZDD\x88\xF0\x27\x33"
                                                             "Ae\xFF\xFF\xFF\xFF",
                                                             14));
    claimed += 0xFFFFFFFFu;
  }
  // The question can only be provoked on a drive with less room than the headers claim. Where the
  // memory file system is larger, or its free space cannot be read, the test is skipped and does
  // not fail.
  const std::optional<std::uint64_t> free = files::FreeSpace("D:\\");
  if (!free || *free >= claimed) {
    GTEST_SKIP() << "drive D: has room for what the medium claims";
  }
  Start();
  Next();
  wizard_->PathBox.SetText("D:\\Kavrin");
  boxes_.answers = {TModalResult::No};
  Next();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].type, TMsgDlgType::Warning);
  const std::string_view start =
      "The specified drive does not have enough free space for Kavrin Unit Convertor!  An extra ";
  ASSERT_TRUE(boxes_.boxes[0].text.starts_with(start)) << boxes_.boxes[0].text;
  // stoull stops at the first character that is not a digit, so the rest of the sentence after the
  // number does no harm.
  const std::uint64_t kilobytes = std::stoull(boxes_.boxes[0].text.substr(start.size()));
  // 1660 kilobytes is the most that the fixed minimum of 1,700,000 bytes could ask for. A larger
  // figure shows that the sizes in the medium's headers were added up.
  EXPECT_GT(kilobytes, 1660u);
  // The shortfall cannot exceed the whole claim. Adding 512 before dividing rounds to the nearest
  // kilobyte, as the message does: 1536 bytes give 2, 1535 give 1.
  EXPECT_LE(kilobytes, (claimed + 512) / 1024);
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder);
}

TEST_F(Wizard, TheFolderListReplacesTheTypedPathAndFollowsTheDrive) {
  std::filesystem::create_directories(OnC("Data/Sub"));
  Start();
  Next();
  // A text that is no folder of the list, so that the next check proves it was replaced and not
  // merely left alone.
  wizard_->PathBox.SetText("typed");
  wizard_->DirBox.SetDirectory("C:\\Data");
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Data");
  const std::vector<std::string> rows = wizard_->DirBox.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "    Sub");
  // Row 2 is Sub, indented by four spaces because it lies two levels below the drive's root.
  // Opening it moves both the list and the typed path.
  wizard_->DirBox.OpenRow(2);
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Data\\Sub");
  wizard_->DriveBox.SetDrive('Z');
  EXPECT_EQ(wizard_->DirBox.Directory(), "Z:\\");
  EXPECT_EQ(wizard_->PathBox.Text(), "Z:\\");
  wizard_->DriveBox.SetDrive('C');  // back to C:'s current folder
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Data\\Sub");
}

TEST_F(Wizard, TheIconsPageAsksForAGroupAndBuildsTheSummaryAfresh) {
  Start();
  Next();
  Next();
  wizard_->GroupName.SetText("");
  Next();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, std::string(installer::texts::kGroupNameMissing));
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons);

  wizard_->GroupList.SetItemIndex(1);
  // The handler is called directly, in place of a mouse click; it copies the selected group into
  // GroupName.
  wizard_->GroupListClick();
  EXPECT_EQ(wizard_->GroupName.Text(), "Kavrin Tools");
  Next();
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Step3);
  // Going back and forward fills the summary a second time. Were the old rows kept, the count
  // below would be 8 and not 4.
  wizard_->BackBut.click();
  Next();
  ASSERT_EQ(wizard_->SummaryList.Count(), 4);
  // The leading "~" marks a heading. DrawsTheSummaryHeadingsBoldAndTheValuesIndented checks where
  // headings and values are drawn.
  EXPECT_EQ(wizard_->SummaryList.Item(0), "~Installation Directory");
  EXPECT_EQ(wizard_->SummaryList.Item(1), "C:\\Program Files\\Kavrin_UC");
  EXPECT_EQ(wizard_->SummaryList.Item(2), "~Program Manager Icons");
  EXPECT_EQ(wizard_->SummaryList.Item(3), "Folder Name : Kavrin Tools");

  wizard_->BackBut.click();
  wizard_->CreateIcons.SetChecked(false);
  EXPECT_FALSE(wizard_->GroupName.isEnabled());
  EXPECT_FALSE(wizard_->GroupList.isEnabled());
  // The same empty name that was refused above passes now, since no group is needed once the icons
  // are turned off.
  wizard_->GroupName.SetText("");
  Next();
  ASSERT_EQ(wizard_->SummaryList.Count(), 4);
  EXPECT_EQ(wizard_->SummaryList.Item(3), "No icons added");
}

TEST_F(Wizard, RefusesAGroupNameThatCouldNotBeCarriedToTheMenu) {
  Start();
  Next();
  Next();
  // In a DDE command a quote ends a string and a bracket ends the command; slashes separate the
  // parts of a path, and a line break ends a line. Each name must be refused on the Icons page,
  // before anything is installed.
  for (const char* name : {"Tools\"]", "A/B", "A\\B", "Line\nbreak"}) {
    boxes_.boxes.clear();
    wizard_->GroupName.SetText(name);
    Next();
    EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons) << name;
    ASSERT_EQ(boxes_.boxes.size(), 1u) << name;
    EXPECT_EQ(boxes_.boxes[0].type, TMsgDlgType::Error);
  }
}

TEST_F(Wizard, BackReturnsPageByPageAndHidesAtTheIntro) {
  Start();
  Next();
  Next();
  wizard_->BackBut.click();
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder);
  EXPECT_TRUE(wizard_->BackBut.isVisible());
  wizard_->BackBut.click();
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Intro);
  EXPECT_FALSE(wizard_->BackBut.isVisible());
}

TEST_F(Wizard, CancelClosesUnlessTheRunClearedTheFlag) {
  Start();
  // No installation has run here, so CancelAllowed() still has the true value it starts with and
  // the click ends the wizard.
  wizard_->CancelBut.click();
  EXPECT_TRUE(wizard_->Ended());
}

TEST_F(Wizard, DrawsTheSummaryHeadingsBoldAndTheValuesIndented) {
  Start();
  ToSummary();
  const QImage picture = Render(wizard_->SummaryList);
  // The first ink of each row, inside the list's frame: a heading at 2 pixels from the row's edge, a value
  // at 25.
  const QRect area = wizard_->SummaryList.RowArea();
  // Scans a row column by column from the left and returns the distance to the first dark pixel,
  // whatever its height. Rows are taken as 16 pixels high, so row 1 covers 16 to 31 below the top
  // of the area. A blank row gives -1, which fails the lower bounds below.
  const auto firstInk = [&](int row) {
    for (int x = area.left(); x <= area.right(); ++x) {
      for (int y = area.top() + row * 16; y < area.top() + row * 16 + 16; ++y) {
        if (qGray(picture.pixel(x, y)) < 128) return x - area.left();
      }
    }
    return -1;
  };
  // Each range is four pixels wide, since a letter's ink may begin slightly to the right of where
  // its text is placed.
  EXPECT_GE(firstInk(0), 2);
  EXPECT_LT(firstInk(0), 6);
  EXPECT_GE(firstInk(1), 25);
  EXPECT_LT(firstInk(1), 29);
}

// The keyboard alone, as a user who never touches the mouse: keys go to whichever control has the focus.
class KeyboardWizard : public InstallerFixture {
 protected:
  // Call this in place of Start(): Qt reports a focus widget only while the window is active, and
  // activation may come later than the request. It returns void because ASSERT_TRUE requires that.
  void StartActive() {
    Start();
    wizard_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard_.get()));
  }
  // Falls back to the window itself when no control has the focus, so that a key always has a
  // widget to go to.
  QWidget* Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : wizard_.get(); }
  // Looks up the focus anew for each key, then lets pending events run, so that a change of page
  // or focus is finished before the test checks it or sends the next key.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
    QApplication::processEvents();
  }
};

TEST_F(KeyboardWizard, InstallsIntoAHostileFolderTypedAfterAltP) {
  StartActive();
  EXPECT_EQ(Focused(), &wizard_->NextBut);  // not Cancel, which a space would press
  Key(Qt::Key_Return);
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder);
  EXPECT_EQ(Focused(), &wizard_->PathBox) << "the new page has the keyboard";
  Key(Qt::Key_P, Qt::AltModifier);
  ASSERT_EQ(Focused(), &wizard_->PathBox);
  // Quotes, a command substitution, backticks, an ampersand and braces: all allowed in a folder
  // name, but with a meaning to a shell. The name must reach the disk unchanged, which the check
  // for Kavrin_UC.exe below confirms.
  const std::string hostile = "C:\\O'Neil $(touch x) & `id` {1}";
  // Typed over the default path: the box then holds exactly this text, with nothing left of the
  // old one.
  QTest::keyClicks(Focused(), QString::fromStdString(hostile));
  EXPECT_EQ(wizard_->PathBox.Text(), hostile);
  Key(Qt::Key_Return);
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text);
  // The existing groups by their label's key: Down chooses the first, Enter goes on from the list.
  Key(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(Focused(), &wizard_->GroupList);
  Key(Qt::Key_Down);
  EXPECT_EQ(wizard_->GroupName.Text(), wizard_->GroupList.Item(0));
  Key(Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(Focused(), &wizard_->GroupName);
  // Returns to the list, because Enter has to press Next from there as well as from a text field.
  Key(Qt::Key_E, Qt::AltModifier);
  Key(Qt::Key_Return);
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Step3);
  EXPECT_EQ(Focused(), &wizard_->SummaryList);  // the page's one control; Enter from it goes on
  // This Enter starts the installation, which has finished by the time the key has been handled.
  Key(Qt::Key_Return);
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text);
  EXPECT_TRUE(std::filesystem::exists(OnC("O'Neil $(touch x) & `id` {1}/Kavrin_UC.exe")));
  EXPECT_EQ(Focused(), &wizard_->NextBut);  // Done, not "Launch Program..."
  Key(Qt::Key_Return);
  EXPECT_TRUE(wizard_->Ended());
}

TEST_F(KeyboardWizard, KeysOnThePagesAgainstWhatTheyDo) {
  StartActive();
  Key(Qt::Key_Return);  // to the Folder page
  // The rows depend on their order, each starting from the focus the previous one left. Alt+P puts
  // it on PathBox, and the six Tabs then go once round the page and back to it. A new row in
  // between shifts those after it.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* focus;
  } cases[] = {
      {Qt::Key_D, Qt::AltModifier, &wizard_->DirBox},
      {Qt::Key_R, Qt::AltModifier, &wizard_->DriveBox},
      {Qt::Key_P, Qt::AltModifier, &wizard_->PathBox},
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->DirBox},
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->DriveBox},
      // The buttons in the order they stand: Back, Next, Cancel.
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->BackBut},
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->NextBut},
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->CancelBut},
      {Qt::Key_Tab, Qt::NoModifier, &wizard_->PathBox},
      {Qt::Key_E, Qt::AltModifier, &wizard_->PathBox},  // the Icons page's label is not shown
  };
  for (const auto& c : cases) {
    Key(c.key, c.modifiers);
    EXPECT_EQ(Focused(), c.focus) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
  // Escape from the folder list presses Cancel.
  Key(Qt::Key_D, Qt::AltModifier);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(wizard_->Ended());
}

TEST_F(KeyboardWizard, EnterInTheFolderListOpensTheFolderMovedToThenPressesNext) {
  std::filesystem::create_directories(OnC("Tools"));
  StartActive();
  Key(Qt::Key_Return);
  Key(Qt::Key_D, Qt::AltModifier);
  ASSERT_EQ(Focused(), &wizard_->DirBox);
  Key(Qt::Key_End);  // from the drive's root to its last folder, "Tools"
  // Enter on a folder other than the one shown only opens it: the path follows, but the page
  // stays.
  Key(Qt::Key_Return);
  EXPECT_EQ(wizard_->DirBox.Directory(), "C:\\Tools");
  EXPECT_EQ(wizard_->PathBox.Text(), "C:\\Tools");
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Folder);
  Key(Qt::Key_Return);  // on the folder shown: Next, which asks about the existing folder
  // No answer was queued, yet the wizard goes on, so the fixture's default reply to this question
  // is not a refusal.
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].type, TMsgDlgType::Information);
}

}  // namespace
}  // namespace kuc::test
