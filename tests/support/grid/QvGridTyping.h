// QvGridTyping.h - typing into a grid cell as at the keyboard, for the tests of the forms and
// of the program that drive a grid by its keys.
#pragma once

#include <windows.h>

// Dispatches the calling thread's waiting messages (what the last key brought about).
inline void QvDispatchWaiting() {
  MSG msg;
  while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// How the keys reach the cell: Sent delivers them back to back; Pumped dispatches what each
// key brought about before the next (and after Enter), as at the keyboard: a cell whose first
// key starts an editor that takes that key from its own queue needs it.
enum class QvKeyPace { Sent, Pumped };

// Makes (r, c) the current cell, sends the text as characters to the window that has the
// focus (the cell's editor once the first character has started the edit) and, with bEnter,
// ends the edit with Enter.
template <class Grid>
void QvTypeIntoCell(Grid* grid, DWORD r, DWORD c, const char* text, bool bEnter = true,
                    QvKeyPace pace = QvKeyPace::Sent) {
  grid->SetCurrentCell(r, c);
  grid->SetFocus();
  for (const char* p = text; *p != '\0'; ++p) {
    ::SendMessage(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
    if (pace == QvKeyPace::Pumped) QvDispatchWaiting();
  }
  if (!bEnter) return;
  HWND h = ::GetFocus();
  ::SendMessage(h, WM_KEYDOWN, VK_RETURN, 1);
  ::SendMessage(h, WM_KEYUP, VK_RETURN, 0xC0000001);
  if (pace == QvKeyPace::Pumped) QvDispatchWaiting();
}
