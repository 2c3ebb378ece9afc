// The converter's windows after a data-file update has replaced datafile.kcd under them: the next
// conversion reads the new file, and what the new file no longer has gives the readers' own answers,
// never a crash.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "converter/data/data_file_image.h"
#include "converter/update/data_file_update.h"
#include "converter/update/remote_data_file.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences.h"
#include "platform/net/memory_network.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/windows/converter_fixture.h"

namespace kuc::test {
namespace {

// What the preferences window would show; nothing of it matters here beyond the date's reading.
class QuietView final : public update::UpdateView {
 public:
  void ShowProgressPanel() override {}
  void ShowProgress(const std::string&, const std::string&) override {}
  void HideProgressPanel() override {}
  // Messages, error boxes and raised errors share one list with the date's reading, so comparing
  // that list with a lone "date" also proves that the update reported no problem.
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  void ShowErrorBox(const std::string& text) override { shown.push_back(text); }
  void ShowRaisedError(const std::string& message) override { shown.push_back(message); }
  void ReadDate() override { shown.push_back("date"); }
  std::string CurrentProxy() const override { return {}; }
  void KeepPainted() override {}
  std::vector<std::string> shown;
};

class AfterAnUpdate : public ConverterFixture {
 protected:
  // Both files must be in the program folder before Start creates the windows. Each test calls
  // Start itself, which lets one of them remove the data file first.
  void SetUp() override {
    WriteDataFile({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}},
                   {"Mass", {Unit("kilogram(s)"), Unit("pound(s)", 0.45359237), Unit("ounce(s)", 0.028349523125)}}});
    WriteSkin(StandardTestSkin());
  }

  // An update that replaces the data file with one holding only these categories.
  void Update(const std::vector<data::CategoryRecord>& categories) {
    registry::Registry key;
    ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
    // The host in this URL has to be the one that the memory network resolves below, or the update
    // would find no site.
    ASSERT_TRUE(key.WriteString("Download1", "http://site1.example/system/kuc1a.bin"));
    update::RemoteDataFile file;
    file.payload = DataFileBytes(categories);
    const auto bytes = update::EncodeRemoteDataFile(file);
    ASSERT_TRUE(bytes);
    net::MemoryNetwork network;
    network.hosts = {{"site1.example", net::Ipv4Address{{10, 0, 0, 1}}}};
    // Two connections are answered: the first with a bare response header, the second with the
    // same header followed by the encoded remote file.
    network.peers = {
        net::MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"),
        net::MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n" +
                                           std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()))};
    QuietView view;
    update::UpdatePlaces places = update::DefaultUpdatePlaces();
    // Only the data file's place is changed from the defaults, so that the update replaces the
    // very file that the windows under test read.
    places.dataFilePath = ProgramFile("datafile.kcd");
    update::RunDataFileUpdate(view, places, network);
    // A failed ASSERT leaves only this function, so the tests that call it directly wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(view.shown, std::vector<std::string>{"date"});
  }

  // Positions in the file that SetUp writes. After an update the same number may name another
  // category or none.
  static constexpr int kLength = 0, kMass = 1;
};

