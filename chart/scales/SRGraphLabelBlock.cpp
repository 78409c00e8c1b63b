// SRGraphLabelBlock.cpp - label blocks: the label list, spreading, turning, overlap avoidance
// and the published positions.
#include "SRGraphLabelBlock.h"

#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "SRGraph.h"
#include "SRGraphException.h"

// Keeps an owned list of labels, spreads them along a line, and draws them one after another while
// avoiding overlaps. Labels added from a text share the block's font and style; those with their
// own style prepare their own font. DrawForeground gives each label with text a DC, computes its
// outline, lets PlaceAgainst push or reject it against the area already taken, and then extends
// the bounds and draws it. The pixel positions can also be published to a list that the block or
// another object owns.
IMPLEMENT_SERIAL(SRGraphLabelBlock, SRGraphLabel, VERSIONABLE_SCHEMA | 1)

SRGraphLabelBlock::SRGraphLabelBlock() {
  m_nTypeCode = SRG_TYPE_LABELBLOCK;
  m_nInBlock = 0;
  m_nOwnStyle = 1;
  // Bits 4 to 7 of the object word hold the overlap mode that PlaceAgainst reads; the other bits
  // are kept.
  m_style.m_nObjectWord = (m_style.m_nObjectWord & ~0xF0) | (9 << 4);
}

SRGraphLabelBlock::~SRGraphLabelBlock() {
  ChartDeleteAll(m_labels);
  // A list handed in through SetPositionList belongs to the caller and is left alone; the labels
  // and the exclusion region belong to the block.
  if (m_nOwnsPositions) delete m_pPositions;
  m_pPositions = NULL;
  delete m_pExclusion;
}

void SRGraphLabelBlock::SetGraph(SRGraph* pGraph) {
  SRGraphComponent::SetGraph(pGraph);
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;) {
    SRGraphLabel* p = static_cast<SRGraphLabel*>(m_labels.GetNext(pos));
    p->SetGraph(pGraph);
    // Joining again passes the label's present flag, so a label with its own style keeps it.
    p->JoinBlock(this, p->GetOwnStyle());
  }
}

void SRGraphLabelBlock::SetExclusionRegion(CRgn* pRegion) {
  // The block takes ownership of the region passed in and deletes the one it replaces. NULL
  // removes the exclusion.
  delete m_pExclusion;
  m_pExclusion = pRegion;
}

// ---- the label list ---------------------------------------------------------------------

SRGraphLabel* SRGraphLabelBlock::AddLabel(LPCSTR lpszText) {
  SRGraphLabel* p = new SRGraphLabel;
  // Joining comes before SetText, which looks up the annotation key through the block's chart.
  p->JoinBlock(this, 0);
  p->SetGraph(m_pGraph);
  p->SetText(lpszText);
  m_labels.AddTail(p);
  EmptyBounds();
  return p;
}

SRGraphLabel* SRGraphLabelBlock::AddLabelObject(SRGraphLabel* pLabel, int nOwnStyle) {
  if (pLabel == NULL) return NULL;
  // The block owns the label from here on and deletes it when it is removed.
  pLabel->JoinBlock(this, nOwnStyle);
  pLabel->SetGraph(m_pGraph);
  m_labels.AddTail(pLabel);
  EmptyBounds();
  return pLabel;
}

void SRGraphLabelBlock::SetLabelText(LPCSTR lpszText, int nIndex, int nKey) {
  if (nIndex < GetLabelCount()) {
    GetLabel(nIndex)->SetTextForKey(nKey, lpszText);
  } else {
    while (GetLabelCount() < nIndex) AddLabelObject(new SRGraphLabel, 0);
    // The loop above fills the gap with empty labels. With two labels and index 5 it adds three,
    // and this text becomes the sixth label.
    AddLabel(lpszText);
  }
  EmptyBounds();
}

