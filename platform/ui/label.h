// TLabel: text on a window, transparent over the picture behind it unless told otherwise, in the font's
// colour, on one line or word-wrapped within its width.
//
// With ShowAccelChar set, an "&" in the caption marks the next letter as the label's access key: the
// letter is drawn underlined, the "&" is not drawn ("&&" draws one "&"), and Alt with that letter moves
// the keyboard focus to the label's FocusControl, as the platform's labels do. "Destination &Path:-"
// shows "Destination Path:-" with the P underlined, and Alt+P puts the focus in the path field.
#pragma once

#include <QPointer>
#include <string>

#include "platform/ui/control.h"

namespace kuc::ui {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(QWidget* parent);

  const std::string& Caption() const { return caption_; }
  // The caption as it is drawn: without the access key's "&" while ShowAccelChar is set.
  std::string ShownCaption() const;
  void SetCaption(const std::string& caption);
  void SetWordWrap(bool wrap);
  void SetTransparent(bool transparent);
  void SetColor(TColor colour);
  void SetAutoSize(bool autoSize);
  void SetShowAccelChar(bool show);
  bool ShowAccelChar() const { return showAccelChar_; }
  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* control);

 protected:
  void Paint(TCanvas& canvas) override;
  void FontChanged() override;
  bool event(QEvent* event) override;

 private:
  void Fit();
  void UpdateAccelerator();

  std::string caption_;
  bool wordWrap_ = false;
  bool transparent_ = true;
  bool autoSize_ = false;
  bool showAccelChar_ = false;
  TColor colour_ = clBtnFace;
  QPointer<QWidget> focusControl_;
  int shortcutId_ = 0;
};

// A caption without its access-key marks: "&Directories:-" gives "Directories:-", "A && B" gives "A & B".
std::string WithoutAccelChar(const std::string& caption);

}  // namespace kuc::ui
