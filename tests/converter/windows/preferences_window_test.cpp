// The preferences window: its frame, the date of the data, the tabs, choosing a skin (then Cancel, Save
// or close), the skin's colours and hiding rule, borrowing, and the proxy box with Detect.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>

#include "converter/data/day_number.h"
#include "converter/settings/converter_settings.h"
#include "converter/skins/skin_sections.h"
#include "platform/files/paths.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "product_settings/settings_key.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/scoped_variable.h"

namespace kuc::test {
namespace {

using ui::TModalResult;

// A second skin, every picture of another colour than the standard test skin's.
TestSkin OtherSkin() {
  // Starts from the standard skin, so whatever is not changed here, such as the group box colours,
  // stays equal in both.
  TestSkin skin = StandardTestSkin();
  skin.name = "Other skin";
  skin.labelTextColour = 0x00204060;
  // The XOR flips two bits in each colour byte, so no entry can keep its colour, and a test can
  // work out the new one: 0x00C08040 becomes 0x00F0B070.
  for (auto* section : {&skin.input, &skin.output, &skin.preferences}) {
    for (TestSkinEntry& entry : *section) entry.colour ^= 0x00303030;
  }
  return skin;
}

// What InputBackground reads under the standard skin; the constant after it is the same pixel
// under OtherSkin, 0x00F0B070.
constexpr std::uint32_t kStandardInputBackground = 0x00C08040;
constexpr std::uint32_t kOtherInputBackground = 0x00C08040 ^ 0x00303030;

// Base of the tests below. It puts two skins on disk, default and other, and gives the tests a
// pixel to tell them apart, a way to choose one, a modal run and a look at the stored values.
class PreferencesWindow : public ConverterFixture {
 protected:
  // Start is left to each test, because many of them must change the settings, the skin or the
  // data file before the windows read them.
  void SetUp() override {
    WriteDataFile({CategoryOf("Length", 3)});
    WriteSkin(StandardTestSkin());
    WriteSkin(OtherSkin(), "other.kcs");
  }

  // One background pixel is enough to tell which skin the window is painted with.
  std::uint32_t InputBackground() const { return input_->Image1.Picture().Pixel(5, 40); }
  std::uint32_t PreferencesBackground() const { return preferences_->Image1.Picture().Pixel(5, 40); }

  // The skin as the user chooses it in the file dialog.
  void ChooseSkin(const std::string& windowsPath) {
    // The answer has to be in place before the click, which opens the dialog and takes it at once.
    dialogs_.answers = {windowsPath};
    preferences_->SkinButtonClick();
  }

  // Runs the window modally; act does what the user does while it is up.
  TModalResult ShowModally(const std::function<void()>& act) {
    // ShowModal does not return until the window closes, so act is queued beforehand and runs from
    // the modal event loop. If act leaves the window open, or an ASSERT returns from it early,
    // Abort ends the loop instead of letting the test hang, and can be told from OK and Cancel.
    QTimer::singleShot(0, [&] {
      act();
      // The act did not close it.
      if (preferences_->ModalResult() == TModalResult::None) preferences_->SetModalResult(TModalResult::Abort);
    });
    return preferences_->ShowModal();
  }

  // Reads the registry itself and not the settings in memory, so a test can tell what was stored
  // from what is merely in effect. The key is opened without being created, and a missing key and
  // a missing value both give nullopt.
  std::optional<std::string> StoredValue(std::string_view name) const {
    registry::Registry key;
    if (!key.OpenKey(settings::kSettingsKey, false) || !key.ValueExists(name)) return std::nullopt;
    return *key.ReadString(name);
  }

