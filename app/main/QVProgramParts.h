// QVProgramParts.h - the parts of the program each folder brings, registered at start in
// the shell's tables of one shape (QVShell.h): the view class of every view kind that is no
// pane (the main window's view-kind table), the dialogs and the two panes opened on other
// folders' behalf, and the form commands whose work the refactoring folder brings. After it
// every dialog id, pane id and view kind has its entry; what the program still answers with
// "not available" is outside these tables (the help manual, the spreadsheet bridge and the
// language libraries when they are not installed).
#pragma once

void QVRegisterProgramParts();
