// SRGWizEditPages.cpp - the wizard's main, fill, font and advanced pages.
#include "SRGWizEditPages.h"

#include <stdlib.h>

#include "SRGDisplayBase.h"
#include "SRGGraphTables.h"
#include "SRGTextPanel.h"
#include "SRGWizSheet.h"
#include "SRGWizView.h"
#include "SRGraph.h"
#include "SRGraphAnnotation.h"
#include "SRGraphComponent.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

namespace {

// Carries settings between a chart component and the wizard's controls. On the three component
// pages, Load copies the component into fields and shows them, and Apply writes the fields back
// into the style words or through the component's setters. A control's notification passes through
// OnCommand to OnPageCommand, which reads the controls and sends the sheet a message; the sheet's
// m_nCurrent is the component choice these pages share. The advanced page instead hands settings
// to the preview and asks the sheet to add, delete or reorder components.
template <class T>
T* WizEditAs(CObject* p, const CRuntimeClass* pClass) {
  return p != NULL && p->IsKindOf(pClass) ? static_cast<T*>(p) : NULL;
}

// The mask comes after the shift, so bit 31 of a negative word also gives 1 and not -1.
inline int WizEditBit(int nWord, int nBit) { return (nWord >> nBit) & 1; }
// Any nonzero nOn sets the bit, which lets callers pass a field or its negation.
inline void WizEditSetBit(int& nWord, int nBit, int nOn) { nWord = nOn ? (nWord | (1 << nBit)) : (nWord & ~(1 << nBit)); }

// Controls of the main page that show a component's data range, with their labels.
const UINT kWizEditRangeControls[] = {21796, 21793, 21794, 21795, 21809, 21810, 21811, 21812};
// The text panel's caption controls, shown while its caption is.
const UINT kWizEditCaptionControls[] = {21804, 21792, 21803, 21802, 21805, 21806, 21807};

// An id without a control is skipped, so the callers can run through fixed id lists.
void WizEditShow(CWnd* pPage, UINT nID, BOOL bShow) {
  if (CWnd* p = pPage->GetDlgItem(nID)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void WizEditEnable(CWnd* pPage, UINT nID, BOOL bEnable) {
  if (CWnd* p = pPage->GetDlgItem(nID)) p->EnableWindow(bEnable);
}

// Exchanges an int edit only when the control exists (the generated groups create theirs late).
void WizEditDDXInt(CDataExchange* pDX, int nIDC, int& value) {
  if (::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC) != NULL) DDX_Text(pDX, nIDC, value);
}
void WizEditDDXText(CDataExchange* pDX, int nIDC, CString& value) {
  if (::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC) != NULL) DDX_Text(pDX, nIDC, value);
}
void WizEditDDXCheck(CDataExchange* pDX, int nIDC, int& value) {
  if (::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC) != NULL) DDX_Check(pDX, nIDC, value);
}
void WizEditDDXRadio(CDataExchange* pDX, int nIDC, int& value) {
  if (::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC) != NULL) DDX_Radio(pDX, nIDC, value);
}

// The item data of a combo's selection as an int code, -1 when nothing is chosen.
int WizEditSelectedCode(SRGComboBox& combo) {
  // A combo object that was not attached to a control counts as nothing chosen. Since a negative
  // result means no choice, codes stored as item data must stay below 0x80000000.
  return combo.m_hWnd != NULL ? (int)combo.GetSelectedData() : -1;
}

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWizComponentPage, CPropertyPage)

SRGWizSheet* CWizComponentPage::Sheet() { return static_cast<SRGWizSheet*>(GetSheet()); }

BOOL CWizComponentPage::OnInitDialog() {
  // Attached before the base call, whose first exchange already uses the derived page's controls.
  m_components.SubclassDlgItem(21776, this);
  return CPropertyPage::OnInitDialog();
}

BOOL CWizComponentPage::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  // The choice lives in the sheet and not in the page, so it survives a change of pages; each page
  // picks it up when shown.
  if (m_components.m_hWnd != NULL) m_components.SetCurSel(Sheet()->m_nCurrent);
  return TRUE;
}

BOOL CWizComponentPage::OnApply() {
  // OK and Apply reach every page; only the page shown applies itself.
  SRGWizSheet* pSheet = Sheet();
  if (pSheet->GetActivePage() == this && UpdateData(TRUE)) {
    pSheet->ApplyPage(pSheet->GetPageIndex(this));
    pSheet->RepaintPreview();
  }
  SetModified(FALSE);
  return TRUE;
}

void CWizComponentPage::EnablePage(BOOL bEnable) {
  for (CWnd* p = GetWindow(GW_CHILD); p != NULL; p = p->GetWindow(GW_HWNDNEXT)) p->EnableWindow(bEnable);
}

void CWizComponentPage::ReadAndApply() {
  // If an edit cannot be converted, MFC reports it and nothing is sent, so the component keeps its
  // values.
  if (!UpdateData(TRUE)) return;
  GetSheet()->SendMessage(SRG_WM_WIZ_APPLY);
}