  // The old windows go before Start makes the new ones, which then take their skin and proxy from
  // what is stored.
  void Restart() {
    windows_.reset();
    Start();
  }
};

// Checks the fixed layout and the first painting without showing the window.
TEST_F(PreferencesWindow, IsMadeHiddenAndPaintedAtStartAfterTheOtherTwo) {
  Start();
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_FALSE(preferences_->isVisible());
  EXPECT_EQ(preferences_->size(), QSize(344, 233));
  EXPECT_EQ(preferences_->windowTitle(), "Program Configuration");
  EXPECT_EQ(preferences_->HelpContext(), 3);
  // The preferences background of the standard skin; under OtherSkin the same pixel is 0x00F0F0F0.
  EXPECT_EQ(PreferencesBackground(), 0x00C0C0C0u);
  // The backgrounds fill their parents; the header buttons come from the output window.
  EXPECT_EQ(preferences_->Image1.geometry(), QRect(0, 0, 344, 233));
  EXPECT_EQ(preferences_->PanelA.geometry(), QRect(0, 0, 327, 154));
  EXPECT_EQ(preferences_->PanelB.geometry(), QRect(0, 0, 327, 154));
  // Compares the pictures themselves: this skin section has no header buttons of its own to paint.
  EXPECT_TRUE(preferences_->QButton.Glyph() == output_->QButton.Glyph());
  EXPECT_TRUE(preferences_->CButton.Glyph() == output_->CButton.Glyph());
  EXPECT_EQ(preferences_->CButton.geometry(), QRect(328, 2, 14, 13));
  EXPECT_EQ(preferences_->TabA.geometry(), QRect(29, 20, 82, 20));
  EXPECT_EQ(preferences_->HlpButton.geometry(), QRect(128, 204, 64, 20));
  EXPECT_EQ(preferences_->Notebook.PageIndex(), 0);
  // isHidden gives the panel's own state. isVisible would be false here whatever the panel's
  // state, since the window around it is hidden.
  EXPECT_TRUE(preferences_->Panel1.isHidden());
  EXPECT_FALSE(preferences_->Panel1.isEnabled());
}

// As the program starts: the output and preferences windows are made once the input window's first
// picture is complete, from the skin read for the input window (the file is gone by then), and come out
// as a whole creation makes them.
TEST_F(PreferencesWindow, AtStartUpIsMadeOnceTheInputWindowIsPaintedAsAWholeCreationMakesIt) {
  // The first start is the reference: its pictures and label positions are kept as values, since
  // its windows are destroyed before the second start.
  Start();
  const QImage whole = preferences_->grab().toImage();
  const QImage wholeOutput = output_->grab().toImage();
  const QRect date = preferences_->Label1.geometry();
  const QRect heading = preferences_->Label6.geometry();
  ASSERT_TRUE(preferences_->Label1.Font().bold);
  windows_.reset();

  // The second start defers the other windows, so the output window must not be created yet at
  // this point.
  StartAsTheProgramDoes();
  EXPECT_FALSE(output_->Created());
  // With the file gone, a deferred creation that read the skin again would fail or fall back, and
  // the comparison below would show it.
  std::filesystem::remove(folder_ / "default.kcs");
  // The files read for the start-up are let go once both windows are made.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state_.startup.has_value(); }, 2000));
  EXPECT_TRUE(output_->Created());
  // The pointer is set afresh to the window of this second start.
  preferences_ = &windows_->Preferences();  // built by then
  EXPECT_TRUE(preferences_->Created());
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_TRUE(preferences_->Label1.Font().bold);
  EXPECT_EQ(preferences_->Label1.geometry(), date);
  EXPECT_EQ(preferences_->Label6.geometry(), heading);
  // Compares whole images, so a difference in one pixel, font or position is enough to fail.
  EXPECT_EQ(preferences_->grab().toImage(), whole);
  EXPECT_EQ(output_->grab().toImage(), wholeOutput);
}

// Asked for before that paint, the window is made first and shows the date and the skin's pictures.
TEST_F(PreferencesWindow, AskedForBeforeTheInputWindowIsPaintedIsMadeFirst) {
  StartAsTheProgramDoes();
  bool madeWhenShown = false;
  // Queued before Configure1Click, which blocks in the modal loop; the Cancel at its end is what
  // lets that call return.
  QTimer::singleShot(0, [&] {
    preferences_ = &windows_->Preferences();  // built by the menu item
    madeWhenShown = preferences_->Created() && preferences_->isVisible();
    preferences_->CncButtonClick();
  });
  // Called with no event loop run since the start, so the deferred creation has had no turn yet.
  input_->Configure1Click();
  EXPECT_TRUE(madeWhenShown);
  EXPECT_TRUE(output_->Created());  // the lender of its header buttons, first
  EXPECT_EQ(PreferencesBackground(), 0x00C0C0C0u);
  EXPECT_FALSE(preferences_->Label1.Caption().empty());
  // The deferred creation then finds it made and only lets the start-up's files go.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state_.startup.has_value(); }, 2000));
  EXPECT_TRUE(boxes_.boxes.empty());
}

// Presses F1 once in the window and once in a child button, and expects the window's context both
// times.
TEST_F(PreferencesWindow, F1OpensTheHelpAtItsContext) {
  std::vector<int> contexts;
  // The handler holds a reference to the local vector, so it must be taken off again before the
  // test ends.
  ui::Application().SetHelpHandler([&](const std::string&, int context) { contexts.push_back(context); });
  Start();
  ShowModally([&] {
    QTest::keyClick(preferences_, Qt::Key_F1);
    QTest::keyClick(&preferences_->HlpButton, Qt::Key_F1);  // in a control of the window: the window's
  });
  EXPECT_EQ(contexts, (std::vector<int>{3, 3}));
  ui::Application().SetHelpHandler(nullptr);
}

// The expected colours are read from the same TestSkin that was written to disk, so the test holds
// whatever values that skin has.
TEST_F(PreferencesWindow, TheSkinColoursEveryLabelAndGroupBoxAndTheSkinPathBox) {
  Start();
  const TestSkin skin = StandardTestSkin();
  for (const ui::TLabel* label :
       {&preferences_->Label1, &preferences_->Label2, &preferences_->Label3, &preferences_->Label4,
        &preferences_->Label5, &preferences_->Label6, &preferences_->Label7}) {
    EXPECT_EQ(label->Font().color, skin.labelTextColour);
  }
  for (const controls::TTransGroup* group :
       {&preferences_->TransGroup1, &preferences_->TransGroup2, &preferences_->TransGroup3}) {
    EXPECT_EQ(group->Font().color, skin.labelTextColour);
    EXPECT_EQ(group->Shadow(), skin.groupShadow);
    EXPECT_EQ(group->HiLite(), skin.groupHiLite);
    // Shown but disabled: a group box is a drawn frame here, not something the user operates.
    EXPECT_FALSE(group->isHidden());
    EXPECT_FALSE(group->isEnabled());
  }
  EXPECT_EQ(preferences_->Edit1.Color(), skin.fieldColour);
  EXPECT_EQ(preferences_->Edit1.Font().color, skin.fieldTextColour);
  // Bold is set apart from the skin, so applying the skin's colour must not reset it.
  EXPECT_TRUE(preferences_->Label1.Font().bold);
  EXPECT_TRUE(preferences_->Label6.Font().bold);
}

// Equal colours hide the first two group boxes, while the third, TransGroup3, stays as it is.
TEST_F(PreferencesWindow, AHighlightEqualToTheShadowHidesTheGeneralPagesGroupBoxesOnly) {
  TestSkin flat = StandardTestSkin();
  // Just this one value differs from the standard skin, so it alone can cause the hiding.
  flat.groupHiLite = flat.groupShadow;
  WriteSkin(flat);
  Start();
  EXPECT_TRUE(preferences_->TransGroup1.isHidden());
  EXPECT_TRUE(preferences_->TransGroup2.isHidden());
  EXPECT_FALSE(preferences_->TransGroup3.isHidden());
  // Back to a skin with two colours: they show again.
  ChooseSkin(ProgramFile("other.kcs"));
  EXPECT_FALSE(preferences_->TransGroup1.isHidden());
  EXPECT_FALSE(preferences_->TransGroup2.isHidden());
}

// The date of the data file's Updated value, in the C locale's (English) names.
struct DateCase {
  // Either a date, with an optional time after a space, or one of the words that the test body
  // turns into a broken file.
  const char* updated;
  const char* shown;
};

// Runs one start for each DateCase, on a data file whose date field is overwritten or damaged
// beforehand.
class DataFileDate : public PreferencesWindow, public ::testing::WithParamInterface<DateCase> {
 protected:
  void SetUp() override {
    // The base writes the data file that WriteUpdated later patches in place.
    PreferencesWindow::SetUp();
    locale_.emplace("LC_ALL", "C");
  }
  void TearDown() override { locale_.reset(); }
  // Replaces the eight bytes of the Updated value at offset 15 and leaves the rest of the file as
  // it was.
  void WriteUpdated(double dayNumber) {
    // Opening for both reading and writing keeps the content; writing alone would truncate the
    // file.
    std::fstream file(folder_ / "datafile.kcd", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(15);
    const auto bits = std::bit_cast<std::uint64_t>(dayNumber);
    // Lowest byte first, whatever the byte order of the machine: 45000.0 has the bits
    // 0x40E5F90000000000 and goes out as five zero bytes, then F9, E5, 40.
    for (int i = 0; i < 8; ++i) file.put(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }

 private:
  // Optional, so the variable is set after the base SetUp and put back in TearDown rather than at
  // destruction.
  std::optional<ScopedVariable> locale_;
};

TEST_P(DataFileDate, ShowsTheDayWithItsOrdinalSuffix) {
  // The words are tested before the dates, since substr and DayNumberOf below expect a real date.
  const std::string updated = GetParam().updated;
  if (updated == "missing") {
    std::filesystem::remove(folder_ / "datafile.kcd");
  } else if (updated == "short") {
    // The value takes up bytes 15 to 22, so a file of 20 bytes holds five of its eight.
    std::filesystem::resize_file(folder_ / "datafile.kcd", 20);
  } else if (updated == "nan") {
    WriteUpdated(std::numeric_limits<double>::quiet_NaN());
  } else if (updated == "beyond 9999") {
    // One day past 31 December 9999, which is day 2958465.
    WriteUpdated(2958466);
  } else {
    // The first ten characters are the date, and the time starts at index 11, after the space. A
    // plain date passes an empty time.
    WriteUpdated(*data::DayNumberOf(updated.substr(0, 10), updated.size() > 10 ? updated.substr(11) : ""));
  }
  // Comes after the damage, because the label is filled from the file while the windows are made.
  Start();
  EXPECT_EQ(preferences_->Label1.Caption(), GetParam().shown);
}

// The 11th, 12th and 13th take "th" although they end in 1, 2 and 3, while the 21st, 22nd and 23rd
// do not. The case at 18:30 checks that the time of day does not round the date up to the 24th.
INSTANTIATE_TEST_SUITE_P(Days, DataFileDate,
                         ::testing::Values(DateCase{"1999-03-01", "Monday 1st March, 1999"},
                                           DateCase{"2022-09-02", "Friday 2nd September, 2022"},
                                           DateCase{"2022-09-03", "Saturday 3rd September, 2022"},
                                           DateCase{"2022-09-11", "Sunday 11th September, 2022"},
                                           DateCase{"2022-09-12", "Monday 12th September, 2022"},
                                           DateCase{"2022-09-13", "Tuesday 13th September, 2022"},
                                           DateCase{"2022-09-21", "Wednesday 21st September, 2022"},
                                           DateCase{"2022-09-22", "Thursday 22nd September, 2022"},
                                           DateCase{"2022-09-23 18:30:00", "Friday 23rd September, 2022"},
                                           DateCase{"2023-12-31", "Sunday 31st December, 2023"},
                                           DateCase{"2024-02-29", "Thursday 29th February, 2024"},
                                           DateCase{"missing", "No data file detected."},
                                           DateCase{"short", "The date of the data file cannot be read."},
                                           DateCase{"nan", "The date of the data file cannot be read."},
                                           DateCase{"beyond 9999", "The date of the data file cannot be read."}));

// Show fills the fields again from the settings, so the second showing can meet a skin that has
// vanished since the first.
TEST_F(PreferencesWindow, EachShowingTakesTheSkinProxyAndCreditsInEffect) {
  // Stored before Start, so the skin and proxy shown come from the registry.
  ASSERT_TRUE(settings::SaveSettings(ProgramFile("default.kcs"), "proxy.example:3128"));
  Start();
  preferences_->Show();
  EXPECT_EQ(preferences_->Edit1.Text(), ProgramFile("default.kcs"));
  EXPECT_EQ(preferences_->Proxy.Text(), "proxy.example:3128");
  // The empty author and e-mail keep their lines, and each line ends with a line feed and then a
  // carriage return, in that order.
  EXPECT_EQ(preferences_->Label2.Caption(), "Name : Test skin\n\rAuthor : \n\rE-Mail : \n\r");
  // A skin in effect that cannot be read any more: its error, and the credits stay.
  preferences_->Hide();
  // The name stays in effect while its file is gone, so the next showing fails to read it.
  std::filesystem::remove(folder_ / "default.kcs");
  preferences_->Show();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_NE(boxes_.boxes[0].text.find("Cannot open file"), std::string::npos);
  EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
  EXPECT_EQ(preferences_->Label2.Caption(), "Name : Test skin\n\rAuthor : \n\rE-Mail : \n\r");
}

// Follows both the page index and the buttons' own flags, first by calling the handlers and then
// by a mouse click.
TEST_F(PreferencesWindow, TheTabsSwitchPagesAndAClickOnTheShownTabChangesNothing) {
  Start();
  // The order is TabA up, TabA down, TabB up, TabB down. The tab of the page shown is up and the
  // other one is down.
  auto flags = [&] {
    return std::vector<bool>{preferences_->TabA.Up(), preferences_->TabA.Down(), preferences_->TabB.Up(),
                             preferences_->TabB.Down()};
  };
  const std::vector<bool> generalShown = {true, false, false, true};
  const std::vector<bool> advancedShown = {false, true, true, false};
  EXPECT_EQ(flags(), generalShown);
  // The General page is already shown, so a handler that simply toggled would fail here.
  preferences_->TabAClick();
  EXPECT_EQ(preferences_->Notebook.PageIndex(), 0);
  EXPECT_EQ(flags(), generalShown);
  preferences_->TabBClick();
  EXPECT_EQ(preferences_->Notebook.PageIndex(), 1);
  EXPECT_EQ(flags(), advancedShown);
  preferences_->TabBClick();
  EXPECT_EQ(flags(), advancedShown);
  // A real click on the tab.
  preferences_->Show();
  // The point is near the middle of the tab, which is 82 by 20 pixels.
  QTest::mouseClick(&preferences_->TabA, Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_EQ(preferences_->Notebook.PageIndex(), 0);
  EXPECT_EQ(flags(), generalShown);
}

// Choosing puts a skin into effect at once without storing it, so Cancel has to repaint from the
// stored name.
TEST_F(PreferencesWindow, AChosenSkinRepaintsAllThreeWindowsAndCancelGoesBackToTheStoredOne) {
  // Gives Cancel a stored skin to go back to; the next test covers the case without one.
  ASSERT_TRUE(settings::SaveSettings(ProgramFile("default.kcs"), ""));
  Start();
  const TModalResult result = ShowModally([&] {
    ChooseSkin(ProgramFile("other.kcs"));
    // An ASSERT in this lambda ends the lambda alone; ShowModally then closes the window with
    // Abort, and the check of the result fails.
    ASSERT_EQ(dialogs_.opened.size(), 1u);
    EXPECT_EQ(dialogs_.opened[0].title, "Select a Skin File.");
    EXPECT_EQ(dialogs_.opened[0].filter, "Kavrin Unit Converter Skins (*.kcs)|*.kcs|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs_.opened[0].defaultExt, "kcs");
    EXPECT_EQ(dialogs_.opened[0].options,
              ui::ofHideReadOnly | ui::ofShowHelp | ui::ofPathMustExist | ui::ofFileMustExist);
    EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("other.kcs"));
    EXPECT_EQ(preferences_->Edit1.Text(), ProgramFile("other.kcs"));
    EXPECT_EQ(preferences_->Label2.Caption(), "Name : Other skin\n\rAuthor : \n\rE-Mail : \n\r");
    // One pixel in each window: the expected values are 0x00F0B070, 0x0070F0B0 and 0x00F0F0F0.
    EXPECT_EQ(InputBackground(), kOtherInputBackground);
    EXPECT_EQ(output_->Image1.Picture().Pixel(5, 40), 0x0040C080u ^ 0x00303030u);
    EXPECT_EQ(PreferencesBackground(), 0x00C0C0C0u ^ 0x00303030u);
    EXPECT_EQ(StoredValue(settings::kSkinNameValue), ProgramFile("default.kcs"));  // nothing stored yet
    preferences_->CncButtonClick();
  });
  EXPECT_EQ(result, TModalResult::Cancel);
  // Going back reads the default skin from disk again, and that must raise no error either.
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_EQ(preferences_->Edit1.Text(), ProgramFile("default.kcs"));
  EXPECT_EQ(InputBackground(), kStandardInputBackground);
  EXPECT_EQ(PreferencesBackground(), 0x00C0C0C0u);
}

// Without a stored skin, Cancel falls back to the one in effect when the window was shown, which
// need not be the default.
TEST_F(PreferencesWindow, WithNothingStoredCancelGoesBackToTheSkinInEffectWhenTheWindowWasShown) {
  Start();
  ShowModally([&] {
    ChooseSkin(ProgramFile("other.kcs"));
    preferences_->CButtonClick();  // closed: the choice stays in effect, unstored
  });
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("other.kcs"));
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
  // Closing by the header button keeps the choice for this run but writes nothing.
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), std::nullopt);

