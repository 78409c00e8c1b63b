// SRGPropertyPages.cpp - field exchange, combo lists and buttons of the property pages.
#include "SRGPropertyPages.h"

#include <set>

#include "SRGGraphTables.h"

namespace {

// Entries of the data-style combos: decoration or shape kinds 0-11, line kinds 0-4, fill kinds
// of a data item 0-8 (codes the pages do not know are shown as 0, see SRGPropertyCodes).
const int kPropertyPagesDecorationCount = 12;
const int kPropertyPagesLineCount = 5;
const int kPropertyPagesFillCount = 9;
// Four bits hold the values 0 to 15, so whatever the field holds has an entry of its own.
const int kPropertyPagesObjectBitsCount = 16;

// The text of code (index << nShift) in a table, else the index as a number.
CString PropertyPagesEntryText(const SRGTable& table, int nIndex, int nShift) {
  for (const SRGTableEntry& e : table) {
    // Codes are compared in place: with nShift 16, index 3 matches code 0x30000. If a code is
    // listed twice, the first entry gives the text.
    if (e.nCode == (nIndex << nShift)) return e.strText;
  }
  // An empty table ends here for each index, which is how PropertyPagesFillNumbers gets plain
  // numbers.
  CString s;
  s.Format("%d", nIndex);
  return s;
}

// Fills combo nID with nCount entries in code order (index = code >> nShift).
void PropertyPagesFill(CWnd* pPage, UINT nID, int nCount, const SRGTable& table, int nShift) {
  HWND hCombo = ::GetDlgItem(pPage->m_hWnd, nID);
  // A page whose template lacks the combo is passed over.
  if (hCombo == NULL) return;
  ::SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
  // Appending in code order makes the index equal the code. The combo must not have the sort
  // style, since CB_ADDSTRING would then place entries by text and SRGDDXComboCode would select
  // and store wrong codes.
  for (int i = 0; i < nCount; i++)
    ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)PropertyPagesEntryText(table, i, nShift));
}

// Entries up to the largest code of a table (at least one).
int PropertyPagesTableExtent(const SRGTable& table, int nShift) {
  int n = 1;
  for (const SRGTableEntry& e : table) {
    // The unsigned shift keeps a code with its top bit set from turning into a negative index.
    const int i = (int)((unsigned)e.nCode >> nShift);
    // The combo needs one entry more than the largest index: a largest code of 0x3000 with nShift
    // 12 gives four entries, 0 to 3. Indexes from 256 up are ignored, so a stray code cannot swell
    // the list.
    if (i + 1 > n && i < 256) n = i + 1;
  }
  return n;
}

// Every graph family's text, taken from the first family table of the graph types naming it.
SRGTable PropertyPagesFamilies() {
  SRGTable types, families;
  SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, types);
  std::set<CString> seen;
  for (const SRGTableEntry& t : types) {
    // Several graph types can name the same family table; the set lets each table be loaded once.
    if (!seen.insert(t.strFamily).second) continue;
    SRGTable one;
    SRGGraphTables::LoadTable(t.strFamily, FALSE, one);
    // Tables are joined in the order the types name them, and PropertyPagesEntryText takes the
    // first match, so a family code found in two tables gets its text from the earlier one.
    families.insert(families.end(), one.begin(), one.end());
  }
  return families;
}

void PropertyPagesFillNumbers(CWnd* pPage, UINT nID, int nCount) { PropertyPagesFill(pPage, nID, nCount, SRGTable(), 0); }

}  // namespace

void AFXAPI SRGDDXComboCode(CDataExchange* pDX, int nIDC, int& nCode, int nShift) {
  HWND hCombo = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    const int nSel = (int)::SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is chosen, and the field then stays as it was. Otherwise
    // index 5 with nShift 12 is stored as 0x5000. Both directions shift unsigned, so a code such
    // as 0x81000000 with nShift 24 loads as index 129, not as a negative one.
    if (nSel >= 0) nCode = (int)((unsigned)nSel << nShift);
  } else {
    ::SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)(int)((unsigned)nCode >> nShift), 0);
  }
}

// ---- type and position ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCTypeAndPos, CPropertyPage)

