// The preferences window by keyboard alone: Tab goes round its tabs, the page's controls and the command
// buttons; Space and Enter press each glyph button as its click does; Enter in a field saves and Escape
// cancels; a click on a glyph button still leaves the keyboard in the proxy box; the focused button reads
// as a focused push button (the bus test hears it announced).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <map>

#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/converter/windows/converter_fixture.h"

namespace kuc::test {
namespace {

using ui::TModalResult;

class PreferencesKeyboard : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDataFile({CategoryOf("Length", 3)});
    WriteSkin(StandardTestSkin());
    WriteSkin(StandardTestSkin(), "other.kcs");
    Start();
    preferences_->SetDataFileUpdate([this] { ++downloads_; });
  }

  // Runs the window modally and active; act does what the user does while it is up.
  TModalResult ShowModally(const std::function<void()>& act) {
    // Opened from the active input window, as the user opens it (and so that it is activated afresh).
    input_->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == input_; }));
    QTimer::singleShot(0, [&] {
      preferences_->activateWindow();
      if (QTest::qWaitFor([&] { return QApplication::activeWindow() == preferences_; }))
        act();
      else
        ADD_FAILURE() << "the preferences window did not become active";
      if (preferences_->ModalResult() == TModalResult::None) preferences_->SetModalResult(TModalResult::Abort);
    });
    return preferences_->ShowModal();
  }

  // The key goes where the keyboard is: the focused control, or the window when none has it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : preferences_, key, modifiers);
  }

  std::string Focused() const {
    const std::map<const QWidget*, std::string> names = {
        {&preferences_->TabA, "TabA"},           {&preferences_->TabB, "TabB"},
        {&preferences_->Edit1, "Edit1"},         {&preferences_->SkinButton, "SkinButton"},
        {&preferences_->DLButton, "DLButton"},   {&preferences_->Proxy, "Proxy"},
        {&preferences_->Detect, "Detect"},       {&preferences_->HlpButton, "HlpButton"},
        {&preferences_->SavButton, "SavButton"}, {&preferences_->CncButton, "CncButton"},
        {&preferences_->QButton, "QButton"},     {&preferences_->CButton, "CButton"}};
    const auto found = names.find(QApplication::focusWidget());
    return found == names.end() ? "(none)" : found->second;
  }

  // The controls Tab (or Shift+Tab) reaches from the focused one, count of them.
  std::vector<std::string> Walk(int count, bool back = false) {
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
      Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::KeyboardModifiers());
      seen.push_back(Focused());
    }
    return seen;
  }

  std::optional<std::string> StoredValue(std::string_view name) const {
    registry::Registry key;
    if (!key.OpenKey(settings::kSettingsKey, false) || !key.ValueExists(name)) return std::nullopt;
    return *key.ReadString(name);
  }

  int downloads_ = 0;
};

TEST_F(PreferencesKeyboard, TabGoesRoundTheTabsThePageShownAndTheCommandButtons) {
  ShowModally([&] {
    EXPECT_EQ(Focused(), "TabA");  // the first tab stop at the first showing
    const std::vector<std::string> general = {"TabB",      "Edit1",     "SkinButton", "DLButton",
                                              "HlpButton", "SavButton", "CncButton",  "TabA"};
    EXPECT_EQ(Walk(8), general);
    const std::vector<std::string> generalBack = {"CncButton", "SavButton", "HlpButton"};
    EXPECT_EQ(Walk(3, true), generalBack);
    preferences_->TabA.setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);  // TabB shows the Advanced page and keeps the focus
    ASSERT_EQ(preferences_->Notebook.PageIndex(), 1);
    EXPECT_EQ(Focused(), "TabB");
    const std::vector<std::string> advanced = {"Proxy",     "Detect", "HlpButton", "SavButton",
                                               "CncButton", "TabA",   "TabB"};
    EXPECT_EQ(Walk(7), advanced);
    preferences_->CButtonClick();
  });
}

// What each button's click does, seen from the test.
struct ButtonCase {
  const char* name;
  controls::TColStyleSpeed windows::TPrefForm::*button;
  int page;  // the page shown when the key is pressed
};