  ShowModally([&] {
    // The skin in effect at this second showing is other.kcs, so Cancel must return to that,
    // although the one just chosen is the default.
    ChooseSkin(ProgramFile("default.kcs"));
    preferences_->CncButtonClick();
  });
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("other.kcs"));
  EXPECT_EQ(InputBackground(), kOtherInputBackground);

  Restart();  // the next start uses the stored skin: none, so the default
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
}

// Follows both values through Save, a second unchanged Save and a restart.
TEST_F(PreferencesWindow, SaveStoresTheChosenSkinAndTheProxyAndTheNextStartUsesThem) {
  Start();
  // Kept to show further down that the proxy in effect really changed.
  const std::string proxyBefore = state_.settings.CurrentProxy();
  const TModalResult result = ShowModally([&] {
    ChooseSkin(ProgramFile("other.kcs"));
    // Sets the text without a focus change, so Save itself must take the proxy from the box.
    preferences_->Proxy.SetText("ann:secret@proxy.example:8080");
    preferences_->SavButtonClick();
  });
  EXPECT_EQ(result, TModalResult::OK);
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), ProgramFile("other.kcs"));
  EXPECT_EQ(StoredValue(settings::kProxyValue), "ann:secret@proxy.example:8080");
  EXPECT_NE(proxyBefore, "ann:secret@proxy.example:8080");
  EXPECT_EQ(state_.settings.CurrentProxy(), "ann:secret@proxy.example:8080");  // the stored one is in effect

  // Shown again and saved again unchanged: the stored proxy stays (it is what the box shows).
  ShowModally([&] {
    EXPECT_EQ(preferences_->Proxy.Text(), "ann:secret@proxy.example:8080");
    preferences_->SavButtonClick();
  });
  EXPECT_EQ(StoredValue(settings::kProxyValue), "ann:secret@proxy.example:8080");
  // New windows read the registry, so the checks after this no longer depend on settings in
  // memory.
  Restart();
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("other.kcs"));
  EXPECT_EQ(state_.settings.CurrentProxy(), "ann:secret@proxy.example:8080");
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
}

