// RealKeyInput.h - keys pressed through the system's input queue, as at the keyboard, and a
// wait until the program has handled them through its own pre-translation (accelerators,
// dialog keys of the form views), the way its message loop handles them.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <functional>
#include <vector>

#include "AfxPrompt.h"
#include "WinPump.h"

// Presses a key with its modifiers through the system's input queue.
inline void PressRealKey(WORD vk, std::initializer_list<WORD> modifiers = {}) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD k, DWORD flags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    in.ki.dwFlags = flags;
    inputs.push_back(in);
  };
  for (WORD m : modifiers) add(m, 0);
  add(vk, 0);
  add(vk, KEYEVENTF_KEYUP);
  for (WORD m : modifiers) add(m, KEYEVENTF_KEYUP);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Dispatches the calling thread's messages through the program's pre-translation, as its
// message loop does, until the condition holds; false when it does not within nTimeoutMs.
inline bool PumpRealInputUntil(const std::function<bool()>& cond, DWORD nTimeoutMs = 5000) {
  return ::PumpUntil(cond, nTimeoutMs, [] {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
  });
}

// Dispatches, through the program's pre-translation, until the release of a marker key sent
// behind everything sent so far has been taken: the input before it has then been handled.
// Not after a key that leaves an edited cell: the grid drops the keyboard messages waiting
// for the cell's editor then, the marker among them (wait for what the key brings about).
inline bool SettleRealInput() {
  bool bSeen = false;
  PressRealKey(VK_F24);
  return ::PumpUntil([&] { return bSeen; }, 5000,
                     [&] {
                       MSG msg;
                       while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                         if (msg.message == WM_KEYUP && msg.wParam == VK_F24) bSeen = true;
                         if (!AfxPreTranslateMessage(&msg)) {
                           ::TranslateMessage(&msg);
                           ::DispatchMessageA(&msg);
                         }
                       }
                     });
}