class ButtonKeys : public PreferencesKeyboard, public ::testing::WithParamInterface<std::tuple<ButtonCase, Qt::Key>> {
 protected:
  // Everything the clicks leave behind, in one line.
  std::string Effects() const {
    std::string seen;
    seen += "page " + std::to_string(preferences_->Notebook.PageIndex());
    seen += " dialogs " + std::to_string(dialogs_.opened.size());
    seen += " downloads " + std::to_string(downloads_);
    seen += " boxes " + std::to_string(boxes_.boxes.size());
    seen += " help " + std::to_string(help_.size());
    seen += " result " + std::to_string(static_cast<int>(preferences_->ModalResult()));
    return seen;
  }
};

TEST_P(ButtonKeys, SpaceOnReleaseAndEnterAtOncePressTheFocusedButtonAsItsClickDoes) {
  const auto& [row, key] = GetParam();
  // What the click does, from a first showing.
  std::string clicked;
  ShowModally([&, row = row] {
    row.page == 1 ? preferences_->TabBClick() : preferences_->TabAClick();
    QTest::mouseClick(&(preferences_->*row.button), Qt::LeftButton, {}, QPoint(10, 10));
    clicked = Effects();
  });
  // Then the key, from a second showing with nothing recorded yet.
  dialogs_.opened.clear();
  boxes_.boxes.clear();
  help_.clear();
  downloads_ = 0;
  std::string pressed;
  std::string whileHeld;
  std::string before;
  ShowModally([&, row = row, key = key] {
    row.page == 1 ? preferences_->TabBClick() : preferences_->TabAClick();
    controls::TColStyleSpeed& button = preferences_->*row.button;
    button.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button.hasFocus());
    before = Effects();
    if (key == Qt::Key_Space) {
      QTest::keyPress(&button, Qt::Key_Space);
      whileHeld = Effects();
      EXPECT_EQ(button.State(), ui::TButtonState::Down);
      QTest::keyRelease(&button, Qt::Key_Space);
    } else {
      QTest::keyClick(&button, key);
    }
    pressed = Effects();
  });
  EXPECT_NE(before, pressed) << row.name << ": the key did nothing";
  EXPECT_EQ(pressed, clicked) << row.name;
  if (key == Qt::Key_Space) {
    EXPECT_EQ(whileHeld, before) << row.name << ": Space pressed before its release";
  }
}

const ButtonCase kButtons[] = {
    {"TabA", &windows::TPrefForm::TabA, 1},
    {"TabB", &windows::TPrefForm::TabB, 0},
    {"SkinButton", &windows::TPrefForm::SkinButton, 0},
    {"DLButton", &windows::TPrefForm::DLButton, 0},
    {"Detect", &windows::TPrefForm::Detect, 1},
    {"HlpButton", &windows::TPrefForm::HlpButton, 0},
    {"SavButton", &windows::TPrefForm::SavButton, 0},
    {"CncButton", &windows::TPrefForm::CncButton, 0},
};

INSTANTIATE_TEST_SUITE_P(EachButton, ButtonKeys,
                         ::testing::Combine(::testing::ValuesIn(kButtons),
                                            ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter)),
                         [](const auto& param) {
                           const Qt::Key key = std::get<1>(param.param);
                           return std::string(std::get<0>(param.param).name) + (key == Qt::Key_Space    ? "Space"
                                                                                : key == Qt::Key_Return ? "Return"
                                                                                                        : "Enter");
                         });

