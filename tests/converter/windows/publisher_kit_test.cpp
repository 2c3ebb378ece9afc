// The publisher's kit (tools/publish/publish-rates) from end to end: the day's rates fetched over HTTPS
// from nginx with the test's own certificate authority, published signed into three mirror folders that
// nginx serves, and taken from them by the converter's Download with the maker's update.pub.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "converter/windows/preferences.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/https/support/rates_servers.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

// Runs the publishing script as a child process against local servers and judges it by exit
// status, output and the files it leaves behind. SetUp builds what both tests share: a rates
// server, three mirror folders behind nginx and a fresh key pair; Publish then runs the script
// with these, varying only the rates path. The first test follows one good publication through to
// a conversion made with the downloaded data. The second makes three publications fail at
// different steps and then looks for leftovers, so its checks on the folders belong after the last
// run.
const std::string kKit = std::string(KUC_SOURCE_DIR) + "/tools/publish/publish-rates";
const std::string kShippedData = std::string(KUC_PROGRAM_DIR) + "/datafile.kcd";
const char* const kPublished[] = {"datafile.kcd", "kuc1a.bin", "kuc1a.bin.sig"};

class PublisherKit : public ConverterFixture {
 protected:
  void SetUp() override {
    std::string problem;
    // A failed ASSERT here ends SetUp and keeps the test body from running, so the bodies and
    // helpers can dereference rates_ and nginx_ without a null check.
    rates_ = RatesServers::Start(files_ / "rates", problem);
    ASSERT_TRUE(rates_) << problem;
    rates_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='GBP' rate='0.8'/>"));
    // The kit is handed a folder name that a shell would run; nginx serves it under a plain name.
    std::vector<NginxSite> sites;
    // The position in this list ties everything together: entry 0 becomes mirrors_[0], is served
    // through site-0 and is reached by Download(0).
    for (const std::string mirror : {"one", "two $(touch pwned) 'x'", "three"}) {
      mirrors_.push_back(files_ / ("mirror " + mirror));
      std::filesystem::create_directories(mirrors_.back() / "system");
      const std::filesystem::path served = files_ / ("site-" + std::to_string(sites.size()));
      // nginx serves through the link, so whatever the kit later writes into the mirror's system
      // folder appears at once under /system/ on that site.
      std::filesystem::create_directory_symlink(mirrors_.back(), served);
      sites.push_back({"", served, ""});
    }
    nginx_ = NginxServer::Start(files_ / "nginx", sites, problem);
    ASSERT_TRUE(nginx_) << problem;
    // The -o value is a stem: the key pair is used below as maker.key, which Publish passes to the
    // kit, and maker.pub, which the converter gets as its update.pub.
    const ProcessResult keys =
        RunProcess(std::string(KUC_TOOLS_DIR) + "/kuc-remote", {"keygen", "-o", (files_ / "maker").string()});
    ASSERT_EQ(keys.status, 0) << keys.err;
  }

  std::string Download(std::size_t site) const { return nginx_->Site(site).Url("/system/kuc1a.bin"); }

  // Gives the kit a full set of options, so a failure comes from the rates at ratesPath or from
  // the key files as they stand at the time of the call.
  ProcessResult Publish(const std::string& ratesPath) const {
    std::vector<std::string> arguments = {"--data",      kShippedData,
                                          "--key",       (files_ / "maker.key").string(),
                                          "--email",     "sales@kavrin.example",
                                          "--website",   "http://www.kavrin.example/",
                                          "--download1", Download(0),
                                          "--download2", Download(1),
                                          "--download3", Download(2),
                                          "--rates-url", rates_->Url(ratesPath),
                                          "--ca-file",   rates_->CaFile().string(),
                                          "--tools",     KUC_TOOLS_DIR};
    // --mirror is repeated once for each folder, in the same order as the download addresses
    // above.
    for (const std::filesystem::path& mirror : mirrors_) {
      arguments.push_back("--mirror");
      arguments.push_back((mirror / "system").string());
    }
    // Pointing TMPDIR at files_ puts the kit's working folder where the second test can look for
    // remains named "publish-rates.".
    return RunProcess(kKit, arguments, {}, {{"TMPDIR", files_.String()}});
  }

  // Declared first and so destroyed last: the server objects go before the folder that holds their
  // files.
  TemporaryFolder files_{"kuc-publisher-kit"};
  std::unique_ptr<RatesServers> rates_;
  std::unique_ptr<NginxServer> nginx_;
  std::vector<std::filesystem::path> mirrors_;
};

