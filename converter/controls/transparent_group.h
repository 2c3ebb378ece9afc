// TTransGroup: a group-box frame with a caption, drawn in two one-pixel lines of chosen colours over
// whatever picture lies behind it (the preferences window's pages). The inside is not filled. A disabled
// group box, as every one of the program's is, takes no mouse presses: they reach the control under it
// (the page's picture, by which the window is dragged), as they reach it past a disabled control without
// a window of its own on the platform.
#pragma once

#include <string>

#include "platform/ui/accessible.h"
#include "platform/ui/control.h"

namespace kuc::controls {

class TTransGroup : public ui::TGraphicControl, public ui::TAccessibleSource {
 public:
  explicit TTransGroup(QWidget* parent);

  // A group named by its caption.
  QAccessibleInterface* CreateAccessible() override;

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
  void changeEvent(QEvent* event) override;

 private:
  ui::TColor hiLite_ = ui::clBlack;
  ui::TColor shadow_ = ui::clBlack;
  ui::TColor colour_ = ui::clBtnFace;
  std::string caption_;
};

}  // namespace kuc::controls
