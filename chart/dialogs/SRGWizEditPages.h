// SRGWizEditPages.h - the chart wizard's edit pages: the main page (position, styles and the
// kind's own settings through four generated control groups), the fill page, the font page and
// the advanced page (adding, deleting and ordering components, preview options). The main,
// fill and font pages list the sheet's components in a combo box (control 21776).
//
// Invariants:
//   1. A page is loaded from the component selected in its combo box and applied to that
//      component only; a page with an empty combo box applies nothing.
//   2. Checks, radio buttons and style combos apply at once (WM_USER+8); typed values mark the
//      page modified and take effect at the next apply.
//   3. Negative rectangle edges and range bounds are stored as -1; a negative legend key size
//      as 5, negative legend columns and rows as 3; the edits show the values stored.
#pragma once
#include <afxdlgs.h>

#include "CGenDialog.h"
#include "SRGWizRes.h"
#include "SRGWizardControls.h"
#include "SRSwatchButton.h"

class SRGraphComponent;
class SRGraphStyle;
class SRGTextPanel;
class SRGWizSheet;

// Messages from the pages to the sheet.
#define SRG_WM_WIZ_SELECT (WM_USER + 7)
#define SRG_WM_WIZ_APPLY (WM_USER + 8)
#define SRG_WM_WIZ_TYPE_CHANGED (WM_USER + 11)
#define SRG_WM_WIZ_FAMILY_CHANGED (WM_USER + 12)
#define SRG_WM_WIZ_RENAME (WM_USER + 13)

// What the main, fill and font pages share: the component combo and its messages.
class CWizComponentPage : public CPropertyPage {
  DECLARE_DYNAMIC(CWizComponentPage)
 public:
  explicit CWizComponentPage(UINT nIDTemplate = 0) : CPropertyPage(nIDTemplate) {}
  // Enables or disables every editing control of the page.
  virtual void EnablePage(BOOL bEnable);
  virtual void Load(SRGraphComponent* pComponent) {}
  virtual void Apply(SRGraphComponent* pComponent) {}

  SRGComboBox m_components;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  SRGWizSheet* Sheet();
  // Reads the page and has the sheet apply it.
  void ReadAndApply();
  // A control's notification beyond the shared ones; TRUE when handled.
  virtual BOOL OnPageCommand(UINT nID, UINT nCode) { return FALSE; }
};

class CMainPage : public CWizComponentPage {
  DECLARE_DYNCREATE(CMainPage)
 public:
  CMainPage();
  void Load(SRGraphComponent* pComponent) override;
  void Apply(SRGraphComponent* pComponent) override;
  // Shows or hides the four range controls and their labels.
  void ShowRange(BOOL bShow);
  // Shows the generated group of a kind and hides the others.
  void ShowGroupOf(int nTypeCode);
  // Refills the family combo from the named family table.
  void FillFamilies(LPCSTR lpszTable);

  SRGComboBox m_legendKind, m_keyStyle, m_family, m_graphType, m_unit, m_shadow, m_border;
  int m_nBottom = -1, m_nLeft = -1, m_nRight = -1, m_nTop = -1;
  int m_nNotZero = 0, m_nSpokes = 0, m_nCircles = 0, m_nLog2 = 0;
  int m_nFirstIndex = 0, m_nFirstGroup = 0, m_nLastIndex = 0, m_nLastGroup = 0;
  int m_nKeyLeft = 0, m_nKeySize = 0, m_nColumns = 0, m_nRows = 0;
  CString m_strCaption = "Panel Title", m_strBody = "Panel Body", m_strTitle = "Graph Title";
  int m_nOption1 = 0, m_nOption2 = 0, m_nShowCaption = 0, m_nCaptionSide = 0, m_nAutoSize = 0, m_nExplicit = 0;
  int m_nMarkerWidth = 60, m_nArrowOption = 0, m_nFixedGrid = 0;
  CGenDialog m_displayGroup, m_legendGroup, m_titleGroup, m_panelGroup;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnPageCommand(UINT nID, UINT nCode) override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
  // Shows the arrow option only for types 41 to 44 without explicit sizes.
  void ShowArrowOption(int nType);
  void ShowCaptionControls(BOOL bShow);
  int m_nKind = 0;  // type code of the loaded component
};

class CFillStyle : public CWizComponentPage {
  DECLARE_DYNCREATE(CFillStyle)
 public:
  CFillStyle() : CWizComponentPage(IDD_SRG_WIZ_FILL) {}
  void Load(SRGraphComponent* pComponent) override;
  void Apply(SRGraphComponent* pComponent) override;
  // Interior choice of the page from an interior kind and back.
  static int ChoiceOfKind(int nKind);
  static int KindOfChoice(int nChoice);

  int m_nWhich = 1;  // a text panel's caption (0) or body (1)
  COLORREF m_crColour2 = RGB(0, 0, 0), m_crColour1 = RGB(255, 255, 255);
  int m_nChoice = 0;
  CString m_strImage;
  int m_nPlacement = 0;
  int m_nFillValue = 0;
  SRSwatchButton m_swatch1, m_swatch2;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnPageCommand(UINT nID, UINT nCode) override;
  void EnableByChoice(int nChoice);
  SRGraphStyle* StyleOf(SRGraphComponent* pComponent);
};

class CFontStyle : public CWizComponentPage {
  DECLARE_DYNCREATE(CFontStyle)
 public:
  CFontStyle() : CWizComponentPage(IDD_SRG_WIZ_FONT) {}
  void Load(SRGraphComponent* pComponent) override;
  void Apply(SRGraphComponent* pComponent) override;

  COLORREF m_crText = RGB(0, 0, 0);
  int m_nJustification = 2;
  CString m_strFace = "Arial";
  int m_nSize = 12;
  int m_nBold = 0, m_nItalic = 0, m_nStrikeout = 0, m_nUnderline = 0, m_nFit = 0;
  int m_nWhich = 1;  // a text panel's caption (0) or body (1)
  SRSwatchButton m_swatch;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnPageCommand(UINT nID, UINT nCode) override;
  int Flags() const;
};

class CAdvancedPage : public CPropertyPage {
  DECLARE_DYNCREATE(CAdvancedPage)
 public:
  CAdvancedPage() : CPropertyPage(IDD_SRG_WIZ_ADVANCED) {}

  SRGComboBox m_kinds;
  SRGDragListBox m_order;
  int m_nFixedPreview = 0, m_nLiveRedraw = 0, m_nShowGrid = 0, m_nSnap = 0, m_nGridStep = 9;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnOrderMoved(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
  SRGWizSheet* Sheet();
  // The order buttons: moves the selected entry and selects where it went.
  void MoveSelected(UINT nButton);
  void PassSettingsToPreview();
};