SRGraphLabel* SRGraphLabelBlock::GetLabel(int nIndex) {
  const int n = GetLabelCount();
  if (n == 0) return NULL;
  // -1 and -2 mean the first and the last label. Other indexes out of range throw, but an empty
  // list returns NULL for any index.
  if (nIndex == -1) return static_cast<SRGraphLabel*>(m_labels.GetHead());
  if (nIndex == -2) return static_cast<SRGraphLabel*>(m_labels.GetTail());
  if (nIndex < 0 || nIndex >= n) AfxThrowInvalidArgException();
  // Walk from the cursor, or from the nearer end when that is shorter.
  if (m_posCursor == NULL || m_nCursor < 0 || m_nCursor >= n) {
    m_posCursor = m_labels.GetHeadPosition();
    m_nCursor = 0;
  }
  // The cursor remembers the last label reached, so stepping through in order costs one move per
  // call. With 100 labels, the cursor at 50 and index 10, the head is nearer (10 steps against
  // 40), so the walk starts there. m_posCursor and m_nCursor must describe the same label.
  const int nFromCursor = std::abs(nIndex - m_nCursor);
  if (nIndex < nFromCursor) {
    m_posCursor = m_labels.GetHeadPosition();
    m_nCursor = 0;
  } else if (n - 1 - nIndex < nFromCursor) {
    m_posCursor = m_labels.GetTailPosition();
    m_nCursor = n - 1;
  }
  while (m_nCursor < nIndex) {
    m_labels.GetNext(m_posCursor);
    m_nCursor++;
  }
  while (m_nCursor > nIndex) {
    m_labels.GetPrev(m_posCursor);
    m_nCursor--;
  }
  return static_cast<SRGraphLabel*>(m_labels.GetAt(m_posCursor));
}

void SRGraphLabelBlock::RemoveLastLabel() {
  if (m_labels.IsEmpty()) return;
  delete static_cast<SRGraphLabel*>(m_labels.RemoveTail());
  // The cursor may refer to the removed node, so it is dropped and GetLabel starts again from the
  // head.
  m_posCursor = NULL;
  m_nCursor = -1;
  EmptyBounds();
}

void SRGraphLabelBlock::RemoveAllLabels() {
  ChartDeleteAll(m_labels);
  m_posCursor = NULL;
  m_nCursor = -1;
  EmptyBounds();
}

void SRGraphLabelBlock::TrimLabels(int nCount) {
  while (GetLabelCount() > std::max(nCount, 0)) RemoveLastLabel();
}

// ---- layout of all labels ---------------------------------------------------------------

void SRGraphLabelBlock::SetAllAnchors(int nAnchor) {
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphLabel*>(m_labels.GetNext(pos))->SetAnchor(nAnchor);
  EmptyBounds();
}

void SRGraphLabelBlock::SetAllDirections(double dx, double dy) {
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphLabel*>(m_labels.GetNext(pos))->SetDirectionVector(dx, dy);
  EmptyBounds();
}

void SRGraphLabelBlock::SetAllRotation(double dDegrees) {
  double a = std::fmod(dDegrees, 360.0);
  // An angle just below a full turn counts as 0, for example 359.9.
  if (std::fabs(a - 360.0) < 0.2) a = 0.0;
  const bool bRight = std::fabs(std::fmod(a, 90.0)) < 2.0;
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;) {
    SRGraphLabel* p = static_cast<SRGraphLabel*>(m_labels.GetNext(pos));
    if (bRight) {
      // Small deviations above a right angle are straightened: 91 leaves a remainder of 1, and (91
      // + 2) / 90 gives code 1, exactly 90 degrees.
      p->SetRightAngle((int)((std::fabs(a) + 2.0) / 90.0));
    } else {
      p->SetRotation(a);
      // Code 4 only clears the right-angle flag and leaves the angle just set.
      p->SetRightAngle(4);
    }
  }
  EmptyBounds();
}

