// TOutForm: the output window "Output Measurements". It shows the sentence built by the input window and
// one line for every unit of the category with the quantity in that unit; a click on a line's icon copies
// the line to the clipboard, and the back button returns to the input window in this window's place.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "converter/controls/icon_list.h"
#include "converter/skins/skin_file.h"
#include "converter/windows/framed_form.h"
#include "platform/base/result.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"

namespace kuc::windows {

class TInForm;

class TOutForm : public TFramedForm {
 public:
  // Where the list's value column stands while results are shown; the unit names end before it.
  static constexpr int kValueColumn = 112;
  static constexpr int kNameLeft = 13;  // where the list writes a line's name, after its icon

  TOutForm(ConverterState& state, TInForm& input);

  ui::TLabel Label1{this};                        // the heading naming the quantity converted
  controls::TListLab ListLab1{this};              // the results, a line for each other unit
  ui::TScrollBar ScrollBar1{this};                // scrolls the results
  controls::TColStyleSpeed ColStyleSpeed2{this};  // "Back": returns to the input window

  void FormCreate();
  // The window's creation when it has not happened yet: before it is first shown or lends its pictures to
  // the preferences window, however soon after the start-up.
  void CreateIfNotYet();
  bool Created() const { return created_; }
  void FormShow();
  void ScrollBar1Change();
  void ListLab1MouseUp(int x, int y);
  // The list's keyboard: the selected line kept in view through ScrollBar1; a line copied as its icon
  // copies it; every line copied, one a line.
  void ListLab1SelectLine(int row);
  void ListLab1CopyLine(int row);
  void ListLab1CopyAll();
  void Button1Click();
  // Keys and the wheel: Escape goes back; Page Up and Page Down scroll the list by the scroll bar's large
  // change and move the selected line as far, so that what is copied is what is shown; the wheel over
  // the list scrolls three lines a notch; all of it through ScrollBar1.
  void FormKeyDown(int key);
  void FormMouseWheel(int delta, QPoint at);
  void FormClose();
  void Configure1Click() override;
  // The conversion shown again with the rates just taken: its sentence, its hint and its lines.
  void AfterRatesUpdate() override;

  // Label1 shows the sentence of a conversion (data/wording.h); in the Currency category it names the
  // rates' day, and when they are more than a week old the hint line under the list (RatesHint) says how
  // old they are and how to update them.
  void ShowResultSentence(const std::string& category, double quantity, const std::string& unitName);
  // The old rates' hint over the skin's hint line; nothing while the rates are fresh or not shown.
  const ui::TLabel* RatesHint() const { return ratesHint_ && !ratesHint_->isHidden() ? ratesHint_.get() : nullptr; }

  Result<bool, skins::SkinProblem> ReadSkin(const std::string& path);

  TInForm& Input() { return input_; }

 private:
  // Places every control and gives it its designed caption and properties (output_window_layout.cpp).
  void Design();
  void BindFrame();
  void ScrollBy(int lines);
  // The sentence in a smaller size when it needs more lines than Label1 holds in its own.
  void FitSentence();
  void ShowRatesHint(const std::optional<std::string>& hint);
  // The hint in the colours of the skin's picture where it stands, and of the sentence's text.
  void ColourRatesHint();

  void PageBy(int pages);

  TInForm& input_;
  int wheel_ = 0;         // the wheel's turn not yet scrolled, in eighths of a degree
  bool created_ = false;  // FormCreate has run
  // The window has shown a conversion (its sentence until then is the designed one).
  bool shownBefore_ = false;
  std::unique_ptr<ui::TLabel> ratesHint_;  // made the first time old rates are shown
};

}  // namespace kuc::windows
