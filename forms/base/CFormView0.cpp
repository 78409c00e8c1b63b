// CFormView0.cpp - the form base of the grid forms.
#include "CFormView0.h"

#include <string.h>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "QVFormsRes.h"
#include "QVProgram.h"

// Joins the form's window messages to the working copy and to the grid that the derived form
// supplies through FormGrid. Menu states combine the grid's selection with the model's own rules,
// while check, write-back, filter and close are fixed sequences around the virtual steps of the
// derived form. Both the Apply button and the close question end in the derived form's Apply.
// WM_SIZE and command updates can come while no grid exists, so these paths test for it first.
IMPLEMENT_DYNAMIC(CFormView0, CFormView)

BEGIN_MESSAGE_MAP(CFormView0, CFormView)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_QV_FORM_APPLY, OnApply)
  ON_BN_CLICKED(IDC_QV_FORM_CLOSE, OnClose)
  ON_COMMAND(QVCMD_PRINT, CView::OnFilePrint)
  ON_COMMAND(QVCMD_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(QVCMD_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CFormView0::CFormView0(CQFormModel::Kind kind) : CFormView(IDD_QV_FORM), m_model(kind) { RegisterGridPlaceClass(); }

CFormView0::~CFormView0() = default;

// Stops at the '@' marker or at QV_FORM_MAX_COLUMNS, whichever comes first. The marker is tested
// on the old title before that entry is overwritten, so the table's length survives repeated
// loading.
void CFormView0::LoadColumnTitles(_formcolumn* pTable, UINT nFirst, CString* pTitles) {
  for (int i = 0; i < QV_FORM_MAX_COLUMNS && pTable[i].title[0] != '@'; ++i) {
    CString s = LoadText(nFirst + static_cast<UINT>(i));
    if (pTitles != NULL) pTitles[i] = s;
    // The table's title is a fixed array, so one byte is held back for the terminator written
    // below. The copy in pTitles was taken before this fitting and keeps the whole text.
    const int n = QVFitCp932(s, static_cast<int>(sizeof(pTable[i].title)) - 1);
    memcpy(pTable[i].title, static_cast<LPCSTR>(s), static_cast<size_t>(n));
    pTable[i].title[n] = '\0';
    if (pTable[i].title[0] == '@') pTable[i].title[0] = ' ';  // a title never ends the table
  }
}

void CFormView0::RegisterGridPlaceClass() {
  WNDCLASSA wc;
  HINSTANCE hInst = AfxGetInstanceHandle();
  // Each form's constructor comes here, and only the first call registers. It has to happen before
  // the dialog template is created, because Windows fails the creation of a dialog that names an
  // unknown control class.
  if (::GetClassInfoA(hInst, "GXWND", &wc)) return;
  memset(&wc, 0, sizeof(wc));
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = hInst;
  wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = "GXWND";
  // Without this style a window of the class gets no double-click messages, and a subclassing grid
  // cannot add them later through its window procedure.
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
    // IsChild also covers deeper descendants, so a cell editor's own inner windows count as the
    // grid's.
    if (hGrid != NULL && (pMsg->hwnd == hGrid || ::IsChild(hGrid, pMsg->hwnd))) {
      CFrameWnd* pFrame = GetParentFrame();
      // TRUE means a frame used the key, for instance as an accelerator. FALSE leaves it to normal
      // dispatch, so the focused grid or editor receives it and the dialog handling of the base
      // class is skipped.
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
  // The Close button's size stands for both buttons. SWP_NOSIZE below makes the zero widths and
  // heights meaningless, so the buttons keep their template size.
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
  // A form view scrolls over its template size by default. A total of 5 by 5 is smaller than a
  // usable client area, so the view shows no scroll bars of its own beside the grid's.
  SetScrollSizes(MM_TEXT, CSize(5, 5));
}

// ---- commands and their states ------------------------------------------------------------

BOOL CFormView0::IsCommandEnabledNow(UINT nId) {
  // Without a grid, or before it has its parameters, the state keeps its defaults. The model still
  // answers, so commands that need no selection, such as Close and Help, stay enabled.
  QVFormCmdState st;
  CGXGridCore* pGrid = FormGrid();
  if (pGrid != NULL && pGrid->GetParam() != NULL) {
    st.selKind = QVGridSelectionKind(pGrid);
    st.bSingleRange = QVGridIsSingleSelection(pGrid);
    st.bCanCut = pGrid->CanCut();
    st.bCanCopy = pGrid->CanCopy();
    st.bCanPaste = pGrid->CanPaste();
    st.bCanClear = pGrid->CanClear();
    st.bRowRanges = QVGridIsRowRangeSelection(pGrid);
  }
  return m_model.IsCommandEnabled(nId, st);
}

void CFormView0::OnUpdateCommandState(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabledNow(pCmdUI->m_nID)); }

void CFormView0::OnUpdateEditCommand(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    // The model has no case for undo or redo and would answer FALSE, so the grid sets these two
    // states itself.
    case QVCMD_UNDO: FormGrid()->OnUpdateEditUndo(pCmdUI); break;
    case QVCMD_REDO: FormGrid()->OnUpdateEditRedo(pCmdUI); break;
    case QVCMD_CUT:
    case QVCMD_COPY:
    case QVCMD_PASTE: pCmdUI->Enable(IsCommandEnabledNow(pCmdUI->m_nID)); break;
    default: pCmdUI->Enable(FALSE); break;
  }
}

std::vector<QVRowRun> CFormView0::SelectedRowRanges() {
  std::vector<QVRowRun> ranges;
  CGXRangeList list;
  FormGrid()->CopyRangeList(list, TRUE);
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = list.GetNext(pos);
    // Runs are passed on as the grid lists them: they are neither sorted nor merged, so a caller
    // that needs ascending or disjoint rows must arrange that itself.
    if (!r->IsTable() && !r->IsCols()) ranges.push_back({r->top, r->bottom});
  }
  return ranges;
}

