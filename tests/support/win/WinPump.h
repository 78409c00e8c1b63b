// WinPump.h - waiting in a test for something that messages bring about.
//
// Design note
//   What it offers
//     PumpUntil dispatches the calling thread's messages until a condition holds or a time
//     runs out. A test that needs more than dispatching each round (an application's idle
//     processing, a filter of its own) passes that round as pumpOnce.
//   Invariants
//     P1. Never sleeps a fixed time: between rounds it waits for the next message or the
//         rest of the time, whichever comes first.
//     P2. The condition is tested after every round (and, without pumpOnce, after every
//         message), so a test stops as soon as the event happened.
//     P3. MoveCursorSettled returns only once the display has reported the move: under the
//         X display a moved cursor is reported late, and a late report of an earlier move
//         puts the cursor back where it was; a code that reads the cursor position right
//         after SetCursorPos may see either place.
//     P4. PumpUntilReadyForInput returns true only when the window is shown, its top-level
//         window is the foreground window, nothing of the window is left to paint and no
//         message waits for the thread: what showing, activating and painting it brought
//         has been dispatched before real input is sent to it.
#pragma once

#include <windows.h>

#include <functional>

bool PumpUntil(const std::function<bool()>& pred, DWORD nTimeoutMs = 5000,
               const std::function<void()>& pumpOnce = std::function<void()>());

// Dispatches messages until the object (a process or thread handle, an event) is signalled;
// false when it is not within nTimeoutMs. Wakes at the signal itself: a wait in PumpUntil
// with a predicate on the handle sleeps until the next message or the time-out.
bool PumpUntilSignalled(HANDLE h, DWORD nTimeoutMs = 5000);

// Dispatches messages until none but timer messages wait (for hWnd, or any window when NULL); false when that does not happen
// within nTimeoutMs. A timer that runs while a mouse button is held (a grid's auto-scroll)
// keeps the queue from ever being empty, so "empty" would always wait out the time.
bool PumpUntilOnlyTimersWait(HWND hWnd = NULL, DWORD nTimeoutMs = 2000);

// Puts the cursor on a screen point and dispatches the input that follows until the cursor
// stays there with no input left to come (no input within nQuietMs); false when it does not
// within nTimeoutMs.
bool MoveCursorSettled(int x, int y, DWORD nQuietMs = 50, DWORD nTimeoutMs = 3000);

// Posts a mouse message to hWnd at its client point (x, y), with the real pointer settled on
// that point first: while a window holds the capture, the display reports moves of the real
// pointer on its own (a window shown, hidden or captured under it), and those must land where
// the posted messages do.
void PostMouseAtPointer(HWND hWnd, UINT msg, WPARAM wParam, int x, int y);

// Dispatches messages until the window is ready for real input (P4); false when it is not
// within nTimeoutMs.
bool PumpUntilReadyForInput(HWND hWnd, DWORD nTimeoutMs = 5000);