// Handles notifications in a fixed order: the shared component combo, then the page's own
// OnPageCommand, then typing in edits. A handler returning TRUE ends the routing, so the message
// map sees only what is left over.
BOOL CWizComponentPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 21776) {
    if (nCode == CBN_SELCHANGE) {
      // The new choice is stored before the message is sent, because the message itself carries no
      // index.
      Sheet()->m_nCurrent = m_components.GetCurSel();
      GetSheet()->SendMessage(SRG_WM_WIZ_SELECT);
      return TRUE;
    }
    // Only typing counts as renaming: with the focus outside the combo, a text change made by the
    // program is not sent on.
    if (nCode == CBN_EDITCHANGE && ::GetFocus() != NULL && ::IsChild(m_components.m_hWnd, ::GetFocus())) {
      CString s;
      m_components.GetWindowText(s);
      // The selection inside the edit is saved and restored around the message, so the caret stays
      // where the user types even if the handler rewrites the combo.
      DWORD dwSel = m_components.GetEditSel();
      // The text is a local string, so the message has to be sent and not posted; the pointer is
      // good only until this call returns.
      GetSheet()->SendMessage(SRG_WM_WIZ_RENAME, 0, (LPARAM)(LPCSTR)s);
      m_components.SetEditSel(LOWORD(dwSel), HIWORD(dwSel));
      return TRUE;
    }
  }
  if (OnPageCommand(nID, nCode)) return TRUE;
  // Typing only marks the page as changed. The text reaches the component when the page is applied
  // or another control triggers an exchange.
  if (nCode == EN_CHANGE) {
    SetModified(TRUE);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- main page ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMainPage, CWizComponentPage)

