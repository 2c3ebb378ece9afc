// TSpeedButton: the base of the programs' glyph buttons. It has no focus and no window of its own; its
// press state goes down when the left button is pressed on it, follows the pointer while the button is
// held (down over it, up beside it), and a click fires only when the button is released over it.
#pragma once

#include <string>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace kuc::ui {

enum class TButtonState { Up, Down, Exclusive };

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(QWidget* parent);

  const TBitmap& Glyph() const { return glyph_; }
  void SetGlyph(const TBitmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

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

 private:
  TBitmap glyph_;
  int numGlyphs_ = 1;
  std::string caption_;
  TButtonState state_ = TButtonState::Up;
  bool dragging_ = false;
};

}  // namespace kuc::ui
