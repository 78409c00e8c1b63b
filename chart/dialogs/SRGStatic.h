// SRGStatic - a layout preview: a static control that draws a miniature chart of one layout of
// the wizard's layout table (background, title, data display and legend placed as the layout
// entries say), each kind in the preview's colour for it.
//
// Invariants:
//   1. Painting rebuilds the chart's components from the entries every time; entries of other
//      names are skipped. The chart and the entries belong to the caller.
//   2. An entry's interior kind is used as it stands (no reduction).
//   3. The focus frame is drawn by inverting, so switching it off removes it.
#pragma once
#include <afxwin.h>

#include "SRGGraphTables.h"

class SRGraph;
class SRGraphComponent;

class SRGStatic : public CStatic {
  DECLARE_DYNAMIC(SRGStatic)

 public:
  enum { kBackground = 0, kTitle = 1, kDisplay = 2, kLegend = 3 };

  // Draws or removes a focus rectangle 5 pixels inside the client rectangle when the state
  // changes.
  virtual void SetFocusFrame(BOOL bOn);

  void SetChart(SRGraph* pChart) { m_pChart = pChart; }
  void SetLayout(SRGLayout* pEntries) { m_pEntries = pEntries; }
  // The kind of an entry name (case ignored), -1 for a name that is not one of the four.
  static int KindOfName(LPCSTR lpszName);
  // A component for a layout entry in that kind's colour with the entry's unit, rectangle,
  // border, shadow and interior kind; NULL for another name.
  static SRGraphComponent* MakeComponent(const SRGLayoutEntry& entry, const COLORREF colours[4]);

  BOOL m_bFocusFrame = FALSE;
  SRGraph* m_pChart = NULL;
  SRGLayout* m_pEntries = NULL;
  COLORREF m_colours[4] = {RGB(125, 125, 0), RGB(255, 128, 64), RGB(235, 237, 211), RGB(255, 255, 0)};

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
