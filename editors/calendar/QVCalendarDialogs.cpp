// QVCalendarDialogs.cpp - the calendar dialogs of the shell's dialog table (see
// QVCalendarDialogs.h).
#include "QVCalendarDialogs.h"

#include "CQDlgDetailSet.h"
#include "QVProgram.h"
#include "QVBoardHooks.h"
#include "QVCalendarPositions.h"
#include "QVFieldText.h"
#include "QVShell.h"

namespace {

const char kBoardTextFormat[] = "%Y/%m/%d %H:%M:%S";

// The board's date entry: the prepared record is the one being changed, its resource code is
// both the label and the code, and OK hands the built record back in its place.
BOOL OpenDetailEntry(void* pArgs) {
  _optioncalendar* pRow = static_cast<_optioncalendar*>(pArgs);
  if (pRow == NULL) return FALSE;
  CQDlgDetailSet dlg(AfxGetMainWnd());
  dlg.m_pMaster = QVProgramMaster();
  dlg.m_pKeys = QVProgramMasterKeys();
  dlg.m_nMode = CQDlgDetailSet::MODE_CHANGE;
  dlg.m_pRecord = pRow;
  dlg.m_strResCode = QVFieldString<CString>(pRow->RESCODE);
  dlg.m_strLabel = dlg.m_strResCode;
  dlg.m_strFirstResCode = dlg.m_strResCode;
  dlg.m_strStartText = QVTimeText(pRow->STARTDATETIME, kBoardTextFormat);
  dlg.m_strEndText = QVTimeText(pRow->ENDDATETIME, kBoardTextFormat);
  if (dlg.DoModal() != IDOK) return FALSE;
  *pRow = dlg.m_result;
  return TRUE;
}

}  // namespace

void QVRegisterCalendarDialogs() { QVRegisterDialog(QVDLG_DETAIL_ENTRY, &OpenDetailEntry); }
