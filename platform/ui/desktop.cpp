/*
 * Serves the clipboard, beep, cursor and pointer through free functions that first look at one
 * shared pointer, recorder. While it is set, they read and write the recorder's fields; otherwise
 * they go to Qt. ControlAt is the exception and asks Qt in both cases.
 */
#include "platform/ui/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "platform/ui/text.h"

namespace kuc::ui {
namespace {

DesktopRecorder* recorder = nullptr;
bool overrideCursorSet = false;

}  // namespace

DesktopRecorder::DesktopRecorder() { recorder = this; }
// Clears the pointer without bringing back an earlier recorder, so recorders are not to be nested.
DesktopRecorder::~DesktopRecorder() { recorder = nullptr; }

void SetClipboardText(const std::string& text) {
  if (recorder) {
    recorder->clipboard = text;
    return;
  }
  QGuiApplication::clipboard()->setText(ToQt(text));
}

std::string ClipboardText() {
  if (recorder) return recorder->clipboard;
  return FromQt(QGuiApplication::clipboard()->text());
}

std::string PrimarySelectionText() {
  if (recorder) return recorder->primarySelection;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Platforms without a primary selection give an empty string here.
  return clipboard->supportsSelection() ? FromQt(clipboard->text(QClipboard::Selection)) : std::string();
}

void Beep() {
  if (recorder) {
    ++recorder->beeps;
    return;
  }
  QApplication::beep();
}

void SetScreenCursor(TCursor cursor) {
  if (recorder) {
    recorder->cursor = cursor;
    return;
  }
  // Qt stacks override cursors, so the flag keeps at most one of ours there: Drag twice pushes
  // once, and a single Default removes it. Default without a Drag before it pops nothing.
  if (cursor == TCursor::Drag && !overrideCursorSet) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
    overrideCursorSet = true;
  } else if (cursor == TCursor::Default && overrideCursorSet) {
    QGuiApplication::restoreOverrideCursor();
    overrideCursorSet = false;
  }
}

QPoint CursorPos() {
  if (recorder) return recorder->cursorPos;
  return QCursor::pos();
}

QWidget* ControlAt(QPoint screenPoint) {
  // QApplication::widgetAt finds the program's own top-level window under the point (others' windows are
  // never Qt widgets of ours) and in it the deepest child there, enabled or not.
  return QApplication::widgetAt(screenPoint);
}

bool ApplicationActive() {
  if (recorder) return recorder->active;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace kuc::ui
