// QVFormLayoutStore.cpp - column layouts of the forms in the application profile.
#include "QVFormLayoutStore.h"

#include "CFormView0.h"
#include "GXGridCore.h"
#include "QVFormsRes.h"
#include "QVViewKeys.h"

namespace {

CString ColumnValueName(DWORD nCol) {
  CString s;
  s.Format("ColW%02d", static_cast<int>(nCol));
  return s;
}

CString SortValueName(LPCSTR pszWord, int k) {
  CString s;
  s.Format("%s%2d", pszWord, k);
  return s;
}

// A stored size the screen can show: the profile is a file anyone can edit, and a column or
// header of 2^31 - 1 pixels leaves the form showing nothing at all. A column is at most the
// screen's width; the row header and the header row, which stay in view whatever is
// scrolled, at most a quarter of the screen, so that the cells keep the rest of the form.
int ClampToScreen(int n, int nMetric, BOOL bHeader) {
  int nMax = GetSystemMetrics(nMetric);
  if (nMax <= 0) nMax = 1024;
  if (bHeader) nMax /= 4;
  return n > nMax ? nMax : n;
}

}  // namespace

CString QVLayoutSection(int nViewId) {
  const LPCSTR pszKey = nViewId != 0 ? QVViewKeyOf(static_cast<UINT>(nViewId)) : NULL;
  if (pszKey == NULL) return CString();
  CString s;
  s.Format("7.1\\VIEWSVISIBLE\\%s1", pszKey);
  return s;
}

BOOL QVSaveFormLayout(CWnd* pForm, CGXGridCore* pGrid, CQFormModel& model, int nViewId, const QVFormSortFilter& sf) {
  CWinApp* pApp = AfxGetApp();
  const CString strSection = QVLayoutSection(nViewId);
  if (!model.IsLayoutChanged() || strSection.IsEmpty() || pApp == NULL || pGrid == NULL) return FALSE;
  CString strText;
  strText.Format(CFormView0::LoadText(IDS_QV_FORM_LAYOUT_SAVE, "'%s'テーブルのレイアウトの変更を保存しますか？"),
                 static_cast<LPCSTR>(CFormView0::LoadText(static_cast<UINT>(nViewId))));
  const int nAnswer = pForm != NULL && pForm->m_hWnd != NULL
                          ? pForm->MessageBox(strText, AfxGetAppName(), MB_YESNO | MB_ICONQUESTION)
                          : AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION);
  if (nAnswer != IDYES) return FALSE;
  for (DWORD c = 0; c <= pGrid->GetColCount(); ++c)
    pApp->WriteProfileInt(strSection, ColumnValueName(c), pGrid->IsColHidden(c) ? 0 : pGrid->GetColWidth(c));
  pApp->WriteProfileInt(strSection, "RowH0", pGrid->GetRowHeight(0));
  for (int k = 0; k < 3; ++k) {
    pApp->WriteProfileInt(strSection, SortValueName("SortItem", k), sf.nSortKeys[k]);
    pApp->WriteProfileInt(strSection, SortValueName("SortOrder", k), sf.nSortOrders[k]);
  }
  pApp->WriteProfileString(strSection, "Filter", sf.strFilter.IsEmpty() ? CString("$") : sf.strFilter);
  pApp->WriteProfileInt(strSection, "FilterItem", sf.nFilterCol);
  model.SetLayoutChanged(FALSE);
  return TRUE;
}

int QVRestoreFormLayout(CGXGridCore* pGrid, int nViewId, QVFormSortFilter& sf, BOOL& bDone) {
  bDone = FALSE;
  CWinApp* pApp = AfxGetApp();
  const CString strSection = QVLayoutSection(nViewId);
  if (strSection.IsEmpty() || pApp == NULL || pGrid == NULL) return 0;
  for (DWORD c = 0; c <= pGrid->GetColCount(); ++c) {
    const int w = static_cast<int>(pApp->GetProfileInt(strSection, ColumnValueName(c), QV_LAYOUT_UNSET));
    if (w == 0) {
      pGrid->HideCols(c, c, TRUE, NULL, GX_UPDATENOW, gxRollback);
      continue;
    }
    // Shown, also when the column table hid it at opening.
    if (pGrid->IsColHidden(c)) pGrid->HideCols(c, c, FALSE, NULL, GX_UPDATENOW, gxRollback);
    if (w != QV_LAYOUT_UNSET && w > 0)
      pGrid->SetColWidth(c, c, ClampToScreen(w, SM_CXVIRTUALSCREEN, c == 0), NULL, GX_UPDATENOW, gxRollback);
  }
  const int h = static_cast<int>(pApp->GetProfileInt(strSection, "RowH0", QV_LAYOUT_UNSET));
  if (h != QV_LAYOUT_UNSET && h > 0)
    pGrid->SetRowHeight(0, 0, ClampToScreen(h, SM_CYVIRTUALSCREEN, TRUE), NULL, GX_UPDATENOW, gxRollback);
  int nKeys = 0;
  for (int k = 0; k < 3; ++k) {
    const int nKey = static_cast<int>(pApp->GetProfileInt(strSection, SortValueName("SortItem", k), QV_LAYOUT_UNSET));
    if (nKey != QV_LAYOUT_UNSET) {
      sf.nSortKeys[k] = nKey;
      if (nKey != 0) ++nKeys;
    }
    const int nOrder = static_cast<int>(pApp->GetProfileInt(strSection, SortValueName("SortOrder", k), QV_LAYOUT_UNSET));
    if (nOrder != QV_LAYOUT_UNSET) sf.nSortOrders[k] = nOrder;
  }
  const CString strFilter = pApp->GetProfileString(strSection, "Filter", "$");
  if (strFilter != "$") sf.strFilter = strFilter;
  const int nFilterCol = static_cast<int>(pApp->GetProfileInt(strSection, "FilterItem", QV_LAYOUT_UNSET));
  if (nFilterCol != QV_LAYOUT_UNSET) sf.nFilterCol = nFilterCol;
  bDone = TRUE;
  return nKeys;
}
