// QVShellHooks.h - the "not available" answer of the shell's places whose work lies in parts
// the program does not contain.
// A hook whose part the program does not contain answers "not available": it writes that to
// the daily log and queues it for the user, who sees the queued lines in one box at the end of
// the command that met them (QVShowNotAvailable). A hook never answers success for work it
// did not do.
//   Invariants:
//   N1. While a QVUnattendedScope lives (an outside program's request, the automatic update:
//       nobody gave a command), a line goes to the daily log only and is never queued.
//   N2. The queue holds each line once and at most NOT_AVAILABLE_QUEUE_MAX lines; what does
//       not fit is said by one closing line (the day log has every line).
#pragma once

#include <afx.h>

enum { NOT_AVAILABLE_QUEUE_MAX = 16 };

// Logs "<what> : not available" and queues it (N1, N2); returns FALSE.
BOOL QVNotAvailable(LPCSTR pszWhat);
// The queued lines, one per line ("" when none); Clear empties the queue.
CString QVNotAvailableText(BOOL bClear);
// Shows the queued lines in one information box and empties the queue (inside an unattended
// scope it only empties it).
void QVShowNotAvailable();

// Marks work nobody asked for at the screen for its lifetime (N1); scopes nest.
class QVUnattendedScope {
public:
  QVUnattendedScope();
  ~QVUnattendedScope();
  QVUnattendedScope(const QVUnattendedScope&) = delete;
  QVUnattendedScope& operator=(const QVUnattendedScope&) = delete;
  static BOOL IsActive();
};
