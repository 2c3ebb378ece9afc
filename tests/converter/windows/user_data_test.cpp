// The windows with a data file of the user's own in $XDG_DATA_HOME/kavrin-uc/: its categories and date
// are shown in place of the program folder's, one that cannot be read is said by its name, and the skin
// dialog starts in the user's skins folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "converter/data/data_file_place.h"
#include "platform/files/paths.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/scoped_variable.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

class UserData : public ConverterFixture {
 protected:
  void SetUp() override {
    dataHome_.emplace("XDG_DATA_HOME", (root_ / "data").string());
    WriteDataFile({CategoryOf("Shipped", 2)});
    WriteSkin(StandardTestSkin());
  }
  void TearDown() override { dataHome_.reset(); }

  // The user's copy: two categories of its own, updated on 15 March 2023.
  void WriteUserCopy() {
    WriteBytes(userFile_, Dated(DataFileBytes({CategoryOf("Mine", 1), CategoryOf("Also mine", 1)}), 45000.0));
  }

  const fs::path userFile_ = root_ / "data" / "kavrin-uc" / "datafile.kcd";
  std::optional<ScopedVariable> dataHome_;
};

TEST_F(UserData, TheWindowsShowTheUsersCopy) {
  WriteUserCopy();
  Start();
  EXPECT_TRUE(boxes_.boxes.empty());
  ASSERT_EQ(input_->CatList.Count(), 2);
  EXPECT_EQ(input_->CatList.Item(0), "Also mine");
  EXPECT_EQ(input_->CatList.Item(1), "Mine");
  EXPECT_EQ(preferences_->Label1.Caption(), "Wednesday 15th March, 2023");
  Convert(3, 1, 0);
  EXPECT_TRUE(output_->isVisible());
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A folder where the copy should be: its own error, by its name; the program folder's file is not shown.
TEST_F(UserData, ACopyThatCannotBeReadIsSaidByItsName) {
  fs::create_directories(userFile_);
  Start();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text,
            "Cannot open file \"" + files::ToWindowsPath(userFile_.string()) + "\". Is a directory.");
  EXPECT_EQ(input_->CatList.Count(), 0);
}

TEST_F(UserData, TheSkinDialogStartsInTheUsersSkinsFolderOnceThereIsOne) {
  Start();
  dialogs_.answers = {std::nullopt, std::nullopt};
  preferences_->SkinButtonClick();
  fs::create_directories(root_ / "data" / "kavrin-uc" / "skins");
  preferences_->SkinButtonClick();
  ASSERT_EQ(dialogs_.opened.size(), 2u);
  EXPECT_EQ(dialogs_.opened[0].initialDir, state_.programFolder) << "beside the skin in effect";
  EXPECT_EQ(dialogs_.opened[1].initialDir, files::ToWindowsPath((root_ / "data" / "kavrin-uc" / "skins").string()));
  EXPECT_EQ(dialogs_.opened[0].places, std::vector<std::string>{});
  EXPECT_EQ(dialogs_.opened[1].places, std::vector<std::string>{state_.programFolder}) << "the shipped skins";
}

}  // namespace
}  // namespace kuc::test
