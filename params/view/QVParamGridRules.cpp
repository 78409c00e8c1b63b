// QVParamGridRules.cpp - paste fitting and edit counting of the parameter value grid.
#include "QVParamGridRules.h"

#include <stdlib.h>
#include <string.h>

#include <afxdisp.h>

#include "GXRes.h"

// Judges pasted text by the control of the target cell, and counts edits from the grid's command
// names and types. The two parts share no state: the first is a plain function, the second keeps a
// running count.
BOOL QVParamPasteFits(BOOL bHasControl, UINT nControl, LPCSTR pszText) {
  if (!bHasControl) return TRUE;
  const char* psz = pszText != NULL ? pszText : "";
  switch (nControl) {
    case GX_IDS_CTRL_EDIT:
    case GX_IDS_CTRL_STATIC:
    case GX_IDS_CTRL_ONEBASED_EX:
    case GX_IDS_CTRL_ZEROBASED_EX: return TRUE;
    // "-3.5" passes by its number and "0" by its first character; "abc" reads as 0 and fails.
    case GX_IDS_CTRL_SPINEDIT: return atof(psz) != 0 || atol(psz) != 0 || psz[0] == '0';
    case GX_IDS_CTRL_DATETIMENOCAL: {
      COleDateTime t;
      return t.ParseDateTime(psz) && t.GetStatus() == COleDateTime::valid;
    }
    default: return FALSE;
  }
}

BOOL CQParamEditCounter::IsLayoutCommand(LPCSTR pszName) {
  static const char* const kLayout[] = {"Change Row Heights", "Change Column Widths", "Hide Rows",
                                        "Hide Columns",       "Sort Rows",            "Freeze Columns"};
  if (pszName == NULL) return FALSE;
  for (const char* p : kLayout)
    if (strcmp(p, pszName) == 0) return TRUE;
  return FALSE;
}

void CQParamEditCounter::OnCommand(LPCSTR pszName, int nType) {
  // Layout commands return before the type is looked at, so undoing one changes neither count nor
  // state.
  if (IsLayoutCommand(pszName)) return;
  if (nType == 0) {
    if (m_nCount < 0) m_nCount = 0;
    ++m_nCount;
  } else if (nType == 2) {
    // New, new, undo, redo counts 1, 2, 1, 2; an undo at 0 stays at 0.
    if (m_nCount > 0) --m_nCount;
    m_nLastState = 0;
  } else if (nType == 3) {
    ++m_nCount;
    m_nLastState = 1;
  }
}
