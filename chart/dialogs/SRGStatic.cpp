// SRGStatic.cpp - the wizard's layout preview.
#include "SRGStatic.h"

#include "SRGraph.h"
#include "SRGraphDisplay.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

// Draws a small chart from layout entries and keeps a focus frame on top of it. OnPaint empties
// the chart, turns each entry of a known name into a component through MakeComponent, and lets the
// chart draw itself. KindOfName links an entry's name to both the component class and the colour
// index.
IMPLEMENT_DYNAMIC(SRGStatic, CStatic)

BEGIN_MESSAGE_MAP(SRGStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

int SRGStatic::KindOfName(LPCSTR lpszName) {
  static const char* const kNames[] = {"Background", "Title", "Display", "Legend"};
  for (int k = 0; k < 4; k++)
    if (lpszName != NULL && lstrcmpiA(lpszName, kNames[k]) == 0) return k;
  return -1;
}

SRGraphComponent* SRGStatic::MakeComponent(const SRGLayoutEntry& e, const COLORREF colours[4]) {
  SRGraphComponent* c = NULL;
  const int nKind = KindOfName(e.strName);
  switch (nKind) {
    case kBackground: c = new SRGraphBackground; break;
    case kTitle: c = new SRGraphTitle; break;
    case kDisplay: c = new SRGraphDisplay; break;
    case kLegend: c = new SRGraphLegend; break;
    default: return NULL;
  }
  SRGraphStyle& s = *c->GetStyle();
  s.m_crColour1 = colours[nKind];
  c->SetMeasurement(e.nUnit);
  c->GetRectObject()->SetPosition(e.nLeft, e.nTop, e.nRight, e.nBottom);
  // The low twelve bits take interior, shadow and border, four bits each: 4, 2 and 1 give 0x421.
  // Higher bits stay.
  s.m_nFrameWord = (s.m_nFrameWord & ~0xFFF) | ((e.nInterior & 0xF) << 8) | ((e.nShadow & 0xF) << 4) | (e.nBorder & 0xF);
  return c;
}

void SRGStatic::SetFocusFrame(BOOL bOn) {
  // Both sides are reduced to true or false, so 1 and 2 count as the same state; a second
  // inverting draw would erase the frame.
  if ((m_bFocusFrame != FALSE) == (bOn != FALSE)) return;
  m_bFocusFrame = bOn;
  if (m_hWnd == NULL) return;
  CClientDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  ::InflateRect(&rc, -5, -5);
  dc.DrawFocusRect(&rc);
}

void SRGStatic::OnPaint() {
  // Created before the test for a chart, because it validates the region; otherwise WM_PAINT would
  // keep coming.
  CPaintDC dc(this);
  if (m_pChart == NULL) return;
  m_pChart->RemoveAllComponents();
  if (m_pEntries != NULL) {
    for (const SRGLayoutEntry& e : *m_pEntries) {
      if (SRGraphComponent* c = MakeComponent(e, m_colours)) m_pChart->AddComponent(c);
    }
  }
  m_pChart->Draw(&dc, this);
  if (m_bFocusFrame) {  // painted over: drawn again so that switching it off removes it
    RECT rc;
    GetClientRect(&rc);
    ::InflateRect(&rc, -5, -5);
    dc.DrawFocusRect(&rc);
  }
}
