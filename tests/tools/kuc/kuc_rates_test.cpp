// kuc rates update against nginx with certificates made in the test and tinyproxy: the day's rates taken
// into the data file, or, for every refusal, a message saying which and the data file byte for byte as
// it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/converter/https/support/rates_servers.h"
#include "tests/converter/update/support/peers.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

const std::string kKuc = std::string(KUC_PROGRAM_DIR) + "/kuc";
// The tests copy from this file and never pass it to kuc as --data, so an update cannot change the
// data that other tests read.
const std::string kShippedData = std::string(KUC_PROGRAM_DIR) + "/datafile.kcd";

// gtest builds a new fixture for each test, so each one has its own folder, servers, stored
// settings and copy of the data file, and no update is seen by the next test.
class KucRates : public testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    // A failed start leaves its reason in problem. The fatal assertion then ends SetUp, and gtest
    // skips the test body, so no test dereferences an empty servers_.
    servers_ = RatesServers::Start(folder_ / "servers", problem);
    ASSERT_TRUE(servers_) << problem;
    std::filesystem::create_directories(prefix_);
    std::filesystem::copy_file(kShippedData, data_);
    // Taken from the copy before kuc has run, this is the baseline for the byte-for-byte
    // comparisons after an update.
    shipped_ = ReadText(data_);
  }

  // kuc in a prefix of the test's own, so that its stored proxy is the test's.
  ProcessResult Kuc(std::vector<std::string> arguments) const {
    return RunProcess(kKuc, arguments, {}, {{"KUC_PREFIX", prefix_.string()}});
  }
  ProcessResult Update(const std::string& url) const {
    // The servers' certificates are made in the test, so kuc has to be given their authority with
    // --ca-file. With --data the update goes to this test's copy instead of the file kuc would
    // find by itself.
    return Kuc({"rates", "update", "--from", url, "--ca-file", servers_->CaFile().string(), "--data", data_.string()});
  }

  // The order of these members matters: prefix_ and data_ are initialised from folder_, and
  // members are destroyed in reverse, so the servers are gone before the folder they were started
  // in.
  const TemporaryFolder folder_{"kuc-rates"};
  const std::filesystem::path prefix_ = folder_ / "prefix";
  const std::filesystem::path data_ = folder_ / "datafile.kcd";
  std::string shipped_;
  std::unique_ptr<RatesServers> servers_;
};

TEST_F(KucRates, TakesTheDaysRatesIntoTheDataFile) {
  // Each rate is the amount of that currency for one euro. The Swiss franc is left out on purpose,
  // for the check of the warning below.
  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='JPY' rate='160'/>"
                                        "<Cube currency='GBP' rate='0.8'/>",
                                        "2026-12-21"));
  // The same question is asked before and after the update: 100.89854 euros here and 100 / 1.25 =
  // 80 below, which shows that the later answer comes from the rates just fetched.
  const ProcessResult before = Kuc({"--data", data_.string(), "100", "USD", "EUR"});
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, "100.89854 euros\n");  // the shipped rates of 5 September 2022

  const ProcessResult update = Update(servers_->Url("/rates.xml"));
  ASSERT_EQ(update.status, 0) << update.err;
  // The count is one more than the three currencies served.
  EXPECT_EQ(update.out, "The exchange rates of 2026-12-21 are in " + data_.string() + " (4 currencies).\n");
  // A currency missing from the rates is reported on the error stream, yet the update still
  // succeeds with status 0.
  EXPECT_NE(update.err.find("kuc: the rates of 2026-12-21 do not list \"Swiss franc(s)\"; its rate is kept\n"),
            std::string::npos)
      << update.err;
  // Pounds to yen goes through the euro: 100 / 0.8 = 125 euros, times 160 is 20000 yen. Metres to
  // feet is there to show that a unit which is no currency converts as usual after the file is
  // rewritten.
  for (const auto& [quantity, from, to, answer] :
       {std::tuple{"100", "EUR", "USD", "125 US dollars\n"}, std::tuple{"100", "GBP", "JPY", "20000 Japanese yen\n"},
        std::tuple{"100", "USD", "EUR", "80 euros\n"}, std::tuple{"1", "m", "ft", "3.28084 feet\n"}}) {
    const ProcessResult converted = Kuc({"--data", data_.string(), quantity, from, to});
    EXPECT_EQ(converted.out, answer) << converted.err;
  }
  const ProcessResult dumped = RunProcess(std::string(KUC_TOOLS_DIR) + "/kcd", {"dump", data_.string()});
  EXPECT_NE(dumped.out.find("updated 2026-12-21\n"), std::string::npos);
  // The currencies the rates do not list keep their factors: only the listed ones and the date changed.
  EXPECT_EQ(shipped_.size(), ReadText(data_).size());
}

