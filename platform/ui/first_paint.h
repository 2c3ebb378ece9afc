// Work a program does at start-up that its first window does not show: run once that window's first
// picture is complete, so the user sees the window without waiting for it.
#pragma once

#include <QWidget>
#include <functional>

namespace kuc::ui {

// Runs work once the window has been painted and then gone 30 ms without a repaint: its first picture
// and the repaints that follow at once (the window becoming active, its focused field selecting its
// text) have all reached the display before the work holds the program. A window not painted within
// half a second (shown minimised, or never shown) runs it then instead.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace kuc::ui
