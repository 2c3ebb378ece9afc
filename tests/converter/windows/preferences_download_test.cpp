// The preferences window's Download button against real servers: nginx serving a remote file that
// kuc-remote built, reached through tinyproxy with the proxy typed into the window, as a user would.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QTest>

#include "converter/data/data_file_date.h"
#include "converter/data/data_file_image.h"
#include "converter/windows/preferences.h"
#include "platform/locale/date_names.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

// Runs one data-file update from end to end and checks both what the window shows and what lands
// on disk. The fixture prepares the old data file and the skin, and PublishOnNginx then builds the
// new remote file, serves it and writes its URL to the registry. The test body starts the windows
// after that, types the proxy, presses the button and compares the result with newData_. A
// callback on the message box samples the progress panel in the middle of the update.
const std::string kKucRemote = std::string(KUC_TOOLS_DIR) + "/kuc-remote";

class PreferencesDownload : public ConverterFixture {
 protected:
  // Writes the starting files without calling Start, so that the test can first put the download
  // URL in the registry.
  void SetUp() override {
    WriteDataFile({CategoryOf("Length", 3)});
    WriteSkin(StandardTestSkin());
  }

  // A remote file on nginx around a data file of 15 March 2023, its URL in "Download1".
  void PublishOnNginx() {
    const auto data = data::EncodeDataFile({data::kVersion, 45000.0, {CategoryOf("Mass", 4)}});
    // An ASSERT here leaves this helper alone, not the test that called it, hence the
    // ASSERT_NO_FATAL_FAILURE around the call.
    ASSERT_TRUE(data);
    // The exact bytes are kept, so the installed file can be compared whole.
    newData_ = std::string(reinterpret_cast<const char*>(data->data()), data->size());
    WriteText(files_.Path() / "new.kcd", newData_);
    std::filesystem::create_directories(files_.Path() / "www" / "system");
    const ProcessResult built = RunProcess(
        kKucRemote, {"build", "--datafile", (files_.Path() / "new.kcd").string(), "--email", "new@kavrin.example",
                     "--website", "http://new.kavrin.example/", "--download1", "http://d1/system/kuc1a.bin",
                     "--download2", "http://d2/system/kuc1a.bin", "--download3", "http://d3/system/kuc1a.bin",
                     "--notice", "New rates", "-o", (files_.Path() / "www" / "system" / "kuc1a.bin").string()});
    ASSERT_EQ(built.status, 0) << built.err;
    std::string problem;
    nginx_ = NginxServer::Start(files_.Path() / "nginx", {{"", files_.Path() / "www", ""}}, problem);
    ASSERT_TRUE(nginx_) << problem;
    registry::Registry key;
    ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
    ASSERT_TRUE(key.WriteString("Download1", nginx_->Site(0).Url("/system/kuc1a.bin")));
  }

  // Worked out from the file on disk at the time of the call, so after the download it gives the
  // new date.
  std::string DateShown() const {
    return data::DataFileDateText(ProgramFile("datafile.kcd"), locale::UserLongDateNames());
  }

  // Declared before nginx_ and so destroyed after it: the server's folders lie in here.
  TemporaryFolder files_;
  std::unique_ptr<NginxServer> nginx_;
  std::string newData_;
};

TEST_F(PreferencesDownload, ThroughTinyproxyTypedIntoTheWindow) {
  ASSERT_NO_FATAL_FAILURE(PublishOnNginx());
  std::string problem;
  const auto proxy = TinyproxyServer::Start(files_.Path() / "tinyproxy", 0, problem);
  ASSERT_TRUE(proxy) << problem;
  Start();
  // Taken before the download, to prove later that the caption changed.
  const std::string oldDate = preferences_->Label1.Caption();
  preferences_->Show();

  // The proxy typed on the Advanced page, then the focus moved out of the box to another control.
  preferences_->TabBClick();
  preferences_->Proxy.setFocus();
  preferences_->Proxy.SetText("");
  QTest::keyClicks(&preferences_->Proxy, QString::fromStdString(proxy->Where().Text()));
  // The reason matters: a focus lost because the window was deactivated does not put the typed
  // proxy into effect.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&preferences_->Proxy, &leave);
  ASSERT_EQ(state_.settings.CurrentProxy(), proxy->Where().Text());

  // While the notice is up the panel shows the site.
  std::vector<std::string> duringNotice;
  // Runs while the box is up, the one moment at which the panel can be seen in mid-update.
  boxes_.whileShown = [&](const ui::MessageBoxRecord& box) {
    duringNotice = {box.text, preferences_->Panel1.isVisible() ? "panel shown" : "panel hidden",
                    preferences_->Label6.Caption(), preferences_->Label7.Caption()};
    if (const char* shots = std::getenv("KUC_SCREENSHOTS")) {
      preferences_->grab().save(QString::fromStdString(std::string(shots) + "/download-progress.png"));
    }
  };
  // The Download button is on the General page, so that page has to be back before the click.
  preferences_->TabAClick();
  QTest::mouseClick(&preferences_->DLButton, Qt::LeftButton, {}, QPoint(5, 5));

  EXPECT_EQ(duringNotice,
            (std::vector<std::string>{"New rates", "panel shown", "Checking for Data File", "(Site 1 of 3)"}));
  // One box, the notice: an error box would make it two.
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_FALSE(preferences_->Panel1.isVisible());
  EXPECT_FALSE(preferences_->Panel1.Enabled());
  EXPECT_EQ(ReadText(folder_ / "datafile.kcd"), newData_);
  EXPECT_NE(preferences_->Label1.Caption(), oldDate);
  EXPECT_EQ(preferences_->Label1.Caption(), DateShown());
  EXPECT_NE(preferences_->Label1.Caption().find("2023"), std::string::npos) << preferences_->Label1.Caption();
  // The full URL in the proxy's log shows that the request did not go straight to nginx.
  EXPECT_NE(proxy->Log().find(nginx_->Site(0).Url("/system/kuc1a.bin")), std::string::npos) << proxy->Log();

  preferences_->CButtonClick();
}

}  // namespace
}  // namespace kuc::test
