// The converter's windows after a data-file update has replaced datafile.kcd under them: the next
// conversion reads the new file, and what the new file no longer has gives the readers' own answers,
// never a crash.
#include <gtest/gtest.h>

#include "converter_fixture.h"
#include "data/data_file_image.h"
#include "net/memory_network.h"
#include "registry/registry.h"
#include "settings/settings_key.h"
#include "update/data_file_update.h"
#include "update/remote_data_file.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace kuc::test {
namespace {

// What the preferences window would show; nothing of it matters here beyond the date's reading.
class QuietView final : public update::UpdateView {
 public:
  void ShowProgressPanel() override {}
  void ShowProgress(const std::string&, const std::string&) override {}
  void HideProgressPanel() override {}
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
  void SetUp() override {
    WriteDataFile({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}},
                   {"Mass", {Unit("kilogram(s)"), Unit("pound(s)", 0.45359237), Unit("ounce(s)", 0.028349523125)}}});
    WriteSkin(StandardTestSkin());
  }

  // An update that replaces the data file with one holding only these categories.
  void Update(const std::vector<data::CategoryRecord>& categories) {
    registry::Registry key;
    ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
    ASSERT_TRUE(key.WriteString("Download1", "http://site1.example/system/kuc1a.bin"));
    update::RemoteDataFile file;
    file.payload = DataFileBytes(categories);
    const auto bytes = update::EncodeRemoteDataFile(file);
    ASSERT_TRUE(bytes);
    net::MemoryNetwork network;
    network.hosts = {{"site1.example", net::Ipv4Address{{10, 0, 0, 1}}}};
    network.peers = {net::MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"),
                     net::MemoryNetwork::Peer::Replying(
                         "HTTP/1.0 200 OK\r\n\r\n" +
                         std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()))};
    QuietView view;
    update::UpdatePlaces places = update::DefaultUpdatePlaces();
    places.dataFilePath = ProgramFile("datafile.kcd");
    update::RunDataFileUpdate(view, places, network);
    ASSERT_EQ(view.shown, std::vector<std::string>{"date"});
  }

  static constexpr int kLength = 0, kMass = 1;
};

TEST_F(AfterAnUpdate, TheNextConversionReadsTheNewFile) {
  Start();
  Convert(2, kLength, 0);
  EXPECT_EQ(output_->ListLab1.Captions().size(), 2u);
  output_->Button1Click();
  ASSERT_NO_FATAL_FAILURE(Update({{"Length", {Unit("metre(s)"), Unit("inch|inches", 0.0254), Unit("foot|feet", 0.3048)}},
                                  {"Mass", {Unit("kilogram(s)")}}}));
  Convert(2, kLength, 0);
  EXPECT_EQ(output_->ListLab1.Captions().size(), 3u);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(AfterAnUpdate, WhatTheNewFileNoLongerHasGivesTheReadersAnswersNeverACrash) {
  Start();
  // The unit list of Mass was read from the old file: its third unit lies beyond the end of the new one.
  input_->CatList.SetItemIndex(kMass);
  input_->CatListChange();
  input_->ItemList.SetItemIndex(2);
  input_->ItemListChange();
  ASSERT_NO_FATAL_FAILURE(Update({{"Length", {Unit("metre(s)")}}}));
  input_->FSpinEdit1.SetValue(1);
  input_->Button1Click();  // a record position past the new file's end
  EXPECT_TRUE(output_->ListLab1.Captions().empty());
  output_->Button1Click();

  // The category list still names Mass (it is rebuilt only at the next start); the new file has one
  // category only.
  Convert(1, kMass, 0);
  EXPECT_EQ(input_->ItemList.Count(), 0);

  std::vector<std::string> texts;
  for (const auto& box : boxes_.boxes) {
    EXPECT_EQ(box.helpContext, 4) << box.text;
    texts.push_back(box.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Invalid data file.  Please download an update.",
                                             "The data file is invalid or corrupted.  Not enough categories in the file."}));
}

}  // namespace
}  // namespace kuc::test
