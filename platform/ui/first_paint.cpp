#include "ui/first_paint.h"

#include <QEvent>
#include <QTimer>

#include "ui/application.h"

namespace kuc::ui {
namespace {

constexpr int kLongestWaitMs = 500;

// Watches its window for the first paint. The work is queued behind that paint, whose painting Qt hands
// to the display before the queue is served; it lives on the window, so work for a window already gone
// never runs.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
    QTimer::singleShot(kLongestWaitMs, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Paint && !queued_) {
      queued_ = true;
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
  }

 private:
  void Run() {
    if (!work_) return;
    const std::function<void()> work = std::move(work_);
    work_ = nullptr;
    parent()->removeEventFilter(this);
    deleteLater();
    Application().Guarded(work);
  }

  std::function<void()> work_;
  bool queued_ = false;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }

}  // namespace kuc::ui
