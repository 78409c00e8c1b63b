/*
 * Keeps a grid's display and print settings, with defaults set in the constructor, and manages its
 * colour list and user properties. Colours live in two parallel arrays, names and values, joined
 * by index. User properties live in a map of heap entries that own their styles, so replacing a
 * style and RemoveAll must free them by hand. Copying, archiving and profile storage are passed to
 * feature objects of the application data.
 */
#include "GXProperties.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXFont.h"
#include "GXRes.h"

IMPLEMENT_SERIAL(CGXProperties, CObject, 0)

namespace {
const UINT kFrameTextIds[5] = {GX_IDS_CURRENT_INVERTTHIN, GX_IDS_CURRENT_INVERTTHICK, GX_IDS_CURRENT_THINBORDER,
                               GX_IDS_CURRENT_THICKBORDER, GX_IDS_CURRENT_NOBORDER};
const char* const kTokens[] = {"$F", "$A", "$P", "$N", "$D", "$R"};

// Margins and distances are screen pixels of the display's horizontal resolution.
int Inches(double d) { return (int)(GXGetFontState()->m_nLogPixelsX * d + 0.51); }
// Packs 254 minus the system colour index into the high byte and the colour's present value into
// the low 24 bits. COLOR_BTNFACE is 15, so its high byte is 239 (0xEF).
COLORREF SysColorCode(int nIndex) {
  return ((COLORREF)(254 - nIndex) << 24) | (::GetSysColor(nIndex) & 0xFFFFFF);
}
}  // namespace

// The zero state that both constructors start from. A new plain member needs its value here, or a
// copy made without the copy feature would hold garbage.
void CGXProperties::InitEmpty() {
  m_pAppData = GXGetAppData();
  m_b3dButtons = m_bDisplayVertLines = m_bDisplayHorzLines = m_bMarkRowHeader = m_bMarkColHeader = FALSE;
  m_bPrinting = FALSE;
  m_nZoom = 0;
  m_nBottomMargin = m_nLeftMargin = m_nTopMargin = m_nRightMargin = 0;
  m_bCenterHorizontal = m_bCenterVertical = m_bPrintColHeaders = m_bPrintHorzLines = FALSE;
  m_bPrintRowHeaders = m_bPrintVertLines = m_bPageOrder = m_bBlackWhite = m_bPrintFrame = FALSE;
  m_nHeaderDistance = m_nFooterDistance = 0;
  m_nFirstPage = 0;
  m_wNumber1 = m_wNumber2 = 0;
  m_nPageLayoutSpare = 0;
}

// The 10 given to the map is the number of entries it allocates at a time, not a limit.
CGXProperties::CGXProperties() : m_mapUserProperties(10) {
  InitEmpty();
  for (int i = 0; i < 5; ++i) m_sFrameTexts[i].LoadString(kFrameTextIds[i]);
  m_b3dButtons = m_bDisplayVertLines = m_bDisplayHorzLines = m_bMarkRowHeader = m_bMarkColHeader = TRUE;
  m_sSection = "Grid";
  m_nZoom = 100;
  // The order of these five calls fixes the indexes 0 to 4 and must match the colour index enum in
  // the header.
  AddColorProperty(GX_IDS_COLOR_GRIDLINES, SysColorCode(COLOR_GRAYTEXT));
  AddColorProperty(GX_IDS_COLOR_FIXEDLINES, SysColorCode(COLOR_ACTIVECAPTION));
  AddColorProperty(GX_IDS_COLOR_TRACKINGLINE, RGB(255, 0, 0));
  AddColorProperty(GX_IDS_COLOR_DRAGGINGLINE, RGB(255, 0, 0));
  AddColorProperty(GX_IDS_COLOR_BACKGROUND, SysColorCode(COLOR_BTNFACE));
  m_bCenterHorizontal = m_bPrintColHeaders = m_bPrintHorzLines = m_bPrintRowHeaders = TRUE;
  m_bPrintVertLines = m_bBlackWhite = m_bPrintFrame = TRUE;
  // At 96 pixels per inch these distances come to 144, 96 and 38. Adding 0.51 before the cut to
  // int rounds to the nearest pixel: 38.4 + 0.51 gives 38.
  m_nTopMargin = m_nBottomMargin = Inches(1.5);
  m_nLeftMargin = m_nRightMargin = Inches(1.0);
  m_nHeaderDistance = m_nFooterDistance = Inches(0.4);
  m_nFirstPage = -1;
  for (const char* t : kTokens) m_sTokens.Add(t);

  m_dataHeader.StoreRowCount(10);
  m_dataHeader.StoreColCount(3);
  CGXStyle s;
  s.SetValue("$R");
  s.SetFont(CGXFont().SetWeight(700).SetSize(16));
  // Row 1, column 2 is the middle of the three columns; the footer below uses the outer two.
  m_dataHeader.StoreStyleRowCol(1, 2, &s, gxCopy, gxCellStyles);
  m_dataFooter.StoreRowCount(10);
  m_dataFooter.StoreColCount(3);
  m_dataFooter.StoreValueRowCol(1, 1, "$D", gxCopy, gxCellStyles);
  m_dataFooter.StoreValueRowCol(1, 3, "$P/$N", gxCopy, gxCellStyles);
}

// CObject cannot be copied, so its default constructor is named here. The settings come from
// CopyProperties alone.
CGXProperties::CGXProperties(const CGXProperties& other) : CObject(), m_mapUserProperties(10) {
  InitEmpty();
  if (m_pAppData->m_pParamCopyOperatorImp != NULL) m_pAppData->m_pParamCopyOperatorImp->CopyProperties(*this, other);
}

CGXProperties::~CGXProperties() { RemoveAll(); }