TEST_F(PublisherKit, PublishesTheDaysRatesThatTheConvertersDownloadTakesSigned) {
  const ProcessResult published = Publish("/rates.xml");
  ASSERT_EQ(published.status, 0) << published.out << published.err;
  EXPECT_NE(published.out.find("publish-rates: published\n"), std::string::npos) << published.out;
  for (const std::filesystem::path& mirror : mirrors_) {
    for (const char* name : kPublished) {
      // The mirrors must be identical to each other, so each file is compared with the copy in the
      // first one.
      EXPECT_EQ(ReadText(mirror / "system" / name), ReadText(mirrors_[0] / "system" / name)) << mirror << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mirror / "system"), {}), 3);  // no temporary left
  }
  // If a shell had run the second mirror's name, touch would have left this file in its working
  // directory; both the test folder and the current directory are checked.
  EXPECT_FALSE(std::filesystem::exists(files_ / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));

  // The user's converter, with the maker's key, the shipped data and the sites' addresses.
  std::filesystem::copy_file(kShippedData, folder_ / "datafile.kcd");
  std::filesystem::copy_file(files_ / "maker.pub", folder_ / "update.pub");
  {
    registry::Registry key;
    // The key file, the data and these addresses are in place before Start(), so the converter
    // finds them from its first moment.
    ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
    for (std::size_t site = 0; site < 3; ++site) {
      ASSERT_TRUE(key.WriteString(settings::kDownloadValues[site], Download(site)));
    }
  }
  WriteSkin(StandardTestSkin());
  Start();
  preferences_->Show();
  QTest::mouseClick(&preferences_->DLButton, Qt::LeftButton, {}, QPoint(5, 5));
  // The streamed boxes[0] is evaluated only when the expectation fails, that is when a box exists,
  // so indexing an empty list cannot happen.
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  EXPECT_EQ(preferences_->Label1.Caption(), "Monday 21st December, 2026");
  preferences_->CButtonClick();
  // The folder began with the shipped data, so equality with the mirror shows that the download
  // replaced it; the comparison waits until CButtonClick has run.
  EXPECT_EQ(ReadText(folder_ / "datafile.kcd"), ReadText(mirrors_[0] / "system" / "datafile.kcd"));
  // Status 200 for the .sig file shows that the signature itself was requested and delivered by
  // the first site.
  EXPECT_NE(nginx_->AccessLog(0).find("\"GET /system/kuc1a.bin.sig HTTP/1.0\" 200"), std::string::npos);

  const ProcessResult converted = RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc",
                                             {"--data", (folder_ / "datafile.kcd").string(), "100", "EUR", "USD"});
  // The served rate is 1.25 dollars to the euro, so 100 EUR gives 100 * 1.25 = 125.
  EXPECT_EQ(converted.out, "125 US dollars\n") << converted.err;
}

TEST_F(PublisherKit, AFailedStepIsNamedAndReachesNoMirror) {
  rates_->Serve("negative.xml", RatesXml("<Cube currency='USD' rate='-1.25'/>"));
  const ProcessResult refused = Publish("/negative.xml");
  // Status 2 goes with a numbered step that failed, while the usage error at the end of this test
  // gives 1.
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("publish-rates: 2. kcd rates refused the rates"), std::string::npos) << refused.err;

  // Nothing is served under this name, so the run stops at step 1, before there are any rates to
  // judge.
  const ProcessResult unfetched = Publish("/missing.xml");
  EXPECT_EQ(unfetched.status, 2);
  EXPECT_NE(unfetched.err.find("publish-rates: 1. the rates could not be fetched"), std::string::npos) << unfetched.err;

  // A public key beside the maker's that is not its own half: the signature is checked and refused.
  const ProcessResult other =
      RunProcess(std::string(KUC_TOOLS_DIR) + "/kuc-remote", {"keygen", "-o", (files_ / "other").string()});
  ASSERT_EQ(other.status, 0) << other.err;
  // Only the public half changes: the kit still signs with maker.key, and the good rates.xml
  // carries it past the earlier steps to the check in step 4. The maker's pair no longer matches
  // from here on, so a publication meant to succeed would have to come before this line.
  std::filesystem::copy_file(files_ / "other.pub", files_ / "maker.pub",
                             std::filesystem::copy_options::overwrite_existing);
  const ProcessResult unverified = Publish("/rates.xml");
  EXPECT_EQ(unverified.status, 2);
  EXPECT_NE(unverified.err.find("publish-rates: 4. the signature does not verify"), std::string::npos)
      << unverified.err;

  // One check covers all three refusals, since anything written by any of those runs would still
  // be here.
  for (const std::filesystem::path& mirror : mirrors_) {
    EXPECT_TRUE(std::filesystem::is_empty(mirror / "system")) << mirror;
  }
  // Needs shellcheck installed at this path; it exits with 0 only when it has nothing to report on
  // the script, read as plain sh.
  const ProcessResult checked = RunProcess("/usr/bin/shellcheck", {"-s", "sh", kKit});
  EXPECT_EQ(checked.status, 0) << checked.out;
  const ProcessResult usage = RunProcess(kKit, {"--data", kShippedData});
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.err.find("usage: publish-rates"), std::string::npos);
  // Nothing of the work is left in the temporary folder.
  for (const auto& entry : std::filesystem::directory_iterator(files_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("publish-rates."), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace kuc::test
