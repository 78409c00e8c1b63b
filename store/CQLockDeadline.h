// CQLockDeadline.h - one lock wait for a whole planner operation (a logon, a load, a save, the
// update check, an outside program's load or save request). A drivers' lock limit holds for
// one connection or one lock attempt, and an operation makes several of them in a row (a save
// connects to check the logon, again to read the update-status rows, again to write), so that
// limits given each the whole wait would let another program's lock hold the operation for a
// multiple of it. The operation holds a CQLockDeadline for its length instead; every
// connection it opens meanwhile on its thread (CQDBAccess::OpenLimited, QVConnectLimited)
// limits its lock waits to the time left, and the operation gives up with the lock message
// soon after the deadline. A connection made with no deadline on its thread keeps the whole
// wait of its access object, as a single operation of its own.
//
// Invariants:
//   D1. The deadlines of a thread nest: a deadline started inside another never ends after it
//       (an inner step never lengthens the outer operation's wait); the innermost one is read;
//       ending one makes the one around it current again (scoped objects, ended in the reverse
//       order of their start).
//   D2. WaitMs answers at most the wait asked for and, for any wait asked, at least FLOOR_MS:
//       a connection or statement made after the deadline on a database nobody holds still
//       gets the moment a busy handler needs to ride over another connection's short read,
//       and meets a held lock only for that floor before it gives up.
//   D3. A deadline belongs to the thread that started it: the data-link thread's polls and
//       other threads' connections are not limited by an operation of the main thread.
#pragma once

#include <afx.h>

class CQLockDeadline {
public:
  enum { FLOOR_MS = 600 };

  // A deadline of the program's lock wait (CQDBAccess::LockWaitSeconds) from now.
  CQLockDeadline();
  // A deadline nSeconds from now (0: the floor only), or the one around it when that is sooner.
  explicit CQLockDeadline(int nSeconds);
  ~CQLockDeadline();
  CQLockDeadline(const CQLockDeadline&) = delete;
  CQLockDeadline& operator=(const CQLockDeadline&) = delete;

  // Starts this deadline's wait anew from now (still never after the one around it): for an
  // operation that waited for the planner's answer to a question, which is no lock wait.
  void Restart();

  // The milliseconds a connection opened now on this thread may wait for locks, for an access
  // object whose whole wait is nWaitSeconds: that wait with no deadline on the thread, else the
  // time left to the innermost deadline (D2); 0 (no limit asked) for nWaitSeconds <= 0.
  static int WaitMs(int nWaitSeconds);
  // The innermost deadline of this thread, or none.
  static const CQLockDeadline* Current();

  // The tick (GetTickCount64) at which the lock wait of the operation ends.
  ULONGLONG EndTick() const { return m_nEnd; }
  bool CheckInvariants() const;

private:
  void Start(int nSeconds);

  int m_nSeconds = 0;
  ULONGLONG m_nEnd = 0;
  CQLockDeadline* m_pOuter = nullptr;
};