void CFormView0::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  CGXGridCore* pGrid = FormGrid();
  // WM_SIZE also arrives during creation, before the grid has a window, and with a size of 0 by 0
  // when minimized. Neither may reach the layout.
  if (nType == SIZE_RESTORED && pGrid != NULL && pGrid->GridWnd()->m_hWnd != NULL)
    LayoutControls(cx, cy);
}

// ---- check, Apply and closing ---------------------------------------------------------------

BOOL CFormView0::DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) {
  const QVCheckResult res = QVRunDataCheck(m_model);
  // A cancelled check fails without a message or a selection.
  const BOOL bCancelled = res.kind == QVCheckResult::CANCELLED;
  nRow = bCancelled ? 0 : res.nRow;
  nCol = bCancelled ? 0 : res.nCol;
  strMessage = QVCheckMessage(res);
  return res.kind == QVCheckResult::PASSED;
}

QVFormStore CFormView0::GetStore() { return QVFormStoreOf(GetDocument()); }

BOOL CFormView0::CheckAndWriteBack() {
  DWORD nRow = 0, nCol = 0;
  CString strMessage;
  // The check must come first, as WriteBack does not repeat it here. Once it has passed, the
  // result is WriteBack's own, so FALSE can come from either step.
  if (!DataCheck(nRow, nCol, strMessage)) {
    QVShowCheckFailure(this, FormGrid(), nRow, nCol, strMessage);
    return FALSE;
  }
  return WriteBack();
}

void CFormView0::OnApply() {
  if (m_model.IsModified()) {
    Apply();
    return;
  }
  m_strMess = LoadText(IDS_QV_FORM_NO_CHANGES, "変更は、ありません。");
  AfxMessageBox(m_strMess, MB_OK);
}

void CFormView0::OnClose() {
  // Closing the frame destroys this view too. A posted message lets the button's handler return
  // before that happens.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
}