// The path must pass through the dialog answer, the registry and the next start with no character
// changed, expanded or cut.
TEST_F(PreferencesWindow, ASkinWithQuotesDollarsAndALineEndInItsNameIsSavedAndUsedAgainAsItStands) {
  // Holds quotes, a command substitution, backticks, a line feed and a variable in percent signs.
  // The line feed would end a value early in a store written line by line without escaping.
  const std::string name = "my \"skin\" $(touch gone) `id`\n%PATH%.kcs";
  WriteSkin(OtherSkin(), name);
  Start();
  ShowModally([&] {
    ChooseSkin(ProgramFile(name));
    preferences_->SavButtonClick();
  });
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), ProgramFile(name));
  Restart();
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile(name));
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
  // A file of this name would be the trace of the touch command in the skin's name having been
  // run.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gone"));
}

// A companion at twice the pixels (NAME@2x.kcs) is not offered; typed by its name, it chooses its skin,
// NAME.kcs, which is shown and stored.
TEST_F(PreferencesWindow, TheSkinDialogOffersNoCompanionAndATypedOneChoosesItsSkin) {
  // The companion lies beside other.kcs, so the typed name below belongs to a real pair.
  WriteSkin(OtherSkin(), "other@2x.kcs");
  Start();
  ShowModally([&] {
    // Typed in other letter case than the file on disk: the result keeps the user's capitals,
    // OTHER.kcs, and still opens other.kcs.
    ChooseSkin(ProgramFile("OTHER@2x.kcs"));
    ASSERT_EQ(dialogs_.opened.size(), 1u);
    const ui::TOpenDialog::NameTest& hidden = dialogs_.opened[0].hidden;
    // The test below calls this function, so it has to be set first; the ASSERT stops the lambda
    // otherwise.
    ASSERT_TRUE(hidden);
    // The ending counts in either letter case.
    for (const char* name : {"default@2x.kcs", "night@2X.KCS", "other@2x.kcs"}) EXPECT_TRUE(hidden(name)) << name;
    for (const char* name : {"default.kcs", "night.kcs", "@2x.kcs", "other@2x.bmp"}) EXPECT_FALSE(hidden(name)) << name;
    EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("OTHER.kcs"));
    EXPECT_EQ(preferences_->Edit1.Text(), ProgramFile("OTHER.kcs"));
    EXPECT_EQ(InputBackground(), kOtherInputBackground);
    preferences_->SavButtonClick();
  });
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), ProgramFile("OTHER.kcs"));
}