void SRGCTypeAndPos::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, 21511, m_dLeft);
  DDX_Text(pDX, 21512, m_dTop);
  DDX_Text(pDX, 21519, m_dRight);
  DDX_Text(pDX, 21520, m_dBottom);
  DDX_Radio(pDX, 21521, m_nUnit);
  DDX_Text(pDX, 21510, m_strKind);
  DDX_Text(pDX, 21503, m_dRotation);
  // A DDV call must directly follow the DDX call of its own control: when the check fails, MFC
  // returns the focus to the control exchanged last.
  DDV_MinMaxDouble(pDX, m_dRotation, 0.0, 360.0);
  DDX_Text(pDX, 21501, m_dDisplayAngle);
  DDV_MinMaxDouble(pDX, m_dDisplayAngle, 0.0, 360.0);
  DDX_Text(pDX, 21502, m_dSecondAngle);
  DDV_MinMaxDouble(pDX, m_dSecondAngle, 0.0, 360.0);
}

// ---- fill -----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCFillStyle, CPropertyPage)

BEGIN_MESSAGE_MAP(SRGCFillStyle, CPropertyPage)
  ON_BN_CLICKED(21513, OnColour1)
  ON_BN_CLICKED(21531, OnColour1)
  ON_BN_CLICKED(21527, OnColour2)
  ON_BN_CLICKED(21533, OnColour2)
  ON_BN_CLICKED(21529, OnPolygonFile)
END_MESSAGE_MAP()

BOOL SRGCFillStyle::OnInitDialog() {
  // Both swatches are attached before the base call, because CPropertyPage::OnInitDialog runs the
  // first exchange and DDX_Swatch works on the swatch objects.
  m_swatch1.SubclassDlgItem(21531, this);
  m_swatch2.SubclassDlgItem(21533, this);
  CPropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(21529)) p->ShowWindow(SW_HIDE);
  return TRUE;
}

void SRGCFillStyle::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, 21521, m_nInterior);
  DDX_Swatch(pDX, m_swatch1, m_crColour1);
  DDX_Swatch(pDX, m_swatch2, m_crColour2);
  DDX_Text(pDX, 21511, m_dFillValue);
  DDX_Text(pDX, 21510, m_strImage);
}

// Two controls lead here, 21513 and the swatch 21531; colour 2 is paired the same way with 21527
// and 21533.
void SRGCFillStyle::OnColour1() {
  m_swatch1.PickColourInto(this, m_crColour1);
}

void SRGCFillStyle::OnColour2() {
  m_swatch2.PickColourInto(this, m_crColour2);
}

void SRGCFillStyle::OnPolygonFile() {
  CFileDialog dlg(TRUE, ".PLY", NULL, OFN_HIDEREADONLY, "Polygon file|*.PLY||", this);
  // The path goes into the edit alone; m_strImage receives it at the next saving exchange.
  if (dlg.DoModal() == IDOK) SetDlgItemText(21510, dlg.GetPathName());
}

// ---- border and shadow ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(SRGCRadioPage, CPropertyPage)
IMPLEMENT_DYNCREATE(SRGCBorderStyle, SRGCRadioPage)
IMPLEMENT_DYNCREATE(SRGCShadowStyle, SRGCRadioPage)

void SRGCRadioPage::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, 21521, m_nChoice); }

// ---- font -----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCFontStyle, CPropertyPage)

BEGIN_MESSAGE_MAP(SRGCFontStyle, CPropertyPage)
  ON_BN_CLICKED(21513, OnColour)
  ON_BN_CLICKED(21527, OnColour)
  ON_BN_CLICKED(21529, OnFont)
END_MESSAGE_MAP()

BOOL SRGCFontStyle::OnInitDialog() {
  // Here the swatch is control 21513 itself. It is attached before the base call runs the first
  // exchange.
  m_swatch.SubclassDlgItem(21513, this);
  return CPropertyPage::OnInitDialog();
}

void SRGCFontStyle::DoDataExchange(CDataExchange* pDX) {
  DDX_Swatch(pDX, m_swatch, m_crText);
  DDX_Text(pDX, 21510, m_strFace);
  DDX_Radio(pDX, 21521, m_nSizeSign);
  DDX_Text(pDX, 21511, m_nSize);
  DDX_Check(pDX, 21611, m_nFit);
  DDX_Check(pDX, 21518, m_nBold);
  DDX_Check(pDX, 21535, m_nItalic);
  DDX_Check(pDX, 21536, m_nUnderline);
  DDX_Check(pDX, 21537, m_nStrikeout);
  DDX_Radio(pDX, 21523, m_nJustification);
}

void SRGCFontStyle::OnColour() {
  m_swatch.PickColourInto(this, m_crText);
}

