// TControl: the base of every control and window of the programs, over a Qt widget, with the platform's
// terms: bounds in pixels of the parent's client area, a font with its colour, a hint, and mouse events
// that carry the button, the shift state and the point in the control's own coordinates.
//
// A click is a left button pressed and released over the same control. Every event handler runs through
// Application().Guarded, so an error it raises is shown and ends only that event.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/font.h"

namespace kuc::ui {

enum class TMouseButton { Left, Right, Middle };

enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};
using TShiftState = unsigned;

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState, int x, int y)>;

class TControl : public QWidget {
 public:
  explicit TControl(QWidget* parent);

  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { move(left, y()); }
  void SetTop(int top) { move(x(), top); }
  void SetWidth(int width) { SetBounds(x(), y(), width, height()); }
  void SetHeight(int height) { SetBounds(x(), y(), width(), height); }

  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  bool Visible() const { return isVisible(); }
  void SetVisible(bool visible) { setVisible(visible); }

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor colour);

  // A hint is shown only while ShowHint is set.
  void SetHint(const std::string& hint);
  void SetShowHint(bool show);

  void Invalidate() { update(); }
  void Repaint() { repaint(); }

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 protected:
  // The platform's overridable steps; each raises its event.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  virtual void FontChanged() {}
  // Whether a press and release over the control raise Click (a speed button decides that itself).
  void SetClickOnRelease(bool click) { clickOnRelease_ = click; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void UpdateToolTip();

  TFont font_;
  std::string hint_;
  bool showHint_ = false;
  bool clicked_ = false;
  bool clickOnRelease_ = true;
};

// TGraphicControl: a control without a window of its own that paints itself over its parent's picture.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(QWidget* parent);

 protected:
  virtual void Paint(class TCanvas& canvas) = 0;
  void paintEvent(QPaintEvent* event) override;
};

// Mouse event translation, shared with the controls that are Qt's own widgets.
TMouseButton ButtonOf(const QMouseEvent& event);
TShiftState ShiftOf(const QMouseEvent& event);

}  // namespace kuc::ui