BEGIN_MESSAGE_MAP(CMainPage, CWizComponentPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMainPage::CMainPage()
    : CWizComponentPage(IDD_SRG_WIZ_MAIN),
      m_displayGroup(IDD_SRG_WIZ_DISPLAY_GROUP, 21789, NULL),
      m_legendGroup(IDD_SRG_WIZ_LEGEND_GROUP, 21789, NULL),
      m_titleGroup(IDD_SRG_WIZ_TITLE_GROUP, 21808, NULL),
      m_panelGroup(IDD_SRG_WIZ_TEXTPANEL_GROUP, 21808, NULL) {}

BOOL CMainPage::OnInitDialog() {
  // The groups come first: their controls must exist before the combos below are looked up and
  // before the base call runs the first exchange. They start hidden until ShowGroupOf picks one.
  for (CGenDialog* g : {&m_displayGroup, &m_legendGroup, &m_titleGroup, &m_panelGroup}) {
    g->SetParent(this);
    g->CreateControls();
    g->ShowControls(FALSE);
  }
  const struct {
    SRGComboBox* p;
    UINT nID;
  } combos[] = {{&m_legendKind, 21769}, {&m_keyStyle, 21770}, {&m_family, 21721}, {&m_graphType, 21720},
                {&m_unit, 21722},       {&m_shadow, 21728},   {&m_border, 21727}};
  for (const auto& c : combos)
    if (GetDlgItem(c.nID) != NULL) c.p->SubclassDlgItem(c.nID, this);
  return CWizComponentPage::OnInitDialog();
}

// WM_DESTROY reaches a parent while its child windows still exist, so the combo objects can be
// detached here in good order. Those that were not attached have no handle and are skipped.
void CMainPage::OnDestroy() {
  for (SRGComboBox* p : {&m_legendKind, &m_keyStyle, &m_family, &m_graphType, &m_unit, &m_shadow, &m_border})
    if (p->m_hWnd != NULL) p->UnsubclassWindow();
  CWizComponentPage::OnDestroy();
}

// A field whose control does not exist keeps its value, because each helper looks for the control
// first. The seven combos are not exchanged here; Load selects their entries and Apply reads their
// item data.
void CMainPage::DoDataExchange(CDataExchange* pDX) {
  WizEditDDXInt(pDX, 21725, m_nBottom);
  WizEditDDXInt(pDX, 21723, m_nLeft);
  WizEditDDXInt(pDX, 21726, m_nRight);
  WizEditDDXInt(pDX, 21724, m_nTop);
  WizEditDDXCheck(pDX, 21750, m_nNotZero);
  WizEditDDXCheck(pDX, 21734, m_nSpokes);
  WizEditDDXCheck(pDX, 21732, m_nCircles);
  WizEditDDXCheck(pDX, 21797, m_nLog2);
  WizEditDDXInt(pDX, 21796, m_nFirstIndex);
  WizEditDDXInt(pDX, 21794, m_nFirstGroup);
  WizEditDDXInt(pDX, 21793, m_nLastIndex);
  WizEditDDXInt(pDX, 21795, m_nLastGroup);
  WizEditDDXCheck(pDX, 21771, m_nKeyLeft);
  WizEditDDXInt(pDX, 21774, m_nKeySize);
  WizEditDDXInt(pDX, 21773, m_nColumns);
  WizEditDDXInt(pDX, 21772, m_nRows);
  WizEditDDXText(pDX, 21792, m_strCaption);
  WizEditDDXText(pDX, 21790, m_strBody);
  WizEditDDXText(pDX, 21738, m_strTitle);
  WizEditDDXCheck(pDX, 21799, m_nOption1);
  WizEditDDXCheck(pDX, 21800, m_nOption2);
  WizEditDDXCheck(pDX, 21801, m_nShowCaption);
  WizEditDDXRadio(pDX, 21806, m_nCaptionSide);
  WizEditDDXCheck(pDX, 21813, m_nAutoSize);
  WizEditDDXCheck(pDX, 21841, m_nExplicit);
  WizEditDDXInt(pDX, 21842, m_nMarkerWidth);
  WizEditDDXCheck(pDX, 21843, m_nArrowOption);
  WizEditDDXCheck(pDX, 21844, m_nFixedGrid);
}

void CMainPage::ShowRange(BOOL bShow) {
  for (UINT nID : kWizEditRangeControls) WizEditShow(this, nID, bShow);
}

// At most one group is visible, since a component has one type code; a code other than these four
// hides them all.
void CMainPage::ShowGroupOf(int nTypeCode) {
  m_displayGroup.ShowControls(nTypeCode == SRG_TYPE_DISPLAY);
  m_legendGroup.ShowControls(nTypeCode == SRG_TYPE_LEGEND);
  m_titleGroup.ShowControls(nTypeCode == SRG_TYPE_TITLE);
  m_panelGroup.ShowControls(nTypeCode == SRG_TYPE_TEXTPANEL);
}

void CMainPage::FillFamilies(LPCSTR lpszTable) {
  if (m_family.m_hWnd == NULL) return;
  m_family.ResetContent();
  SRGTable table;
  SRGGraphTables::LoadTable(lpszTable, FALSE, table);
  SRGGraphTables::FillComboBox(m_family.m_hWnd, table);
}

// Depends on m_nExplicit as well as on the type, so callers must set that field first. Type 42
// shows the control while m_nExplicit is 0 and hides it otherwise.
void CMainPage::ShowArrowOption(int nType) { WizEditShow(this, 21843, nType >= 41 && nType <= 44 && !m_nExplicit); }

void CMainPage::ShowCaptionControls(BOOL bShow) {
  for (UINT nID : kWizEditCaptionControls) WizEditShow(this, nID, bShow);
}

// Combos are selected directly, while the other values go into fields that the closing
// UpdateData(FALSE) shows. Controls of other component types thus show their last field values
// again, though their group is hidden.
void CMainPage::Load(SRGraphComponent* c) {
  if (c == NULL || m_hWnd == NULL) return;
  m_nKind = c->GetTypeCode();
  const SRGraphRect* r = c->GetRectObject();
  const SRGraphStyle& s = *c->GetStyle();
  m_unit.SelectByData((DWORD_PTR)r->GetUnit());
  m_nLeft = (int)r->m_dLeft, m_nTop = (int)r->m_dTop, m_nRight = (int)r->m_dRight, m_nBottom = (int)r->m_dBottom;
  m_border.SelectByData((DWORD_PTR)SRGBorderStyle(s));
  m_shadow.SelectByData((DWORD_PTR)SRGGraphTables::ShadowCodeFromFrameWord(s.m_nFrameWord));
  const BOOL bRange = m_nKind == SRG_TYPE_DISPLAY || m_nKind == SRG_TYPE_LEGEND;
  Sheet()->ShowRangeControls(bRange);
  if (bRange) {
    int range[4];
    // The array order is first index, last index, first group, last group, the same order
    // SetDataRange takes in Apply.
    c->GetDataRange(range);
    m_nFirstIndex = range[0], m_nLastIndex = range[1], m_nFirstGroup = range[2], m_nLastGroup = range[3];
  }
  ShowGroupOf(m_nKind);
  if (m_nKind == SRG_TYPE_DISPLAY) {
    const int nType = SRGGraphType(s);
    m_graphType.SelectByKey(nType << 16);
    // The list of families depends on the graph type, so it is refilled before the family is
    // selected. The item data holds the family in bits 24-31: family 2 is looked up as 0x02000000.
    FillFamilies(Sheet()->FamilyTableOf(nType));
    m_family.SelectByData((DWORD_PTR)(unsigned)(SRGGraphFamily(s) << 24));
    // The bits 11, 12, 13, 15 and 16 mean off when set, so the check boxes show their opposite: a
    // flags word of 0x2000 has bit 13 set and leaves m_nNotZero at 0. Apply negates them again.
    // Bits 25, 27 and 30 are shown as they stand.
    m_nNotZero = !WizEditBit(s.m_nFlagsWord, 13), m_nSpokes = !WizEditBit(s.m_nFlagsWord, 16);
    m_nCircles = !WizEditBit(s.m_nFlagsWord, 15), m_nOption1 = !WizEditBit(s.m_nFlagsWord, 12);
    m_nOption2 = !WizEditBit(s.m_nFlagsWord, 11), m_nLog2 = WizEditBit(s.m_nStateWord, 27);
    m_nExplicit = WizEditBit(s.m_nFlagsWord, 30);
    // Without explicit sizes the field keeps its earlier value, so the edit does not show a width
    // that is not in force.
    if (m_nExplicit) m_nMarkerWidth = (int)s.m_dMarkerWidth;
    m_nArrowOption = WizEditBit(s.m_nStateWord, 25);
    ShowArrowOption(nType);
  } else if (m_nKind == SRG_TYPE_TITLE) {
    SRGraph* g = c->GetGraph();
    // The title's text belongs to the chart's header list and not to the component, so a title
    // outside a chart shows an empty text.
    m_strTitle = g != NULL ? g->GetHeaderList()->GetText(1) : CString();
  } else if (m_nKind == SRG_TYPE_LEGEND) {
    SRGraphLegend* l = WizEditAs<SRGraphLegend>(c, RUNTIME_CLASS(SRGraphLegend));
    m_legendKind.SelectByData((DWORD_PTR)(s.m_nStateWord & 0xFF));
    // The key style stays in bits 12-15, as in the combo's item data: 0x3000 is looked up as
    // 0x3000, not as 3.
    m_keyStyle.SelectByData((DWORD_PTR)(s.m_nObjectWord & 0xF000));
    m_nKeyLeft = WizEditBit(s.m_nFlagsWord, 3);
    m_nFixedGrid = WizEditBit(s.m_nFlagsWord, 1);
    m_nKeySize = l != NULL ? (int)l->GetKeySizeValue() : 0;
    // For a legend the marker width and height hold the numbers of columns and rows. Their edits
    // are usable only while the fixed grid is on.
    m_nColumns = (int)s.m_dMarkerWidth, m_nRows = (int)s.m_dMarkerHeight;
    WizEditEnable(this, 21772, m_nFixedGrid);
    WizEditEnable(this, 21773, m_nFixedGrid);
  } else if (SRGTextPanel* t = WizEditAs<SRGTextPanel>(c, RUNTIME_CLASS(SRGTextPanel))) {
    m_nShowCaption = t->GetShowCaption();
    // With the caption hidden, its text and side are not read, and the fields keep what they held.
    if (m_nShowCaption) m_strCaption = t->GetCaptionText(1), m_nCaptionSide = t->GetCaptionSide();
    m_strBody = t->GetBodyText(1);
    m_nAutoSize = t->GetAutoSize();
    ShowCaptionControls(m_nShowCaption);
  }
  UpdateData(FALSE);
}

// Takes the edits and check boxes from the fields, so UpdateData(TRUE) must have succeeded before.
// The combos are read directly from their windows; except for the unit, one without a choice
// leaves the stored value alone.
void CMainPage::Apply(SRGraphComponent* c) {
  if (c == NULL) return;
  SRGraphStyle& s = *c->GetStyle();
  const int nUnit = WizEditSelectedCode(m_unit);
  // With no unit chosen, percent is used. The unit is set before the rectangle, so the numbers
  // stored below are the ones typed.
  c->SetMeasurement(nUnit >= 0 ? nUnit : SRGraphRect::UNIT_PERCENT);
  // Every negative coordinate becomes -1: -7 and -1 are stored alike.
  for (int* p : {&m_nLeft, &m_nTop, &m_nRight, &m_nBottom})
    if (*p < 0) *p = -1;
  c->GetRectObject()->SetPosition(m_nLeft, m_nTop, m_nRight, m_nBottom);
  const int nBorder = WizEditSelectedCode(m_border);
  if (nBorder >= 0) s.m_nFrameWord = (s.m_nFrameWord & ~0xF) | (nBorder & 0xF);
  const int nShadow = WizEditSelectedCode(m_shadow);
  // The shadow occupies bits 4-7. The bits from ShadowBitsFromCode are not masked here, so they
  // must already lie within 0xF0, or they would spill into the border or interior.
  if (nShadow >= 0) s.m_nFrameWord = (s.m_nFrameWord & ~0xF0) | SRGGraphTables::ShadowBitsFromCode(nShadow);
  const int nKind = c->GetTypeCode();
  if (nKind == SRG_TYPE_DISPLAY) {
    SRGWizSheet* pSheet = Sheet();
    const int nSel = m_graphType.m_hWnd != NULL ? m_graphType.GetCurSel() : -1;
    // In this combo the item data is a pointer to a table entry and not a code as in the others.
    // The table behind it must therefore live as long as the combo's contents.
    const SRGTableEntry* pType = nSel >= 0 ? reinterpret_cast<const SRGTableEntry*>(m_graphType.GetItemData(nSel)) : NULL;
    // GetItemData reports failure as CB_ERR, which is not NULL when read as a pointer and needs
    // its own test.
    if (pType != NULL && (DWORD_PTR)pType != (DWORD_PTR)CB_ERR) {
      // A declined question sets type 36, which the combo then shows.
      const int nSet = pSheet->ApplyGraphType(c, (int)((unsigned)pType->nCode >> 16));
      if (nSet >= 0) m_graphType.SelectByKey(nSet << 16);
    }
    const int nFamily = WizEditSelectedCode(m_family);
    // The family is written after the type, so the chosen family is applied to the type that was
    // really set.
    if (nFamily >= 0) pSheet->ApplyGraphFamily(c, (int)((unsigned)nFamily >> 24));
    WizEditSetBit(s.m_nFlagsWord, 16, !m_nSpokes);
    WizEditSetBit(s.m_nFlagsWord, 15, !m_nCircles);
    WizEditSetBit(s.m_nFlagsWord, 12, !m_nOption1);
    WizEditSetBit(s.m_nFlagsWord, 11, !m_nOption2);
    WizEditSetBit(s.m_nFlagsWord, 13, !m_nNotZero);
    WizEditSetBit(s.m_nStateWord, 27, m_nLog2);
    WizEditSetBit(s.m_nFlagsWord, 30, m_nExplicit);
    // The sign is dropped: -4 is stored as 4. When m_nExplicit is 0 the stored width stays
    // untouched.
    if (m_nExplicit) s.m_dMarkerWidth = abs(m_nMarkerWidth);
    // The type is read again from the style, because ApplyGraphType may have set another one than
    // the combo offered.
    const int nType = SRGGraphType(s);
    ShowArrowOption(nType);
    // Bit 25 is written under the same condition that shows its check box; for other types it
    // keeps its value.
    if (nType >= 41 && nType <= 44 && !m_nExplicit) WizEditSetBit(s.m_nStateWord, 25, m_nArrowOption);
  } else if (nKind == SRG_TYPE_TITLE) {
    if (SRGraph* g = c->GetGraph()) g->GetHeaderList()->SetText(1, m_strTitle);
  } else if (nKind == SRG_TYPE_LEGEND) {
    const int nLegendKind = WizEditSelectedCode(m_legendKind);
    if (nLegendKind >= 0) s.m_nStateWord = (s.m_nStateWord & ~0xFF) | (nLegendKind & 0xFF);
    const int nKey = WizEditSelectedCode(m_keyStyle);
    if (nKey >= 0) s.m_nObjectWord = (s.m_nObjectWord & ~0xF000) | (nKey & 0xF000);
    WizEditSetBit(s.m_nFlagsWord, 1, m_nFixedGrid);
    WizEditSetBit(s.m_nFlagsWord, 3, m_nKeyLeft);
    // Negative entries are replaced by defaults, 5 for the key size and 3 for columns and rows.
    // Zero is stored as typed. The replaced values reach the edits through the UpdateData at the
    // end.
    if (m_nKeySize < 0) m_nKeySize = 5;
    if (SRGraphLegend* l = WizEditAs<SRGraphLegend>(c, RUNTIME_CLASS(SRGraphLegend))) l->SetKeySize(m_nKeySize);
    if (m_nFixedGrid) {
      if (m_nColumns < 0) m_nColumns = 3;
      if (m_nRows < 0) m_nRows = 3;
      s.m_dMarkerWidth = m_nColumns, s.m_dMarkerHeight = m_nRows;
    }
  } else if (SRGTextPanel* t = WizEditAs<SRGTextPanel>(c, RUNTIME_CLASS(SRGTextPanel))) {
    // A hidden caption keeps its stored text and side, because the fields may not have been loaded
    // from it.
    if (m_nShowCaption) {
      t->SetCaptionText(m_strCaption, 1);
      if (m_nCaptionSide >= 0) t->SetCaptionSide(m_nCaptionSide);
    }
    t->SetBodyText(m_strBody, 1);
    t->SetAutoSize(m_nAutoSize);
    t->SetShowCaption(m_nShowCaption);
  }
  if (nKind == SRG_TYPE_DISPLAY || nKind == SRG_TYPE_LEGEND) {
    // A negative bound is stored as -1, so -5 and -1 mean the same.
    for (int* p : {&m_nFirstIndex, &m_nLastIndex, &m_nFirstGroup, &m_nLastGroup})
      if (*p < 0) *p = -1;
    c->SetDataRange(m_nFirstIndex, m_nLastIndex, m_nFirstGroup, m_nLastGroup);
  }
  c->SetRecalc(1);
  if (m_hWnd != NULL) UpdateData(FALSE);  // the edits show the values stored
}

// A change of graph type or family sends its own message, not the general apply message. Other
// combos and clicks read the page and apply at once. Other notifications return FALSE, so that
// OnCommand can mark typed text as a change.
BOOL CMainPage::OnPageCommand(UINT nID, UINT nCode) {
  if (nCode == CBN_SELCHANGE && (nID == 21720 || nID == 21721)) {
    if (!UpdateData(TRUE)) return TRUE;
    GetSheet()->SendMessage(nID == 21720 ? SRG_WM_WIZ_TYPE_CHANGED : SRG_WM_WIZ_FAMILY_CHANGED);
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE) {
    ReadAndApply();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return FALSE;
  if (nID == 21801) {
    if (!UpdateData(TRUE)) return TRUE;
    // The visibility follows the new state of the check box, which the exchange above has just put
    // into the field.
    ShowCaptionControls(m_nShowCaption);
    GetSheet()->SendMessage(SRG_WM_WIZ_APPLY);
    return TRUE;
  }
  if (nID == 21844) {
    if (!UpdateData(TRUE)) return TRUE;
    // The two edits must follow the check box at once, because Load sets them only when a
    // component is loaded.
    WizEditEnable(this, 21772, m_nFixedGrid);
    WizEditEnable(this, 21773, m_nFixedGrid);
    GetSheet()->SendMessage(SRG_WM_WIZ_APPLY);
    return TRUE;
  }
  ReadAndApply();
  return TRUE;
}

// ---- fill page ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFillStyle, CWizComponentPage)

int CFillStyle::ChoiceOfKind(int nKind) {
  // Indexed by the stored kind and giving the radio position; KindOfChoice holds the inverse
  // table, and the two must be changed together. Kind 4 shows as choice 2, and choice 2 is stored
  // as kind 4 again.
  static const int kChoices[] = {0, 1, 5, 4, 2, 3, 6};
  return nKind >= 0 && nKind <= 6 ? kChoices[nKind] : 1;
}

int CFillStyle::KindOfChoice(int nChoice) {
  static const int kKinds[] = {0, 1, 4, 5, 3, 2, 6};
  // A group with nothing chosen reads as -1 and falls back to kind 1, as an unknown kind does in
  // ChoiceOfKind.
  return nChoice >= 0 && nChoice <= 6 ? kKinds[nChoice] : 1;
}

BOOL CFillStyle::OnInitDialog() {
  m_swatch1.SubclassDlgItem(21756, this);
  m_swatch2.SubclassDlgItem(21757, this);
  return CWizComponentPage::OnInitDialog();
}

void CFillStyle::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, 21763, m_nWhich);
  DDX_Swatch(pDX, m_swatch1, m_crColour1);
  DDX_Swatch(pDX, m_swatch2, m_crColour2);
  DDX_Radio(pDX, 21729, m_nChoice);
  DDX_Text(pDX, 21739, m_strImage);
  DDX_Radio(pDX, 21767, m_nPlacement);
  DDX_Text(pDX, 21753, m_nFillValue);
}

