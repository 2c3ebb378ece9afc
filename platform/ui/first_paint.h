// Work a program does at start-up that its first window does not show: run once that window has been
// painted for the first time, so the user sees the window without waiting for it.
#pragma once

#include <QWidget>
#include <functional>

namespace kuc::ui {

// Runs work once, right after the window's first painting has been handed to the display. A window not
// painted within half a second (shown minimised, or never shown) runs it then instead.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace kuc::ui
