// What a screen reader must hear that Qt's own bridge to the accessibility bus (AT-SPI) leaves out, and
// what it must not hear that the bridge sends.
//
// Qt 6.4 carries a change of only a few states (checked, active, enabled, focused, and selected through
// a selection event) and no announcements at all: a drop-down list opening ("expanded") or a line copied
// would go unheard. Those are sent here, as the bridge sends its own events, from the program's own name
// on the bus, for the object the bridge knows:
//
//   SendStateChanged(*QAccessible::queryAccessibleInterface(&combo), "expanded", true);
//   Announce(*QAccessible::queryAccessibleInterface(&list), "Copied: 0.34 metres");
//
// The guard in front of the bridge drops what it would say wrongly: a window announced as activated
// again each time a drop-down list or a menu opens over it or closes, and a focus notice for an object
// that does not have the focus (Qt sends one as a control loses it); and the focus given to a list that
// has a selected row goes to that row, the one object a screen reader then reads as focused.
#pragma once

#include <QAccessibleInterface>
#include <QString>

class QWidget;

namespace kuc::ui {

// "object:state-changed:STATE" for the object, its new value on ("expanded", "collapsed", "required").
void SendStateChanged(QAccessibleInterface& object, const char* state, bool on);
// A drop-down list or a menu opening or closing, as the state of the control it drops from: "expanded"
// while it is open, "collapsed" once it closes. Nothing is sent while no screen reader listens.
void NotifyExpanded(QWidget& owner, bool open);
// "object:announcement": a message spoken politely, without moving the focus, with the object as its
// source.
void Announce(QAccessibleInterface& source, const QString& message);

// Puts the guard in front of the bridge (once; at start-up, with the interface factory). A handler
// installed after it (a test's recorder) is handed what the guard lets through once the guard is put
// in front of it again.
void InstallAccessibleEventGuard();

}  // namespace kuc::ui
