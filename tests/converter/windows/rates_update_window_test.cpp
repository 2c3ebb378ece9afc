// The window menu's "Update e&xchange rates..." against nginx with a certificate of the test's own
// authority, and the output window's sentence and hint for the rates' day: dated in the Currency
// category, with the age and the way to update when the rates are more than a week old.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <chrono>

#include "converter/data/day_number.h"
#include "converter/rates/rates_day.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences.h"
#include "converter/windows/rates_update.h"
#include "platform/locale/date_names.h"
#include "platform/ui/accessible.h"
#include "tests/converter/https/support/rates_servers.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/file_contents.h"

namespace kuc::test {
namespace {

const double kShippedDay = *data::DayNumberOf("2022-09-05", "");

// The day before the local today, as the data file holds it, and as "2027-01-02".
double Yesterday() { return rates::LocalDayNumber(std::chrono::system_clock::now()) - 1; }
std::string IsoDate(double day) {
  const std::optional<data::CivilDate> date = data::CivilDateOf(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date->year, date->month, date->day);
  return text;
}
std::string LongDay(double day) { return *rates::RatesDayText(day, locale::UserLongDateNames()); }

class RatesUpdateWindow : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDatedDataFile(kShippedDay);
    WriteSkin(StandardTestSkin());
    std::string problem;
    servers_ = RatesServers::Start(files_.Path(), problem);
    ASSERT_TRUE(servers_) << problem;
    servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='JPY' rate='160'/>",
                                          IsoDate(Yesterday())));
    state_.ratesUrl = servers_->Url("/rates.xml");
    state_.ratesCaFile = servers_->CaFile().string();
  }

  // Currency first in the sorted list (index 0), Length after it (index 1).
  void WriteDatedDataFile(double updated) {
    WriteBytes(folder_ / "datafile.kcd",
               Dated(DataFileBytes({{"Length", {Unit("metre(s)", 1), Unit("foot|feet", 0.3048)}},
                                    {"Currency",
                                     {Unit("US dollar(s)", 1), Unit("euro(s)", 0.99109457265249),
                                      Unit("Japanese yen", 0.0071191241433089), Unit("Vatican lira", 0.0005),
                                      Unit("New Taiwan dollar(s)", 0.032517781754971)}}}),
                     updated));
  }

  std::string DataFile() const { return ReadText(folder_ / "datafile.kcd"); }

  // The window menu opened by its keys (Shift+F10) and its item picked, as its access key x picks it.
  void UpdateByKeyboard(windows::TFramedForm& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    menus_.opened.clear();
    menus_.choose = "UpdateRates1";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F10,
                    Qt::ShiftModifier);
    ASSERT_EQ(menus_.opened.size(), 1u);
    EXPECT_EQ(menus_.opened[0].menu, &window.PopupMenu1);
  }

  TemporaryFolder files_{"kuc-rates-window"};
  std::unique_ptr<RatesServers> servers_;
};

TEST_F(RatesUpdateWindow, TheMenuItemStandsAfterConfigureWithItsOwnAccessKey) {
  Start();
  std::vector<std::string> captions;
  for (const ui::TMenuItem& item : output_->PopupMenu1.Items()) captions.push_back(item.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Help...", "-", "&About...", "&Register...", "-", "Co&nfigure...",
                                                "Update e&xchange rates...", "&Close"}));
  for (const std::string& caption : captions) {
    if (caption != "Update e&xchange rates...") {
      EXPECT_EQ(caption.find("&x"), std::string::npos) << caption;
    }
  }
}

TEST_F(RatesUpdateWindow, FromTheInputWindowByKeyboardTheDaysRatesAreTakenAndTheListsReadAgain) {
  Start();
  preferences_->CreateIfNotYet();
  const std::string shippedDate = preferences_->Label1.Caption();
  input_->Show();
  ASSERT_NO_FATAL_FAILURE(UpdateByKeyboard(*input_));
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "The exchange rates of " + LongDay(Yesterday()) +
                                      " are in use for 3 currencies.  These rates do not list Vatican lira and New "
                                      "Taiwan dollars, which keep their earlier rates.");
  EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Plain);
  // The panel was the Download's kind, and it is gone again; the date shown in the preferences follows.
  const auto* panel = input_->findChild<ui::TPanel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->geometry(), QRect(39, 21, 185, 59));  // below the header, across the lists
  EXPECT_NE(preferences_->Label1.Caption(), shippedDate);

  // The lists follow the new file, and a conversion uses the new rates.
  Convert(100, 0, 0);
  ASSERT_TRUE(output_->isVisible());
  EXPECT_EQ(output_->ListLab1.Captions().at(1), "euros|80_");
  EXPECT_EQ(output_->ListLab1.Captions().at(2), "Japanese yen|12800_");
  EXPECT_EQ(output_->ListLab1.Captions().at(3), "Vatican lira|200000_");  // its factor kept
}

