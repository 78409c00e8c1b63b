// SRGPageSetup.h - the page setup dialogs of the chart view: PageSetup chooses a preset chart
// size and the placement on the page; PageSetup2 the margins and the chart size in
// centimetres or inches (the members always hold inches).
//
// Invariants:
//   1. PageSetup enables its list and placement buttons exactly while the layout box is
//      checked.
//   2. PageSetup2 shows the inch members times 2.54 in centimetres; switching the unit
//      converts what is shown at once, choosing the unit already shown changes nothing, and
//      OK converts back to inches.
#pragma once

#include <afxwin.h>

class PageSetup : public CDialog {
public:
  explicit PageSetup(CWnd* pParent = NULL);
  BOOL m_bUseLayout = FALSE;  // the page layout switch
  int m_nLayout = 0;          // page size code
  int m_nVAlign = 1;
  int m_nHAlign = 1;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnUseLayout();
  void EnableChoices();
  DECLARE_MESSAGE_MAP()
};

class PageSetup2 : public CDialog {
public:
  explicit PageSetup2(CWnd* pParent = NULL);
  int m_nVAlign = 1;
  int m_nHAlign = 1;
  int m_nLayout = 0;         // 0 whole page, 1 upper half, 2 left half, 3 custom size
  BOOL m_bInches = FALSE;
  double m_dHMargin = 1.0;   // inches
  double m_dVMargin = 1.0;
  double m_dWidth = 6.0;
  double m_dHeight = 9.0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnUnit();
  afx_msg void OnChoice();
  void ShowUnitTexts();
  void EnableEdits();

  // What the dialog shows: the four values in the unit shown.
  int m_nShownUnit = 0;  // 0 centimetres, 1 inches
  double m_dShown[4] = {0, 0, 0, 0};  // vertical margin, horizontal margin, width, height
  DECLARE_MESSAGE_MAP()
};
