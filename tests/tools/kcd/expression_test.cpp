/*
 * Holds EvaluateExpression to exact long double results and to no value for malformed text, blanks
 * and division by zero.
 */
#include "tools/kcd/expression.h"

#include <gtest/gtest.h>

namespace kuc::kcd {
namespace {

TEST(EvaluateExpression, ComputesDefinitionsInExtendedPrecision) {
  struct Case {
    const char* text;
    long double value;
  };
  // The expected values repeat the same operations in long double, so exact comparison holds.
  // 2-3-4 and 8/4/2 pin grouping from the left: from the right they would give 3 and 4.
  const Case cases[] = {
      {"0.3048", 0.3048L},
      {"0.3048*5280", 0.3048L * 5280},
      {"5/9", 5.0L / 9},
      {"1e-3", 1e-3L},
      {"-(1+2)*3", -9},
      {"2-3-4", -5},
      {"8/4/2", 1},
      {"1+2*3", 7},
      {"231*0.0254*0.0254*0.0254", 231 * 0.0254L * 0.0254L * 0.0254L},
  };
  for (const Case& c : cases) {
    const std::optional<long double> value = EvaluateExpression(c.text);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  for (const char* bad : {"", "1/0", "(1", "1)", "1 + 2", "two", "1**2", "1e"}) {
    EXPECT_FALSE(EvaluateExpression(bad)) << bad;
  }
}

}  // namespace
}  // namespace kuc::kcd