// For a text panel m_nWhich decides between caption, at 0, and body. NULL means that the caption
// is chosen but hidden; Load and Apply then do nothing further. c itself must not be NULL.
SRGraphStyle* CFillStyle::StyleOf(SRGraphComponent* c) {
  SRGTextPanel* t = WizEditAs<SRGTextPanel>(c, RUNTIME_CLASS(SRGTextPanel));
  if (t != NULL && m_nWhich == 0) return t->GetShowCaption() ? t->GetCaptionStyle() : NULL;
  return c->GetStyle();
}

void CFillStyle::EnableByChoice(int nChoice) {
  // Choice 2 uses the number, choices 3 and 6 the image name, and only choice 6 the button that
  // opens the file dialog.
  WizEditEnable(this, 21753, nChoice == 2);
  WizEditEnable(this, 21739, nChoice == 3 || nChoice == 6);
  WizEditEnable(this, 21758, nChoice == 6);
  CString s;
  s.LoadString(nChoice == 3 ? IDS_SRG_WIZ_IMAGE_NAME : IDS_SRG_WIZ_BROWSE);
  SetDlgItemText(21758, s);
}

void CFillStyle::Load(SRGraphComponent* c) {
  if (c == NULL || m_hWnd == NULL) return;
  const BOOL bPanel = c->IsKindOf(RUNTIME_CLASS(SRGTextPanel));
  // The choice between caption and body makes sense for a text panel only. It is set up before
  // StyleOf can return NULL, so the user can still switch to the body of a panel with a hidden
  // caption.
  for (UINT nID : {21763u, 21762u, 21764u}) WizEditShow(this, nID, bPanel);
  SRGraphStyle* s = StyleOf(c);
  if (s == NULL) return;
  const int nKind = SRGInteriorKind(*s);
  m_nChoice = ChoiceOfKind(nKind);
  EnableByChoice(m_nChoice);
  m_nFillValue = (int)s->m_dFillValue;
  m_strImage = s->m_strImageName;
  // Bit 31 set is the first radio button, index 0, so the position is the opposite of the bit;
  // Apply negates it back.
  m_nPlacement = WizEditBit(s->m_nFrameWord, 31) ? 0 : 1;
  m_crColour1 = s->m_crColour1, m_crColour2 = s->m_crColour2;
  UpdateData(FALSE);
}

