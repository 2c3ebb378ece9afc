// A maker's day from end to end: the day's euro reference rates (in the banks' XML) turned into a data
// file by kcd rates, packed by kuc-remote, served by nginx, fetched by the preferences window's Download
// button, and then converted with: the new rates and the rates' date are what the user sees.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "converter/windows/preferences.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

// Plays both sides of a rates update, with real programs and a real server between them. The test
// turns a rates XML into a data file, packs that file into the folder nginx serves, and points the
// Download1 registry value at it. The fixture's converter, started on the shipped data, then
// downloads the package, and a separate command-line run converts with the resulting file. Each
// stage reads what the one before it wrote, so their order is fixed.
class Publisher : public ConverterFixture {
 protected:
  // The ASSERT here returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void Run(const std::string& program, const std::vector<std::string>& arguments) {
    const ProcessResult run = RunProcess(program, arguments);
    ASSERT_EQ(run.status, 0) << program << ": " << run.err;
  }
  TemporaryFolder files_;
};

TEST_F(Publisher, TheDaysRatesReachTheUsersConversions) {
  // www is the server's root, so the system folder below it gives the package the URL path
  // /system/kuc1a.bin.
  const std::filesystem::path site = files_.Path() / "www" / "system";
  std::filesystem::create_directories(site);
  // The rates are amounts for one euro, so 100 euros must later come out as 125 dollars, 80 pounds
  // and 16000 yen.
  WriteText(files_.Path() / "rates.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
            "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
            "<gesmes:subject>Reference rates</gesmes:subject>\n"
            "<Cube><Cube time='2026-12-21'>\n"
            "  <Cube currency='USD' rate='1.25'/>\n  <Cube currency='JPY' rate='160'/>\n"
            "  <Cube currency='GBP' rate='0.8'/>\n</Cube></Cube></gesmes:Envelope>\n");
  const std::string shipped = std::string(KUC_PROGRAM_DIR) + "/datafile.kcd";
  ASSERT_NO_FATAL_FAILURE(
      Run(std::string(KUC_TOOLS_DIR) + "/kcd", {"rates", (files_.Path() / "rates.xml").string(), "--data", shipped,
                                                "-o", (files_.Path() / "new.kcd").string()}));
  ASSERT_NO_FATAL_FAILURE(Run(std::string(KUC_TOOLS_DIR) + "/kuc-remote",
                              {"build", "--datafile", (files_.Path() / "new.kcd").string(), "--email",
                               "sales@kavrin.example", "--website", "http://www.kavrin.example/", "--download1",
                               "http://d1/system/kuc1a.bin", "--download2", "http://d2/system/kuc1a.bin", "--download3",
                               "http://d3/system/kuc1a.bin", "-o", (site / "kuc1a.bin").string()}));
  std::string problem;
  const auto nginx = NginxServer::Start(files_.Path() / "nginx", {{"", files_.Path() / "www", ""}}, problem);
  ASSERT_TRUE(nginx) << problem;
  {
    // The block destroys the key before the converter starts.
    registry::Registry key;
    ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
    ASSERT_TRUE(key.WriteString("Download1", nginx->Site(0).Url("/system/kuc1a.bin")));
  }

  // The user's converter has the shipped data, of the shipped date.
  std::filesystem::copy_file(shipped, folder_ / "datafile.kcd", std::filesystem::copy_options::overwrite_existing);
  WriteSkin(StandardTestSkin());
  Start();
  preferences_->Show();
  // Nothing waits after the click, so the download must have finished by the time it returns.
  QTest::mouseClick(&preferences_->DLButton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(preferences_->Label1.Caption(), "Monday 21st December, 2026");
  preferences_->CButtonClick();

  // A separate process reads the data file from disk, so the new rates must have been saved there,
  // not merely held by the window.
  const ProcessResult converted =
      RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc",
                 {"--data", (folder_ / "datafile.kcd").string(), "convert", "100", "Currency", "euros"});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_NE(converted.out.find("US dollars|125_\n"), std::string::npos) << converted.out;
  EXPECT_NE(converted.out.find("pounds sterling|80_\n"), std::string::npos) << converted.out;
  EXPECT_NE(converted.out.find("Japanese yen|16000_\n"), std::string::npos) << converted.out;
}

}  // namespace
}  // namespace kuc::test
