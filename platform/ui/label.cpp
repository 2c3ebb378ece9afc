#include "platform/ui/label.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcutEvent>

#include "platform/ui/accessible.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace kuc::ui {

std::string WithoutAccelChar(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent) {}

std::string TLabel::ShownCaption() const { return showAccelChar_ ? WithoutAccelChar(caption_) : caption_; }

void TLabel::SetCaption(const std::string& caption) {
  const bool changed = caption != caption_;
  caption_ = caption;
  UpdateAccelerator();
  Fit();
  Invalidate();
  if (changed) NotifyCaptionChanged(*this);
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetColor(TColor colour) {
  colour_ = colour;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void TLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  UpdateAccelerator();
  Fit();
  Invalidate();
}

void TLabel::SetFocusControl(QWidget* control) {
  focusControl_ = control;
  UpdateAccelerator();
}

// The access key is the window's while the label is shown: a label on a page that is not shown, or on a
// window that is not active, leaves the key to others.
void TLabel::UpdateAccelerator() {
  if (shortcutId_ != 0) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  if (!showAccelChar_ || !focusControl_) return;
  const QKeySequence key = QKeySequence::mnemonic(ToQt(caption_));
  if (!key.isEmpty()) shortcutId_ = grabShortcut(key, Qt::WindowShortcut);
}

bool TLabel::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == shortcutId_) {
    if (focusControl_ && focusControl_->isEnabled() && focusControl_->isVisible()) {
      focusControl_->setFocus(Qt::ShortcutFocusReason);
      // A field's text is selected, also when the field had the focus already, so that what is typed next
      // replaces it (the user who corrects a refused folder name types it afresh after Alt+P).
      if (auto* field = qobject_cast<QLineEdit*>(focusControl_)) field->selectAll();
    }
    return true;
  }
  return TGraphicControl::event(event);
}

void TLabel::FontChanged() { Fit(); }

void TLabel::Fit() {
  if (!autoSize_ || wordWrap_) return;
  const QFontMetrics metrics(Font().ToQFont());
  resize(metrics.horizontalAdvance(ToQt(ShownCaption())), metrics.height());
}

void TLabel::Paint(TCanvas& canvas) {
  if (!transparent_) canvas.FillRect(rect(), colour_);
  canvas.DrawTextIn(rect(), caption_, wordWrap_, showAccelChar_);
}

}  // namespace kuc::ui