void CFillStyle::Apply(SRGraphComponent* c) {
  SRGraphStyle* s = c != NULL ? StyleOf(c) : NULL;
  if (s == NULL) return;
  const int nKind = KindOfChoice(m_nChoice);
  // The kind goes into bits 8-11, and border, shadow and the higher bits stay: choice 2 turns
  // 0x121 into 0x421.
  s->m_nFrameWord = (s->m_nFrameWord & ~0xF00) | (nKind << 8);
  // Each choice writes just the values it uses, so the others remain in the style and reappear
  // when the user returns to the earlier choice.
  switch (m_nChoice) {
    case 1: s->m_crColour1 = m_crColour1; break;
    case 2: s->m_crColour1 = m_crColour1, s->m_crColour2 = m_crColour2, s->m_dFillValue = m_nFillValue; break;
    case 4: case 5: s->m_crColour1 = m_crColour1, s->m_crColour2 = m_crColour2; break;
    case 3: case 6:
      // The ready mark is cleared only when the name differs; applying the same name again keeps
      // it.
      if (m_nChoice == 6 && s->m_strImageName != m_strImage) s->m_nStateWord &= ~SRG_STATE_IMAGE_READY;
      s->m_strImageName = m_strImage;
      WizEditSetBit(s->m_nFrameWord, 31, !m_nPlacement);
      break;
    default: break;
  }
  c->SetRecalc(1);
}

