// CQStockV.cpp - the stock graph's settings, refresh, drawing, printing and commands.
#include "CQStockV.h"

#include <math.h>

#include <vector>

#include "QVParamAccess.h"
#include "QVShell.h"
#include "QVStockRes.h"
#include "QVStockViewText.h"
#include "QVViewsRes.h"

// Shows the stock graph model as a grid of small charts and connects it to settings and commands.
// Rebuild asks the host for the stock records, has the model build its rows and lays the shown
// ones over the time columns. Drawing then reads the model by row index: DrawBucketRow fixes one
// scale per row and uses it for the safety line, the curves through DrawCurve, and the labels.
// Settings bound by BindParams decide which curves count in the scale as well as which are drawn,
// so both must read the same m_set.
IMPLEMENT_DYNCREATE(CQStockV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQStockV, CQBucketGanttView)
  ON_COMMAND(ID_QVS_RESGANTT_COLUMN, OnResGanttColumn)
END_MESSAGE_MAP()

namespace {
// The five numbers are the same column kinds that QVStockGraphColumns hands to its base: 1 and 2
// stand for "%ICD" and "%INM" in KindFormat, and 0 for an empty column.
const QVBucketViewKind kStockKind = {"GT_STK", "CQStockV", {1, 2, 0, 0, 0}, IDS_QVS_READING, TRUE, TRUE, TRUE, FALSE};
}  // namespace

// The members are constructed before this body runs, so the defaults can be written straight into
// m_set. A virtual call from a constructor reaches this class's own BindParams.
CQStockV::CQStockV() : CQBucketGanttView(kStockKind), m_host(this) { BindParams(TRUE); }

int CQStockV::BindParams(BOOL bDefaults) {
  int nChanged = CQBucketGanttView::BindParams(bDefaults);
  // Binding defaults needs no document, which matters because the constructor runs before one is
  // attached.
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  nChanged |= ReadKpString(bDefaults, pDoc,
                           QVKpStringDesc{"PRINTRANGEST", &m_set.strPrintRangeSt, "1990/01/01 00:00:00"}, m_strPrefix);
  // The entries point straight at the fields of m_set, and curves are addressed by their QVSC_
  // index, so the order here need not follow the enum. The colour defaults are system colour
  // indexes, not RGB values.
  const QVKpValueDesc nums[] = {
      {"TMSCSPRTTMENB", &m_set.nTmscSprtTm, 1, QV_KP_INT},
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"ZANRYOENB", &m_set.bShow[QVSC_STOCK], 1, QV_KP_INT},
      {"SEIZOURYOENB", &m_set.bShow[QVSC_PRODUCTION], 0, QV_KP_INT},
      {"SYOUHIRYOENB", &m_set.bShow[QVSC_CONSUMPTION], 0, QV_KP_INT},
      {"NYUKORYOENB", &m_set.bShow[QVSC_RECEIPTS], 0, QV_KP_INT},
      {"SYUKKORYOENB", &m_set.bShow[QVSC_SHIPMENTS], 0, QV_KP_INT},
      {"ZANRYOCOLOR", &m_set.crCurve[QVSC_STOCK], COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"SEIZOUCOLOR", &m_set.crCurve[QVSC_PRODUCTION], COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"SYOUHICOLOR", &m_set.crCurve[QVSC_CONSUMPTION], COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"NYUUKOCOLOR", &m_set.crCurve[QVSC_RECEIPTS], COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"SYUKKOCOLOR", &m_set.crCurve[QVSC_SHIPMENTS], COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"ANZENENB", &m_set.bSafety, 1, QV_KP_INT},
      {"ANZENCOLOR", &m_set.crSafety, COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
  };
  // The |= reads every setting even after one has changed, and the caller learns whether anything
  // did.
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  return nChanged;
}

CString CQStockV::DefaultColumnTitle(int, int n) const {
  return n >= 1 && n <= 28 ? QVViewString(IDS_QVV_ITEM_FIELD0 + n, "") : CString();
}

