// The exchange-rate update as a whole, against nginx with the test's certificates: a data file replaced
// while the rates were on their way, or one that cannot be written, is left as it is.
#include "converter/rates/rates_refresh.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "converter/data/data_file_place.h"
#include "tests/converter/https/support/rates_servers.h"
#include "tests/support/scoped_variable.h"

namespace kuc::test {
namespace {

class RatesRefresh : public testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    servers_ = RatesServers::Start(folder_ / "servers", problem);
    ASSERT_TRUE(servers_) << problem;
    servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
    std::filesystem::create_directories(folder_ / "program");
    std::filesystem::copy_file(std::string(KUC_PROGRAM_DIR) + "/datafile.kcd", data_);
    shipped_ = ReadText(data_);
    refresh_.url = servers_->Url("/rates.xml");
    refresh_.caFile = servers_->CaFile().string();
    refresh_.dataFile = data_.string();
    refresh_.dataFileShown = "C:\\Kavrin\\datafile.kcd";
  }

  const TemporaryFolder folder_{"kuc-rates-refresh"};
  const std::filesystem::path data_ = folder_ / "program" / "datafile.kcd";
  std::string shipped_;
  std::unique_ptr<RatesServers> servers_;
  rates::RatesRefresh refresh_;
};

TEST_F(RatesRefresh, KeepsADataFileReplacedWhileTheRatesCame) {
  refresh_.waiting = [this] {
    if (ReadText(data_) == shipped_) WriteText(data_, shipped_.substr(0, shipped_.size() - 112));
  };
  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>" + std::string(4u << 20, ' ')));
  const Result<rates::RatesTaken, std::string> taken = rates::RefreshRates(refresh_);
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error(), "The exchange rates from " + servers_->Site(0).address +
                               " were not taken: the data file \"C:\\Kavrin\\datafile.kcd\" changed while they were "
                               "fetched.");
  EXPECT_EQ(ReadText(data_), shipped_.substr(0, shipped_.size() - 112));
}

TEST_F(RatesRefresh, KeepsADataFileThatCannotBeReplacedAndTakesTheDayIntoOneThatCan) {
  ASSERT_EQ(chmod(data_.c_str(), 0444), 0);
  const Result<rates::RatesTaken, std::string> readOnly = rates::RefreshRates(refresh_);
  ASSERT_FALSE(readOnly);
  EXPECT_EQ(readOnly.error(), "Cannot create file \"C:\\Kavrin\\datafile.kcd\". Permission denied");
  EXPECT_EQ(ReadText(data_), shipped_);

  ASSERT_EQ(chmod(data_.c_str(), 0640), 0);
  refresh_.proxy = " x ";  // one character names no proxy: the connection is direct
  const Result<rates::RatesTaken, std::string> taken = rates::RefreshRates(refresh_);
  ASSERT_TRUE(taken) << taken.error();
  EXPECT_EQ(taken->date, "2026-12-21");
  EXPECT_EQ(taken->changed.size(), 2u);  // the dollar and the euro
  struct stat status {};
  ASSERT_EQ(stat(data_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);  // the new file keeps the old one's permissions
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "program"), {}), 1);
}

// A system-wide installation: the rates go into the user's own copy, whose folder is made only when
// there is something to write, so a fetch that fails leaves nothing in the user's home.
TEST_F(RatesRefresh, MakesTheUsersDataFolderOnlyToWriteTheRatesIntoIt) {
  const ScopedVariable dataHome("XDG_DATA_HOME", (folder_ / "home-data").string());
  refresh_.targetFile = data::UserDataFile();
  refresh_.targetFileShown = "C:\\users\\ann\\datafile.kcd";
  servers_->Serve("rates.xml", "<html>no rates here</html>");
  ASSERT_FALSE(rates::RefreshRates(refresh_));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "home-data")) << "a failed fetch leaves no folder";

  servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
  const Result<rates::RatesTaken, std::string> taken = rates::RefreshRates(refresh_);
  ASSERT_TRUE(taken) << taken.error();
  EXPECT_EQ(std::filesystem::status(folder_ / "home-data" / "kavrin-uc").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_NE(ReadText(data::UserDataFile()), ReadText(data_));
  EXPECT_EQ(ReadText(data_), shipped_) << "the program folder's file is left as it is";
}

}  // namespace
}  // namespace kuc::test
