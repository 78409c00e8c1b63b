// SRGWizView.cpp - the chart wizard's preview: buffered drawing, picking and moving components
// with the tracker, grid points and snapping, and the layout file.
#include "SRGWizView.h"

#include <afxdlgs.h>

#include <cstdio>

#include "SRGPageSetup.h"
#include "SRGraph.h"
#include "SRGraphRes.h"
#include "SRGraphComponent.h"

// Draws the wizard's chart through a memory bitmap and lets the user rearrange its components with
// the mouse. A press picks a component into m_pSelected and starts m_tracker; while it moves, the
// tracker sends this view one message to snap the rectangle and one to write it back to the
// component. m_bTracking, m_pSelected and the tracker's style change together, and drawing, cursor
// and menu depend on the tracking state. Component rectangles also become percentages for the
// layout text, and printing swaps in page settings for one print.
IMPLEMENT_DYNCREATE(SRGWizView, SREScrollView)

// ---- the tracker ----------------------------------------------------------------------------

void SRGRectTracker::AdjustRect(int nHandle, LPRECT lpRect) {
  // SendMessage returns only after the view has handled the message, so the view can change
  // *lpRect in place. The base class runs afterwards and sees the snapped rectangle.
  if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL)
    m_pOwner->SendMessage(WM_SRG_TRACKER_ADJUST, (WPARAM)nHandle, (LPARAM)lpRect);
  CRectTracker::AdjustRect(nHandle, lpRect);
}

void SRGRectTracker::OnChangedRect(const CRect& rectOld) {
  if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL) m_pOwner->SendMessage(WM_SRG_TRACKER_CHANGED, 0, 0);
  CRectTracker::OnChangedRect(rectOld);
}

// ---- the view -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(SRGWizView, SREScrollView)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_SRG_TRACKER_ADJUST, OnTrackerAdjust)
  ON_MESSAGE(WM_SRG_TRACKER_CHANGED, OnTrackerChanged)
  ON_COMMAND(ID_SRG_WIZ_LAYOUT_FILE, OnLayoutFile)
  ON_COMMAND(ID_SRG_WIZ_CLEAR, OnClearSelection)
  ON_COMMAND(ID_SRG_WIZ_COPY, OnEditCopy)
  ON_COMMAND(ID_SRG_WIZ_PRINT, OnWizardPrint)
END_MESSAGE_MAP()

namespace {

// The document a frameless preview prints through: a document with nothing of its own.
class CDummyDocument : public CDocument {};

}  // namespace

SRGWizView::SRGWizView() {
  m_tracker.m_nStyle = 0;
  m_tracker.m_pOwner = this;
}

// For coordinates from 0 up, the remainder is cut off and a whole step added back when it is above
// half. With step 9, half is 4 by integer division: 13 leaves 4 and gives 9, 14 leaves 5 and gives
// 18.
int SRGWizView::SnapCoordinate(int c, int nStep) {
  if (nStep < 1) return c;
  const int r = c % nStep;  // keeps the sign of c
  int snapped = c - r;
  if (r > nStep / 2) snapped += nStep;
  return snapped;
}

// Opposite edges move by the same offset, so the size is kept. With step 9, left 14 and right 52
// become 18 and 56; the right edge need not land on the grid.
void SRGWizView::SnapRectToGrid(LPRECT lpRect) {
  const int dx = SnapCoordinate(lpRect->left, m_settings.nGridStep) - lpRect->left;
  const int dy = SnapCoordinate(lpRect->top, m_settings.nGridStep) - lpRect->top;
  ::OffsetRect(lpRect, dx, dy);
}

void SRGWizView::ClearSelection() {
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  m_tracker.m_nStyle = 0;
  Invalidate();
  m_pSelected = NULL;
}

void SRGWizView::OnDraw(CDC* pDC) {
  if (pDC->IsPrinting()) {
    if (m_pGraph != NULL) m_pGraph->Draw(pDC, this);
    return;
  }
  const SIZE total = GetTotalSize();
  RECT client;
  GetClientRect(&client);
  const int w = total.cx > client.right ? total.cx : client.right;
  const int h = total.cy > client.bottom ? total.cy : client.bottom;
  CDC dcMem;
  dcMem.CreateCompatibleDC(pDC);
  CBitmap bm;
  bm.CreateCompatibleBitmap(pDC, w, h);
  CBitmap* pOld = dcMem.SelectObject(&bm);
  dcMem.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  if (m_pGraph != NULL) {
    const int nBuffered = m_pGraph->GetBuffered();
    // The drawing already goes into a bitmap here, so the chart's own buffering is switched off
    // for this call and its former value put back.
    m_pGraph->SetBuffered(0);
    m_pGraph->Draw(&dcMem, this);
    m_pGraph->SetBuffered(nBuffered);
  }
  pDC->BitBlt(0, 0, w, h, &dcMem, 0, 0, SRCCOPY);
  dcMem.SelectObject(pOld);
  // Tracker and grid come after the copy, or the bitmap would cover them.
  if (m_bTracking) m_tracker.Draw(pDC);
  if (m_settings.nGridVisible) DrawGrid(TRUE);
}