TEST_F(AfterAnUpdate, TheNextConversionReadsTheNewFile) {
  Start();
  Convert(2, kLength, 0);
  // The output list has one line for each unit of the category, so its length tells which file was
  // read: two units before the update, three after it.
  EXPECT_EQ(output_->ListLab1.Captions().size(), 2u);
  output_->Button1Click();
  ASSERT_NO_FATAL_FAILURE(
      Update({{"Length", {Unit("metre(s)"), Unit("inch|inches", 0.0254), Unit("foot|feet", 0.3048)}},
              {"Mass", {Unit("kilogram(s)")}}}));
  Convert(2, kLength, 0);
  EXPECT_EQ(output_->ListLab1.Captions().size(), 3u);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(AfterAnUpdate, AUnitInsertedBeforeTheChosenOneIsNeverConvertedFromInItsPlace) {
  Start();
  Convert(1, kLength, 1);  // 1 foot
  output_->Button1Click();
  // The new file holds inches where feet were: the old position now names the inch.
  ASSERT_NO_FATAL_FAILURE(
      Update({{"Length", {Unit("metre(s)"), Unit("inch|inches", 0.0254), Unit("foot|feet", 0.3048)}},
              {"Mass", {Unit("kilogram(s)")}}}));
  // Nothing is chosen again before this click, so the input window still holds position 1 from the
  // old file and has to find the foot again by its name, now at position 2.
  input_->Button1Click();
  EXPECT_EQ(input_->ItemList.ItemIndex(), 2);
  EXPECT_EQ(output_->Label1.Caption(), "The length 1 foot can also be expressed as the following:-");
  // One foot is 0.3048 metres, and 0.3048 / 0.0254 gives 12 inches. Had position 1 been kept, the
  // conversion would have started from 1 inch.
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metres|0.3048_", "inches|12_", "foot|1_"}));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(AfterAnUpdate, AUnitRemovedBeforeTheChosenOneLeavesItChosenWithItsQuantity) {
  Start();
  Convert(1, kMass, 2);
  output_->Button1Click();
  input_->FSpinEdit1.SetText("2.54321");  // as the user types it
  input_->Button1Click();
  output_->Button1Click();
  // Without the pound, the ounce moves from position 2 to position 1, and the old position now
  // lies past the end of the unit list.
  ASSERT_NO_FATAL_FAILURE(
      Update({{"Length", {Unit("metre(s)")}}, {"Mass", {Unit("kilogram(s)"), Unit("ounce(s)", 0.028349523125)}}}));
  input_->Button1Click();
  EXPECT_EQ(input_->CatList.Text(), "Mass");
  EXPECT_EQ(input_->ItemList.Text(), "ounces");
  EXPECT_EQ(output_->Label1.Caption(), "The mass 2.54321 ounces can also be expressed as the following:-");
  // 2.54321 * 0.028349523125 is about 0.072099, which shows as 0.0721 once rounded to five
  // decimals.
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"kilograms|0.0721_", "ounces|2.54321_"}));
}

TEST_F(AfterAnUpdate, TheListsFollowTheNewFileWhenThePreferencesWindowCloses) {
  Start();
  input_->CatList.SetItemIndex(kMass);
  input_->CatListChange();
  input_->ItemList.SetItemIndex(1);  // pounds
  input_->ItemListChange();
  input_->FSpinEdit1.SetValue(3);
  preferences_->SetDataFileUpdate([&] {
    Update({{"Area", {Unit("square metre(s)")}},
            {"Mass", {Unit("gram(s)", 0.001), Unit("kilogram(s)"), Unit("pound(s)", 0.45359237)}}});
  });
  // The clicks are queued before Configure1Click because they must run while the preferences
  // window is open: the first runs the update, the second closes the window.
  QTimer::singleShot(0, [&] {
    preferences_->DLButtonClick();
    preferences_->CButtonClick();
  });
  input_->Configure1Click();
  std::vector<std::string> categories;
  for (int i = 0; i < input_->CatList.Count(); ++i) categories.push_back(input_->CatList.Item(i));
  EXPECT_EQ(categories, (std::vector<std::string>{"Area", "Mass"}));
  EXPECT_EQ(input_->CatList.Text(), "Mass");
  EXPECT_EQ(input_->ItemList.Text(), "pounds");
  EXPECT_EQ(input_->FSpinEdit1.Value(), 3);
  ASSERT_EQ(input_->UnitIndex().size(), 3u);
  // The index keeps the name as the file stores it, while the list shows the plural "pounds". The
  // pound has moved from position 1 to position 2.
  EXPECT_EQ(input_->UnitIndex()[2].storedName, "pound(s)");
  input_->Button1Click();
  // 3 pounds are 3 * 0.45359237 = 1.36077711 kilograms, rounded to 1.36078, and dividing by the
  // gram's 0.001 gives 1360.77711.
  EXPECT_EQ(output_->ListLab1.Captions(),
            (std::vector<std::string>{"grams|1360.77711_", "kilograms|1.36078_", "pounds|3_"}));
}