BOOL CFillStyle::OnPageCommand(UINT nID, UINT nCode) {
  if (nCode != BN_CLICKED) return FALSE;
  SRGWizSheet* pSheet = Sheet();
  if (nID == 21754 || nID == 21756 || nID == 21755 || nID == 21757) {
    SRSwatchButton& swatch = nID == 21754 || nID == 21756 ? m_swatch1 : m_swatch2;
    // ReadAndApply runs the exchange that brings the swatch's colour into the field before the
    // sheet is asked to apply it.
    if (swatch.PickColour(this)) ReadAndApply();
    return TRUE;
  }
  if (nID == 21758) {
    CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Bitmap files(*.bmp)|*.bmp|Dib files(*.dib)|*.dib|Jpeg files(*.jpg)|*.jpg|All files(*.*)|*.*||", this);
    if (dlg.DoModal() != IDOK) return TRUE;
    SetDlgItemText(21739, dlg.GetPathName());
    // The path was put into the edit only, so this exchange is needed to bring it into m_strImage
    // before applying.
    if (!UpdateData(TRUE)) return TRUE;
    if (m_nChoice == 6) pSheet->SendMessage(SRG_WM_WIZ_APPLY);
    return TRUE;
  }
  if (nID == 21763 || nID == 21762) {  // caption or body of a text panel: reload for it
    if (UpdateData(TRUE)) pSheet->SendMessage(SRG_WM_WIZ_SELECT);
    return TRUE;
  }
  // An interior choice (or the placement): enabling follows; images wait for a name.
  if (!UpdateData(TRUE)) return TRUE;
  EnableByChoice(m_nChoice);
  if ((nID >= 21729 && nID <= 21737)) {
    // A new interior choice starts without an image name. For choices 3 and 6 the field is emptied
    // too and nothing is applied yet; the other choices do not use the name and are applied right
    // away.
    SetDlgItemText(21739, "");
    if (m_nChoice == 3 || m_nChoice == 6) {
      m_strImage.Empty();
      return TRUE;
    }
  }
  pSheet->SendMessage(SRG_WM_WIZ_APPLY);
  return TRUE;
}

// ---- font page ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFontStyle, CWizComponentPage)

BOOL CFontStyle::OnInitDialog() {
  m_swatch.SubclassDlgItem(21766, this);
  return CWizComponentPage::OnInitDialog();
}

void CFontStyle::DoDataExchange(CDataExchange* pDX) {
  DDX_Swatch(pDX, m_swatch, m_crText);
  DDX_Radio(pDX, 21747, m_nJustification);
  DDX_Text(pDX, 21751, m_strFace);
  DDX_Text(pDX, 21752, m_nSize);
  DDX_Check(pDX, 21742, m_nBold);
  DDX_Check(pDX, 21745, m_nItalic);
  DDX_Check(pDX, 21743, m_nStrikeout);
  DDX_Check(pDX, 21744, m_nUnderline);
  DDX_Check(pDX, 21775, m_nFit);
  DDX_Radio(pDX, 21759, m_nWhich);
}

