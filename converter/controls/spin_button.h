// The quantity field's pair of arrow buttons.
//
// TTimerSpeedButton2 is one arrow: a glyph button that, held down, clicks again after 400 ms and then
// every 100 ms while the pointer stays on it, besides the ordinary click on release. TSpinButton2 is the
// pair, up above down, with the focus handling and keys of a windowed control.
#pragma once

#include <QWidget>
#include <memory>

#include "converter/controls/glyph_button.h"
#include "platform/ui/timer.h"

namespace kuc::controls {

class TTimerSpeedButton2 : public TColStyleSpeed {
 public:
  explicit TTimerSpeedButton2(QWidget* parent);

  bool RepeatAllowed() const { return repeatAllowed_; }
  void SetRepeatAllowed(bool allowed) { repeatAllowed_ = allowed; }
  bool FocusRectShown() const { return focusRect_; }
  void SetFocusRectShown(bool shown);

  // A click, as the pair and the repeat timer raise it.
  void Press() { Click(); }
  const ui::TTimer* RepeatTimer() const { return repeatTimer_.get(); }

 protected:
  void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
  void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
  void Paint(ui::TCanvas& canvas) override;

 private:
  void Repeat();

  std::unique_ptr<ui::TTimer> repeatTimer_;
  bool repeatAllowed_ = false;
  bool focusRect_ = false;
};

class TSpinButton2 : public QWidget {
 public:
  explicit TSpinButton2(QWidget* parent);

  TTimerSpeedButton2& UpButton() { return *up_; }
  TTimerSpeedButton2& DownButton() { return *down_; }
  TTimerSpeedButton2* FocusedButton() const { return focused_; }

  // A bitmap is copied into the arrow's glyph; nothing loads the built-in "ColSpinUp" or "ColSpinDown".
  void SetUpGlyph(const ui::TBitmap* glyph);
  void SetDownGlyph(const ui::TBitmap* glyph);
  void SetFocusControl(QWidget* control) { focusControl_ = control; }
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus); }

  // Bounds with the pair's rule applied: at least 15 wide, arrows laid out again.
  void SetBounds(int left, int top, int width, int height);

  ui::TNotifyEvent OnUpClick;
  ui::TNotifyEvent OnDownClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void LayOut();
  void ArrowPressed(TTimerSpeedButton2& arrow);
  void SetFocusedButton(TTimerSpeedButton2& arrow);

  TTimerSpeedButton2* up_;
  TTimerSpeedButton2* down_;
  TTimerSpeedButton2* focused_;
  QWidget* focusControl_ = nullptr;
};

}  // namespace kuc::controls
