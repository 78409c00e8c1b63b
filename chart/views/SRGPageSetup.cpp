// SRGPageSetup.cpp - the page setup dialogs of the chart view.
#include "SRGPageSetup.h"

#include "SRGraphRes.h"

namespace {

// The preset sizes of the page layout list, in list order (device units, then inches).
const char* const kPresets[10] = {"320 x 240",        "640 x 480",        "800 x 600",
                                  "1024 x 768",       "7.767 x 11.192 in", "11.192 x 7.767 in",
                                  "5.374 x 7.767 in", "7.767 x 5.374 in",  "8 x 10.5 in",
                                  "10.5 x 8 in"};
const double kCmPerInch = 2.54;
const int kUnitTexts[4] = {IDC_SRG_UNIT_TEXT1, IDC_SRG_UNIT_TEXT2, IDC_SRG_UNIT_TEXT3, IDC_SRG_UNIT_TEXT4};
// Same order as m_dShown and the limits in DoDataExchange: vertical margin, horizontal margin,
// width, height. The loops pair them by index, so a change of order must be made in all of them.
const int kEdits[4] = {IDC_SRG_VMARGIN, IDC_SRG_HMARGIN, IDC_SRG_WIDTH, IDC_SRG_HEIGHT};

}  // namespace

// ---- PageSetup ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(PageSetup, CDialog)
  ON_BN_CLICKED(IDC_SRG_USE_LAYOUT, OnUseLayout)
END_MESSAGE_MAP()

PageSetup::PageSetup(CWnd* pParent) : CDialog(IDD_SRG_PAGE_SETUP, pParent) {}

// The list is filled before the base call, because that call runs DoDataExchange, which selects
// the row for m_nLayout and needs the rows to exist. EnableChoices comes after it, since it reads
// the check box that the exchange has just set.
BOOL PageSetup::OnInitDialog() {
  CComboBox* pList = static_cast<CComboBox*>(GetDlgItem(IDC_SRG_LAYOUT_LIST));
  if (pList != NULL)
    for (const char* p : kPresets) pList->AddString(p);
  CDialog::OnInitDialog();
  EnableChoices();
  return TRUE;
}

void PageSetup::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The row index is itself the layout code, so the presets must keep their order.
  DDX_CBIndex(pDX, IDC_SRG_LAYOUT_LIST, m_nLayout);
  DDX_Check(pDX, IDC_SRG_USE_LAYOUT, m_bUseLayout);
  DDX_Radio(pDX, IDC_SRG_VALIGN_TOP, m_nVAlign);
  DDX_Radio(pDX, IDC_SRG_HALIGN_LEFT, m_nHAlign);
}

// Reads the button rather than m_bUseLayout, which is not updated by a click, only by the next
// data exchange.
void PageSetup::EnableChoices() {
  const BOOL bOn = IsDlgButtonChecked(IDC_SRG_USE_LAYOUT) == BST_CHECKED;
  const int ids[] = {IDC_SRG_VALIGN_TOP, IDC_SRG_VALIGN_CENTRE, IDC_SRG_VALIGN_BOTTOM, IDC_SRG_HALIGN_LEFT,
                     IDC_SRG_HALIGN_CENTRE, IDC_SRG_HALIGN_RIGHT, IDC_SRG_LAYOUT_LIST};
  for (int id : ids)
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(bOn);
}

void PageSetup::OnUseLayout() { EnableChoices(); }

// ---- PageSetup2 -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(PageSetup2, CDialog)
  ON_BN_CLICKED(IDC_SRG_UNIT_CM, OnUnit)
  ON_BN_CLICKED(IDC_SRG_UNIT_INCH, OnUnit)
  ON_BN_CLICKED(IDC_SRG_VALIGN_TOP, OnChoice)
  ON_BN_CLICKED(IDC_SRG_VALIGN_CENTRE, OnChoice)
  ON_BN_CLICKED(IDC_SRG_VALIGN_BOTTOM, OnChoice)
  ON_BN_CLICKED(IDC_SRG_VALIGN_CUSTOM, OnChoice)
  ON_BN_CLICKED(IDC_SRG_HALIGN_LEFT, OnChoice)
  ON_BN_CLICKED(IDC_SRG_HALIGN_CENTRE, OnChoice)
  ON_BN_CLICKED(IDC_SRG_HALIGN_RIGHT, OnChoice)
  ON_BN_CLICKED(IDC_SRG_HALIGN_CUSTOM, OnChoice)
  ON_BN_CLICKED(IDC_SRG_LAYOUT_PAGE, OnChoice)
  ON_BN_CLICKED(IDC_SRG_LAYOUT_UPPER, OnChoice)
  ON_BN_CLICKED(IDC_SRG_LAYOUT_LEFT, OnChoice)
  ON_BN_CLICKED(IDC_SRG_LAYOUT_CUSTOM, OnChoice)
END_MESSAGE_MAP()