void CGXProperties::Serialize(CArchive& ar) {
  // Without the serialize feature nothing is written or read, and no error is raised.
  CGXAbstractGridDocSerializeImp* p = m_pAppData->m_pDocSerializeImp;
  if (p != NULL) p->SerializeProperties(*this, ar);
}

void CGXProperties::WriteProfile() const {
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp)
    p->WriteProperties(*this);
  else
    GXFeatureNotAvailable("grid profile");
}

BOOL CGXProperties::ReadProfile() {
  // FALSE can also mean that the feature is missing, which is reported first.
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp) return p->ReadProperties(*this);
  GXFeatureNotAvailable("grid profile");
  return FALSE;
}

void CGXProperties::RemoveAll() {
  m_colorNames.RemoveAll();
  m_colors.RemoveAll();
  for (POSITION pos = m_mapUserProperties.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_mapUserProperties.GetNextAssoc(pos, id, pv);
    CGXPropertiesUserProperty* e = static_cast<CGXPropertiesUserProperty*>(pv);
    // The entry has no destructor that frees the style, so the style goes first and then the
    // entry. The map's own RemoveAll drops only pointers.
    delete e->pStyle;
    delete e;
  }
  m_mapUserProperties.RemoveAll();
}

COLORREF CGXProperties::GetColor(int nIndex) const {
  if (nIndex < 0) AfxThrowInvalidArgException();
  // An index past the end gives 0, which is black; a negative one throws.
  return nIndex < m_colors.GetSize() ? m_colors[nIndex] : 0;
}

int CGXProperties::AddColorProperty(UINT nId, COLORREF color) {
  CString name;
  // Without a string resource the id makes the name, such as COLOR7 for id 7, so different ids
  // still get different names.
  if (!name.LoadString(nId)) name.Format("COLOR%u", nId);
  return AddColorProperty(name, color);
}

int CGXProperties::AddColorProperty(LPCSTR pszName, COLORREF color) {
  for (INT_PTR i = 0; i < m_colorNames.GetSize(); ++i)
    if (m_colorNames[i] == pszName) return (int)i;
  m_colorNames.Add(pszName);
  // Keeps the value array at least as long as the names, so the new name's index is valid in both.
  if (m_colors.GetSize() < m_colorNames.GetSize()) m_colors.SetSize(m_colorNames.GetSize());
  m_colors[m_colorNames.GetSize() - 1] = color;
  return (int)m_colorNames.GetSize() - 1;
}

void CGXProperties::SetUserPropertyFromArchive(WORD nId, LPCSTR pszName, CGXStyle* pStyle) {
  void* pv = NULL;
  if (m_mapUserProperties.Lookup(nId, pv)) {
    CGXPropertiesUserProperty* e = static_cast<CGXPropertiesUserProperty*>(pv);
    // The old style is freed here, so pStyle must not be the one this entry already holds.
    delete e->pStyle;
    e->pStyle = pStyle;
    return;
  }
  m_mapUserProperties.SetAt(nId, new CGXPropertiesUserProperty{nId, pszName, pStyle});
}

void CGXProperties::AddUserProperty(WORD nId, const CGXStyle& style) {
  CString name;
  void* pv = NULL;
  // A name is loaded only for a new id, since an existing entry ignores the name passed on. Clone
  // runs before the old style is freed, so the style may be the one GetUserProperty returned for
  // this id.
  if (!m_mapUserProperties.Lookup(nId, pv) && !name.LoadString(nId)) name.Format("USERPROP%u", (UINT)nId);
  SetUserPropertyFromArchive(nId, name, style.Clone());
}

const CGXPropertiesUserProperty* CGXProperties::GetUserPropertyEntry(WORD nId) const {
  void* pv = NULL;
  return m_mapUserProperties.Lookup(nId, pv) ? static_cast<const CGXPropertiesUserProperty*>(pv) : NULL;
}

// The reference is good only until the entry's style is replaced or RemoveAll runs.
const CGXStyle& CGXProperties::GetUserProperty(WORD nId) const {
  const CGXPropertiesUserProperty* e = GetUserPropertyEntry(nId);
  return e != NULL && e->pStyle != NULL ? *e->pStyle : m_emptyStyle;
}

void CGXProperties::GetUserPropertyIds(CWordArray& ids) const {
  std::vector<WORD> v;
  for (POSITION pos = m_mapUserProperties.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_mapUserProperties.GetNextAssoc(pos, id, pv);
    v.push_back(id);
  }
  // The map walks in hash order, which says nothing about the ids, so they are sorted ascending.
  std::sort(v.begin(), v.end());
  ids.RemoveAll();
  for (WORD id : v) ids.Add(id);
}

void CGXProperties::AddDefaultUserProperties() {
  CString choices;
  // Joins the five texts with four newlines, one choice per line; the first text is also the
  // initial value.
  for (int i = 0; i < 5; ++i) {
    if (i) choices += "\n";
    choices += m_sFrameTexts[i];
  }
  CGXStyle s;
  s.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST);
  s.SetChoiceList(choices);
  s.SetValue(m_sFrameTexts[0]);
  AddUserProperty(GX_IDS_UP_CURRENTCELL, s);
}

// Splits a leading argument in braces off sText: "{abc}def" gives sArg "abc" and sText "def".
// Without an opening brace at the start, or without a closing one, sText stays as it is and sArg
// is empty. The first closing brace ends the argument, so braces do not nest.
void CGXProperties::GetTokenArgs(CString& sArg, CString& sText) {
  sArg.Empty();
  if (sText.IsEmpty() || sText[0] != '{') return;
  int nEnd = sText.Find('}');
  if (nEnd < 0) return;
  sArg = sText.Mid(1, nEnd - 1);
  sText = sText.Mid(nEnd + 1);
}