void SRGCFontStyle::OnFont() {
  // Takes over what has been typed so far. Without it, the UpdateData(FALSE) at the end would
  // overwrite unsaved edits with older field values.
  UpdateData(TRUE);
  LOGFONTA lf = {};
  lstrcpynA(lf.lfFaceName, m_strFace, LF_FACESIZE);
  CFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS, NULL, this);
  dlg.m_cf.rgbColors = m_crText;
  if (dlg.DoModal() != IDOK) return;
  const LOGFONTA& got = *dlg.m_cf.lpLogFont;
  // Just the weight 700 counts as bold; a face chosen at 600 or 900 clears the flag.
  m_nBold = got.lfWeight == FW_BOLD;
  m_nItalic = got.lfItalic != 0;
  m_nUnderline = got.lfUnderline != 0;
  m_nStrikeout = got.lfStrikeOut != 0;
  // The dialog reports tenths of a point, so 120 becomes 12; a fraction such as 10.5 points is cut
  // to 10.
  m_nSize = dlg.m_cf.iPointSize / 10;
  // A size taken from the dialog selects the first button of the sign group.
  m_nSizeSign = 0;
  m_strFace = got.lfFaceName;
  m_crText = dlg.m_cf.rgbColors;
  UpdateData(FALSE);
}

// ---- display --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCDisplayStyle, CPropertyPage)

const UINT SRGCDisplayStyle::kSwitchIds[kSwitchCount] = {21518, 21535, 21536, 21537, 21568,
                                                         21566, 21567, 21569, 21570, 21565};

// Fills the three combos before the base call, whose first exchange selects entries by index; in
// an empty combo nothing could be selected. The shifts must match those in DoDataExchange: type
// code 0x50000 selects entry 5 because both use 16.
BOOL SRGCDisplayStyle::OnInitDialog() {
  SRGTable types;
  SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, types);
  PropertyPagesFill(this, 21515, SRGGraphTables::kGraphTypeCount, types, 16);
  // Family texts are spread over several tables, so they are collected first; a family found in
  // none of them shows its number.
  PropertyPagesFill(this, 21516, SRGGraphTables::kGraphFamilyCount, PropertyPagesFamilies(), 24);
  PropertyPagesFillNumbers(this, 21517, kPropertyPagesObjectBitsCount);
  return CPropertyPage::OnInitDialog();
}

void SRGCDisplayStyle::DoDataExchange(CDataExchange* pDX) {
  SRGDDXComboCode(pDX, 21515, m_nGraphType, 16);
  SRGDDXComboCode(pDX, 21516, m_nGraphFamily, 24);
  // The field keeps the bits in place: 0x70 selects entry 7, and choosing entry 2 stores 0x20.
  SRGDDXComboCode(pDX, 21517, m_nObjectBits, 4);
  DDX_Text(pDX, 21501, m_nFirstGroup);
  DDX_Text(pDX, 21502, m_nLastGroup);
  DDX_Text(pDX, 21503, m_nFirstIndex);
  DDX_Text(pDX, 21504, m_nLastIndex);
  // kSwitchIds and m_nSwitch run in parallel. Reordering the ids alone would change which check
  // box an index of m_nSwitch stands for.
  for (int i = 0; i < kSwitchCount; i++) DDX_Check(pDX, kSwitchIds[i], m_nSwitch[i]);
}

// ---- legend ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCLegendEdit, CPropertyPage)

BOOL SRGCLegendEdit::OnInitDialog() {
  SRGTable kinds, keys;
  SRGGraphTables::LoadTable("LEGENDSTYLE", FALSE, kinds);
  SRGGraphTables::LoadTable("KEYSTYLE", FALSE, keys);
  // The number of entries follows the loaded tables here, unlike the fixed counts of the other
  // pages. An empty table still gives one entry, 0. The shifts, 0 and 12, must agree with
  // DoDataExchange.
  PropertyPagesFill(this, 21515, PropertyPagesTableExtent(kinds, 0), kinds, 0);
  PropertyPagesFill(this, 21516, PropertyPagesTableExtent(keys, 12), keys, 12);
  return CPropertyPage::OnInitDialog();
}

void SRGCLegendEdit::DoDataExchange(CDataExchange* pDX) {
  SRGDDXComboCode(pDX, 21515, m_nLegendKind, 0);
  SRGDDXComboCode(pDX, 21516, m_nKeyStyle, 12);
  DDX_Text(pDX, 21510, m_nFirstGroup);
  DDX_Text(pDX, 21511, m_nLastGroup);
  DDX_Text(pDX, 21512, m_nFirstIndex);
  DDX_Text(pDX, 21519, m_nLastIndex);
}

// ---- label ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGCLabelStyle, CPropertyPage)