void SRGWizView::DrawGrid(BOOL bShow) {
  m_bGridDrawn = bShow;
  // A step of 0 would keep both loops below from ending.
  if (!bShow || m_settings.nGridStep < 1) return;
  CClientDC dc(this);
  const int nOld = dc.SetROP2(R2_NOT);
  const SIZE total = GetTotalSize();
  for (int x = 0; x < total.cx; x += m_settings.nGridStep)
    for (int y = 0; y < total.cy; y += m_settings.nGridStep) dc.SetPixel(x, y, RGB(0, 0, 0));
  dc.SetROP2(nOld);
}

void SRGWizView::OnLButtonDown(UINT nFlags, CPoint point) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  // With layout editing on, Shift is needed only for the first pick; while tracking, a plain press
  // goes to the tracker. Other presses belong to the base class.
  if (!m_settings.nLayoutEditing || (!(nFlags & MK_SHIFT) && !m_bTracking)) {
    SREScrollView::OnLButtonDown(nFlags, point);
    return;
  }
  if (!m_bTracking) {
    m_pSelected = ComponentFromPoint(point.x, point.y);
    if (m_pSelected != NULL) {
      m_tracker.m_nStyle = CRectTracker::hatchedBorder | CRectTracker::resizeInside;
      m_tracker.m_rect = m_pSelected->GetRectObject()->GetDeviceRect(dc.m_hDC);
      m_bTracking = TRUE;
    }
  }
  if (m_pSelected == NULL) return;
  // Track runs its own message loop until the button is released, so that release does not reach
  // OnLButtonUp and the component stays picked. A press off the rectangle makes Track return FALSE
  // at once; its release then arrives at OnLButtonUp and ends the tracking.
  if (m_tracker.Track(this, point, FALSE)) {
    RECT rc = m_tracker.m_rect;
    if (m_settings.nSnap) SnapRectToGrid(&rc);
    m_tracker.m_rect = rc;
    m_pSelected->GetRectObject()->SetFromDeviceRect(rc, dc.m_hDC);
  }
  Invalidate();
}

void SRGWizView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    SREScrollView::OnLButtonUp(nFlags, point);
    return;
  }
  m_bTracking = FALSE;
  m_tracker.m_nStyle = 0;
  Invalidate();
  m_pSelected = NULL;
}

BOOL SRGWizView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_bTracking && m_tracker.SetCursor(this, nHitTest)) return TRUE;
  return (BOOL)Default();
}

int SRGWizView::OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }

void SRGWizView::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_SRG_WIZ_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == NULL) return;
  if (GetZoomStack().IsEmpty()) pPopup->EnableMenuItem(ID_SRG_UNZOOM, MF_BYCOMMAND | MF_GRAYED);
  if (!m_bTracking) pPopup->EnableMenuItem(ID_SRG_WIZ_CLEAR, MF_BYCOMMAND | MF_GRAYED);
  pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

LRESULT SRGWizView::OnTrackerAdjust(WPARAM, LPARAM lParam) {
  // Only the left-top corner snaps: the first two ints of the rectangle.
  if (m_settings.nSnap && lParam != 0) {
    int* p = reinterpret_cast<int*>(lParam);
    p[0] = SnapCoordinate(p[0], m_settings.nGridStep);
    p[1] = SnapCoordinate(p[1], m_settings.nGridStep);
  }
  return 0;
}

LRESULT SRGWizView::OnTrackerChanged(WPARAM, LPARAM) {
  if (m_pSelected == NULL) return 0;
  CClientDC dc(this);
  OnPrepareDC(&dc);
  m_pSelected->GetRectObject()->SetFromDeviceRect(m_tracker.m_rect, dc.m_hDC);
  // This arrives while the mouse is still moving. Without live redraw the component already has
  // its new place, but this handler paints nothing.
  if (m_settings.nLiveRedraw) {
    m_tracker.Draw(&dc);
    if (m_pGraph != NULL) m_pGraph->Draw(&dc, this);
    if (m_settings.nGridVisible) DrawGrid(TRUE);
  }
  return 0;
}

// ---- the layout file ------------------------------------------------------------------------

