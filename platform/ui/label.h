// TLabel: text on a window, transparent over the picture behind it unless told otherwise, in the font's
// colour, on one line or word-wrapped within its width.
#pragma once

#include <string>

#include "ui/control.h"

namespace kuc::ui {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(QWidget* parent);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetWordWrap(bool wrap);
  void SetTransparent(bool transparent);
  void SetColor(TColor colour);
  void SetAutoSize(bool autoSize);

 protected:
  void Paint(TCanvas& canvas) override;
  void FontChanged() override;

 private:
  void Fit();

  std::string caption_;
  bool wordWrap_ = false;
  bool transparent_ = true;
  bool autoSize_ = false;
  TColor colour_ = clBtnFace;
};

}  // namespace kuc::ui