// Two ways put a typed proxy into effect: Save, even with the keyboard still in the box, and
// leaving the box for another control.
TEST_F(PreferencesWindow, ATypedProxyIsStoredBySaveWithoutLeavingTheBoxAndTakesEffectThenOrOnLeavingIt) {
  Start();
  ShowModally([&] {
    preferences_->TabBClick();
    preferences_->Proxy.setFocus();
    // Goes in key by key through the focused box, unlike SetText in the other tests.
    QTest::keyClicks(&preferences_->Proxy, "proxy.example:3128");
    QTest::mouseClick(&preferences_->SavButton, Qt::LeftButton, {}, QPoint(10, 10));  // takes no focus
  });
  EXPECT_EQ(StoredValue(settings::kProxyValue), "proxy.example:3128");
  EXPECT_EQ(state_.settings.CurrentProxy(), "proxy.example:3128");  // what Save stored is in effect

  ShowModally([&] {
    preferences_->Proxy.SetText("other.example:80");
    // Sends the event straight to the box with a chosen reason, since the reason alone decides
    // whether the proxy is taken.
    const auto focusOut = [&](Qt::FocusReason reason) {
      QFocusEvent event(QEvent::FocusOut, reason);
      QCoreApplication::sendEvent(&preferences_->Proxy, &event);
    };
    focusOut(Qt::ActiveWindowFocusReason);  // a box or another program over the window: not left
    EXPECT_EQ(state_.settings.CurrentProxy(), "proxy.example:3128");
    focusOut(Qt::TabFocusReason);  // left for another control
    EXPECT_EQ(state_.settings.CurrentProxy(), "other.example:80");
    preferences_->CButtonClick();
  });
  // Closing by the header button does not undo a proxy already in effect; Cancel does, as the next
  // test shows.
  EXPECT_EQ(state_.settings.CurrentProxy(), "other.example:80");
}

TEST_F(PreferencesWindow, CancelRestoresTheStoredProxy) {
  ASSERT_TRUE(settings::SaveSettings(ProgramFile("default.kcs"), "stored.example:81"));
  Start();
  ShowModally([&] {
    preferences_->Proxy.SetText("typed.example:82");
    // Calls the box's leave handler directly, which puts the typed proxy into effect, so that
    // Cancel has something to undo.
    preferences_->ProxyExit();
    EXPECT_EQ(state_.settings.CurrentProxy(), "typed.example:82");
    preferences_->CncButtonClick();
  });
  EXPECT_EQ(state_.settings.CurrentProxy(), "stored.example:81");
}

