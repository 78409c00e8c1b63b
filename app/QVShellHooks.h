// QVShellHooks.h - the places of the start-up and the close whose work lies in other parts of
// the program (the grid component's start, the splash window).
// A hook whose part the program does not contain answers "not available": it writes that to
// the daily log and queues it for the user, who sees the queued lines in one box once the main
// window is up (QVShowNotAvailable). A hook never answers success for work it did not do.
#pragma once

#include <afx.h>

// Logs "<what> : not available" and queues it; returns FALSE.
BOOL QVNotAvailable(LPCSTR pszWhat);
// The queued lines, one per line ("" when none); Clear empties the queue.
CString QVNotAvailableText(BOOL bClear);
// Shows the queued lines in one information box and empties the queue.
void QVShowNotAvailable();

// The hooks, in start-up order.
BOOL QVHookSplash();            // step 7
