#include "platform/ui/accessible_bus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/ui/accessible.h"

namespace kuc::ui {
namespace {

// An object on the accessibility bus as AT-SPI names one: the program's bus name and the object's path.
struct ObjectReference {
  QString service;
  QDBusObjectPath path;
};

}  // namespace
}  // namespace kuc::ui

Q_DECLARE_METATYPE(kuc::ui::ObjectReference)

namespace kuc::ui {
namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

// The connection Qt's bridge opened to the accessibility bus, under the name it gives it.
QDBusConnection Bus() { return QDBusConnection(QStringLiteral("a11y")); }

// The paths Qt's bridge gives its objects: the application at ".../root", every other object by the id
// Qt keeps for its interface.
QString PathOf(QAccessibleInterface& object) {
  static const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
  if (object.role() == QAccessible::Application) return prefix + QStringLiteral("root");
  return prefix + QString::number(QAccessible::uniqueId(&object));
}

// An event as the bridge sends one: (kind, detail1, detail2, any data, the application).
void SendEvent(QAccessibleInterface& object, const QString& member, const QString& kind, int detail1,
               const QVariant& data) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus = Bus();
  if (!bus.isConnected()) return;
  static const bool registered = [] {
    qDBusRegisterMetaType<ObjectReference>();
    return true;
  }();
  (void)registered;
  const QString path = PathOf(object);
  const ObjectReference application{bus.baseService(),
                                    QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
  QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  signal.setArguments({kind, detail1, 0, QVariant::fromValue(QDBusVariant(data)), QVariant::fromValue(application)});
  bus.send(signal);
}

// The guard in front of the bridge (see the header).
QAccessible::UpdateHandler next = nullptr;
QPointer<QWindow> previousFocusWindow;

void Guard(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
  if (next) {
    next(event);
    return;
  }
  // The bridge takes events only when no handler stands in its place.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Guard);
}

bool IsPopup(const QWindow* window) { return window && window->type() == Qt::Popup; }

// Qt announces a window as activated whenever the keyboard's window changes, also when it goes into a
// drop-down list or a menu over the window and back: the window stays the active one all the while.
bool ActivationThroughPopup(QAccessibleEvent* event) {
  if (event->type() != QAccessible::StateChanged) return false;
  if (!static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active) return false;
  return IsPopup(QGuiApplication::focusWindow()) || IsPopup(previousFocusWindow);
}

// The part of a control that holds the focus given to the control, when not the control itself: a
// list's selected row (a page's link the keyboard is on), the field of a drop-down list whose text can be
// typed.
QAccessibleInterface* FocusHolderIn(QAccessibleInterface* object) {
  if (!object || object->state().focused) return nullptr;
  if (auto* list = dynamic_cast<TAccessibleRowList*>(object); list && list->Rows().focusable) {
    const int selected = list->Rows().selected();
    QAccessibleInterface* row = selected >= 0 ? list->Row(selected) : nullptr;
    return row && row->state().focused ? row : nullptr;
  }
  if (object->role() == QAccessible::ComboBox && object->childCount() == 2) {
    QAccessibleInterface* field = object->child(1);
    return field && field->state().focused ? field : nullptr;
  }
  return nullptr;
}

void Guard(QAccessibleEvent* event) {
  // The bridge ignores a table's model change, which the table's own interface has taken already.
  if (event->type() == QAccessible::TableModelChanged) return;
  if (ActivationThroughPopup(event)) return;
  if (event->type() == QAccessible::Focus) {
    QAccessibleInterface* object = event->accessibleInterface();
    if (QAccessibleInterface* holder = FocusHolderIn(object)) {
      QAccessibleEvent focus(holder, QAccessible::Focus);
      Forward(&focus);
      return;
    }
    // Qt sends a focus notice for a control as it loses the keyboard (its focus cleared), naming an
    // object that is not focused: a screen reader would move to it and back.
    if (!object->state().focused) return;
  }
  Forward(event);
}

}  // namespace

void SendStateChanged(QAccessibleInterface& object, const char* state, bool on) {
  const ObjectReference self{Bus().baseService(), QDBusObjectPath(PathOf(object))};
  SendEvent(object, QStringLiteral("StateChanged"), QString::fromLatin1(state), on ? 1 : 0, QVariant::fromValue(self));
}

void NotifyExpanded(QWidget& owner, bool open) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&owner)) {
    SendStateChanged(*reader, "expanded", open);
    SendStateChanged(*reader, "collapsed", !open);
  }
}

void Announce(QAccessibleInterface& source, const QString& message) {
  constexpr int kPolite = 1;  // spoken after what is being spoken
  SendEvent(source, QStringLiteral("Announcement"), QString(), kPolite, message);
}

void InstallAccessibleEventGuard() {
  static const bool watching = [] {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](QWindow* window) { previousFocusWindow = window; });
    previousFocusWindow = QGuiApplication::focusWindow();
    return true;
  }();
  (void)watching;
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Guard);
  if (before != &Guard) next = before;
}

}  // namespace kuc::ui
