// WinMouseInput.h - real mouse input for window tests: the events go through the system's
// input queue (SendInput), so that code which polls the physical button state
// (GetAsyncKeyState) or the cursor position sees them as it would see a planner's hand.
//
// Design note
//   A QvMouseScript is a list of steps (place, press, hold, glide, release) played on a
//   thread of its own, so that the window under test may sit in a loop of its own (a drag
//   that polls the button until it is released) while the input arrives. The test thread
//   pumps its messages until the script has ended (Play).
//   Invariants:
//   1. A glide moves in steps of at least 2 pixels, each step one input event, and ends
//      exactly on its target. After each step (and each placing) the script waits until the
//      cursor has stayed on the step's point for the step's pause: the X display reports a
//      moved cursor late, and a late report of the step before puts the cursor back, so the
//      point is sent again until it holds. A window may therefore see the point of the step
//      before once more between two steps; it never sees a point off the way.
//   2. A hold keeps the button down for at least the given time, measured from the press
//      event to the next event.
//   3. A script that is destroyed while playing waits for its thread; a script whose
//      button is down at its end releases it, so no test leaves the button pressed.
//   4. Play returns true only once the steps have ended and every release the script sent
//      (a left-button up, in the client or the non-client area) has left the calling
//      thread's queue: taken out and dispatched, or dropped (a release over a window that a
//      modal dialog disabled), so that no button message is left in the queue. A test reads
//      what the release brought about (a drop, a click) right after Play, without waiting
//      for any time. The releases taken are counted per thread: a script played from within
//      another's Play counts toward both.
#pragma once

#include <windows.h>

#include <vector>

class QvMouseScript {
public:
  QvMouseScript() = default;
  ~QvMouseScript();
  QvMouseScript(const QvMouseScript&) = delete;
  QvMouseScript& operator=(const QvMouseScript&) = delete;

  QvMouseScript& Place(int x, int y);  // the cursor jumps to a screen point
  QvMouseScript& Press();              // left button down
  QvMouseScript& Hold(DWORD nMs);      // nothing happens for at least nMs
  QvMouseScript& Glide(int x, int y, int nStepPx = 4, DWORD nStepMs = 16);
  QvMouseScript& Release();  // left button up

  // Plays the steps on a thread and dispatches the calling thread's messages until they are
  // done and their releases were dispatched (4); false when that does not come within
  // nTimeoutMs.
  bool Play(DWORD nTimeoutMs = 10000);
  // Starts the steps without waiting; IsDone tells when they have ended.
  void Start();
  bool IsDone() const;
  // When the press and the release were sent (tick counts), 0 before.
  DWORD GetPressTick() const { return m_dwPress; }
  DWORD GetReleaseTick() const { return m_dwRelease; }

private:
  struct Step {
    int nKind;
    int x, y;
    int nStepPx;
    DWORD nMs;
  };
  static DWORD WINAPI Run(LPVOID pParam);
  void RunSteps();
  void Settle(DWORD nQuietMs);

  std::vector<Step> m_steps;
  HANDLE m_hThread = NULL;
  volatile LONG m_nDone = 0;
  volatile LONG m_nUpsSent = 0;  // left-button releases sent
  DWORD m_dwPress = 0, m_dwRelease = 0;
  bool m_bDown = false;
  POINT m_pt = {0, 0};
};

// Sends one mouse event at a screen point (absolute, over the whole virtual screen).
void QvSendMouse(int x, int y, DWORD dwFlags);
