// The help viewer of a program: one window per process (help_window.h), made on first use and kept.
//
//   InstallHelpViewer();                        // once, at start-up, after the application exists
//   Application().SetHelpFile(InProgramFolder("writer.hlp"));
//   Application().HelpContext(3);               // the preferences window's topic
//   ShellOpen("C:\\Example\\writer.hlp", ...)  // an installer: the contents topic
//
// Asked again, the window is raised and moves to the new topic. A help file that is missing or cannot be
// read is reported in an error box that names it, as the system's help viewer reports it; the window is
// then left as it was.
#pragma once

#include <string>

#include "platform/help/help_window.h"

namespace kuc::help {

// Shows the help file (a Windows-form path) at the topic of a help context; 0 is the contents topic.
void ShowHelp(const std::string& windowsHelpFile, int context);

// The viewer's window once a help file has been shown in it, else nothing.
THelpWindow* HelpWindow();

// Makes the viewer the application's help handler (help contexts, message boxes' Help buttons) and the
// shell's handler for ".hlp" files.
void InstallHelpViewer();

}  // namespace kuc::help