TEST_F(KucRates, RefusesEachBadFetchOrBadRatesAndKeepsTheDataFile) {
  // The element stays open here and is closed where it is served. Its 2000 extra attributes have
  // different names, a0 to a1999, because a repeated name would make the XML malformed and could
  // be refused for that instead of for the number of attributes.
  std::string crowded = "<Cube currency='USD' rate='1.25'";
  for (int i = 0; i < 2000; ++i) crowded += " a" + std::to_string(i) + "='1'";
  servers_->Serve("negative.xml", RatesXml("<Cube currency='USD' rate='-1.25'/>"));
  servers_->Serve("crowded.xml", RatesXml(crowded + "/>"));
  servers_->Serve("future.xml", RatesXml("<Cube currency='USD' rate='1.25'/>", "2099-01-01"));
  servers_->Serve("not-rates.xml", "<html><body>Moved</body></html>\n");
  // The padding by itself is 16 * 1048576 bytes, so the XML around it is what takes the file over
  // the limit.
  servers_->Serve("large.xml", RatesXml("<Cube currency='USD' rate='1.25'/>" + std::string(16u << 20, ' ')));
  // These rates are good, so the refusals of the untrusted, wrong-host and plain addresses below
  // can come from the connection alone.
  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
  // The two prefixes tell the stages apart: the first is for a transfer that failed, the second
  // for a file that arrived whole but whose contents were rejected.
  const std::string fetched = "kuc: The exchange rates could not be fetched: ";
  const std::string refused = "kuc: The exchange rates from " + servers_->Site(0).address + " were not taken: ";
  // The paths /to-plain and /cut are not among the files served above; the test server answers
  // them by itself.
  const struct {
    std::string url, message;
  } cases[] = {
      {servers_->UntrustedUrl("/rates.xml"), fetched + "the server's certificate is not trusted.\n"},
      {servers_->WrongHostUrl("/rates.xml"),
       fetched + "the server's certificate is not for " + servers_->Site(1).address + ".\n"},
      {servers_->PlainUrl("/rates.xml"), fetched + "\"" + servers_->PlainUrl("/rates.xml") +
                                             "\" is a plain http:// address, and only https:// is used.\n"},
      {servers_->Url("/to-plain"), fetched + "the server sent the request on to an address that is not https://.\n"},
      {servers_->Url("/cut"), fetched + "the connection ended before the whole file had come.\n"},
      {servers_->Url("/large.xml"), fetched + "the file is larger than 16 MB.\n"},
      {servers_->Url("/negative.xml"), refused + "the rate of USD, \"-1.25\", is not a positive normal number.\n"},
      {servers_->Url("/crowded.xml"),
       refused + "an element with more than 8 attributes has no place in the rates (line 7).\n"},
      {servers_->Url("/future.xml"), refused + "their day, 2099-01-01, has not begun yet.\n"},
      {servers_->Url("/not-rates.xml"), refused + "no dated rates (<Cube time=\"YYYY-MM-DD\">) in the file.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult update = Update(c.url);
    EXPECT_EQ(update.status, 2) << c.url;
    EXPECT_EQ(update.err, c.message) << c.url;
    EXPECT_EQ(update.out, "");
    // All cases share one data file, so the first change to it ends the test; going on would blame
    // the later cases for the same damage.
    ASSERT_EQ(ReadText(data_), shipped_) << c.url;
  }
  // Nothing is left beside the data file either.
  std::size_t files = 0;
  // The iterator does not descend into subfolders, so what the servers keep in theirs is not
  // counted, while a temporary file left next to datafile.kcd would be a fourth entry.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 3u);  // datafile.kcd, prefix, servers
}

TEST_F(KucRates, GoesThroughTheStoredProxy) {
  std::string problem;
  const auto tinyproxy = TinyproxyServer::Start(folder_ / "tinyproxy", 0, problem);
  ASSERT_TRUE(tinyproxy) << problem;
  // The proxy is written by a separate program, kreg, under the same KUC_PREFIX that Kuc() passes.
  // With another prefix kuc would not see the setting.
  const ProcessResult stored =
      RunProcess(std::string(KUC_TOOLS_DIR) + "/kreg",
                 {"add", "HKCU\\Software\\BrevaneNewMedia\\Convert", "/v", "Proxy", "/d", tinyproxy->Where().Text()},
                 {}, {{"KUC_PREFIX", prefix_.string()}});
  ASSERT_EQ(stored.status, 0) << stored.err;
  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
  const ProcessResult update = Update(servers_->Url("/rates.xml"));
  ASSERT_EQ(update.status, 0) << update.err;
  // The log is the proof that the proxy was used, since a direct fetch would give the same 125
  // dollars. An https address is reached through an HTTP proxy by a CONNECT request.
  EXPECT_NE(tinyproxy->Log().find("CONNECT"), std::string::npos) << tinyproxy->Log();
  EXPECT_EQ(Kuc({"--data", data_.string(), "100", "EUR", "USD"}).out, "125 US dollars\n");
}

TEST_F(KucRates, UpdatesTheDataFileKucReadsAndSaysHowItIsUsed) {
  // kuc (and kuc-rates, which fetches for it) beside a data file of its own: without --data that is the
  // file updated.
  const std::filesystem::path program = folder_ / "program";
  std::filesystem::create_directories(program);
  std::filesystem::copy_file(kKuc, program / "kuc");
  std::filesystem::copy_file(std::filesystem::path(kKuc).replace_filename("kuc-rates"), program / "kuc-rates");
  std::filesystem::copy_file(kShippedData, program / "datafile.kcd");
  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
  // Update() is not used here because it runs the kuc in the build folder and always passes
  // --data, and this test is about leaving --data out.
  const ProcessResult update =
      RunProcess((program / "kuc").string(),
                 {"rates", "update", "--from", servers_->Url("/rates.xml"), "--ca-file", servers_->CaFile().string()},
                 {}, {{"KUC_PREFIX", prefix_.string()}});
  ASSERT_EQ(update.status, 0) << update.err;
  // Again without --data: the answer is 125 only if converting reads the same file that updating
  // wrote.
  EXPECT_EQ(RunProcess((program / "kuc").string(), {"100", "EUR", "USD"}).out, "125 US dollars\n");

  // In turn: no subcommand, an unknown one, an option without its value, and an option that rates
  // update does not have. Each gives the usage line and status 1, where a failed update gives 2.
  for (const auto& wrong : {std::vector<std::string>{"rates"}, std::vector<std::string>{"rates", "fetch"},
                            std::vector<std::string>{"rates", "update", "--from"},
                            std::vector<std::string>{"rates", "update", "--proxy", "x"}}) {
    const ProcessResult usage = Kuc(wrong);
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "usage: kuc rates update [--from URL] [--ca-file FILE] [--data FILE]\n");
  }
  // No --from is needed, because an unreadable data file is reported before anything is fetched,
  // so the test does not reach out to the network.
  const ProcessResult missing = Kuc({"rates", "update", "--data", (folder_ / "none.kcd").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "kuc: The exchange rates were not fetched: the data file \"" +
                             (folder_ / "none.kcd").string() + "\" cannot be read (No such file or directory).\n");
}

}  // namespace
}  // namespace kuc::test
