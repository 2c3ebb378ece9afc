// The integer spin field: the whole number its text holds, typing, stepping, and the limits on leaving.
#include "platform/ui/spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace kuc::ui {
namespace {

// A leading space and one sign are accepted, but anything after the digits is refused, even a
// space. Numbers that do not fit an int give nullopt rather than a clamped value: 2147483648 is
// one past INT32_MAX.
TEST(WholeNumberOf, ReadsTheTextAsTheFieldDoes) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},
      {"0", 0},
      {" 7", 7},
      {"+3", 3},
      {"-12", -12},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"4 ", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeNumberOf(c.text), c.value) << '"' << c.text << '"';
}

class SpinField : public ::testing::Test {
 protected:
  SpinField() {
    field_.SetMinValue(1);
    field_.SetMaxValue(999);
    field_.SetValue(1);
    // Connected after the first SetValue, so changes_ starts empty and holds only what a test
    // does.
    field_.OnChange = [this] { changes_.push_back(field_.Text()); };
  }
  void Leave() {
    // The event is sent straight to the field, so no window has to be shown or hold the real
    // focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field_, &out);
  }

  TSpinEdit field_{nullptr};
  std::vector<std::string> changes_;
};

TEST_F(SpinField, EveryChangeOfTheTextIsReported) {
  // Typed after the initial "1": 'x' and '.' are refused and report nothing, leaving "12" and
  // "125". One step up and two down then give 126, 125 and 124.
  QTest::keyClicks(&field_, "2x.5");
  EXPECT_EQ(field_.Text(), "125");
  field_.UpButton().click();
  QTest::keyClick(&field_, Qt::Key_Down);
  QTest::keyClick(&field_, Qt::Key_Down);
  EXPECT_EQ(changes_, (std::vector<std::string>{"12", "125", "126", "125", "124"}));
  EXPECT_EQ(field_.Value(), 124);
}

TEST_F(SpinField, OutsideTheLimitsTheValueIsAsTypedUntilTheFieldIsLeft) {
  field_.SetText("5000");
  EXPECT_EQ(field_.Value(), 5000);
  Leave();
  EXPECT_EQ(field_.Text(), "999");
  field_.SetText("-3");
  EXPECT_EQ(field_.Value(), -3);
  Leave();
  EXPECT_EQ(field_.Text(), "1");
  // Text that is no number reads as the lower limit and is left alone.
  field_.SetText("");
  EXPECT_EQ(field_.Value(), 1);
  Leave();
  EXPECT_EQ(field_.Text(), "");
  // Too large for an int, so it counts as no number and reads as the lower limit, not the upper.
  field_.SetText("9999999999");
  EXPECT_EQ(field_.Value(), 1);
}

TEST_F(SpinField, TheArrowsStayWithinTheLimits) {
  field_.DownButton().click();
  EXPECT_EQ(field_.Text(), "1");
  field_.SetValue(998);
  field_.UpButton().click();
  field_.UpButton().click();
  EXPECT_EQ(field_.Text(), "999");
  // Unlike SetText, SetValue applies the limits at once, without waiting for the field to be left.
  field_.SetValue(123456);
  EXPECT_EQ(field_.Text(), "999");
  // One more than this overflows an int; the step must end at the upper limit, not wrap round.
  field_.SetText("2147483647");
  field_.UpButton().click();
  EXPECT_EQ(field_.Text(), "999");
}

}  // namespace
}  // namespace kuc::ui