// Two failures with different outcomes: if the key cannot be created, Save closes silently with
// OK; if the key is there but a value cannot be written, it shows an error and stays open.
TEST_F(PreferencesWindow, SaveClosesWithOkWhenTheKeyCannotBeMadeAndStaysOpenWhenAWriteFails) {
  Start();
  // Nothing can be written to the hive: its lock file is a folder, so no writer can take the lock.
  const std::filesystem::path blocked = std::filesystem::path(std::getenv("KUC_PREFIX")) / "user.reg.lock";
  std::filesystem::remove(blocked);
  // The inner folder keeps the blocked path non-empty, so a plain remove of the lock cannot clear
  // it away.
  std::filesystem::create_directories(blocked / "in-the-way");
  EXPECT_EQ(ShowModally([&] { preferences_->SavButtonClick(); }), TModalResult::OK);
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), std::nullopt);

  // The key exists, but the value cannot be written: the failure is reported and nothing is lost.
  std::filesystem::remove_all(blocked);
  // With the lock free again the key can be created, which sets up the second failure.
  registry::Registry made;
  ASSERT_TRUE(made.OpenKey(settings::kSettingsKey, true));
  // Takes away a lock file left by that write, if there is one, so that a folder can take its
  // place.
  std::filesystem::remove(blocked);
  std::filesystem::create_directories(blocked / "in-the-way");
  bool stayedOpen = false;
  ShowModally([&] {
    preferences_->SavButtonClick();
    // Modal still being true right after the click means that Save did not close the window;
    // ShowModally then ends it with Abort.
    stayedOpen = preferences_->Modal();
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Error);
  EXPECT_NE(boxes_.boxes[0].text.find("could not be saved"), std::string::npos);
  std::filesystem::remove_all(blocked);
  (void)registry::TakeHiveReports();  // the registry's own notes of the failed saves, for the next start
}

// A refused file leaves the skin's name as it was, but the windows are painted again from that
// skin's file. A cancelled dialog does not even repaint.
TEST_F(PreferencesWindow, AChosenFileThatIsNoSkinIsReportedAndTheSkinInEffectIsRepainted) {
  Start();
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the file is chosen.
  std::ofstream(folder_ / "notes.kcs") << "Not a skin at all";
  WriteSkin(OtherSkin());  // the skin in effect changes on disk: its repainting shows
  ChooseSkin(ProgramFile("notes.kcs"));
  ASSERT_EQ(boxes_.boxes.size(), 1u) << boxes_.boxes.front().text;
  EXPECT_EQ(boxes_.boxes[0].text, "The selected file is not a valid Kavrin Unit Convertor Skin file.");
  EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Error);
  EXPECT_EQ(boxes_.boxes[0].buttons, ui::mbOK | ui::mbHelp);
  EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
  // The name in effect is still default.kcs; the new colour in the next check comes from its
  // changed content.
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
  // Cancelled in the dialog: nothing else happens.
  dialogs_.answers = {std::nullopt};
  // The file changes once more, so a repaint after the cancelled dialog would bring back the
  // standard colour.
  WriteSkin(StandardTestSkin());
  preferences_->SkinButtonClick();
  EXPECT_EQ(boxes_.boxes.size(), 1u) << boxes_.boxes.back().text;
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
}

// Tests both sides of the limit: 256 characters are refused and change nothing, 255 are accepted
// and used in full.
TEST_F(PreferencesWindow, ASkinPathOf255CharactersIsTakenAndALongerOneIsRefusedWhole) {
  // A folder deep enough that a file name of some length makes the path 255 characters long.
  std::filesystem::path deep = folder_;
  while (files::ToWindowsPath(deep.string()).size() < 200) deep /= "folder-of-skins";
  std::filesystem::create_directories(deep);
  // Copies the other skin to a path of exactly the wanted length. For a folder of 210 characters
  // and a length of 255, the separator makes 211, and 40 letters with ".kcs" add the remaining 44.
  const auto skinOfPathLength = [&](std::size_t length) {
    const std::size_t folderLength = files::ToWindowsPath(deep.string()).size() + 1;
    const std::string name = std::string(length - folderLength - 4, 's') + ".kcs";
    std::filesystem::copy_file(folder_ / "other.kcs", deep / name, std::filesystem::copy_options::overwrite_existing);
    const std::string path = files::ToWindowsPath((deep / name).string());
    // Checks the arithmetic on the converted path, because the limit applies to the Windows form
    // and not to the one on disk.
    EXPECT_EQ(path.size(), length);
    return path;
  };
  Start();
  ChooseSkin(skinOfPathLength(256));
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_NE(boxes_.boxes[0].text.find("longer than 255 characters"), std::string::npos);
  // The path is not cut to fit: the skin in effect and the painting both stay as they were.
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_EQ(InputBackground(), kStandardInputBackground);

  const std::string longest = skinOfPathLength(255);
  ChooseSkin(longest);
  // Still the single box from the refusal, so the longer start of this path raised no second one.
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(state_.settings.CurrentSkin(), longest);
  EXPECT_EQ(InputBackground(), kOtherInputBackground);
}