void SRGraphLabelBlock::SpreadLabels(int x1, int y1, int x2, int y2) {
  const int n = GetLabelCount();
  // n labels have n - 1 gaps, so three labels from 0 to 100 land on 0, 50 and 100. A single label
  // goes to the far end (x2, y2), because its factor below is 1.
  const int m = n >= 2 ? n - 1 : 1;
  const double sx = (double)(x2 - x1) / m, sy = (double)(y2 - y1) / m;
  int k = 0;
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL; k++) {
    SRGraphLabel* p = static_cast<SRGraphLabel*>(m_labels.GetNext(pos));
    const int kk = n == 1 ? 1 : k;
    p->SetPixelPosition(x1 + ChartTruncToInt(kk * sx), y1 + ChartTruncToInt(kk * sy));
  }
  UpdateLabelPositions();
  EmptyBounds();
}

void SRGraphLabelBlock::ComputeLabelPositions(int dx, int dy) {
  if (!m_nPositionsWanted) return;
  if (m_pPositions == NULL) {
    m_pPositions = new SRGPositionList;
    m_nOwnsPositions = 1;
  }
  // The list is refilled in label order, so entry i belongs to label i.
  m_pPositions->clear();
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;) {
    const POINT pt = static_cast<SRGraphLabel*>(m_labels.GetNext(pos))->GetPixelPosition();
    m_pPositions->push_back({pt.x + dx, pt.y + dy});
  }
}

void SRGraphLabelBlock::SetPositionList(SRGPositionList* pList) {
  if (m_nOwnsPositions) delete m_pPositions;
  m_pPositions = pList;
  // The caller keeps ownership. After NULL, ComputeLabelPositions creates a list of its own when
  // one is wanted.
  m_nOwnsPositions = 0;
}

// ---- drawing ------------------------------------------------------------------------------

bool SRGraphLabelBlock::PlaceAgainst(SRGraphLabel* pLabel, CRgn& taken) {
  POINT* pts = pLabel->GetShapePoints();
  const int n = pLabel->GetShapePointCount();
  // A label without an outline takes no room and counts as placed.
  if (pts == NULL || n <= 0) return true;
  CRgn region, overlap;
  region.CreatePolygonRgn(pts, n, WINDING);
  overlap.CreateRectRgn(0, 0, 0, 0);
  const bool bPush = ((GetStyle()->m_nObjectWord >> 4) & 0xF) == SRG_OVERLAP_PUSH;
  // CombineRgn returns a value above NULLREGION only for a real intersection, so both an error and
  // an empty result end the loop. A push may run into another label, hence the repetition.
  while (overlap.CombineRgn(&region, &taken, RGN_AND) > NULLREGION) {
    if (!bPush) return false;
    RECT box;
    overlap.GetRgnBox(&box);
    const int w = box.right - box.left, h = box.bottom - box.top;
    int mx = 0, my = 0;
    // The step is the overlap's size along the label's direction. Small products can truncate to
    // 0, so the factor grows: a width of 2 with direction 0.25 gives 0.5, then 1 at k = 2.
    for (int k = 1; k <= 10 && mx == 0 && my == 0; k++) {
      mx = ChartTruncToInt(pLabel->GetDirectionX() * k * w);
      my = ChartTruncToInt(pLabel->GetDirectionY() * k * h);
    }
    // Without any movement, as with a zero direction, the loop would never end, so it raises an
    // error.
    if (mx == 0 && my == 0) RaiseChartException(17);
    region.OffsetRgn(mx, my);
    OffsetPoints(pts, n, mx, my);
    const POINT p = pLabel->GetPixelPosition();
    // The position must move with the outline, because the label's Draw computes the outline again
    // from it.
    pLabel->SetPixelPosition(p.x + mx, p.y + my);
  }
  taken.CombineRgn(&taken, &region, RGN_OR);
  return true;
}

void SRGraphLabelBlock::AddToBounds(SRGraphLabel* pLabel) {
  RECT rc;
  pLabel->GetBoundingRect(rc);
  if (::IsRectEmpty(&m_rcBounds))
    m_rcBounds = rc;
  else
    ::UnionRect(&m_rcBounds, &m_rcBounds, &rc);
}

