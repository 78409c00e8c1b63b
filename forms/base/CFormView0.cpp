// CFormView0.cpp - the form base of the grid forms.
#include "CFormView0.h"

#include <string.h>

#include "QVFormsRes.h"

IMPLEMENT_DYNAMIC(CFormView0, CFormView)

CFormView0::CFormView0() : CFormView(IDD_QV_FORM) { RegisterGridPlaceClass(); }

CFormView0::~CFormView0() = default;

void CFormView0::LoadColumnTitles(_formcolumn* pTable, UINT nFirst, CString* pTitles) {
  for (int i = 0; i < QV_FORM_MAX_COLUMNS && pTable[i].title[0] != '@'; ++i) {
    CString s = LoadText(nFirst + static_cast<UINT>(i));
    if (pTitles != NULL) pTitles[i] = s;
    const int n = QVFitCp932(s, static_cast<int>(sizeof(pTable[i].title)) - 1);
    memcpy(pTable[i].title, static_cast<LPCSTR>(s), static_cast<size_t>(n));
    pTable[i].title[n] = '\0';
    if (pTable[i].title[0] == '@') pTable[i].title[0] = ' ';  // a title never ends the table
  }
}

void CFormView0::RegisterGridPlaceClass() {
  WNDCLASSA wc;
  HINSTANCE hInst = AfxGetInstanceHandle();
  if (::GetClassInfoA(hInst, "GXWND", &wc)) return;
  memset(&wc, 0, sizeof(wc));
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = hInst;
  wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = "GXWND";
  wc.style = CS_DBLCLKS;
  ::RegisterClassA(&wc);
}

CString CFormView0::LoadText(UINT nId, LPCSTR pszFallback) {
  CString s;
  if (!s.LoadString(nId)) s = pszFallback;
  return s;
}

CString CFormView0::FrameTitle() {
  CString s;
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->GetWindowText(s);
  s.Remove('*');
  return s;
}

BOOL CFormView0::PreTranslateMessage(MSG* pMsg) {
  // The form's dialog keys would turn Enter into the form's OK and Esc into its Cancel, so a
  // cell would never see them: Enter must move on from a cell (edited or not, a date cell's
  // editor too) and Esc cancel its edit. Keys for the grid and for the windows inside it go
  // to them after the frames' accelerators, as the grid asks for them all.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != NULL) {
    const HWND hGrid = ::GetDlgItem(m_hWnd, IDC_QV_FORM_GRID);
    if (hGrid != NULL && (pMsg->hwnd == hGrid || ::IsChild(hGrid, pMsg->hwnd))) {
      CFrameWnd* pFrame = GetParentFrame();
      return pFrame != NULL && pFrame->PreTranslateMessage(pMsg);
    }
  }
  return CFormView::PreTranslateMessage(pMsg);
}

void CFormView0::PlaceControls(const CQFormModel& model, CWnd* pGrid, CButton& btnClose, CButton& btnApply, int cx,
                               int cy) {
  if (pGrid == NULL || pGrid->m_hWnd == NULL) return;
  CRect rcButton(0, 0, 0, 0);
  if (btnClose.m_hWnd != NULL) btnClose.GetWindowRect(rcButton);
  const QVFormLayout lay = model.Layout(cx, cy, rcButton.Size());
  if (btnClose.m_hWnd != NULL && btnApply.m_hWnd != NULL) {
    if (lay.bButtons) {
      btnClose.SetWindowPos(NULL, lay.ptClose.x, lay.ptClose.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      btnApply.SetWindowPos(NULL, lay.ptApply.x, lay.ptApply.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    } else {
      btnClose.ShowWindow(SW_HIDE);
      btnApply.ShowWindow(SW_HIDE);
    }
  }
  pGrid->MoveWindow(lay.rcGrid);
  SetScrollSizes(MM_TEXT, CSize(5, 5));
}
