// kcd build: a source is compiled only into a data file that the converter's update would take.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc::kcd {
namespace {

class KcdBuild : public testing::Test {
 protected:
  test::ProcessResult Build(const std::string& source) const {
    // The stream is a temporary that closes at the end of this statement, so the whole source is
    // on disk before kcd reads it.
    std::ofstream(folder_ / "source.txt", std::ios::binary) << source;
    return test::RunProcess(KUC_KCD, {"build", Source(), "-o", Output()});
  }
  std::string Source() const { return (folder_ / "source.txt").string(); }
  std::string Output() const { return (folder_ / "out.kcd").string(); }

  // The order of these two members matters: folder_ is initialised from temporary_, which also
  // removes the folder when the test ends.
  const test::TemporaryFolder temporary_{"kcd-build"};
  const std::filesystem::path folder_ = temporary_.Path();
};

// These sources break no rule of the parser, which takes 1e308 as a finite non-zero factor and
// lets a category stand empty; it is the build that refuses them. The factor is judged and
// reported by its computed value, so 0-1 is named as -1. Each refusal has to name the source file
// and leave no output behind.
TEST_F(KcdBuild, RefusesDataNoConversionCanUse) {
  const std::string length = "category \"Length\"\nunit \"metre(s)\" factor 1 units \"m\"\n";
  const struct {
    std::string source, message;
  } cases[] = {
      {"updated 2022-09-05\ncategory \"Length\"\nunit \"far\" factor 1e308 units \"m\"\n",
       "category \"Length\", unit \"far\": the factor 1e+308 is not a positive number from 1e-300 to 1e+300"},
      {"updated 2022-09-05\ncategory \"Length\"\nunit \"back\" factor 0-1 units \"m\"\n",
       "category \"Length\", unit \"back\": the factor -1 is not a positive number from 1e-300 to 1e+300"},
      {"updated 2022-09-05\ncategory \"Length\"\nunit \"tiny\" factor 5e-324 units \"m\"\n",
       "the factor 5e-324 is not a positive number"},
      {"updated 2022-09-05\n", "the data file holds no category"},
      {"updated 2022-09-05\n" + length + "category \"Empty\"\n", "category \"Empty\" holds no unit"},
      {"updated 1e308\n" + length, "the update date 1e+308 is not a day of the years 1 to 9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const test::ProcessResult built = Build(c.source);
    EXPECT_EQ(built.status, 1) << built.err;
    EXPECT_NE(built.err.find(Source() + ": "), std::string::npos) << built.err;
    EXPECT_NE(built.err.find(c.message), std::string::npos) << built.err;
    EXPECT_FALSE(std::filesystem::exists(Output()));
  }
  // The accepted source comes last because its output stays in the folder, where the check for a
  // missing file in the loop would find it.
  const test::ProcessResult good = Build("updated 2022-09-05\n" + length);
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(std::filesystem::exists(Output()));
}

}  // namespace
}  // namespace kuc::kcd
