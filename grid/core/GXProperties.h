// GXProperties.h - display and print settings of a grid: colours, flags, margins, page
// header and footer, header and footer tokens and user properties.
//
// Design note
//   One properties object may serve several grids through their shared parameter object.
//   Invariants:
//   1. Colour names are unique; adding a name again answers its index and keeps its colour.
//   2. A user property owns its style; GetUserProperty of an unknown id answers the empty
//      style, never null.
//   3. Page header and footer are data objects of 10 rows by 3 columns after construction.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GXData.h"

class CGXAppData;

struct CGXPropertiesUserProperty {
  WORD nId;
  CString strName;
  CGXStyle* pStyle;
};

// Indexes of the grid colours.
enum { gxGridLinesColor = 0, gxFixedLinesColor, gxTrackingLineColor, gxDraggingLineColor, gxBackgroundColor };

class CGXProperties : public CObject {
  DECLARE_SERIAL(CGXProperties)
public:
  CGXProperties();
  // Made empty and filled by the parameter-copy feature; stays empty without it.
  explicit CGXProperties(const CGXProperties& other);
  ~CGXProperties() override;
  void Serialize(CArchive& ar) override;

  virtual void AddDefaultUserProperties();
  virtual void WriteProfile() const;
  virtual BOOL ReadProfile();

  void RemoveAll();
  COLORREF GetColor(int nIndex) const;
  int AddColorProperty(UINT nId, COLORREF color);
  int AddColorProperty(LPCSTR pszName, COLORREF color);
  void AddUserProperty(WORD nId, const CGXStyle& style);
  const CGXStyle& GetUserProperty(WORD nId) const;
  const CGXPropertiesUserProperty* GetUserPropertyEntry(WORD nId) const;
  // Entries in id order (a stable order for the stored form).
  void GetUserPropertyIds(CWordArray& ids) const;
  // Sets or adds an entry with the given name (an existing entry keeps its name), taking pStyle.
  void SetUserPropertyFromArchive(WORD nId, LPCSTR pszName, CGXStyle* pStyle);

  BOOL GetDisplayHorzLines() const { return m_bPrinting ? m_bPrintHorzLines : m_bDisplayHorzLines; }
  BOOL GetDisplayVertLines() const { return m_bPrinting ? m_bPrintVertLines : m_bDisplayVertLines; }
  BOOL IsBlackWhitePrinting() const { return m_bPrinting && m_bBlackWhite; }
  static void GetTokenArgs(CString& sArg, CString& sText);

  CGXAppData* m_pAppData;
  CString m_sFrameTexts[5];
  CGXStyle m_emptyStyle;
  CStringArray m_sTokens;
  CStringArray m_sTokenValues;
  CMapWordToPtr m_mapUserProperties;  // id -> CGXPropertiesUserProperty*
  BOOL m_b3dButtons;
  BOOL m_bDisplayVertLines;
  BOOL m_bDisplayHorzLines;
  BOOL m_bMarkRowHeader;
  BOOL m_bMarkColHeader;
  BOOL m_bPrinting;
  CString m_sSection;
  CStringArray m_colorNames;
  CDWordArray m_colors;
  int m_nZoom;
  int m_nBottomMargin, m_nLeftMargin, m_nTopMargin, m_nRightMargin;
  BOOL m_bCenterHorizontal;
  BOOL m_bCenterVertical;
  BOOL m_bPrintColHeaders;
  BOOL m_bPrintHorzLines;
  BOOL m_bPrintRowHeaders;
  BOOL m_bPrintVertLines;
  BOOL m_bPageOrder;
  BOOL m_bBlackWhite;
  BOOL m_bPrintFrame;
  int m_nHeaderDistance, m_nFooterDistance;
  int m_nFirstPage;
  CGXData m_dataFooter;
  CGXData m_dataHeader;
  WORD m_wNumber1, m_wNumber2;
  CDWordArray m_awPageLayout1, m_awPageLayout2;  // row and column page breaks
  // Width (pixels) every column band of the page layout leaves unused, so that columns of
  // one width fill each page alike; 0 uses the whole page. Set for one print, not stored.
  int m_nPageLayoutSpare;

private:
  void InitEmpty();
};