TEST_F(AfterAnUpdate, TheOutputWindowShownAgainAfterAnUpdateConvertsFromTheSameUnit) {
  Start();
  Convert(1, kLength, 1);  // 1 foot; the output window stays up while the update runs from its menu
  ASSERT_NO_FATAL_FAILURE(
      Update({{"Length", {Unit("metre(s)"), Unit("inch|inches", 0.0254), Unit("foot|feet", 0.3048)}}}));
  // Showing the window converts again without passing through the input window, so the output
  // window has to find its unit in the new file by itself.
  output_->Hide();  // minimised to the notification area, then restored: shown again, so converted again
  output_->Show();
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metres|0.3048_", "inches|12_", "foot|1_"}));
  // A unit the new file no longer has gives no lines rather than another unit's.
  ASSERT_NO_FATAL_FAILURE(Update({{"Length", {Unit("metre(s)")}}}));
  output_->Hide();
  output_->Show();
  EXPECT_TRUE(output_->ListLab1.Captions().empty());
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(AfterAnUpdate, AFirstDownloadFillsTheListsAtOnce) {
  // Takes away the file that SetUp wrote, so that the program starts as it would before any
  // download.
  std::filesystem::remove(folder_ / "datafile.kcd");
  Start();
  ASSERT_EQ(boxes_.boxes.size(), 1u);  // no data file
  EXPECT_FALSE(input_->CatList.isEnabled());
  preferences_->SetDataFileUpdate([&] { Update({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}}}); });
  QTimer::singleShot(0, [&] {
    preferences_->DLButtonClick();
    preferences_->CButtonClick();
  });
  input_->Configure1Click();
  EXPECT_TRUE(input_->CatList.isEnabled());
  EXPECT_EQ(input_->CatList.Text(), "Length");
  EXPECT_EQ(input_->ItemList.Text(), "metres");
  input_->FSpinEdit1.SetValue(1);
  input_->Button1Click();
  // With a quantity of 1 the metre takes its singular form, and 1 / 0.3048 gives 3.28084 feet.
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metre|1_", "feet|3.28084_"}));
}

TEST_F(AfterAnUpdate, WhatTheNewFileNoLongerHasIsSaidChosenAsAtStartUpAndNothingIsConverted) {
  Start();
  Convert(1, kMass, 2);  // 1 ounce
  output_->Button1Click();
  ASSERT_NO_FATAL_FAILURE(Update({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}}}));
  // This click must only report the loss and refill the lists. Converting at once would use a
  // category and a unit that the user never picked.
  input_->Button1Click();  // the ounce's old position lies past the new file's end
  EXPECT_TRUE(input_->isVisible());
  EXPECT_FALSE(output_->isVisible());
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text,
            "The data file has been replaced, and the category 'Mass' is no longer in it.  Choose the category and "
            "the unit again.");
  EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
  EXPECT_EQ(input_->CatList.Count(), 1);
  EXPECT_EQ(input_->CatList.Text(), "Length");
  EXPECT_EQ(input_->ItemList.Text(), "metres");
  input_->Button1Click();  // now the user's own choice, from the new file
  EXPECT_TRUE(output_->isVisible());
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metre|1_", "feet|3.28084_"}));
  // The count is still 1: the replaced file is reported once, and the next click converts without
  // another box.
  EXPECT_EQ(boxes_.boxes.size(), 1u);
}

TEST_F(AfterAnUpdate, AUnitGoneFromItsCategoryIsSaidAndTheCategorysFirstUnitChosen) {
  Start();
  Convert(2, kMass, 1);  // 2 pounds
  output_->Button1Click();
  input_->FSpinEdit1.SetText("2.0625");  // as the user types it
  ASSERT_NO_FATAL_FAILURE(
      Update({{"Length", {Unit("metre(s)")}}, {"Mass", {Unit("gram(s)", 0.001), Unit("kilogram(s)")}}}));
  // The category survives, so it stays chosen and only the unit falls back to the first one,
  // grams. The box therefore asks for the unit alone.
  input_->Button1Click();
  EXPECT_FALSE(output_->isVisible());
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text,
            "The data file has been replaced, and the unit 'pounds' of the category 'Mass' is no longer in it.  "
            "Choose the unit again.");
  EXPECT_EQ(input_->CatList.Text(), "Mass");
  EXPECT_EQ(input_->ItemList.Text(), "grams");
  EXPECT_EQ(input_->FSpinEdit1.Text(), "2.0625");  // the quantity stays as typed
  input_->Button1Click();
  EXPECT_EQ(output_->Label1.Caption(), "The mass 2.0625 grams can also be expressed as the following:-");
}

TEST_F(AfterAnUpdate, AFileReplacedOutsideTheProgramIsFollowedToo) {
  Start();
  Convert(1, kLength, 1);
  output_->Button1Click();
  // The file is written straight into the folder with no update run, so the windows can learn of
  // the change only from the file itself. The foot moves from position 1 to 2, and 0.3048 / 0.9144
  // gives 0.33333 yards.
  WriteDataFile({{"Length", {Unit("metre(s)"), Unit("yard(s)", 0.9144), Unit("foot|feet", 0.3048)}}});
  input_->Button1Click();
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metres|0.3048_", "yards|0.33333_", "foot|1_"}));
}

}  // namespace
}  // namespace kuc::test
