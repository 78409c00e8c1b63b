// CQHint.h - the hint object of the document's update-all-views call and the user messages
// between the main frame, the views and the data-link thread.
//
// Invariants:
//   H1. A CQHint travels only with the hint number QV_HINT_NUMBER (777); a view reads the
//       hint object as a CQHint only for that number (QVHintOf).
//   H2. target and answer start at 0; the sender sets kind and what the kind needs.
#pragma once

#include <afx.h>

class CView;
class CDocument;

enum {
  QV_HINT_NUMBER = 777,
  HINT_DATA_EDITED = 1001,
  HINT_QUERY_CLOSE = 1002,
  HINT_RELOAD = 1003,
  HINT_PARAMS_CHANGED = 1004,
  HINT_APPLY_EDITS = 1005,
  HINT_PROCESS_PARAM_CODES = 1006,  // a process-parameter code was added, changed or deleted
};

#define UM_TIMESCALE 0x5220
#define UM_EXECUTEREQUEST 0x5225
#define UM_FINDJOB 0x5226
// Sent by the layout restore to a reopened frame's active view: a grid view scrolls to its
// remembered left column (answers 1 when it did).
#define UM_RESTORELEFTCOL 0x5228

class CQHint : public CObject {
public:
  CQHint() : kind(0), viewId(0), target(NULL), answer(0) {}
  ~CQHint() override {}

  int kind;
  int viewId;
  CView* target;
  int answer;
};

// The hint object of an update as a CQHint: only for the hint number 777 (H1), else NULL.
inline CQHint* QVHintOf(LPARAM lHint, CObject* pHint) {
  return lHint == QV_HINT_NUMBER ? static_cast<CQHint*>(pHint) : NULL;
}

// TRUE when the hint object is a grid's own update hint: the protocol by which the views of one
// grid parameter object keep in step (scrolls, sizes, cells), never a change of the document.
// Every view keeps a grid of its own, so a view takes no notice of another view's grid hint; a
// view that rebuilt on it would send grid hints of its own and could rebuild the sender again,
// without end. Grid views pass the hint of a view sharing their grid on (CQGridView::TakeGridHint).
BOOL QVIsGridHint(const CObject* pHint);

// Sends one hint of that kind to every view of the document (no sender view).
void QVSendHint(CDocument* pDoc, int nKind);