PageSetup2::PageSetup2(CWnd* pParent) : CDialog(IDD_SRG_PAGE_SETUP2, pParent) {}

// The shown values and unit must be ready before the base call, which copies them into the
// controls. In centimetres a width of 6.0 inches is shown as 15.24.
BOOL PageSetup2::OnInitDialog() {
  m_nShownUnit = m_bInches ? 1 : 0;
  const double f = m_nShownUnit ? 1.0 : kCmPerInch;
  const double inches[4] = {m_dVMargin, m_dHMargin, m_dWidth, m_dHeight};
  for (int i = 0; i < 4; i++) m_dShown[i] = inches[i] * f;
  CDialog::OnInitDialog();
  ShowUnitTexts();
  EnableEdits();
  return TRUE;
}

void PageSetup2::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The radio button works on a copy, so an exchange cannot change m_nShownUnit without converting
  // the values; OnUnit alone switches it.
  int nUnit = m_nShownUnit;
  DDX_Radio(pDX, IDC_SRG_UNIT_CM, nUnit);
  DDX_Radio(pDX, IDC_SRG_VALIGN_TOP, m_nVAlign);
  DDX_Radio(pDX, IDC_SRG_HALIGN_LEFT, m_nHAlign);
  DDX_Radio(pDX, IDC_SRG_LAYOUT_PAGE, m_nLayout);
  static const double limits[4][2] = {{0, 15}, {0, 15}, {0.5, 250}, {0.5, 250}};
  for (int i = 0; i < 4; i++) {
    DDX_Text(pDX, kEdits[i], m_dShown[i]);
    // The limits apply to the number as shown, whichever unit is on. Each check directly follows
    // its own DDX_Text, because MFC puts the focus on the last edit exchanged when a check fails.
    DDV_MinMaxDouble(pDX, m_dShown[i], limits[i][0], limits[i][1]);
  }
}

void PageSetup2::ShowUnitTexts() {
  for (int id : kUnitTexts) SetDlgItemText(id, m_nShownUnit ? "in" : "cm");
}

// Each margin edit follows its own custom button, while width and height share one. All four are
// set afresh, so OnChoice can serve every button.
void PageSetup2::EnableEdits() {
  const bool bV = IsDlgButtonChecked(IDC_SRG_VALIGN_CUSTOM) == BST_CHECKED;
  const bool bH = IsDlgButtonChecked(IDC_SRG_HALIGN_CUSTOM) == BST_CHECKED;
  const bool bSize = IsDlgButtonChecked(IDC_SRG_LAYOUT_CUSTOM) == BST_CHECKED;
  const struct {
    int id;
    bool bOn;
  } edits[] = {{IDC_SRG_VMARGIN, bV}, {IDC_SRG_HMARGIN, bH}, {IDC_SRG_WIDTH, bSize}, {IDC_SRG_HEIGHT, bSize}};
  for (const auto& e : edits)
    if (CWnd* p = GetDlgItem(e.id)) p->EnableWindow(e.bOn);
}

void PageSetup2::OnChoice() { EnableEdits(); }

// Reads the edits directly instead of through UpdateData, so half-typed or out-of-range text
// raises no message while the unit is switched.
void PageSetup2::OnUnit() {
  const int nWanted = IsDlgButtonChecked(IDC_SRG_UNIT_INCH) == BST_CHECKED ? 1 : 0;
  if (nWanted == m_nShownUnit) return;
  // Read what is shown in the old unit, then show it in the new one.
  CString s;
  for (int i = 0; i < 4; i++) {
    GetDlgItemText(kEdits[i], s);
    double d;
    // Text that is not a number leaves the last good value, which is then converted like the
    // others.
    if (sscanf(s, "%lf", &d) == 1) m_dShown[i] = d;
    // Going to inches, 15.24 becomes 6; going to centimetres, 6 becomes 15.24.
    m_dShown[i] = nWanted ? m_dShown[i] / kCmPerInch : m_dShown[i] * kCmPerInch;
  }
  m_nShownUnit = nWanted;
  for (int i = 0; i < 4; i++) {
    // Trailing digits of the conversion are noise: keep ten significant digits.
    s.Format("%.10g", m_dShown[i]);
    SetDlgItemText(kEdits[i], s);
  }
  ShowUnitTexts();
}

// A failed check keeps the dialog open with the inch members untouched, and they are written
// nowhere else in the dialog. EndDialog is called directly, as CDialog::OnOK would run the
// exchange a second time.
void PageSetup2::OnOK() {
  if (!UpdateData(TRUE)) return;
  const double f = m_nShownUnit ? 1.0 : 1.0 / kCmPerInch;
  m_dVMargin = m_dShown[0] * f;
  m_dHMargin = m_dShown[1] * f;
  m_dWidth = m_dShown[2] * f;
  m_dHeight = m_dShown[3] * f;
  m_bInches = m_nShownUnit;
  EndDialog(IDOK);
}
