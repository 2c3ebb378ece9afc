#include "converter/windows/about.h"

#include <string>
#include <vector>

#include "converter/resources/about_words.h"
#include "converter/resources/resources.h"
#include "kuc/maker.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/accessible.h"
#include "platform/ui/desktop.h"
#include "product_settings/remote_addresses.h"

namespace kuc::windows {

namespace {

// The picture's words as a screen reader reads them, in reading order, each over its place on the picture.
std::vector<ui::TPictureText> PictureWords() {
  namespace words = resources::about;
  std::vector<ui::TPictureText> texts{
      {std::string(words::kName) + " " + words::kKind, QRect(104, 26, 200, 64)},
      {words::kTagline, QRect(24, 106, 272, 18)},
  };
  for (const words::Credit& credit : words::kCredits) {
    texts.push_back({std::string(credit.role) + ": " + credit.who, QRect(24, credit.top - 10, 352, 30)});
  }
  int baseline = words::kNoticesTop;
  for (const char* notice : words::kNotices) {
    texts.push_back({notice, QRect(24, baseline - 9, 352, words::kNoticeStep)});
    baseline += words::kNoticeStep;
  }
  return texts;
}

}  // namespace

TAboutFrm::TAboutFrm() {
  Design();
  ui::SetAccessibleName(ColStyleSpeed1, "OK");
  ui::SetAccessibleName(ColStyleSpeed2, "Web site");
  ui::ReadPictureWords(Image1, "Kavrin Unit Converter artwork", PictureWords());
  // The keyboard goes round the two buttons, and starts on OK at each showing.
  ColStyleSpeed1.SetTabStop(true);
  ColStyleSpeed2.SetTabStop(true);

  Image1.OnMouseDown = [this](ui::TMouseButton button, ui::TShiftState, int x, int y) {
    Image1MouseDown(button, x, y);
  };
  Image1.OnMouseMove = [this](ui::TShiftState, int x, int y) { Image1MouseMove(x, y); };
  Image1.OnClick = [this] { Image1Click(); };
  ColStyleSpeed1.OnClick = [this] { ColStyleSpeed1Click(); };
  ColStyleSpeed2.OnClick = [this] { ColStyleSpeed2Click(); };
  // Escape and Enter close the window as its OK does.
  OnKeyDown = [this](int key) {
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) ColStyleSpeed1Click();
  };
  FormCreate();
}

void TAboutFrm::FormCreate() { drag_ = DragState::Idle; }

void TAboutFrm::showEvent(QShowEvent* event) {
  if (!shownBefore_) {
    // The pictures are decoded when the window is first shown, not while the program starts.
    Image1.SetPicture(resources::Bitmap("About"));
    ColStyleSpeed1.SetGlyph(resources::Bitmap("AboutOK"));
    ColStyleSpeed2.SetGlyph(resources::Bitmap("AboutWebSite"));
    CentreOnScreen();  // after its first showing it keeps its place
  }
  shownBefore_ = true;
  ui::TForm::showEvent(event);
  ColStyleSpeed1.setFocus(Qt::OtherFocusReason);
}

void TAboutFrm::Image1MouseDown(ui::TMouseButton button, int x, int y) {
  if (button != ui::TMouseButton::Left) return;
  drag_ = DragState::Armed;
  press_ = QPoint(x, y);
}

void TAboutFrm::Image1MouseMove(int x, int y) {
  if (drag_ == DragState::Armed) drag_ = DragState::Dragging;
  if (drag_ != DragState::Dragging) return;
  // The place follows from the pointer within the window: new top = y + top - press y.
  move(x + this->x() - press_.x(), y + this->y() - press_.y());
  ui::SetScreenCursor(ui::TCursor::Drag);
}

void TAboutFrm::Image1Click() {
  drag_ = DragState::Idle;
  ui::SetScreenCursor(ui::TCursor::Default);
}

void TAboutFrm::ColStyleSpeed1Click() { SetModalResult(ui::TModalResult::OK); }

void TAboutFrm::ColStyleSpeed2Click() {
  (void)shell::ShellOpen(settings::ReadWebSiteUrl(maker::kWebSiteUrl), "", "", shell::kShowNormal);
}

}  // namespace kuc::windows
