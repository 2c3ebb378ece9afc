// A real X session for a test: an Xvfb display of the test's own (the tests may run at the same time,
// each with its server; the server that holds a display's lock file is the one whose display it is),
// and the ways the tests drive it as a user would, with xdotool and xclip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/wait_for.h"

namespace kuc::test {

class XSessionTest : public ::testing::Test {
 protected:
  // Starts the display; a test's own SetUp calls this first.
  void SetUp() override;
  void TearDown() override {
    windowManager_.reset();
    server_.reset();
  }

  // The environment of the programs the test starts: at least DISPLAY and the xcb platform, and the
  // user's folders once KeepUserFilesIn has named them.
  virtual std::map<std::string, std::string> Environment() const;
  // From then on the programs keep what a user's programs store in folders below root, a folder of the
  // test's own: their prefix (the hives, drive C:) in root/prefix, their menu entries in root/xdg-data,
  // their settings in root/xdg-config (these two made here).
  void KeepUserFilesIn(const std::filesystem::path& root);
  ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) const {
    return RunProcess(program, arguments, {}, Environment());
  }
  // The visible window of that title, waiting for it to appear.
  std::optional<std::string> WindowNamed(const std::string& title) const;
  // The window's top-left corner on the screen.
  std::pair<int, int> Place(const std::string& window) const;
  void Click(int x, int y) const;
  // How many windows are visible on the screen (a popup menu or a list's drop-down is one).
  std::size_t VisibleWindows() const;
  // Opens the drop-down list at (x, y) by a click, types the item and takes it with Enter; false when the
  // list did not open or did not close. The list is a window of its own while it is open.
  bool ChooseInList(int x, int y, const std::string& item) const;
  // In the converter's input window: the category list, then the unit list, each opened by a click, its
  // item typed and taken with Enter; whether both took their item.
  bool ChooseCategoryAndUnit(const std::string& input, const std::string& category, const std::string& unit) const;
  // In the converter's input window: the quantity typed over what the field holds, then a click on
  // Convert; the output window once it shows.
  std::optional<std::string> ConvertByMouse(const std::string& input, const std::string& quantity) const;
  // A digest of a part of the window's picture as it stands (width by height from x, y of its client
  // area): it changes when that part shows something else. A part without an edit box, whose caret
  // blinks, changes only when the window's contents do.
  std::string PictureDigest(const std::string& window, int x, int y, int width, int height) const;
  // Starts openbox on the display and waits until it manages the screen; it ends with the display.
  void StartWindowManager();
  std::string Clipboard() const { return Run("/usr/bin/xclip", {"-o", "-selection", "clipboard"}).out; }

  std::string display_;

 private:
  std::unique_ptr<BackgroundProcess> server_;
  std::unique_ptr<BackgroundProcess> windowManager_;
  std::filesystem::path userFiles_;
};

}  // namespace kuc::test