// Builds the flag word that Load takes apart; a flag added to one has to be added to the other.
int CFontStyle::Flags() const {
  return (m_nBold ? SRG_FONT_BOLD : 0) | (m_nItalic ? SRG_FONT_ITALIC : 0) | (m_nUnderline ? SRG_FONT_UNDERLINE : 0) |
         (m_nStrikeout ? SRG_FONT_STRIKEOUT : 0) | (m_nFit ? SRG_FONT_FIT : 0);
}

void CFontStyle::Load(SRGraphComponent* c) {
  if (c == NULL || m_hWnd == NULL) return;
  SRGTextPanel* panel = WizEditAs<SRGTextPanel>(c, RUNTIME_CLASS(SRGTextPanel));
  // The buttons for caption and body appear only for a text panel, the one component here with two
  // fonts.
  for (UINT nID : {21759u, 21760u, 21761u}) WizEditShow(this, nID, panel != NULL);
  EnablePage(Sheet() != NULL ? Sheet()->IsFontPageEnabled(c) : c->GetTypeCode() != SRG_TYPE_BACKGROUND);
  int nFlags = 0, nSize = 0;
  if (panel != NULL) {
    const bool bCaption = m_nWhich == 0 && panel->GetShowCaption();
    m_crText = bCaption ? panel->GetCaptionColour() : panel->GetBodyColour();
    nSize = bCaption ? panel->GetCaptionSize() : panel->GetBodySize();
    m_strFace = bCaption ? panel->GetCaptionFace() : panel->GetBodyFace();
    m_nJustification = bCaption ? panel->GetCaptionJustification() : panel->GetBodyJustification();
    nFlags = bCaption ? panel->GetCaptionFlags() : panel->GetBodyFlags();
  } else if (c->GetTypeCode() == SRG_TYPE_DISPLAY || c->GetTypeCode() == SRG_TYPE_TITLE ||
             c->GetTypeCode() == SRG_TYPE_LEGEND) {
    // Only the type code is tested before this cast, so classes that return one of these three
    // codes must derive from SRGraphTitle.
    SRGraphTitle* t = static_cast<SRGraphTitle*>(c);
    m_crText = t->GetTextColour();
    nSize = t->GetPointSize();
    m_strFace = t->GetFaceName();
    m_nJustification = t->GetJustification();
    nFlags = t->GetFontFlags();
  } else {
    return;  // a label or a scale: the page keeps what it showed
  }
  // With the fit flag set the stored size is not shown; the edit gets 10 in its place.
  m_nSize = (nFlags & SRG_FONT_FIT) ? 10 : nSize;
  m_nBold = (nFlags & SRG_FONT_BOLD) != 0, m_nItalic = (nFlags & SRG_FONT_ITALIC) != 0;
  m_nUnderline = (nFlags & SRG_FONT_UNDERLINE) != 0, m_nStrikeout = (nFlags & SRG_FONT_STRIKEOUT) != 0;
  m_nFit = (nFlags & SRG_FONT_FIT) != 0;
  UpdateData(FALSE);
}

void CFontStyle::Apply(SRGraphComponent* c) {
  if (c == NULL) return;
  const int nType = c->GetTypeCode();
  if (SRGTextPanel* panel = WizEditAs<SRGTextPanel>(c, RUNTIME_CLASS(SRGTextPanel))) {
    if (m_nWhich == 0) {
      panel->SetCaptionColour(m_crText), panel->SetCaptionSize(m_nSize), panel->SetCaptionFace(m_strFace);
      panel->SetCaptionFlags(Flags()), panel->SetCaptionJustification(m_nJustification);
    } else {
      panel->SetBodyColour(m_crText), panel->SetBodySize(m_nSize), panel->SetBodyFace(m_strFace);
      panel->SetBodyFlags(Flags()), panel->SetBodyJustification(m_nJustification);
    }
  } else if (nType == SRG_TYPE_DISPLAY || nType == SRG_TYPE_TITLE || nType == SRG_TYPE_LEGEND) {
    SRGraphTitle* t = static_cast<SRGraphTitle*>(c);
    t->SetTextColour(m_crText);
    t->SetFont(m_nSize, Flags(), m_strFace);
    // A group with nothing chosen reads as -1, and the title keeps its justification.
    if (m_nJustification >= 0) t->SetJustification(m_nJustification);
  } else if (nType == SRG_TYPE_LABEL || c->IsKindOf(RUNTIME_CLASS(SRGraphTitle))) {
    SRGraphTitle* t = WizEditAs<SRGraphTitle>(c, RUNTIME_CLASS(SRGraphTitle));
    if (t == NULL) return;
    t->SetTextColour(m_crText);
    t->SetFont(m_nSize, Flags(), m_strFace);
  } else {
    return;
  }
  // Every component of the chart lays itself out again.
  if (SRGraph* g = c->GetGraph()) {
    CObList* pList = g->GetComponentList();
    // GetNext returns the current component and moves pos on, so the loop ends when pos becomes
    // NULL after the last one.
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetRecalc(1);
    g->InvalidateLayout();
  }
}