void SRGCLabelStyle::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, 21510, m_dRotation);
  DDX_Text(pDX, 21512, m_dX);
  DDX_Text(pDX, 21519, m_dY);
  // DDX_Radio stores the position within the group that starts at 21521, so the order of the
  // buttons in the template decides the anchor value.
  DDX_Radio(pDX, 21521, m_nAnchor);
}

// ---- data style -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGObjStyle, CPropertyPage)

BEGIN_MESSAGE_MAP(SRGObjStyle, CPropertyPage)
  ON_BN_CLICKED(21513, OnColour)
  ON_BN_CLICKED(21527, OnColour)
  ON_BN_CLICKED(21535, OnExplicitSizes)
END_MESSAGE_MAP()

BOOL SRGObjStyle::OnInitDialog() {
  m_swatch.SubclassDlgItem(21513, this);
  // Shift 0 is used for both combos, so the entry number shown is the field's value itself. They
  // are filled before the base call so that its exchange finds the entries.
  PropertyPagesFillNumbers(this, 21515, kPropertyPagesDecorationCount);
  PropertyPagesFillNumbers(this, 21516, kPropertyPagesLineCount);
  return CPropertyPage::OnInitDialog();
}

void SRGObjStyle::DoDataExchange(CDataExchange* pDX) {
  SRGDDXComboCode(pDX, 21515, m_nDecoration, 0);
  SRGDDXComboCode(pDX, 21516, m_nLineKind, 0);
  DDX_Swatch(pDX, m_swatch, m_crLine);
  DDX_Text(pDX, 21510, m_nLineWidth);
  // A width outside 1 to 10 fails the saving exchange, and the fields exchanged after this one
  // keep their old values.
  DDV_MinMaxInt(pDX, m_nLineWidth, 1, 10);
  DDX_Check(pDX, 21518, m_nApplyToGroup);
  DDX_Check(pDX, 21535, m_nExplicitSizes);
  DDX_Text(pDX, 21512, m_dMarkerHeight);
  DDX_Text(pDX, 21519, m_dDepth);
  DDX_Text(pDX, 21511, m_dMarkerWidth);
}

// Runs each time the page is shown, so the group switch follows the current m_bGroup. EnableSizes
// comes after the base call because it reads the check box, which must already show the field.
BOOL SRGObjStyle::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  if (CWnd* p = GetDlgItem(21518)) p->EnableWindow(m_bGroup);
  EnableSizes();
  return TRUE;
}

// Asks the button and not m_nExplicitSizes: after a click the field keeps its old value until the
// next saving exchange.
void SRGObjStyle::EnableSizes() {
  const BOOL bOn = IsDlgButtonChecked(21535) == BST_CHECKED;
  for (UINT nID : {21512u, 21519u, 21511u}) {
    if (CWnd* p = GetDlgItem(nID)) p->EnableWindow(bOn);
  }
}

void SRGObjStyle::OnExplicitSizes() { EnableSizes(); }

void SRGObjStyle::OnColour() {
  m_swatch.PickColourInto(this, m_crLine);
}

// ---- data item interior ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SRGInteriorEdit, CPropertyPage)

BEGIN_MESSAGE_MAP(SRGInteriorEdit, CPropertyPage)
  ON_BN_CLICKED(21513, OnColour1)
  ON_BN_CLICKED(21529, OnColour1)
  ON_BN_CLICKED(21527, OnColour2)
  ON_BN_CLICKED(21531, OnColour2)
END_MESSAGE_MAP()

BOOL SRGInteriorEdit::OnInitDialog() {
  // On this page the swatches are 21513 and 21527, while 21529 and 21531 are the second controls
  // leading to the same handlers.
  m_swatch1.SubclassDlgItem(21513, this);
  m_swatch2.SubclassDlgItem(21527, this);
  PropertyPagesFillNumbers(this, 21515, kPropertyPagesFillCount);
  return CPropertyPage::OnInitDialog();
}

void SRGInteriorEdit::DoDataExchange(CDataExchange* pDX) {
  SRGDDXComboCode(pDX, 21515, m_nFillKind, 0);
  DDX_Swatch(pDX, m_swatch1, m_crColour1);
  DDX_Swatch(pDX, m_swatch2, m_crColour2);
  DDX_Text(pDX, 21510, m_dFillValue);
  DDX_Text(pDX, 21511, m_strImage);
  DDX_Text(pDX, 21512, m_strTag);
  DDX_Check(pDX, 21518, m_nPlacement);
}

void SRGInteriorEdit::OnColour1() {
  m_swatch1.PickColourInto(this, m_crColour1);
}

void SRGInteriorEdit::OnColour2() {
  m_swatch2.PickColourInto(this, m_crColour2);
}
