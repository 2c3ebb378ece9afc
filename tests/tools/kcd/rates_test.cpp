// kcd rates: the shipped data file written with a day's euro reference rates, or nothing at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/rates_xml.h"
#include "tests/support/temporary_folder.h"

namespace kuc::kcd {
namespace {

class KcdRates : public testing::Test {
 protected:
  // Returns the path as a string, ready to be an argument of the command.
  std::string Write(const std::string& name, const std::string& text) const {
    test::WriteText(folder_ / name, text);
    return (folder_ / name).string();
  }
  const test::TemporaryFolder temporary_{"kcd-rates"};
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(KcdRates, WritesTheShippedDataWithTheDaysRatesOrNothingAtAll) {
  const std::string output = (folder_ / "new.kcd").string();
  const std::string good =
      Write("good.xml", test::ShortRatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='GBP' rate='0.8'/>"));
  const test::ProcessResult run =
      test::RunProcess(KUC_KCD, {"rates", good, "--data", KUC_SHIPPED_DATA_FILE, "-o", output});
  ASSERT_EQ(run.status, 0) << run.err;
  // A currency that the rates lack is no failure: the run succeeds, keeps the old factor and says
  // so on the error stream.
  EXPECT_NE(run.err.find("do not list \"Japanese yen\"; its factor is kept"), std::string::npos);
  const test::ProcessResult dump = test::RunProcess(KUC_KCD, {"dump", output});
  EXPECT_NE(dump.out.find("updated 2026-12-21\n"), std::string::npos);
  // The rates count units to one euro, while the data's factors are in US dollars. The euro's
  // factor is therefore the dollar rate itself, 1.25, and the pound's is 1.25 / 0.8 = 1.5625.
  EXPECT_NE(dump.out.find("unit \"euro(s)\" factor 1.25 min -1\n"), std::string::npos);
  EXPECT_NE(dump.out.find("unit \"pound(s) sterling\" factor 1.5625 min -1\n"), std::string::npos);

  // The good run's file has to go first, or the checks below that a refused run writes nothing
  // would find it.
  std::filesystem::remove(output);
  // Three kinds of input are refused alike: a rate that is not a number, an empty file, and
  // well-formed rates for a day still to come.
  for (const std::string& bad :
       {Write("bad.xml", test::ShortRatesXml("<Cube currency='USD' rate='x'/>")), Write("empty.xml", ""),
        Write("future.xml", test::ShortRatesXml("<Cube currency='USD' rate='1.25'/>", "2099-01-01"))}) {
    const test::ProcessResult refused =
        test::RunProcess(KUC_KCD, {"rates", bad, "--data", KUC_SHIPPED_DATA_FILE, "-o", output});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    if (bad.ends_with("future.xml")) {
      // The whole error stream is compared here, so a refusal may print this one line and nothing
      // more.
      EXPECT_EQ(refused.err, "kcd: " + bad + ": the rates' day, 2099-01-01, has not begun yet\n");
    }
  }
  EXPECT_EQ(test::RunProcess(KUC_KCD, {"rates", good, "--data", KUC_SHIPPED_DATA_FILE}).status, 1);  // no -o
}

}  // namespace
}  // namespace kuc::kcd
