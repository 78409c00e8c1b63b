// SRGCompoundComponent.cpp - children, the two drawing passes and the archive form.
#include "SRGCompoundComponent.h"

#include "ChartArchive.h"
#include "SRGraph.h"

// A compound owns child components and draws them, and since it is a component itself, compounds
// nest. Draw paints the frame, then runs DrawForeground for pass 0, which measures, and pass 1,
// which paints; a compound without two passes runs just the pass its parent set. Every child is
// given the pass number right before its turn. Children flagged to draw last are painted on top at
// the end by DrawDeferredChildren of a compound with deferred redraw.
IMPLEMENT_SERIAL(SRGCompoundComponent, SRGraphComponent, VERSIONABLE_SCHEMA | 1)

namespace {

// Nesting depth of the compounds an archive is loading (a chart nests two levels).
int g_nLoadDepth = 0;
// Bounds the recursion a damaged archive could cause: the seventeenth nested compound raises the
// archive error.
const int kMaxLoadDepth = 16;

struct LoadDepth {
  explicit LoadDepth(CArchive& ar) {
    if (++g_nLoadDepth > kMaxLoadDepth) {
      // The destructor does not run when the constructor throws, so the count is taken back by
      // hand.
      --g_nLoadDepth;
      ChartThrowBadValue(ar);
    }
  }
  ~LoadDepth() { --g_nLoadDepth; }
};

}  // namespace

SRGCompoundComponent::SRGCompoundComponent() { m_nTypeCode = SRG_TYPE_COMPOUND; }

SRGCompoundComponent::~SRGCompoundComponent() { ChartDeleteAll(m_children); }

void SRGCompoundComponent::AddChild(SRGraphComponent* pChild) {
  pChild->SetGraph(m_pGraph);
  pChild->SetCompoundOwned(1);
  m_children.AddTail(pChild);
}

// Also reaches children that were added before the compound had a graph.
void SRGCompoundComponent::SetGraph(SRGraph* pGraph) {
  SRGraphComponent::SetGraph(pGraph);
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(m_children.GetNext(pos))->SetGraph(pGraph);
}

void SRGCompoundComponent::InvalidateChildren() {
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(m_children.GetNext(pos))->SetRecalc(1);
}

// Searches depth first, a child before its own children. The counter is shared by all levels: with
// a match, then a compound holding a match, then another match, ordinal 2 finds the last one.
SRGraphComponent* SRGCompoundComponent::FindChild(int nOrdinal, int nType, int& nCounter) {
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    if (p->GetTypeCode() == nType) {
      if (nCounter == nOrdinal) return p;
      if (++nCounter > nOrdinal) return NULL;
    }
    if (p->IsCompound()) {
      SRGraphComponent* pFound = p->FindChild(nOrdinal, nType, nCounter);
      if (pFound != NULL) return pFound;
    }
  }
  return NULL;
}

void SRGCompoundComponent::ComputeInterior(CDC* pDC) {
  if (IsFixedInterior()) return;
  // MFC keeps the attribute DC apart from the output DC, and the mapping is asked of the former;
  // without a DC the stored rectangle serves.
  const RECT rc = pDC != NULL ? m_rect.GetDeviceRect(pDC->m_hAttribDC) : m_rect.GetStoredRect();
  GetInteriorRect(m_rcInterior, rc);
}

void SRGCompoundComponent::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  // A parent's measuring pass must leave no marks, so the frame is skipped in pass 0.
  if (m_nDrawingPass != 0 && m_nOwnFrame) {
    if (m_nFrameHook) OnDrawFrame();
    DrawFill();
    DrawShadow();
    DrawBorder();
  }
  ComputeInterior(pDC);
  if (GetTwoPass()) m_nDrawingPass = 0;
  if (m_nDrawingPass == 0) {
    OnPreMeasure();
    DrawForeground();
    OnPostMeasure();
  }
  if (GetTwoPass()) m_nDrawingPass = 1;
  if (m_nDrawingPass == 1) {
    OnPreDraw();
    DrawForeground();
    OnPostDraw();
  }
  if (GetDeferredRedraw()) DrawDeferredChildren();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
}

void SRGCompoundComponent::DrawChild(SRGraphComponent* pChild) {
  CDC* pDC = m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC;
  pChild->Draw(pDC, m_pWnd);
}

void SRGCompoundComponent::DrawForeground() {
  // Computed again because the graph's drawing DC, which the children use, can differ from the one
  // given to Draw.
  ComputeInterior(m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC);
  if (m_nOverlay && !m_nOverlayAfterChildren && m_nDrawingPass != 0) OnDrawOverlay();
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    p->SetDrawingPass(m_nDrawingPass);
    // In the painting pass a compound without deferred redraw leaves out its flagged children; an
    // enclosing one with it reaches them later.
    if (m_nDrawingPass == 0 || !(p->GetStyle()->m_nFlagsWord & SRG_FLAG_DRAW_LAST) || GetDeferredRedraw()) DrawChild(p);
  }
  if (m_nOverlay && m_nOverlayAfterChildren && m_nDrawingPass != 0) OnDrawOverlay();
}

void SRGCompoundComponent::DrawDeferredChildren() {
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    p->SetDrawingPass(m_nDrawingPass);
    if (m_nDrawingPass == 0) continue;
    // Goes into nested compounds whether or not they are flagged themselves, after line-up of
    // their pass number above.
    if (p->IsKindOf(RUNTIME_CLASS(SRGCompoundComponent))) static_cast<SRGCompoundComponent*>(p)->DrawDeferredChildren();
    int& nFlags = p->GetStyle()->m_nFlagsWord;
    if (nFlags & SRG_FLAG_DRAW_LAST) {
      // The reference points into the child's style, so the child draws with the flag cleared and
      // has it back for the next drawing.
      nFlags &= ~SRG_FLAG_DRAW_LAST;
      DrawChild(p);
      nFlags |= SRG_FLAG_DRAW_LAST;
    }
  }
}

void SRGCompoundComponent::Serialize(CArchive& ar) {
  SRGraphComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ChartSerializeOwnedList(m_children, ar, RUNTIME_CLASS(SRGraphComponent));
    ar << m_nDeferredRedraw << m_nTwoPass << m_nOverlay << m_nOverlayAfterChildren << m_nFrameHook << m_nOwnFrame;
    ar << (int)m_rcInterior.left << (int)m_rcInterior.top << (int)m_rcInterior.right << (int)m_rcInterior.bottom;
    return;
  }
  // Must stand before the children are read, since nested compounds come back into this method
  // from there.
  LoadDepth depth(ar);
  ChartDeleteAll(m_children);
  ChartSerializeOwnedList(m_children, ar, RUNTIME_CLASS(SRGraphComponent));
  int l, t, r, b;
  ar >> m_nDeferredRedraw >> m_nTwoPass >> m_nOverlay >> m_nOverlayAfterChildren >> m_nFrameHook >> m_nOwnFrame;
  ar >> l >> t >> r >> b;
  ::SetRect(&m_rcInterior, l, t, r, b);
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    // Loaded children get the same links that AddChild sets.
    p->SetCompoundOwned(1);
    p->SetGraph(m_pGraph);
  }
}
