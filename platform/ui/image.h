// TImage: a picture on a window. It shows its bitmap unscaled from its top-left corner, cut off at its
// own edges; AutoSize makes it as large as its picture; Transparent leaves out the colour of the
// picture's bottom-left pixel; AlignToParent makes it fill its parent whatever its place says.
#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/control.h"

namespace kuc::ui {

class TImage : public TGraphicControl {
 public:
  explicit TImage(QWidget* parent);

  const TBitmap& Picture() const { return picture_; }
  void SetPicture(const TBitmap& picture);
  void SetAutoSize(bool autoSize);
  void SetTransparent(bool transparent);
  void SetAlignToParent(bool align);
  bool AlignedToParent() const { return alignToParent_; }

 protected:
  void Paint(TCanvas& canvas) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Align();

  TBitmap picture_;
  TBitmap shown_;  // the picture as painted (with its transparent colour cleared)
  bool autoSize_ = false;
  bool transparent_ = false;
  bool alignToParent_ = false;
};

}  // namespace kuc::ui
