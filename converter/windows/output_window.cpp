#include "converter/windows/output_window.h"

#include <QFontMetrics>
#include <algorithm>
#include <chrono>
#include <string>

#include "converter/controls/icon_list_rules.h"
#include "converter/data/data_file.h"
#include "converter/data/data_file_date.h"
#include "converter/data/engine.h"
#include "converter/data/wording.h"
#include "converter/rates/rates_day.h"
#include "converter/windows/input_window.h"
#include "converter/windows/window_skins.h"
#include "platform/files/read_only_file.h"
#include "platform/locale/date_names.h"
#include "platform/ui/accessible.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text.h"

namespace kuc::windows {
namespace {

// At the designed sizes, ten lines of 13 pixels take 130 of the list's 139, which leaves 9 for the
// eleventh.
constexpr int kLinesShown = 10;   // whole lines in the list; the top of an eleventh shows below them
constexpr int kWheelNotch = 120;  // a notch of the mouse wheel, in eighths of a degree
constexpr int kWheelLines = 3;    // lines scrolled a notch

// The skin's hint line under the list, beside the back button, which the old rates' hint covers.
constexpr int kHintLeft = 8;
constexpr int kHintTop = 199;
constexpr int kHintWidth = 180;
constexpr int kHintHeight = 27;

// The sentence's designed size, and the smallest it is written in when it needs more than the label's two
// lines (a long currency name with the rates' day): at 7 points three lines fit.
constexpr int kSentencePoints = 8;
constexpr int kSmallestSentencePoints = 6;

// The Updated value of the data file at a Windows-form path; nothing when it cannot be read.
std::optional<double> RatesDayOf(const std::string& dataFile) {
  const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(dataFile);
  if (!file) return std::nullopt;
  return data::UpdatedValueOf(*file);
}

}  // namespace

TOutForm::TOutForm(ConverterState& state, TInForm& input) : TFramedForm(state, 2), input_(input) {
  Design();
  ui::SetAccessibleName(ListLab1, "Results");
  ui::DescribeByLabel(ListLab1, Label1);
  ui::SetAccessibleName(ColStyleSpeed2, "Back");
  ui::SetAccessibleName(ScrollBar1, "Scroll the results");
  ListLab1.LineText = [](const std::string& row) { return data::ClipboardText(row); };
  GreyHead.raise();

  ScrollBar1.OnChange = [this] { ScrollBar1Change(); };
  ListLab1.OnMouseUp = [this](ui::TMouseButton, ui::TShiftState, int x, int y) { ListLab1MouseUp(x, y); };
  ListLab1.OnSelectLine = [this](int row) { ListLab1SelectLine(row); };
  ListLab1.OnCopyLine = [this](int row) { ListLab1CopyLine(row); };
  ListLab1.OnCopyAll = [this] { ListLab1CopyAll(); };
  ColStyleSpeed2.OnClick = [this] { Button1Click(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  OnKeyDown = [this](int key) { FormKeyDown(key); };
  OnMouseWheel = [this](int delta, QPoint at) { FormMouseWheel(delta, at); };
  BindFrame();
}

// Both the picture and the heading drag the window. The heading's press is shifted by its own
// position so that DragDown gets window coordinates: with the label at (8, 24), a press at (5, 3)
// in it is passed as (13, 27).
void TOutForm::BindFrame() {
  Image1.OnMouseDown = [this](ui::TMouseButton button, ui::TShiftState, int x, int y) { DragDown(button, x, y); };
  Label1.OnMouseDown = [this](ui::TMouseButton button, ui::TShiftState, int x, int y) {
    DragDown(button, x + Label1.Left(), y + Label1.Top());
  };
  Image1.OnMouseMove = [this](ui::TShiftState, int, int) { DragMove(); };
  Label1.OnMouseMove = Image1.OnMouseMove;
  Image1.OnClick = [this] { DragEnd(); };
  Label1.OnClick = Image1.OnClick;
}

void TOutForm::FormCreate() {
  created_ = true;
  ResetDrag();
  if (const auto painted = ReadSkinAtCreation(*this, state_); !painted) {
    ui::ShowErrorBox(painted.error().message);
    PaintFromBuiltInSkin(*this);
  }
}

void TOutForm::CreateIfNotYet() {
  if (!created_) FormCreate();
}

void TOutForm::FormShow() {
  ResetDrag();
  ListLab1.SetCol2Pos(kValueColumn);
  std::vector<std::string> lines;
  // A position read from a data file that has since been replaced is never converted from.
  if (input_.RequestFollowsDataFile()) {
    const auto converted =
        data::ConvertCategory(data::DataFilePath(state_.programFolder), state_.request.sourcePosition,
                              input_.SelectedCategory(), state_.request.quantity, state_.decimalSeparator);
    if (converted) {
      lines = *converted;
    } else {
      ui::ShowErrorBox(converted.error().message);
    }
  }
  ListLab1.SetCaptions(lines);
  const int count = static_cast<int>(lines.size());
  if (count > kLinesShown) {
    ScrollBar1.SetEnabled(true);
    ScrollBar1.SetMax(count - kLinesShown);  // a position above it is lowered to it (OnChange follows)
    ListLab1.SetTopItem(ScrollBar1.Position());
  } else {
    ScrollBar1.SetEnabled(false);
    ScrollBar1.SetPosition(0);
    ListLab1.SetTopItem(0);
  }
  // The keyboard's selection starts on the top line shown, and the list takes the keyboard.
  ListLab1.SetItemIndex(count > 0 ? ListLab1.TopItem() : -1);
  ListLab1.setFocus(Qt::OtherFocusReason);
  ListLab1.Repaint();
  shownBefore_ = true;
}

void TOutForm::ScrollBar1Change() { ListLab1.SetTopItem(ScrollBar1.Position()); }

void TOutForm::ListLab1MouseUp(int x, int y) {
  const int count = static_cast<int>(ListLab1.Captions().size());
  const std::optional<int> row = controls::RowAt(y, ListLab1.LineHeight(), ListLab1.TopItem(), count);
  // Only the icon column, x from 0 to 10, copies.
  if (!row || *row < 0 || x >= 11) return;
  ListLab1CopyLine(*row);
}

// Scrolls just far enough to show the row: with row 0 on top, selecting row 12 moves the position
// to 3, so rows 3 to 12 show. A disabled bar means that all the lines fit.
void TOutForm::ListLab1SelectLine(int row) {
  if (!ScrollBar1.Enabled()) return;
  const int top = ScrollBar1.Position();
  if (row < top) ScrollBar1.SetPosition(row);
  if (row >= top + kLinesShown) ScrollBar1.SetPosition(row - kLinesShown + 1);
}

void TOutForm::ListLab1CopyLine(int row) {
  const std::vector<std::string>& lines = ListLab1.Captions();
  if (row < 0 || row >= static_cast<int>(lines.size())) return;
  const std::string line = data::ClipboardText(lines[static_cast<std::size_t>(row)]);
  ui::SetClipboardText(line);
  // Nothing shows that a line was copied; a screen reader says so.
  ui::Announce(ListLab1, "Copied: " + line);
}

void TOutForm::ListLab1CopyAll() {
  const std::vector<std::string>& lines = ListLab1.Captions();
  if (lines.empty()) return;
  std::string all;
  for (std::size_t i = 0; i < lines.size(); ++i) all += (i > 0 ? "\n" : "") + data::ClipboardText(lines[i]);
  ui::SetClipboardText(all);
  ui::Announce(ListLab1,
               lines.size() == 1 ? "Copied: " + all : "Copied: all " + std::to_string(lines.size()) + " lines");
}

void TOutForm::Button1Click() {
  Hide();
  input_.move(pos());
  input_.Show();
}

void TOutForm::FormKeyDown(int key) {
  switch (key) {
    case Qt::Key_Escape: Button1Click(); break;
    case Qt::Key_PageUp: PageBy(-1); break;
    case Qt::Key_PageDown: PageBy(1); break;
    default: break;
  }
}

// Turns outside the list are neither scrolled nor added up. Three turns of 50 make 150: one notch
// scrolls three lines up and 30 is kept. Division truncates towards zero, so -150 likewise gives
// one notch down and keeps -30.
void TOutForm::FormMouseWheel(int delta, QPoint at) {
  if (!ListLab1.geometry().contains(at)) return;
  wheel_ += delta;
  const int notches = wheel_ / kWheelNotch;  // a fine-grained wheel adds up to whole notches
  wheel_ -= notches * kWheelNotch;
  ScrollBy(-notches * kWheelLines);
}

void TOutForm::ScrollBy(int lines) {
  // The scroll bar holds the position within its range and the list follows its change.
  if (lines != 0 && ScrollBar1.Enabled()) ScrollBar1.SetPosition(ScrollBar1.Position() + lines);
}

void TOutForm::PageBy(int pages) {
  const int lines = pages * ScrollBar1.LargeChange();
  ScrollBy(lines);
  const int count = static_cast<int>(ListLab1.Captions().size());
  if (count == 0) return;
  const int row = std::clamp(ListLab1.ItemIndex() + lines, 0, count - 1);
  ListLab1.SetItemIndex(row);
  ListLab1SelectLine(row);
}

void TOutForm::FormClose() { ui::Application().Terminate(); }

void TOutForm::Configure1Click() { ShowPreferencesWindow(); }

void TOutForm::AfterRatesUpdate() {
  if (isHidden() || !state_.lastConversion) return;
  const settings::LastConversion& shown = *state_.lastConversion;
  ShowResultSentence(shown.category, shown.quantity, shown.unitName);
  FormShow();
}

void TOutForm::ShowResultSentence(const std::string& category, double quantity, const std::string& unitName) {
  std::string sentence = data::ResultSentence(category, quantity, unitName, state_.decimalSeparator);
  std::optional<std::string> hint;
  if (category == rates::kCurrencyCategory) {
    if (const std::optional<double> day = RatesDayOf(data::DataFilePath(state_.programFolder))) {
      if (const auto dayText = rates::RatesDayText(*day, locale::UserLongDateNames())) {
        sentence = rates::DatedSentence(sentence, *dayText);
        const double today = rates::LocalDayNumber(std::chrono::system_clock::now());
        hint = rates::OldRatesHint(rates::RatesAgeInDays(*day, today));
      }
    }
  }
  // The first sentence may be the label's designed one; a screen reader hears it all the same.
  const bool unheard = !shownBefore_ && Label1.Caption() == sentence;
  Label1.SetCaption(sentence);
  if (unheard) ui::NotifyCaptionChanged(Label1);
  FitSentence();
  ShowRatesHint(hint);
}

void TOutForm::FitSentence() {
  ui::TFont font = Label1.Font();
  const QRect room(0, 0, Label1.Width(), Label1.Height());
  for (font.size = kSentencePoints; font.size > kSmallestSentencePoints; --font.size) {
    const QRect needed =
        QFontMetrics(font.ToQFont())
            .boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ui::ToQt(Label1.Caption()));
    if (needed.height() <= room.height()) break;
  }
  if (font.size != Label1.Font().size) Label1.SetFont(font);
}

void TOutForm::ShowRatesHint(const std::optional<std::string>& hint) {
  if (!hint) {
    if (ratesHint_) ratesHint_->SetVisible(false);
    return;
  }
  if (!ratesHint_) {
    ratesHint_ = std::make_unique<ui::TLabel>(this);
    ratesHint_->SetBounds(kHintLeft, kHintTop, kHintWidth, kHintHeight);
    ratesHint_->SetWordWrap(true);
    ratesHint_->SetTransparent(false);
  }
  ColourRatesHint();
  ratesHint_->SetCaption(*hint);
  ratesHint_->SetVisible(true);
  ratesHint_->raise();
  GreyHead.raise();
}

void TOutForm::ColourRatesHint() {
  if (!ratesHint_) return;
  // The skin's ground where the hint line stands, at the hint's top-left corner (before its icon).
  const ui::TBitmap& picture = Image1.Picture();
  const int ratio = picture.PixelRatio();
  if (picture.Width() > kHintLeft + 1 && picture.Height() > kHintTop + 1) {
    ratesHint_->SetColor(picture.Pixel((kHintLeft + 1) * ratio, (kHintTop + 1) * ratio));
  }
  ratesHint_->SetFontColor(Label1.Font().color);
}

Result<bool, skins::SkinProblem> TOutForm::ReadSkin(const std::string& path) {
  Result<bool, skins::SkinProblem> painted = ReadSkinFile(*this, path);
  ColourRatesHint();
  return painted;
}

}  // namespace kuc::windows
