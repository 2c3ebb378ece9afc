// TCanvas: drawing on a window or a picture, with the operations the programs' controls use and the
// platform's exact rules: a line is drawn from its start point up to, not including, its end point; text
// is positioned by the top-left corner of its cell; a stretched copy never smooths (skins are pixel art).
#pragma once

#include <QPainter>
#include <QRect>
#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/colour.h"
#include "platform/ui/font.h"

namespace kuc::ui {

class TCanvas {
 public:
  explicit TCanvas(QPaintDevice& device);

  void SetFont(const TFont& font);
  const TFont& Font() const { return font_; }
  TColor BrushColor() const { return brushColour_; }
  void SetBrushColor(TColor colour) { brushColour_ = colour; }
  // A clear brush writes text without filling behind it; a solid one fills the text's cell.
  void SetBrushClear(bool clear) { brushClear_ = clear; }
  void SetPenColor(TColor colour) { penColour_ = colour; }
  TColor TextColor() const { return textColour_; }
  void SetTextColor(TColor colour) { textColour_ = colour; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // one pixel wide, end point excluded; then the pen stands at (x, y)

  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  void TextOut(int x, int y, const std::string& text);
  // Text at (x, y), drawn only inside clip.
  void TextRect(const QRect& clip, int x, int y, const std::string& text);

  // Text laid out in rect from its top-left corner. A line end (a carriage return, a line feed, or the
  // two together in either order) starts a new line; wordWrap also breaks lines at word ends. With
  // accelChar, "&" underlines the letter after it and is not drawn ("&&" draws one "&").
  void DrawTextIn(const QRect& rect, const std::string& text, bool wordWrap, bool accelChar = false);

  void Draw(int x, int y, const TBitmap& bitmap);
  // source (of bitmap, in the window pixels it covers) copied onto target, stretched to fit; every pixel of exactly the
  // colour find is painted in replace instead.
  void CopyRect(const QRect& target, const TBitmap& bitmap, const QRect& source, TColor find, TColor replace);
  void FillRect(const QRect& rect, TColor colour);
  // What is drawn in rect, greyed as a disabled control shows it.
  void Grey(const QRect& rect);
  void DrawFocusRect(const QRect& rect);
  // A dotted rectangle of black and white dots in turn, seen over any picture (a glyph button's mark).
  void DrawFocusMark(const QRect& rect);

 private:
  QPainter painter_;
  TFont font_;
  TColor brushColour_ = clWhite;
  bool brushClear_ = false;
  TColor penColour_ = clBlack;
  TColor textColour_ = clBlack;
  QPoint pen_;
};

}  // namespace kuc::ui