std::string SRGWizView::LayoutRecord(SRGraphComponent* c, int W, int H, int nDpiX, int nDpiY, int prev[4]) {
  const SRGraphRect* r = c->GetRectObject();
  const double edges[4] = {r->m_dLeft, r->m_dTop, r->m_dRight, r->m_dBottom};
  const int nUnit = r->GetUnit();
  // Another unit or an empty view leaves prev alone, so the record repeats the percentages of the
  // one before it, or 0 0 1 1 from LayoutText for the first.
  if (nUnit >= 0 && nUnit <= 3 && W > 0 && H > 0) {
    for (int k = 0; k < 4; k++) {
      const bool bHorz = k % 2 == 0;
      const double size = bHorz ? W : H;
      const double dpi = bHorz ? nDpiX : nDpiY;
      double pct = edges[k];
      // Unit 3 is percent already and passes unchanged. 150 pixels of 400 make 37.5, written as
      // 37; 2 inches at 96 dpi are 192 pixels, 25 percent of 768.
      if (nUnit == 0) pct = edges[k] / size * 100.0;
      if (nUnit == 1) pct = edges[k] * dpi / (size * 25.4) * 100.0;
      if (nUnit == 2) pct = edges[k] * dpi / size * 100.0;
      prev[k] = (nUnit != 3 && edges[k] < 0) ? -1 : (int)pct;
    }
  }
  std::string out;
  CString strName;
  // The type code doubles as the string resource id of the name; without such a string the record
  // starts with the space before the 3.
  if (strName.LoadString(c->GetTypeCode())) out = (LPCSTR)strName;
  const int nFrame = c->GetStyle()->m_nFrameWord;
  char line[128];
  // The nibbles are taken from the low end: frame word 0x321 writes 3 1 2 3. The closing space
  // separates the records, as no line break is added.
  snprintf(line, sizeof line, " %d %d %d %d %d %d %d %d ", 3, nFrame & 0xF, (nFrame >> 4) & 0xF, (nFrame >> 8) & 0xF,
           prev[0], prev[1], prev[2], prev[3]);
  return out + line;
}

std::string SRGWizView::LayoutText(int nDpiX, int nDpiY) {
  std::string text = "\n\n";
  if (m_pGraph == NULL) return text;
  const SIZE total = GetTotalSize();
  int prev[4] = {0, 0, 1, 1};
  CObList* pList = m_pGraph->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* c = static_cast<SRGraphComponent*>(pList->GetNext(pos));
    const int t = c->GetTypeCode();
    if (t == SRG_TYPE_BACKGROUND || t == SRG_TYPE_DISPLAY || t == SRG_TYPE_TITLE || t == SRG_TYPE_LEGEND)
      text += LayoutRecord(c, total.cx, total.cy, nDpiX, nDpiY, prev);
  }
  return text;
}

BOOL SRGWizView::AppendLayoutFile(LPCSTR lpszPath) {
  CClientDC dc(this);
  const std::string text = LayoutText(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
  try {
    // modeNoTruncate keeps an existing file's text, but the file opens at its start, so SeekToEnd
    // has to come before the write.
    CStdioFile file(lpszPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText);
    file.SeekToEnd();
    file.WriteString(text.c_str());
    file.Close();
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox("File could not be opened ", MB_ICONSTOP);
    return FALSE;
  }
  return TRUE;
}

void SRGWizView::OnLayoutFile() {
  // An Open dialog, because an existing file is extended and not replaced. A name that does not
  // exist yet is accepted too, and AppendLayoutFile creates the file.
  CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Layout Files(*.txt)|*.txt | All Files(*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return;
  AppendLayoutFile(dlg.GetPathName());
}

void SRGWizView::OnWizardPrint() {
  SRGPageLayout& layout = GetPageLayout();
  PageSetup dlg(this);
  dlg.m_bUseLayout = layout.m_nUseLayout;
  dlg.m_nLayout = layout.m_nLayout;
  dlg.m_nVAlign = layout.m_nVAlign;
  dlg.m_nHAlign = layout.m_nHAlign;
  if (dlg.DoModal() != IDOK) return;
  // Puts the four settings and the document pointer back however the print ends.
  struct PrintScope {
    SRGPageLayout& layout;
    CDocument*& pDocument;
    const int nUseLayout, nLayout, nVAlign, nHAlign;
    CDummyDocument* pDummy = NULL;
    ~PrintScope() {
      // The view is not in this document's view list, so deleting the document would leave
      // m_pDocument dangling; it is cleared first.
      if (pDummy != NULL) pDocument = NULL;
      delete pDummy;
      layout.m_nUseLayout = nUseLayout, layout.m_nLayout = nLayout, layout.m_nVAlign = nVAlign, layout.m_nHAlign = nHAlign;
    }
  } scope{layout, m_pDocument, layout.m_nUseLayout, layout.m_nLayout, layout.m_nVAlign, layout.m_nHAlign};
  // The scope object above must take its copies before this first change, or it would restore the
  // dialog's values.
  layout.m_nUseLayout = dlg.m_bUseLayout;
  // A negative code from the dialog leaves the page size as it is.
  if (dlg.m_nLayout >= 0) layout.m_nLayout = dlg.m_nLayout;
  layout.m_nVAlign = dlg.m_nVAlign;
  layout.m_nHAlign = dlg.m_nHAlign;
  if (m_pDocument == NULL && GetParentFrame() == NULL) {
    scope.pDummy = new CDummyDocument;
    m_pDocument = scope.pDummy;
  }
  CView::OnFilePrint();
}
