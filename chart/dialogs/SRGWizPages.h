// SRGWizPages.h - the chart wizard's step pages: the layout page (six previews of layouts to
// pick from, paged by six, four colours), the standard chart page (the graph type) and the
// finish page. They work on the sheet's chart (SRGWizSheet).
//
// Invariants:
//   1. The layout page shows the layouts from the sheet's first position; a preview without a
//      layout is hidden. "Previous" is enabled away from 0, "next" while more layouts follow.
//   2. Applying a layout replaces every component of the chart; an entry's interior kind
//      above 0 is reduced to 1, and the reduced value is written back into the layout.
//   3. Choosing a standard graph type on a chart without a data display only records it.
#pragma once
#include <afxdlgs.h>

#include "SRGGraphTables.h"
#include "SRGStatic.h"
#include "SRGWizRes.h"
#include "SRSwatchButton.h"

class SRGraph;
class SRGWizSheet;

class CLayoutPage : public CPropertyPage {
  DECLARE_DYNCREATE(CLayoutPage)
 public:
  enum { kPreviews = 6 };
  CLayoutPage();
  ~CLayoutPage() override;

  // Shows the layouts from the sheet's first position (applying the first shown one).
  void ShowLayouts();
  // Replaces the components of the chart by those of layout n (invariant 2).
  void ApplyLayout(int nLayout);
  void NextSix();
  void PreviousSix();
  // Sets a kind's colour (SRGStatic's kinds) in the six previews and shows the layouts again.
  void SetColour(int nKind, COLORREF cr);
  COLORREF GetColour(int nKind) const { return m_colours[nKind]; }

  SRGStatic m_previews[kPreviews];  // controls 21829 to 21834, in order of showing
  SRSwatchButton m_colourButtons[4];

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  SRGWizSheet* Sheet();
  void EnablePaging();

  SRGraph* m_pPreviewChart;  // the chart the previews draw in (owned)
  COLORREF m_colours[4];
};

class CStandardChartPage : public CPropertyPage {
  DECLARE_DYNCREATE(CStandardChartPage)
 public:
  CStandardChartPage() : CPropertyPage(IDD_SRG_WIZ_STANDARD) {}
  // Fills the list with the graph types, leaving out types 0 and 25.
  void FillList();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTypeChosen();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CFinishPage : public CPropertyPage {
  DECLARE_DYNCREATE(CFinishPage)
 public:
  CFinishPage() : CPropertyPage(IDD_SRG_WIZ_FINISH) {}

 protected:
  afx_msg void OnShowAll();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

// Writes a string in blue over a (hidden) control of a page, centred.
void SRGWizPaintText(CWnd* pPage, CDC* pDC, UINT nControl, UINT nString, UINT nFormat);
