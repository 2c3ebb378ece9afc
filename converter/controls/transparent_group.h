// TTransGroup: a group-box frame with a caption, drawn in two one-pixel lines of chosen colours over
// whatever picture lies behind it (the preferences window's pages). The inside is not filled.
#pragma once

#include <string>

#include "ui/control.h"

namespace kuc::controls {

class TTransGroup : public ui::TGraphicControl {
 public:
  explicit TTransGroup(QWidget* parent);

  ui::TColor HiLite() const { return hiLite_; }
  void SetHiLite(ui::TColor colour);
  ui::TColor Shadow() const { return shadow_; }
  void SetShadow(ui::TColor colour);
  // True: not opaque, the caption written without a background.
  bool Transparentcy() const { return !testAttribute(Qt::WA_OpaquePaintEvent); }
  void SetTransparentcy(bool transparent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetColor(ui::TColor colour) { colour_ = colour; }

 protected:
  void Paint(ui::TCanvas& canvas) override;

 private:
  ui::TColor hiLite_ = ui::clBlack;
  ui::TColor shadow_ = ui::clBlack;
  ui::TColor colour_ = ui::clBtnFace;
  std::string caption_;
};

}  // namespace kuc::controls