void SRGraphLabelBlock::DrawLeader(SRGraphLabel* pLabel, POINT p0) {
  HDC hDC = m_pDC->m_hDC;
  CPen* pPen = GetPen(PS_SOLID, 3, GetStyle()->m_crLine);
  Selected pen(hDC, pPen != NULL ? pPen->GetSafeHandle() : NULL);
  const int nOldRop = ::SetROP2(hDC, R2_COPYPEN);
  // The line joins the label's present position to p0, where it stood before any push, and a dot
  // marks p0.
  const POINT p = pLabel->GetPixelPosition();
  ::MoveToEx(hDC, p.x, p.y, NULL);
  ::LineTo(hDC, p0.x, p0.y);
  ::Ellipse(hDC, p0.x - 4, p0.y - 4, p0.x + 4, p0.y + 4);
  ::SetROP2(hDC, nOldRop);
}

void SRGraphLabelBlock::DrawForeground() {
  if (m_labels.IsEmpty() || m_pDC == NULL) return;
  // Labels without their own style ask the block for its font, so it has to be ready before any of
  // them is measured.
  if (SRGraphIsPrinting(m_pDC) || m_nRecalc || (m_nFontFlags & SRG_FONT_FIT) || m_hFont == NULL) RebuildFont();
  CRgn taken;
  taken.CreateRectRgn(0, 0, 0, 0);
  // The region is copied because taken grows with each placed label, while the exclusion must stay
  // the same for the next drawing.
  if (m_pExclusion != NULL && m_pExclusion->GetSafeHandle() != NULL) taken.CopyRgn(m_pExclusion);
  EmptyBounds();
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;) {
    SRGraphLabel* p = static_cast<SRGraphLabel*>(m_labels.GetNext(pos));
    p->SetFontFlags(m_nFontFlags);
    p->BeginDrawing(m_pDC, m_pWnd);
    // The DC was set just before, so the font is built for the right device. This must precede
    // ComputeShape, which measures with it.
    if (p->GetOwnStyle()) p->RebuildFont();
    if (p->CurrentText().IsEmpty()) continue;
    // The position is saved before PlaceAgainst can move the label, so that the leader can point
    // back to it.
    const POINT p0 = p->GetPixelPosition();
    p->ComputeShape(p->GetShapePoints(), 5);
    // A rejected label is not drawn and does not enlarge the bounds.
    if (m_nAvoidOverlap && !PlaceAgainst(p, taken)) continue;
    AddToBounds(p);
    p->SetDrawingPass(m_nDrawingPass);
    if (GetStyle()->m_nStateWord & (1 << 26)) DrawLeader(p, p0);
    p->Draw(m_pDC, m_pWnd);
  }
  m_nRecalc = 0;
}

// ---- archive ------------------------------------------------------------------------------

void SRGraphLabelBlock::Serialize(CArchive& ar) {
  SRGraphLabel::Serialize(ar);
  if (ar.IsStoring()) {
    ChartSerializeOwnedList(m_labels, ar, RUNTIME_CLASS(SRGraphLabel));
    ar << m_nBlockReserved << m_nAvoidOverlap << m_nPositionsWanted;
    return;
  }
  // Loading replaces the present labels, and this also resets the cursor.
  RemoveAllLabels();
  ChartSerializeOwnedList(m_labels, ar, RUNTIME_CLASS(SRGraphLabel));
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;) {
    SRGraphLabel* p = static_cast<SRGraphLabel*>(m_labels.GetNext(pos));
    // The archive holds no link to the block, so each loaded label is joined again with the style
    // flag it brought along.
    p->JoinBlock(this, p->GetOwnStyle());
    p->SetGraph(m_pGraph);
  }
  ar >> m_nBlockReserved >> m_nAvoidOverlap >> m_nPositionsWanted;
  EmptyBounds();
}
