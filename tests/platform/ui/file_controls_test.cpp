// The drive selector, directory tree list and file list over the drive mapping.
#include "platform/ui/file_controls.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "platform/files/folder_listing.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::ui {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary prefix whose drive_c stands for drive C, with one nested folder
// and one folder of two files. The current folder is set to the root of C last, so whatever folder
// an earlier test left does not decide where a test starts.
class FileControls : public testing::Test {
 protected:
  FileControls() {
    fs::create_directories(prefix_.Path() + "/drive_c/Program Files/Kavrin_UC");
    fs::create_directories(prefix_.Path() + "/drive_c/Data");
    prefix_.Write("drive_c/Data/License.txt", "x");
    prefix_.Write("drive_c/Data/other.kc_", "x");
    files::SetCurrentFolder("C:\\");
  }
  test::TemporaryPrefix prefix_;
};

TEST_F(FileControls, TheDirectoryListShowsTheLevelsAndTheSubfolders) {
  TDirectoryListBox list(nullptr);
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.SetDirectory("c:\\program files\\");
  EXPECT_EQ(list.Directory(), "C:\\program files");
  EXPECT_EQ(changes, 1);
  list.SetDirectory("C:\\program files");  // the same folder: no change
  EXPECT_EQ(changes, 1);
  // The folders on the path come first, two spaces deeper per level, then the subfolders of the
  // current one. "program files" keeps the spelling it was given, while Kavrin_UC has the one on
  // disk.
  EXPECT_EQ(list.Rows(), (std::vector<std::string>{"C:\\", "  program files", "    Kavrin_UC"}));
  list.OpenRow(2);
  EXPECT_EQ(list.Directory(), "C:\\program files\\Kavrin_UC");
  list.OpenRow(0);
  EXPECT_EQ(list.Directory(), "C:\\");
  EXPECT_EQ(changes, 3);
  // A row past the end is ignored: the count stays at 3, one for SetDirectory and one for each
  // OpenRow that moved.
  list.OpenRow(99);
  EXPECT_EQ(changes, 3);
}

// A screen reader reads each folder by its name and its level (not by the spaces that draw the depth),
// a row as focused only while the list has the keyboard, and opens a folder by its row's action.
TEST_F(FileControls, TheDirectoryListsRowsAreReadByNameAndLevel) {
  // Declared before its children, so that they are destroyed first and the window does not delete
  // them again.
  QWidget window;
  TDirectoryListBox list(&window);
  QLineEdit other(&window);
  list.SetDirectory("C:\\program files");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::List);
  ASSERT_EQ(reader->childCount(), 3);
  const std::pair<const char*, const char*> rows[] = {
      {"C:\\", "level 1"}, {"program files", "level 2"}, {"Kavrin_UC", "level 3"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reader->child(i)->text(QAccessible::Name), rows[i].first);
    EXPECT_EQ(reader->child(i)->text(QAccessible::Description), rows[i].second);
  }
  EXPECT_TRUE(reader->child(1)->state().selected) << "the current folder";
  EXPECT_FALSE(reader->child(1)->state().focused) << "the list does not have the keyboard";
  reader->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The action need not take effect before doAction returns, so events are run until it does; the
  // comparison below then prints the actual folder on a failure.
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.Directory() == "C:\\program files\\Kavrin_UC"; }));
  EXPECT_EQ(list.Directory(), "C:\\program files\\Kavrin_UC");
}

TEST_F(FileControls, ADriveChangeGoesToThatDrivesCurrentFolder) {
  TDirectoryListBox list(nullptr);
  list.SetDirectory("C:\\Data");
  // Nothing has been opened on Z, so the list lands on its root, whereas C comes back to the Data
  // folder chosen above.
  list.SetDrive('z');
  EXPECT_EQ(list.Directory(), "Z:\\");
  list.SetDrive('C');
  EXPECT_EQ(list.Directory(), "C:\\Data");
}

TEST_F(FileControls, TheDriveSelectorRaisesItsChangeOnlyForAnotherDrive) {
  TDriveComboBox drives(nullptr);
  EXPECT_EQ(drives.Drives(), (std::vector<char>{'C', 'Z'}));
  int changes = 0;
  drives.OnChange = [&] { ++changes; };
  // The selector starts on C, and a lower-case letter names the same drive, so nothing is raised.
  drives.SetDrive('c');
  EXPECT_EQ(changes, 0);
  drives.SetDrive('z');
  EXPECT_EQ(drives.Drive(), 'Z');
  EXPECT_EQ(drives.currentText().toStdString(), "z:");
  EXPECT_EQ(changes, 1);
}

TEST_F(FileControls, TheFileListShowsTheFilesMatchingItsMask) {
  TFileListBox files(nullptr);
  // The folder on disk is "Data": case does not matter in finding it.
  files.SetDirectory("C:\\DATA");
  EXPECT_EQ(files.Files(), (std::vector<std::string>{"License.txt", "other.kc_"}));
  // A new mask refilters the folder already set, again without regard to case.
  files.SetMask("license.TXT");
  EXPECT_EQ(files.Files(), std::vector<std::string>{"License.txt"});
  EXPECT_EQ(files.count(), 1);
}

}  // namespace
}  // namespace kuc::ui