void CQStockV::Rebuild() {
  QVStockGraphColumns cols;
  TakeTextColumns(cols);
  // Title k belongs to kind k + 1, matching the model's lookup strTitles[nKind - 1] and the ids in
  // DefaultColumnTitle.
  for (int k = 0; k < 28; ++k) cols.strTitles[k].LoadString(IDS_QVV_ITEM_FIELD0 + k + 1);
  QVStockSource src;
  if (m_host.Get().GetStockSource(src)) m_model.BuildCurves(src, cols);
  else m_model.Clear();
  // The model is already filled or cleared at this point; without grid parameters only the laying
  // out is left undone.
  if (GetParam() == NULL) return;
  // The row's colour comes from its own item record.
  LayShownRows(
      m_model.Rows(),
      [](const CQStockGraphObj& row) { return row.pItem != NULL ? static_cast<COLORREF>(row.pItem->COLOR) : COLORREF(0); },
      [this](const std::vector<int>& rows) { QVStockNumberRows(*this, rows.size()); });
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQStockV::OnFirstUpdate() {
  Refresh(TRUE, TRUE);
  CheckColumnLimit(QVViewString(IDS_QVS_GRAPH_CAPTION, "在庫グラフ"));
  ShowStoredLeftCol();
}

// ---- drawing ------------------------------------------------------------------------------

void CQStockV::DrawUnderRows(CDC* pDC, const QVBucketCells& cells) {
  // Bucket lines need both the bucket setting and this view's own switch; the date lines depend on
  // their switch alone.
  DrawScaleLines(pDC, cells.rc, m_bucket.nTimeBktEnb == 1 && m_set.nTmscBktTm == 1, m_set.nTmscSprtTm == 1);
}

void CQStockV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) {
  // nRow is an index into all model rows, hidden ones included, not a count of the shown rows.
  const CQStockGraphObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const int nLeftTime = cells.nLeftTime;
  const QVGanttTime tFrom = m_cols[static_cast<size_t>(nLeftTime)].tmStart;
  // The last column has no successor to give its end, so its start plus one step is used instead.
  const QVGanttTime tTo = cells.nRightTime + 1 < m_nColCount
                              ? m_cols[static_cast<size_t>(cells.nRightTime) + 1].tmStart
                              : m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep;
  const QVStockScale sc = CQStockGraphModel::ScaleOf(row, m_set.bShow, m_set.bSafety, rcRow.Height());
  // The 10 pixels leave a margin of 5 above and below the chart. DrawCurve and
  // CQStockGraphModel::Divisions take off the same amount, and the three must agree or curves and
  // value lines drift apart.
  const int h = rcRow.Height() - 10;
  const int yMid = rcRow.top + rcRow.Height() / 2;
  CPen penAxis(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOld = pDC->SelectObject(&penAxis);
  pDC->MoveTo(rcRow.left, yMid);
  pDC->LineTo(rcRow.right, yMid);
  if (m_set.bSafety && row.pItem != NULL && sc.dScale > 0) {
    CPen penSafety(PS_SOLID, 1, m_set.crSafety);
    pDC->SelectObject(&penSafety);
    // Half of h stands for the full scale: a safety stock of 100 on a scale of 400 with h = 150
    // lies 18 pixels above the axis.
    const int y = yMid - static_cast<int>(row.pItem->SAFTYSTOCK / sc.dScale * h / 2);
    pDC->MoveTo(rcRow.left, y);
    pDC->LineTo(rcRow.right, y);
    // The safety pen is destroyed at the end of this block, and a GDI pen must not be deleted
    // while it is selected.
    pDC->SelectObject(&penAxis);
  }
  struct CurveDraw {
    int nCurve;
    BOOL bStep;
    int nWidth;
  } const curves[] = {{QVSC_STOCK, TRUE, 2},
                      {QVSC_PRODUCTION, row.nProdStep == 1, 1},
                      {QVSC_CONSUMPTION, row.nConsStep == 1, 1},
                      {QVSC_RECEIPTS, TRUE, 1},
                      {QVSC_SHIPMENTS, TRUE, 1}};
  // Stock comes first with the thicker pen, so the thin curves stay visible where they cross it.
  // The value lines and label boxes follow and lie on top of the curves.
  for (const CurveDraw& c : curves)
    if (m_set.bShow[c.nCurve])
      DrawCurve(pDC, rcRow, nLeftTime, rcRow.left, row.curve[c.nCurve], c.bStep, sc.dScale, tFrom, tTo, c.nWidth,
                m_set.crCurve[c.nCurve]);
  // The value lines and their labels, each in a white box with a black frame.
  CPen penGrid(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
  CPen penFrame(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush brWhite(RGB(255, 255, 255));
  CBrush* pOldBrush = pDC->SelectObject(&brWhite);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  // The gap is cut to whole pixels, and the labels must use the same gap as the lines. With h =
  // 110 and 2 divisions it is 27, so the outer line lies at 54 pixels instead of 55.
  const int nGap = sc.nDivisions > 0 ? static_cast<int>(h * 0.5 / sc.nDivisions) : 0;
  for (int k = 1; k <= sc.nDivisions; ++k) {
    pDC->SelectObject(&penGrid);
    pDC->MoveTo(rcRow.left, yMid - k * nGap);
    pDC->LineTo(rcRow.right, yMid - k * nGap);
    pDC->MoveTo(rcRow.left, yMid + k * nGap);
    pDC->LineTo(rcRow.right, yMid + k * nGap);
  }
  // Each label in its own box on the side of its line towards the axis; boxes that would
  // cover each other move apart (CQStockGraphModel::LabelBoxes).
  pDC->SelectObject(&penFrame);
  // The height is measured with the font now selected in the device context, so the boxes follow
  // the grid's font.
  const int nTextHeight = pDC->GetTextExtent("0.0").cy;
  for (const QVStockLabelBox& b :
       CQStockGraphModel::LabelBoxes(yMid, nGap, sc.nDivisions, nTextHeight, rcRow.top, rcRow.bottom)) {
    if (!b.bShown) continue;
    CString s = "0.0";
    // Labels give the distance from the axis, so the k-th line above and the k-th below carry the
    // same text.
    if (b.nK > 0) s.Format("%.2f", b.nK * sc.dStep);
    const CSize sz = pDC->GetTextExtent(s);
    // Rectangle leaves out its right and bottom edges, which fits the half-open [top, bottom) of
    // the box. The text starts 2 pixels inside the frame.
    pDC->Rectangle(rcRow.left + 1, b.top, rcRow.left + sz.cx + 5, b.bottom);
    pDC->TextOut(rcRow.left + 3, b.top + 1, s);
  }
  // The old brush and pen go back before the local ones are destroyed on return.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOld);
}

void CQStockV::DrawCurve(CDC* pDC, const CRect& rcRow, int nLeftTime, int nLeftX, const std::vector<CQGraphData>& curve,
                         BOOL bStep, double dScale, QVGanttTime tFrom, QVGanttTime tTo, int nWidth, COLORREF cr) {
  // The values are divided by the scale below, so a scale of 0 or less draws nothing.
  if (dScale <= 0) return;
  const std::vector<CQGraphData> line = CQStockGraphModel::Polyline(curve, tFrom, tTo, bStep);
  const int h = rcRow.Height() - 10;
  const int yMid = rcRow.top + rcRow.Height() / 2;
  std::vector<POINT> pts;
  pts.reserve(line.size());
  for (const CQGraphData& d : line) {
    const int x = GanttTimeToX(nLeftTime, m_cols.data(), d.tm, nLeftX, m_nColCount, m_nStep);
    const double v = d.dValue / dScale * (h / 2.0);
    // Pixel rows count downwards, so positive values are subtracted from the axis position to rise
    // above it.
    pts.push_back(POINT{x, yMid - static_cast<int>(v)});
  }
  CPen pen(PS_SOLID, nWidth, cr);
  CPen* pOld = pDC->SelectObject(&pen);
  if (pts.size() >= 2) pDC->Polyline(pts.data(), static_cast<int>(pts.size()));
  pDC->SelectObject(pOld);
}

// ---- commands -----------------------------------------------------------------------------

void CQStockV::BuildContextMenu(CMenu& menu, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  const int nHit = HitTest(point, &nRow, &nCol);
  if (nHit == GX_NOHIT || nRow >= QVGANTT_FIRST_DATA_ROW) return;
  AppendTimeScaleItem(menu);
  CString strUse;
  // The setting is asked from the host whenever the menu is built, so a change shows the next time
  // it opens.
  if (Host().ReadParamText("GT_STKTMGRUSE", strUse) && strUse == "1")
    menu.AppendMenu(MF_STRING, ID_QVS_RESGANTT_COLUMN, QVViewString(IDS_QVV_RESGANTT_LINK, "資源ガントチャート連動"));
}

void CQStockV::OnResGanttColumn() {
  QVShowInWhat what;
  // Without grid parameters there is no left column to pass on, and 0 is sent.
  what.nLeftCol = GetParam() != NULL ? GetLeftCol() : 0;
  if (QVShell* pShell = QVShellOf(this)) pShell->ShowIn(32800, what);
}

void CQStockV::OnTimeScale() {
  if (!EditTimeScale(QVViewString(IDS_QVS_GRAPH_TITLE, "在庫グラフ"))) return;
  // UpdateAllViews below leaves out the view passed as sender, so this view has to refresh itself.
  Refresh(FALSE, TRUE);
  // A time scale shared with the resource Gantt tells the other views too.
  if (m_bSharedScale && m_pDocument != NULL) m_pDocument->UpdateAllViews(this, 0, NULL);
  if (m_hWnd != NULL) Invalidate();
  // The new time scale can change the number of columns, so the limit is checked again after the
  // refresh.
  CheckColumnLimit(QVViewString(IDS_QVS_GRAPH_CAPTION, "在庫グラフ"));
}