// A picture of zero length is taken from another window: the output window borrows from the input
// window, and the preferences window takes what the output window ends up with.
TEST_F(PreferencesWindow, BorrowedPicturesFollowTheChainFromTheInputWindow) {
  // Skin A: the output window has its own header buttons. Skin B: it borrows the input window's.
  TestSkin borrowing = OtherSkin();
  // Empties entries 1 to 3 of the output section; entry 0 keeps its picture.
  for (std::size_t i = 1; i <= 3; ++i) borrowing.output[i].lengthOverride = 0;
  WriteSkin(borrowing, "borrowing.kcs");
  Start();
  // Under the standard skin the output window has buttons of its own, so the preferences window's
  // differ from the input window's. Without this the equalities below would prove little.
  EXPECT_FALSE(preferences_->QButton.Glyph() == input_->QButton.Glyph());
  ChooseSkin(ProgramFile("borrowing.kcs"));
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_TRUE(output_->QButton.Glyph() == input_->QButton.Glyph());
  EXPECT_TRUE(preferences_->QButton.Glyph() == input_->QButton.Glyph());
  EXPECT_TRUE(preferences_->CButton.Glyph() == input_->CButton.Glyph());
  // Worked out, the colour is 0x003030CF: the input window's button colour after the XOR in
  // OtherSkin.
  EXPECT_EQ(preferences_->QButton.Glyph().Pixel(0, 0), 0x000000FFu ^ 0x00303030u);
}

// Cutting the section short gives one message that names the first part missing, and the controls
// after it still get pictures.
TEST_F(PreferencesWindow, ADamagedPreferencesSectionIsReportedAndTheWindowIsStillPainted) {
  TestSkin damaged = StandardTestSkin();
  damaged.preferences.resize(5);  // ends before PanelB
  WriteSkin(damaged);
  Start();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_NE(boxes_.boxes[0].text.find("the preferences window's Advanced page"), std::string::npos)
      << boxes_.boxes[0].text;
  EXPECT_FALSE(preferences_->Detect.Glyph().Empty());  // from the built-in default skin
}

TEST_F(PreferencesWindow, ADamagedSkinNamesEveryControlOfEveryWindowInTheUsersWords) {
  // Each control's picture in turn claims more bytes than the file holds: the message says what the user
  // sees ("the preferences window's detect-proxy button"), never the designer's name ("Detect").
  struct Section {
    // A pointer to member, so that the same section can be picked out of each freshly made skin.
    std::vector<TestSkinEntry> TestSkin::*entries;
    std::string window;
    // One index picks both the damaged entry and its slot, so the slots must stand in the same
    // order as the skin's entries.
    std::span<const skins::SkinSlot> controls;
  };
  const Section sections[] = {{&TestSkin::input, "input window", skins::kInputSlots},
                              {&TestSkin::output, "output window", skins::kOutputSlots},
                              {&TestSkin::preferences, "preferences window", skins::kPreferencesSlots}};
  // Each round damages a single control and starts anew, so the first message can be put down to
  // that control.
  for (const Section& section : sections) {
    for (std::size_t cut = 0; cut < section.controls.size(); ++cut) {
      // Made afresh in each round; otherwise the damage would pile up and the first message would
      // keep naming the first control.
      TestSkin damaged = StandardTestSkin();
      (damaged.*section.entries).at(cut).lengthOverride = 100'000'000;
      WriteSkin(damaged);
      // Boxes from the round before would otherwise be read as this round's message.
      boxes_.boxes.clear();
      Start();
      const skins::SkinSlot& slot = section.controls[cut];
      ASSERT_FALSE(boxes_.boxes.empty()) << section.window << " cut before " << slot.control;
      // Further boxes may follow the damaged entry, but the first one must name it.
      const std::string& text = boxes_.boxes[0].text;
      EXPECT_NE(text.find("the " + section.window + "'s " + std::string(slot.shown)), std::string::npos) << text;
      // Where the user's words begin with the control's own name, finding that name in the text
      // proves nothing, so the check is left out.
      if (!slot.shown.starts_with(slot.control)) {  // "Detect button" holds its control's name
        EXPECT_EQ(text.find("'s " + std::string(slot.control)), std::string::npos) << text;
      }
    }
  }
}

// The grey header is one picture with no buttons, so the position of the release decides between
// closing, the menu and nothing.
TEST_F(PreferencesWindow, OnTheGreyHeaderAReleaseAt330ClosesAndAt328DoesNot) {
  Start();
  std::vector<std::string> captions;
  const TModalResult result = ShowModally([&] {
    preferences_->FormActivate();
    // Losing the activation is what brings the grey header up.
    ui::Application().OnDeactivate();
    EXPECT_FALSE(preferences_->GreyHead.isHidden());
    // The coloured close button starts at x 328, but the close zone on the grey header does not
    // reach that far left.
    QTest::mouseRelease(&preferences_->GreyHead, Qt::RightButton, {}, QPoint(328, 5));
    EXPECT_TRUE(preferences_->Modal());
    // The right and middle mouse buttons are used on purpose: the header reacts to where the
    // release falls, not just to a left click.
    QTest::mouseRelease(&preferences_->GreyHead, Qt::MiddleButton, {}, QPoint(10, 14));
    ASSERT_EQ(menus_.opened.size(), 1u);
    for (const ui::TMenuItem& item : menus_.opened[0].menu->Items()) captions.push_back(item.caption);
    QTest::mouseRelease(&preferences_->GreyHead, Qt::RightButton, {}, QPoint(330, 5));
  });
  // A close from the header counts as Cancel, the same result as the Cancel button gives.
  EXPECT_EQ(result, TModalResult::Cancel);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Help...", "-", "&About...", "-", "&Close"}));
  EXPECT_FALSE(ui::Application().Terminated());  // only this window closed
  EXPECT_TRUE(input_->isVisible());
}