TEST_F(PreferencesKeyboard, SaveByKeyboardStoresTheChosenSkinAndTheTypedProxy) {
  const std::string other = ProgramFile("other.kcs");
  dialogs_.answers = {other};
  const TModalResult result = ShowModally([&] {
    // General page: Tab to the skin button, Space opens the file dialog.
    Walk(3);
    ASSERT_EQ(Focused(), "SkinButton");
    Key(Qt::Key_Space);
    // Back to the tabs, Advanced by Enter, the proxy typed, on to Save by Tab and pressed by Space.
    Walk(2, true);
    ASSERT_EQ(Focused(), "TabB");
    Key(Qt::Key_Return);
    Walk(1);
    ASSERT_EQ(Focused(), "Proxy");
    QTest::keyClicks(QApplication::focusWidget(), "user:pa$(ss)@proxy.example:3128");
    Walk(3);
    ASSERT_EQ(Focused(), "SavButton");
    Key(Qt::Key_Space);
  });
  EXPECT_EQ(result, TModalResult::OK);
  EXPECT_EQ(StoredValue(settings::kSkinNameValue), other);
  EXPECT_EQ(StoredValue(settings::kProxyValue), "user:pa$(ss)@proxy.example:3128");
}

TEST_F(PreferencesKeyboard, EnterInAFieldSavesAndEscapeCancels) {
  EXPECT_EQ(ShowModally([&] {
              preferences_->TabBClick();
              preferences_->Proxy.setFocus(Qt::TabFocusReason);
              QTest::keyClicks(&preferences_->Proxy, "proxy.example:80");
              Key(Qt::Key_Return);
            }),
            TModalResult::OK);
  EXPECT_EQ(StoredValue(settings::kProxyValue), "proxy.example:80");

  EXPECT_EQ(ShowModally([&] {
              preferences_->Proxy.setFocus(Qt::TabFocusReason);
              QTest::keyClicks(&preferences_->Proxy, "-changed");
              Key(Qt::Key_Escape);
            }),
            TModalResult::Cancel);
  EXPECT_EQ(StoredValue(settings::kProxyValue), "proxy.example:80");
  // Escape on a focused glyph button cancels too; the read-only skin path takes Enter to Save.
  EXPECT_EQ(ShowModally([&] {
              preferences_->TabAClick();
              preferences_->DLButton.setFocus(Qt::TabFocusReason);
              Key(Qt::Key_Escape);
            }),
            TModalResult::Cancel);
  EXPECT_EQ(ShowModally([&] {
              preferences_->Edit1.setFocus(Qt::TabFocusReason);
              Key(Qt::Key_Enter, Qt::KeypadModifier);
            }),
            TModalResult::OK);
  EXPECT_EQ(downloads_, 0);
}

TEST_F(PreferencesKeyboard, AClickOnAGlyphButtonLeavesTheKeyboardInTheProxyBox) {
  ShowModally([&] {
    preferences_->TabBClick();
    preferences_->Proxy.setFocus(Qt::TabFocusReason);
    for (controls::TColStyleSpeed* button : {&preferences_->Detect, &preferences_->HlpButton, &preferences_->TabB}) {
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
      EXPECT_EQ(Focused(), "Proxy");
    }
    EXPECT_EQ(help_.size(), 1u);
    // The General tab puts the box away: the keyboard goes to the default button, Save.
    QTest::mouseClick(&preferences_->TabA, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Focused(), "SavButton");
    preferences_->CButtonClick();
  });
}

TEST_F(PreferencesKeyboard, TheOtherWindowsGlyphButtonsAndTheHeadersStayOutOfTheTabOrder) {
  for (controls::TColStyleSpeed* button :
       {&preferences_->QButton, &preferences_->CButton, &input_->Button1, &input_->QButton, &output_->ColStyleSpeed2}) {
    EXPECT_FALSE(button->TabStop());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(preferences_->SavButton.focusPolicy(), Qt::TabFocus);  // never by a click
}

TEST_F(PreferencesKeyboard, TheFocusedButtonReadsAsAFocusedPushButtonWithItsName) {
  ShowModally([&] {
    preferences_->CncButton.setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), "SavButton");
    QAccessibleInterface* save = QAccessible::queryAccessibleInterface(&preferences_->SavButton);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->role(), QAccessible::Button);
    EXPECT_EQ(save->text(QAccessible::Name), "Save");
    EXPECT_TRUE(save->state().focusable);
    EXPECT_TRUE(save->state().focused);
    preferences_->CButtonClick();
  });
}

}  // namespace
}  // namespace kuc::test