void CFormView0::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  const CString strName = FormTraceName();
  QVTraceLine(strName + "::OnUpdate 1");
  if (CQHint* pQ = QVHintOf(lHint, pHint)) {
    // The view base is not called for a program hint. Its default update invalidates the whole
    // window, so TakeHint has to redraw whatever it changes.
    TakeHint(pQ);
  } else {
    CFormView::OnUpdate(pSender, lHint, pHint);
  }
  QVTraceLine(strName + "::OnUpdate End");
}

void CFormView0::AnswerCloseQuery(CQHint* pHint) {
  pHint->answer = 1;
  if (m_model.IsModified()) {
    CString strText;
    strText.Format(LoadText(IDS_QV_FORM_MODIFIED_CLOSE, "「%s」は、変更されています。\n適用しますか？"),
                   static_cast<LPCSTR>(FrameTitle()));
    m_strMess = LoadText(IDS_QV_FORM_CLOSE_CAPTION, "閉じる");
    // While the program is closing, Cancel is not offered, so the user can only apply or discard.
    const UINT nButtons = QVIsClosing() ? MB_YESNO : MB_YESNOCANCEL;
    const QVCloseDecision d = QVDecideClose(TRUE, MessageBox(strText, m_strMess, nButtons | MB_ICONQUESTION));
    pHint->answer = d.nAnswer;
    // Yes asks for an Apply, and its failure overrides the answer with 0. The layout is saved
    // afterwards, so a cancelled close stores it as well.
    if (d.bApply && !Apply()) pHint->answer = 0;
  }
  SaveLayout();
}

// ---- columns, jumps and the filter ----------------------------------------------------------

int CFormView0::FindColumn(LPCSTR pszTitle) const {
  if (pszTitle == NULL || *pszTitle == '\0') return 0;
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (QVFormTitleLine(*m_model.Column(c)) == pszTitle) return c;
  return 0;
}

BOOL CFormView0::Locate(const QVJumpKey& key) {
  const int nCol = FindColumn(key.strColumn);
  if (nCol == 0 || key.strKey.IsEmpty()) return FALSE;
  return SearchFromTop(nCol, key.strKey);
}

void CFormView0::ListedTitles(CStringArray& titles) {
  titles.RemoveAll();
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (!m_model.Column(c)->hidden) titles.Add(QVFormTitleLine(*m_model.Column(c)));
}

void CFormView0::FilterAsTransaction(BOOL bKeepHidden) {
  if (m_hWnd != NULL) LockWindowUpdate();
  // The transaction bundles all row changes of the filter into one undo step. It is committed
  // before drawing is released, so the window repaints once with the finished result.
  FormGrid()->BeginTrans("Filter");
  ApplyFilter(bKeepHidden);
  FormGrid()->CommitTrans();
  if (m_hWnd != NULL) UnlockWindowUpdate();
  m_model.SetLayoutChanged(TRUE);
}

// ---- printing -------------------------------------------------------------------------------

void CFormView0::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CFormView::OnPrepareDC(pDC, pInfo);
  // MFC passes a NULL pInfo when it prepares the DC for the screen, so the grid's print setup is
  // left out there.
  if (pInfo != NULL) FormGrid()->OnGridPrepareDC(pDC, pInfo);
}

BOOL CFormView0::OnPreparePrinting(CPrintInfo* pInfo) {
  // The page-setup value COLORPRINT: 1 prints in colour.
  const BOOL bColour = QVColourPrint();
  CGXGridCore* pGrid = FormGrid();
  if (pGrid->GetParam() != NULL && pGrid->GetParam()->GetProperties() != NULL)
    pGrid->GetParam()->GetProperties()->m_bBlackWhite = !bColour;
  return DoPreparePrinting(pInfo);
}

void CFormView0::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { FormGrid()->OnGridBeginPrinting(pDC, pInfo); }
void CFormView0::OnPrint(CDC* pDC, CPrintInfo* pInfo) { FormGrid()->OnGridPrint(pDC, pInfo); }
void CFormView0::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { FormGrid()->OnGridEndPrinting(pDC, pInfo); }
