// TSpeedButton: the base of the programs' glyph buttons. It has no window of its own; its press state
// goes down when the left button is pressed on it, follows the pointer while the button is held (down
// over it, up beside it), and a click fires only when the button is released over it.
//
// By default it never takes the keyboard focus. A window may make it a tab stop: then Tab reaches it
// (a mouse press still never takes the focus, so a click leaves the keyboard in the field that has it),
// it shows a focus mark over its face, Space presses it (down while held, the click on release) and
// Enter presses it at once. A window may also make it its default button (Enter where no control takes
// the key) or its cancel button (Escape); TForm presses them.
#pragma once

#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/control.h"

namespace kuc::ui {

enum class TButtonState { Up, Down, Exclusive };

// The properties that mark a window's default and cancel buttons (TButton's and TSpeedButton's).
inline constexpr const char* kDefaultButtonProperty = "uiDefaultButton";
inline constexpr const char* kCancelButtonProperty = "uiCancelButton";

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(QWidget* parent);

  const TBitmap& Glyph() const { return glyph_; }
  void SetGlyph(const TBitmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void SetTabStop(bool tabStop);
  bool Default() const { return property(kDefaultButtonProperty).toBool(); }
  void SetDefault(bool isDefault) { setProperty(kDefaultButtonProperty, isDefault); }
  bool Cancel() const { return property(kCancelButtonProperty).toBool(); }
  void SetCancel(bool isCancel) { setProperty(kCancelButtonProperty, isCancel); }

  TButtonState State() const { return state_; }
  // What a click does, for a press that comes without the mouse (a screen reader's press action).
  void Press() { Click(); }
  bool Dragging() const { return dragging_; }

 protected:
  void SetState(TButtonState state);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint(TCanvas& canvas) override;
  // The focus mark, drawn last over the face while the button has the keyboard focus.
  void PaintFocusMark(TCanvas& canvas);

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TBitmap glyph_;
  int numGlyphs_ = 1;
  std::string caption_;
  TButtonState state_ = TButtonState::Up;
  bool dragging_ = false;
  bool spaceHeld_ = false;
};

}  // namespace kuc::ui