// Checks the menu's position first, then runs its three items through the recorded menu, which
// acts as if the item named in choose had been picked.
TEST_F(PreferencesWindow, ItsMenuOpensBelowTheMenuButtonAndOffersHelpAboutAndClose) {
  Start();
  preferences_->move(200, 100);
  preferences_->QButtonClick();
  ASSERT_EQ(menus_.opened.size(), 1u);
  // The window's position plus the button's offset and height, which gives (204, 115).
  EXPECT_EQ(menus_.opened[0].at, QPoint(200 + 4, 100 + 2 + 13));
  preferences_->HlpButtonClick();
  menus_.choose = "Help1";
  preferences_->QButtonClick();
  // The Help button passes the window's context, 3, and the menu item passes 0.
  EXPECT_EQ(help_, (std::vector<int>{3, 0}));

  const TModalResult result = ShowModally([&] {
    // The About window blocks inside QButtonClick, so this is queued first and runs while that
    // window is open; its last line closes it.
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(about_->isVisible());
      EXPECT_FALSE(preferences_->GreyHead.isHidden());
      about_->ColStyleSpeed1Click();
    });
    menus_.choose = "About1";
    preferences_->QButtonClick();
    // With About closed, the header must be coloured again and the preferences window must still
    // be modal.
    EXPECT_TRUE(preferences_->GreyHead.isHidden());
    EXPECT_TRUE(preferences_->Modal());
    menus_.choose = "Close1";
    preferences_->QButtonClick();
  });
  EXPECT_EQ(result, TModalResult::Cancel);
}

// Walks the drag through its states by calling the picture's handlers: press, move, click.
TEST_F(PreferencesWindow, DraggingByThePictureMovesTheWindow) {
  Start();
  preferences_->move(100, 100);
  preferences_->Image1.OnMouseDown(ui::TMouseButton::Left, 0, 50, 10);
  // The window is placed at the cursor less the point where the picture was gripped: 350 - 50 and
  // 260 - 10 give (300, 250).
  desktop_.cursorPos = QPoint(350, 260);
  // The zeros show that the move follows the desktop's cursor position and not the coordinates
  // passed in.
  preferences_->Image1.OnMouseMove(0, 0, 0);
  EXPECT_EQ(preferences_->pos(), QPoint(300, 250));
  EXPECT_EQ(preferences_->Drag(), windows::DragState::Dragging);
  // The click that follows a release ends the drag and restores the cursor.
  preferences_->Image1.OnClick();
  EXPECT_EQ(preferences_->Drag(), windows::DragState::Idle);
  EXPECT_EQ(desktop_.cursor, ui::TCursor::Default);
}

// Tries Detect first with no proxy to be found, then with one in the registry.
TEST_F(PreferencesWindow, DetectTakesTheSystemsProxyServerOrSaysItCannot) {
  // Unset for the whole test, so that a proxy in the environment of the machine running it cannot
  // be detected.
  const ScopedVariable noProxy("http_proxy", std::nullopt);
  Start();
  preferences_->Proxy.SetText("kept.example:1");
  preferences_->DetectClick();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "Unable to determine proxy settings.");
  EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Plain);
  // A failed detection must not clear what the user had typed.
  EXPECT_EQ(preferences_->Proxy.Text(), "kept.example:1");

  registry::Registry internet;
  ASSERT_TRUE(internet.OpenKey(settings::kInternetSettingsKey, true));
  ASSERT_TRUE(internet.WriteString(settings::kProxyServerValue, "cache.example:3128"));
  preferences_->DetectClick();
  // The count is unchanged, so the second run raised no message.
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(preferences_->Proxy.Text(), "cache.example:3128");
  EXPECT_EQ(state_.settings.CurrentProxy(), "");  // in effect only once the box loses the focus
}

// Opens the window through the input window's menu and then from the output window's handler, and
// looks at it from inside the modal loop.
TEST_F(PreferencesWindow, ConfigureInEitherWindowShowsItModallyUnderTheGreyHeader) {
  Start();
  bool shown = false;
  // Queued before the menu click, which returns after this lambda has cancelled the window.
  QTimer::singleShot(0, [&] {
    shown = preferences_->isVisible() && preferences_->Modal();
    EXPECT_FALSE(input_->GreyHead.isHidden());
    preferences_->CncButtonClick();
  });
  menus_.choose = "Configure1";
  input_->QButtonClick();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(preferences_->isVisible());
  // The header under the modal window turns grey while that window is open, and the coloured one
  // must be back afterwards.
  EXPECT_TRUE(input_->GreyHead.isHidden());
  EXPECT_TRUE(boxes_.boxes.empty());

  Convert(1, 0, 0);
  // Reset, so that the second check cannot pass on the first showing.
  shown = false;
  QTimer::singleShot(0, [&] {
    shown = preferences_->isVisible();
    preferences_->CButtonClick();
  });
  output_->Configure1Click();
  EXPECT_TRUE(shown);
}

TEST_F(PreferencesWindow, TheDownloadButtonRunsTheDataFileUpdate) {
  Start();
  int runs = 0;
  // A counter takes the place of the real update, so the click alone is tested and no server is
  // needed.
  preferences_->SetDataFileUpdate([&] { ++runs; });
  // Shown without ShowModal, which is enough to bring a mouse click to the button.
  preferences_->Show();
  QTest::mouseClick(&preferences_->DLButton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(runs, 1);
}

// Tests the zone function by itself, on points just inside and just outside the limits.
TEST(PreferencesHeaderZones, CloseIsTestedFirstThenTheMenu) {
  using windows::HeaderZone;
  using Zones = std::vector<HeaderZone>;
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(330, 5), Zones{HeaderZone::Close});
  // The last point inside: one further right, at 339, or one further down, at 13, is already
  // outside, as the checks below show.
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(338, 12), Zones{HeaderZone::Close});
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(328, 5), Zones{});
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(339, 5), Zones{});
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(330, 13), Zones{});
  // The menu zone reaches lower than the close zone: y 14 still counts here, while y 13 is already
  // too low for closing.
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(10, 14), Zones{HeaderZone::Menu});
  EXPECT_EQ(windows::PreferencesHeaderZonesAt(250, 5), Zones{});  // the other windows' close zone
}

}  // namespace
}  // namespace kuc::test
