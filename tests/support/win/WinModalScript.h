// WinModalScript.h - driving a modal dialog from inside its own modal loop.
//
// Design note
//   RunModalScript starts a thread timer, runs the dialog; once a visible dialog window with
//   the caption shows, the script is called once with it, from inside the modal loop, and
//   acts on it (messages to its controls, a click on OK). A dialog that is still open when
//   the time runs out is ended with IDABORT, so a test whose script does not close it fails
//   instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

INT_PTR RunModalScript(const char* pszCaption, const std::function<INT_PTR()>& doModal,
                       const std::function<void(HWND)>& script, DWORD nTimeoutMs = 15000);

// A click on a dialog's button, as the button reports it.
void ClickDialogButton(HWND hDlg, int nId);
// Moves the focus to a control the way the dialog manager does (the old one loses it).
void FocusDialogControl(HWND hDlg, int nId);
// The text of a dialog's control.
std::string DialogItemText(HWND hDlg, int nId);
