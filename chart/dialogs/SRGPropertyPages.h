// SRGPropertyPages - the pages of the component property sheet. Each page is a plain holder of
// fields exchanged with its controls; the sheet's owner copies an object's values into the
// fields before the sheet runs and reads them back after OK (SRGraphComponentProperties).
//
// Invariants:
//   1. A combo box entry's index is its code; a page keeps the chosen index in its field, in
//      place (the display page's graph type shifted left by 16, its family by 24, its object
//      bits by 4; the legend page's key style by 12). A field whose index has no entry selects
//      nothing and is kept as it is.
//   2. A radio group with nothing chosen reads as -1, and the copy back keeps the stored value
//      for it; a combo box with nothing chosen keeps its field.
//   3. The pages never touch the edited object.
#pragma once
#include <afxdlgs.h>

#include "SRGPropertyRes.h"
#include "SRSwatchButton.h"

// The first page: rectangle, measurement unit, kind name and the three angles (0 to 360).
class SRGCTypeAndPos : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCTypeAndPos)
 public:
  SRGCTypeAndPos() : CPropertyPage(IDD_SRG_PAGE_TYPE_POS) {}
  double m_dLeft = 0, m_dTop = 0, m_dRight = 0, m_dBottom = 0;
  int m_nUnit = 0;
  CString m_strKind;
  double m_dRotation = 0, m_dDisplayAngle = 30, m_dSecondAngle = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Interior kind, two colours, fill value, image name; a hidden polygon-file button.
class SRGCFillStyle : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCFillStyle)
 public:
  SRGCFillStyle() : CPropertyPage(IDD_SRG_PAGE_FILL) {}
  int m_nInterior = 0;
  COLORREF m_crColour1 = 0, m_crColour2 = 0;
  double m_dFillValue = 0;
  CString m_strImage;

 protected:
  SRSwatchButton m_swatch1, m_swatch2;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnColour1();
  afx_msg void OnColour2();
  afx_msg void OnPolygonFile();
  DECLARE_MESSAGE_MAP()
};

// One radio group whose index is the field (the border and the shadow page).
class SRGCRadioPage : public CPropertyPage {
  DECLARE_DYNAMIC(SRGCRadioPage)
 public:
  explicit SRGCRadioPage(UINT nIDTemplate = 0) : CPropertyPage(nIDTemplate) {}
  int m_nChoice = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class SRGCBorderStyle : public SRGCRadioPage {
  DECLARE_DYNCREATE(SRGCBorderStyle)
 public:
  SRGCBorderStyle() : SRGCRadioPage(IDD_SRG_PAGE_BORDER) {}
};

class SRGCShadowStyle : public SRGCRadioPage {
  DECLARE_DYNCREATE(SRGCShadowStyle)
 public:
  SRGCShadowStyle() : SRGCRadioPage(IDD_SRG_PAGE_SHADOW) {}
};

// Text colour, face, size and its sign, the five font flags, justification; a font button.
class SRGCFontStyle : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCFontStyle)
 public:
  SRGCFontStyle() : CPropertyPage(IDD_SRG_PAGE_FONT) {}
  COLORREF m_crText = 0;
  CString m_strFace;
  int m_nSizeSign = -1;
  int m_nSize = 0;
  int m_nFit = 0, m_nBold = 0, m_nItalic = 0, m_nUnderline = 0, m_nStrikeout = 0;
  int m_nJustification = -1;

 protected:
  SRSwatchButton m_swatch;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnColour();
  afx_msg void OnFont();
  DECLARE_MESSAGE_MAP()
};

// Graph type, graph family and object bits 4-7 (codes in place), the data range and ten
// switches of a data display.
class SRGCDisplayStyle : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCDisplayStyle)
 public:
  SRGCDisplayStyle() : CPropertyPage(IDD_SRG_PAGE_DISPLAY) {}
  int m_nGraphType = 0, m_nGraphFamily = 0, m_nObjectBits = 0;
  int m_nFirstGroup = -1, m_nLastGroup = -1, m_nFirstIndex = -1, m_nLastIndex = -1;
  // Checks 21518, 21535, 21536, 21537, 21568, 21566, 21567, 21569, 21570, 21565 in this order.
  enum { kSwitchCount = 10 };
  int m_nSwitch[kSwitchCount] = {};
  static const UINT kSwitchIds[kSwitchCount];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// Legend kind, key style (in place) and the data range of a legend.
class SRGCLegendEdit : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCLegendEdit)
 public:
  SRGCLegendEdit() : CPropertyPage(IDD_SRG_PAGE_LEGEND) {}
  int m_nLegendKind = 0, m_nKeyStyle = 0;
  int m_nFirstGroup = -1, m_nLastGroup = -1, m_nFirstIndex = -1, m_nLastIndex = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// Rotation, position and anchor (0 to 8) of a label.
class SRGCLabelStyle : public CPropertyPage {
  DECLARE_DYNCREATE(SRGCLabelStyle)
 public:
  SRGCLabelStyle() : CPropertyPage(IDD_SRG_PAGE_LABEL) {}
  double m_dRotation = 0, m_dX = 0, m_dY = 0;
  int m_nAnchor = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// A data style's decoration or shape kind and line kind (indexes of the shown codes), line
// colour and width (1 to 10), the group switch and the explicit sizes.
class SRGObjStyle : public CPropertyPage {
  DECLARE_DYNCREATE(SRGObjStyle)
 public:
  SRGObjStyle() : CPropertyPage(IDD_SRG_PAGE_DATA_STYLE) {}
  int m_nDecoration = 0, m_nLineKind = 0;
  COLORREF m_crLine = 0;
  int m_nLineWidth = 1;
  int m_nApplyToGroup = 0;
  int m_nExplicitSizes = 0;
  double m_dMarkerHeight = 0, m_dDepth = 0, m_dMarkerWidth = 0;
  BOOL m_bGroup = FALSE;  // a data group is edited: the group switch is offered

 protected:
  SRSwatchButton m_swatch;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void EnableSizes();
  afx_msg void OnColour();
  afx_msg void OnExplicitSizes();
  DECLARE_MESSAGE_MAP()
};

// A data item's fill kind (index of the shown code), colours, fill value, image name, tag and
// image placement.
class SRGInteriorEdit : public CPropertyPage {
  DECLARE_DYNCREATE(SRGInteriorEdit)
 public:
  SRGInteriorEdit() : CPropertyPage(IDD_SRG_PAGE_INTERIOR) {}
  int m_nFillKind = 0;
  COLORREF m_crColour1 = 0, m_crColour2 = 0;
  double m_dFillValue = 0;
  CString m_strImage, m_strTag;
  int m_nPlacement = 0;

 protected:
  SRSwatchButton m_swatch1, m_swatch2;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnColour1();
  afx_msg void OnColour2();
  DECLARE_MESSAGE_MAP()
};

// Exchanges a combo box's selection with a code kept in place: on load the entry code >> shift
// is selected (none when out of range); on save a chosen entry gives index << shift, and no
// choice keeps the field.
void AFXAPI SRGDDXComboCode(CDataExchange* pDX, int nIDC, int& nCode, int nShift);
