// The converter starts where the user left it: the last conversion's category, unit and quantity are
// stored when the program ends and chosen at the next start while the data still has them.
#include "converter/settings/last_conversion.h"

#include <gtest/gtest.h>

#include "converter/windows/input_window.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/windows/converter_fixture.h"

namespace kuc::test {
namespace {

class LastConversion : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDataFile({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}},
                   {"Mass", {Unit("kilogram(s)"), Unit("pound(s)", 0.45359237), Unit("ounce(s)", 0.028349523125)}}});
    WriteSkin(StandardTestSkin());
  }

  // The program's end, then a new start in the same machine.
  void Restart() {
    windows_->ProgramEnding();
    windows_.reset();
    state_.lastConversion.reset();
    Start();
  }

  std::optional<std::string> Stored(std::string_view name) const {
    registry::Registry key;
    if (!key.OpenKey(settings::kSettingsKey, false)) return std::nullopt;
    auto text = key.ReadString(name);
    return text ? std::optional<std::string>(*text) : std::nullopt;
  }

  static constexpr int kMass = 1;
};

TEST_F(LastConversion, IsStoredAtTheEndAndChosenAtTheNextStart) {
  Start();
  Convert(1, kMass, 2);
  output_->Button1Click();
  input_->FSpinEdit1.SetText("12.75431");  // as the user types it
  input_->Button1Click();
  output_->Button1Click();
  input_->CatList.SetItemIndex(0);  // a choice without a conversion is not remembered
  input_->CatListChange();
  Restart();
  EXPECT_EQ(Stored("LastCategory"), "Mass");
  EXPECT_EQ(Stored("LastUnit"), "ounce(s)");
  EXPECT_EQ(Stored("LastQuantity"), "12.75431");
  EXPECT_EQ(input_->CatList.Text(), "Mass");
  EXPECT_EQ(input_->ItemList.Text(), "ounces");
  EXPECT_EQ(input_->FSpinEdit1.Value(), 12.75431);
  input_->Button1Click();
  EXPECT_EQ(output_->Label1.Caption(), "The mass 12.75431 ounces can also be expressed as the following:-");
}

TEST_F(LastConversion, AFirstStartAndARunWithoutAConversionStoreNothing) {
  Start();
  EXPECT_EQ(input_->CatList.Text(), "Length");
  EXPECT_EQ(input_->ItemList.Text(), "metres");
  Restart();
  EXPECT_FALSE(Stored("LastCategory"));
  EXPECT_EQ(input_->CatList.Text(), "Length");
}

TEST_F(LastConversion, WhatTheDataNoLongerHasStartsAsAFirstStart) {
  struct Case {
    std::string category, unit, quantity;
  };
  const Case cases[] = {
      {"Mass", "stone", "3"},        // the unit is gone
      {"Volume", "litre(s)", "3"},   // the category is gone
      {"Mass", "pound(s)", "lots"},  // not a quantity
      {"Mass", "pound(s)", "inf"},  {"Mass\n\"$(x)", "pound(s)", "3"},
  };
  for (const Case& c : cases) {
    {
      registry::Registry key;
      ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
      ASSERT_TRUE(key.WriteString(settings::kLastCategoryValue, c.category));
      ASSERT_TRUE(key.WriteString(settings::kLastUnitValue, c.unit));
      ASSERT_TRUE(key.WriteString(settings::kLastQuantityValue, c.quantity));
    }
    windows_.reset();
    Start();
    EXPECT_EQ(input_->CatList.Text(), "Length") << c.category << " " << c.unit << " " << c.quantity;
    EXPECT_EQ(input_->ItemList.Text(), "metres") << c.category << " " << c.unit << " " << c.quantity;
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

// The remembered quantity follows the field's own rule for the unit's limits: inside them it is shown
// exactly as typed, outside them it is brought within them.
TEST_F(LastConversion, TheQuantityStaysAsTypedInsideTheUnitsLimitsAndIsBroughtWithinThem) {
  WriteDataFile({{"Mass", {Unit("kilogram(s)"), [] {
                             data::UnitRecord pound = Unit("pound(s)", 0.45359237);
                             pound.minValue = 0;
                             pound.maxValue = 100;
                             return pound;
                           }()}}});
  struct Case {
    const char* unit;
    double stored;
    const char* shown;
  };
  const Case cases[] = {
      {"pound(s)", 5000, "99.00"},         {"pound(s)", 99.5, "99.00"},  // one inside the limit of 100
      {"pound(s)", -5.123, "-5.123"},                                    // a limit of 0 is no limit
      {"pound(s)", 0.004, "0.004"},        {"kilogram(s)", 0.004, "0.004"},
      {"kilogram(s)", 5.91667, "5.91667"}, {"kilogram(s)", 1e-7, "0.0000001"},
  };
  for (const Case& c : cases) {
    settings::SaveLastConversion({"Mass", c.unit, c.stored});
    windows_.reset();
    Start();
    EXPECT_EQ(input_->FSpinEdit1.Text(), c.shown) << c.stored;
  }
}

}  // namespace
}  // namespace kuc::test