TEST_F(RatesUpdateWindow, TheSentenceNamesTheRatesDayAndTheHintSaysWhenTheyAreOld) {
  Start();
  Convert(100, 0, 0);
  ASSERT_TRUE(output_->isVisible());
  const std::string oldSentence =
      "The currency 100 US dollars can also be expressed as the following (rates of 5 September 2022):-";
  EXPECT_EQ(output_->Label1.Caption(), oldSentence);
  const int age = rates::RatesAgeInDays(kShippedDay, rates::LocalDayNumber(std::chrono::system_clock::now()));
  ASSERT_NE(output_->RatesHint(), nullptr);
  EXPECT_EQ(output_->RatesHint()->Caption(),
            "Rates " + std::to_string(age) + " days old: update them from the window menu.");
  EXPECT_EQ(output_->RatesHint()->geometry(), QRect(8, 199, 180, 27));
  // A screen reader reads the day with the sentence that describes the list, and the hint as a line.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&output_->ListLab1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(QAccessible::Description).toStdString(), oldSentence);
  QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(const_cast<ui::TLabel*>(output_->RatesHint()));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(QAccessible::Name).toStdString(), output_->RatesHint()->Caption());

  // A sentence that needs a third line is written smaller, whole.
  output_->Button1Click();
  Convert(1234567.25, 0, 4);
  EXPECT_EQ(output_->Label1.Caption(),
            "The currency 1234567.25 New Taiwan dollars can also be expressed as the following "
            "(rates of 5 September 2022):-");
  EXPECT_EQ(output_->Label1.Font().size, 7);
  output_->Button1Click();
  Convert(100, 0, 0);
  EXPECT_EQ(output_->Label1.Font().size, 8);

  // Another category: no day, no hint.
  output_->Button1Click();
  Convert(2, 1, 0);
  EXPECT_EQ(output_->Label1.Caption(), "The length 2 metres can also be expressed as the following:-");
  EXPECT_EQ(output_->RatesHint(), nullptr);

  // The day's rates taken from the output window's menu: the shown conversion follows them at once.
  output_->Button1Click();
  Convert(100, 0, 0);
  ASSERT_NO_FATAL_FAILURE(UpdateByKeyboard(*output_));
  ASSERT_EQ(boxes_.boxes.size(), 1u) << boxes_.boxes[0].text;
  EXPECT_EQ(output_->Label1.Caption(), "The currency 100 US dollars can also be expressed as the following (rates of " +
                                           LongDay(Yesterday()) + "):-");
  EXPECT_EQ(output_->RatesHint(), nullptr);
  EXPECT_EQ(output_->ListLab1.Captions().at(1), "euros|80_");
}

TEST_F(RatesUpdateWindow, RefusedRatesShowTheErrorBoxAndKeepTheDataFile) {
  Start();
  const std::string before = DataFile();
  const struct {
    std::string url, text;
  } refused[] = {
      {servers_->UntrustedUrl("/rates.xml"),
       "The exchange rates could not be fetched: the server's certificate is not trusted."},
      {servers_->Url("/to-plain"),
       "The exchange rates could not be fetched: the server sent the request on to an address that is not https://."},
  };
  for (const auto& c : refused) {
    boxes_.boxes.clear();
    state_.ratesUrl = c.url;
    input_->UpdateRates1Click();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, c.text);
    EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Error);  // the Download's error box: OK and Help
    EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
    EXPECT_EQ(DataFile(), before);
  }
}

TEST_F(RatesUpdateWindow, FreshRatesHaveNoHint) {
  WriteDatedDataFile(Yesterday());
  Start();
  Convert(1, 0, 1);
  EXPECT_EQ(output_->Label1.Caption(),
            "The currency 1 euro can also be expressed as the following (rates of " + LongDay(Yesterday()) + "):-");
  EXPECT_EQ(output_->RatesHint(), nullptr);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST(RatesTakenMessage, NamesTheCurrenciesTheRatesDoNotList) {
  EXPECT_EQ(windows::RatesTakenMessage("21 December 2026", 30, {}),
            "The exchange rates of 21 December 2026 are in use for 30 currencies.");
  EXPECT_EQ(windows::RatesTakenMessage("21 December 2026", 1,
                                       {"New Taiwan dollar(s)", "Vietnamese dong", "Czech koruna|Czech koruny"}),
            "The exchange rates of 21 December 2026 are in use for 1 currency.  These rates do not list New Taiwan "
            "dollars, Vietnamese dong and Czech koruny, which keep their earlier rates.");
}

}  // namespace
}  // namespace kuc::test