BOOL CFontStyle::OnPageCommand(UINT nID, UINT nCode) {
  if (nCode != BN_CLICKED) return FALSE;
  if (nID == 21765 || nID == 21766) {
    if (m_swatch.PickColour(this)) ReadAndApply();
    return TRUE;
  }
  if (nID == 21741) {
    // Saves typed values first; otherwise UpdateData(FALSE) after the dialog would put older field
    // values back into the controls.
    if (!UpdateData(TRUE)) return TRUE;
    LOGFONTA lf = {};
    lstrcpynA(lf.lfFaceName, m_strFace, LF_FACESIZE);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS, NULL, this);
    dlg.m_cf.rgbColors = m_crText;
    if (dlg.DoModal() != IDOK) return TRUE;
    const LOGFONTA& got = *dlg.m_cf.lpLogFont;
    m_strFace = got.lfFaceName;
    // The dialog counts in tenths of a point: 120 becomes 12.
    m_nSize = dlg.m_cf.iPointSize / 10;
    m_nBold = got.lfWeight == FW_BOLD, m_nItalic = got.lfItalic != 0;
    m_nUnderline = got.lfUnderline != 0, m_nStrikeout = got.lfStrikeOut != 0;
    m_crText = dlg.m_cf.rgbColors;
    UpdateData(FALSE);
    GetSheet()->SendMessage(SRG_WM_WIZ_APPLY);
    return TRUE;
  }
  if (nID == 21759 || nID == 21760) {
    // Asks for a reload and not for an apply: the fields still hold the font of the part shown
    // before, and applying them now would write it onto the part just chosen.
    if (UpdateData(TRUE)) GetSheet()->SendMessage(SRG_WM_WIZ_SELECT);
    return TRUE;
  }
  ReadAndApply();
  return TRUE;
}

// ---- advanced page --------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CAdvancedPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAdvancedPage, CPropertyPage)
  ON_MESSAGE(SRG_WM_ORDER_MOVED, OnOrderMoved)
END_MESSAGE_MAP()

SRGWizSheet* CAdvancedPage::Sheet() { return static_cast<SRGWizSheet*>(GetSheet()); }

BOOL CAdvancedPage::OnInitDialog() {
  m_kinds.SubclassDlgItem(21788, this);
  m_order.SubclassDlgItem(21814, this);
  CPropertyPage::OnInitDialog();
  // Done after the base call, when the controls of the page are set up; the step, its snap switch
  // and 21820 are shown only with the grid.
  for (UINT nID : {21820u, 21821u, 21822u}) WizEditShow(this, nID, m_nShowGrid);
  return TRUE;
}

void CAdvancedPage::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, 21798, m_nFixedPreview);
  DDX_Check(pDX, 21786, m_nLiveRedraw);
  DDX_Check(pDX, 21819, m_nShowGrid);
  DDX_Check(pDX, 21822, m_nSnap);
  DDX_Text(pDX, 21821, m_nGridStep);
}

void CAdvancedPage::PassSettingsToPreview() {
  SRGWizView* pView = Sheet()->GetPreview();
  // The settings stay in the page's fields while there is no preview.
  if (pView == NULL) return;
  pView->m_settings.nLiveRedraw = m_nLiveRedraw;
  pView->m_settings.nSnap = m_nSnap;
  pView->m_settings.nGridStep = m_nGridStep;
  // The other settings are only stored; a change of the grid's visibility also needs a repaint.
  if (pView->m_settings.nGridVisible != m_nShowGrid) {
    pView->m_settings.nGridVisible = m_nShowGrid;
    pView->Invalidate();
  }
}

// nTo is the position before which the item is inserted, counted before it is taken out, while
// nSelect is where it ends up. The last row stays fixed: it is not moved, and nothing is placed
// behind it.
void CAdvancedPage::MoveSelected(UINT nButton) {
  const int s = m_order.GetCurSel(), n = m_order.GetCount();
  int nTo = -1, nSelect = -1;
  switch (nButton) {
    case 21815: if (s > 0 && s < n - 1) nTo = s - 1, nSelect = s - 1; break;
    // One step down inserts before the row after the next: with five rows, row 1 goes to nTo 3 and
    // lands on row 2.
    case 21816: if (s >= 0 && s < n - 2) nTo = s + 2, nSelect = s + 1; break;
    case 21817: if (s > 0 && s < n - 1) nTo = 0, nSelect = 0; break;
    // The lowest place is just above the fixed last row: with five rows nTo is 4 and the item
    // lands on row 3.
    case 21818: if (s >= 0 && s < n - 2) nTo = n - 1, nSelect = n - 2; break;
    default: break;
  }
  if (nTo < 0) return;
  // The component and its list row are moved with the same pair of positions, so that list and
  // chart keep the same order.
  Sheet()->MoveComponent(s, nTo);
  m_order.MoveItem(s, nTo);
  m_order.SetCurSel(nSelect);
}

// Moves only the component and leaves the rows of m_order alone, unlike MoveSelected; wParam is
// the old position and lParam the target.
LRESULT CAdvancedPage::OnOrderMoved(WPARAM wParam, LPARAM lParam) {
  Sheet()->MoveComponent((int)wParam, (int)lParam);
  return 0;
}

BOOL CAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case 21787: Sheet()->AddSelectedKind(); return TRUE;
      case 21791: Sheet()->DeleteSelectedComponent(); return TRUE;
      case 21815: case 21816: case 21817: case 21818: MoveSelected(nID); return TRUE;
      case 21798:
        if (UpdateData(TRUE)) Sheet()->SetPreviewSizeMode(m_nFixedPreview);
        return TRUE;
      case 21819:
        if (!UpdateData(TRUE)) return TRUE;
        // The grid's controls follow the switch before the preview is told, so page and preview
        // change together.
        for (UINT n : {21820u, 21821u, 21822u}) WizEditShow(this, n, m_nShowGrid);
        PassSettingsToPreview();
        return TRUE;
      case 21786: case 21822:
        if (UpdateData(TRUE)) PassSettingsToPreview();
        return TRUE;
      default: break;
    }
  }
  // The step is read when the edit loses the focus, not at each key, so a half-typed number does
  // not reach the preview.
  if (nID == 21821 && nCode == EN_KILLFOCUS) {
    if (UpdateData(TRUE)) PassSettingsToPreview();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
