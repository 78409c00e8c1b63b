// CQOrderEditDlg.cpp - the order and lot edit dialog's window (see CQOrderEditDlg.h).
#include "CQOrderEditDlg.h"
#include "AfxDateText.h"

#include <stdio.h>
#include <stdlib.h>

#include <afxdlgs.h>

#include "QVDialogRes.h"
#include "QVFieldText.h"
#include "QVGanttScaleText.h"
#include "QVMtoRes.h"

namespace {

// Background of the lot fields; a COLORREF is 0x00bbggrr, so 0xFFFFDF is red 0xDF, green 0xFF,
// blue 0xFF, a pale cyan.
const COLORREF kOrderEditLotBack = 0xFFFFDF;
// Position i here belongs to m_dt[i]: SetupDateTime creates the pickers in this order and DateCtrl
// finds them by it, so a new date field needs a place in both arrays.
const UINT kOrderEditDateIds[5] = {IDC_QOE_ORD_ORDERDATE, IDC_QOE_ORD_SST, IDC_QOE_ORD_EST, IDC_QOE_LOT_SST,
                                   IDC_QOE_LOT_EST};
const UINT kOrderEditNumIds[8] = {IDC_QOE_NUMSPEC1, IDC_QOE_NUMSPEC2, IDC_QOE_NUMSPEC3, IDC_QOE_NUMSPEC4,
                                  IDC_QOE_NUMSPEC5, IDC_QOE_NUMSPEC6, IDC_QOE_NUMSPEC7, IDC_QOE_NUMSPEC8};
// The controls that OnCtlColor paints with the lot background while the dialog is editable.
const UINT kOrderEditLotIds[5] = {IDC_QOE_LOT_QTY, IDC_QOE_LOT_LOTTYPE, IDC_QOE_LOT_ENABLED, IDC_QOE_LOT_SST,
                                  IDC_QOE_LOT_EST};

// 15 significant digits keep binary rounding noise out of the field: 0.1 shows as "0.1", not
// "0.10000000000000001". Whole numbers show without decimals, so the int fields (lot number,
// priority) use it as well.
CString OrderEditNumber(double d) {
  CString s;
  s.Format("%.15g", d);
  return s;
}

// Splits the time into local calendar parts for the pickers. A time the runtime cannot convert
// gives a value with status invalid instead of a wrong date.
COleDateTime OrderEditOle(__time64_t t) {
  struct tm tmLocal;
  COleDateTime value;
  if (_localtime64_s(&tmLocal, &t) != 0) {
    value.SetStatus(COleDateTime::invalid);
    return value;
  }
  // struct tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 0 become January
  // 2025.
  value.SetDateTime(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min,
                    tmLocal.tm_sec);
  return value;
}

__time64_t OrderEditTime(const COleDateTime& value) {
  return AfxLocalTime64(value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(), value.GetMinute(), value.GetSecond());
}

CString OrderEditTimeText(__time64_t t) {
  struct tm tmLocal;
  // Zero-filled so that a failed conversion returns an empty text; the format needs 19 characters
  // and the terminator, which fit in 32.
  char sz[32] = {};
  if (_localtime64_s(&tmLocal, &t) == 0) strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", &tmLocal);
  return sz;
}

void OrderEditFillCombo(CWnd* pDlg, UINT nId, const LPCSTR* items, int nItems) {
  CComboBox* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
  if (!pBox) return;
  pBox->ResetContent();
  for (int i = 0; i < nItems; ++i) pBox->AddString(items[i]);
}

// Selects by text, so the order of the list does not matter. A value the records do not share, or
// one that is not in the list, ends as -1 and leaves the combo without a selection, which
// OrderEditSelected later reads as an empty text.
void OrderEditSelect(CWnd* pDlg, UINT nId, const QVShared<CString>& value) {
  CComboBox* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
  if (pBox) pBox->SetCurSel(value.shown ? pBox->FindStringExact(-1, value.value) : -1);
}

CString OrderEditSelected(CWnd* pDlg, UINT nId) {
  CComboBox* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
  CString str;
  if (pBox && pBox->GetCurSel() >= 0) pBox->GetLBText(pBox->GetCurSel(), str);
  return str;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQOrderEditDlg, CQCDialog)
  ON_WM_CTLCOLOR()
  ON_EN_KILLFOCUS(IDC_QOE_COLOR, OnColorKillFocus)
  ON_BN_CLICKED(IDC_QOE_COLOR_BUTTON, OnColorButton)
END_MESSAGE_MAP()

CQOrderEditDlg::CQOrderEditDlg(_order* pOrder, _lot* pLot, CWnd* pParent) : CQCDialog(IDD_QOE_ORDEREDIT, pParent) {
  Add(pOrder, pLot);
}

CQOrderEditDlg::CQOrderEditDlg(int nCount, _order* const* ppOrders, _lot* const* ppLots, CWnd* pParent)
    : CQCDialog(IDD_QOE_ORDEREDIT, pParent) {
  // The two arrays run in parallel, entry i of both describing one pair; if either array is null
  // nothing is added. A null entry inside them is skipped by Add.
  for (int i = 0; i < nCount && ppOrders && ppLots; ++i) Add(ppOrders[i], ppLots[i]);
}

CQOrderEditDlg::~CQOrderEditDlg() {}

// Collects the distinct records to edit. The maps serve only as a lookup for duplicates while the
// vectors keep the order given. The first record with a key stays and later ones with that key are
// dropped, so two lots of one order count as 1 order and 2 lots. The pointers are kept, not
// copies, so the records must outlive the dialog.
void CQOrderEditDlg::Add(_order* pOrder, _lot* pLot) {
  void* p = nullptr;
  if (pOrder) {
    const CString strKey(pOrder->LOTCODE, static_cast<int>(QVFieldLength(pOrder->LOTCODE)));
    if (!m_mapOrders.Lookup(strKey, p)) {
      m_mapOrders.SetAt(strKey, pOrder);
      m_orders.push_back(pOrder);
    }
  }
  if (pLot) {
    CString strKey;
    // Code and number together identify a lot: code A100 with number 7 gives "A100@007". Numbers
    // above 999 simply get longer, such as "A100@1234".
    strKey.Format("%s@%03d", static_cast<LPCSTR>(CString(pLot->LOTCODE, static_cast<int>(QVFieldLength(pLot->LOTCODE)))),
                  pLot->LOTNUMBER);
    if (!m_mapLots.Lookup(strKey, p)) {
      m_mapLots.SetAt(strKey, pLot);
      m_lots.push_back(pLot);
    }
  }
}

// Call it before DoModal, because OnInitDialog fills the combos from these copies once.
void CQOrderEditDlg::SetCodeLists(const CStringArray& customers, const CStringArray& specs) {
  m_customers.Copy(customers);
  m_specs.Copy(specs);
}

// Call it before the dialog opens, since ShowValues reads the presets while the window is being
// set up. A value of 0 leaves the preset unset.
void CQOrderEditDlg::SetDateValue(int nIndex, __time64_t tValue) {
  if (nIndex >= 0 && nIndex < PRESET_TIMES) m_preset[nIndex] = tValue;
}

// Returns NULL for an id outside kOrderEditDateIds. ShowTime checks for that, while ShowValues and
// ReadInput use the result directly and so depend on their ids being in that table.
SECDateTimeCtrl* CQOrderEditDlg::DateCtrl(UINT nId) {
  for (int i = 0; i < 5; ++i)
    if (kOrderEditDateIds[i] == nId) return &m_dt[i];
  return NULL;
}

void CQOrderEditDlg::SetupDateTime() {
  // Time 0 in local time is the lower limit, for example 1970/01/01 09:00:00 in a zone nine hours
  // ahead of UTC.
  const COleDateTime tMin = OrderEditOle(0);
  COleDateTime tMax;
  tMax.SetDateTime(3000, 12, 31, 23, 59, 59);
  for (int i = 0; i < 5; ++i) {
    // The picker takes the place of the dialog template's item with the same id, so GetDlgItem and
    // OnCtlColor keep working with the known ids.
    m_dt[i].ReplaceDlgItem(kOrderEditDateIds[i], this, SEC_DTS_CALENDAR, WS_CHILD | WS_TABSTOP | WS_VISIBLE,
                           WS_EX_CLIENTEDGE);
    m_dt[i].SetFormat("yyyy/MM/dd HH:mm:ss");
    m_dt[i].SetMinMax(tMin, tMax, 0);
    // Pickers start without a time, which ReadInput reports as "no change" unless ShowValues or
    // the planner fills one in.
    m_dt[i].SetNullDate();
  }
}

void CQOrderEditDlg::ShowTime(UINT nId, const QVShared<__time64_t>& value) {
  SECDateTimeCtrl* pCtrl = DateCtrl(nId);
  if (!pCtrl) return;
  if (value.shown && value.value != 0)  // a time of 0 is "none" in the records
    pCtrl->SetDateTime(OrderEditOle(value.value));
  else
    pCtrl->SetNullDate();
}

// Keeps the colour and its brush in step and repaints the field. The old brush has to be deleted
// first, because a CBrush that still holds a handle cannot take a new one.
void CQOrderEditDlg::SetColor(COLORREF cr) {
  m_crColor = cr;
  if (m_brColor.GetSafeHandle()) m_brColor.DeleteObject();
  m_brColor.CreateSolidBrush(cr);
  if (CWnd* p = GetDlgItem(IDC_QOE_COLOR)) p->Invalidate();
}

// Fills the controls from the values the records share. It needs the pickers and the filled lists
// of OnInitDialog, as the type and flag combos are set by searching their entries.
void CQOrderEditDlg::ShowValues() {
  QVOrderEditShown v;
  QVOrderEdit::CommonValues(m_orders, m_lots, v);
  auto text = [this](UINT nId, const QVShared<CString>& s) { SetDlgItemText(nId, s.shown ? s.value : CString()); };
  auto number = [this](UINT nId, const QVShared<double>& d) {
    SetDlgItemText(nId, d.shown ? OrderEditNumber(d.value) : CString());
  };
  text(IDC_QOE_LOTCODE, v.lotCode);
  SetDlgItemText(IDC_QOE_LOTNUMBER, v.lotNumber.shown ? OrderEditNumber(v.lotNumber.value) : CString());
  number(IDC_QOE_LOT_QTY, v.lotQty);
  OrderEditSelect(this, IDC_QOE_LOT_LOTTYPE, v.lotType);
  OrderEditSelect(this, IDC_QOE_LOT_ENABLED, v.lotEnabled);
  ShowTime(IDC_QOE_LOT_SST, v.lotSst);
  ShowTime(IDC_QOE_LOT_EST, v.lotEst);
  // Start and end of the lot are plain texts here, and ReadInput does not read them back. A time
  // of 0 is shown empty.
  SetDlgItemText(IDC_QOE_LOT_START, v.lotStart.shown && v.lotStart.value ? OrderEditTimeText(v.lotStart.value) : CString());
  SetDlgItemText(IDC_QOE_LOT_END, v.lotEnd.shown && v.lotEnd.value ? OrderEditTimeText(v.lotEnd.value) : CString());

  text(IDC_QOE_ITEMCODE, v.item);
  text(IDC_QOE_EDITION, v.edition);
  number(IDC_QOE_ORD_QTY, v.qty);
  SetDlgItemText(IDC_QOE_PRIORITY, v.priority.shown ? OrderEditNumber(v.priority.value) : CString());
  // Without a shared colour the text stays empty and no brush exists, so OnCtlColor leaves the
  // field in its default colours.
  if (v.color.shown) {
    CString str;
    // The text is the raw COLORREF with blue in the high byte: pure red is 0x0000ff and pure blue
    // 0xff0000. ParseColor reads the same form back.
    str.Format("0x%06x", static_cast<unsigned>(v.color.value));
    SetDlgItemText(IDC_QOE_COLOR, str);
    SetColor(static_cast<COLORREF>(v.color.value));
  }
  OrderEditSelect(this, IDC_QOE_ORD_LOTTYPE, v.type);
  OrderEditSelect(this, IDC_QOE_ORD_ENABLED, v.enabled);
  text(IDC_QOE_CUSTOMER, v.customer);
  ShowTime(IDC_QOE_ORD_ORDERDATE, v.orderDate);
  ShowTime(IDC_QOE_ORD_SST, v.sst);
  ShowTime(IDC_QOE_ORD_EST, v.est);
  for (int i = 0; i < 8; ++i) {
    text(IDC_QOE_SPEC1 + i, v.spec[i]);
    number(kOrderEditNumIds[i], v.num[i]);
  }
  // Presets of a lot dropped at a new time replace the shared values.
  const UINT presetIds[4] = {IDC_QOE_LOT_SST, IDC_QOE_LOT_EST, IDC_QOE_ORD_SST, IDC_QOE_ORD_EST};
  // This has to follow the ShowTime calls, which would otherwise overwrite it. A preset puts a
  // valid time in the picker, so OK writes it to the records even if the planner touches nothing.
  for (int i = 0; i < 4; ++i)
    if (m_preset[i] != 0) DateCtrl(presetIds[i])->SetDateTime(OrderEditOle(m_preset[i]));
}

// Edit fields become read-only, not disabled, so their text can still be selected and copied;
// combos, pickers and buttons are disabled. OnOK tests m_bReadOnly on its own as well, so a
// disabled button is not the sole guard.
void CQOrderEditDlg::ApplyReadOnly() {
  for (UINT nId : {IDC_QOE_ORD_QTY, IDC_QOE_LOT_QTY, IDC_QOE_PRIORITY, IDC_QOE_COLOR})
    if (CEdit* p = static_cast<CEdit*>(GetDlgItem(nId))) p->SetReadOnly(TRUE);
  for (UINT nId : kOrderEditNumIds)
    if (CEdit* p = static_cast<CEdit*>(GetDlgItem(nId))) p->SetReadOnly(TRUE);
  for (int nId : {IDC_QOE_CUSTOMER, IDC_QOE_ORD_LOTTYPE, IDC_QOE_LOT_LOTTYPE, IDC_QOE_ORD_ENABLED,
                   IDC_QOE_LOT_ENABLED, IDOK, IDC_QOE_COLOR_BUTTON})
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(FALSE);
  for (int i = 0; i < 8; ++i)
    if (CWnd* p = GetDlgItem(IDC_QOE_SPEC1 + i)) p->EnableWindow(FALSE);
  for (SECDateTimeCtrl& dt : m_dt)
    if (dt.GetSafeHwnd()) dt.EnableWindow(FALSE);
}

BOOL CQOrderEditDlg::OnInitDialog() {
  // The base call comes first, because it runs the initial data exchange and the steps below work
  // on the existing controls.
  CQCDialog::OnInitDialog();
  CString strCaption;
  GetWindowText(strCaption);
  CString strCount;
  // The counts are those left after Add dropped duplicates, not the number of pairs passed in.
  strCount.Format("  %d Order(s)/ %d Lot(s)", OrderCount(), LotCount());
  SetWindowText(strCaption + strCount);
  if (!m_brLot.GetSafeHandle()) m_brLot.CreateSolidBrush(kOrderEditLotBack);
  SetupDateTime();
  const LPCSTR types[] = {"F", "B"}, flags[] = {"Y", "N"};
  // The lists must be filled before ShowValues, or OrderEditSelect finds no entry and leaves the
  // combos unselected.
  OrderEditFillCombo(this, IDC_QOE_ORD_LOTTYPE, types, 2);
  OrderEditFillCombo(this, IDC_QOE_LOT_LOTTYPE, types, 2);
  OrderEditFillCombo(this, IDC_QOE_ORD_ENABLED, flags, 2);
  OrderEditFillCombo(this, IDC_QOE_LOT_ENABLED, flags, 2);
  if (CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_QOE_CUSTOMER)))
    for (INT_PTR i = 0; i < m_customers.GetSize(); ++i) pBox->AddString(m_customers[i]);
  for (int k = 0; k < 8; ++k)
    if (CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_QOE_SPEC1 + k)))
      for (INT_PTR i = 0; i < m_specs.GetSize(); ++i) pBox->AddString(m_specs[i]);
  ShowValues();
  // Comes after ShowValues so that the locks apply to pickers that already exist and hold their
  // values.
  if (m_bReadOnly) ApplyReadOnly();
  return TRUE;
}

void CQOrderEditDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) return;  // the values are shown by ShowValues
  // An empty number field means "no value" (0); a text must parse and lie in range.
  const struct {
    UINT nId;
    double dMin, dMax;
  } fields[] = {{IDC_QOE_ORD_QTY, 0, 1e8},           {IDC_QOE_LOT_QTY, 0, 1e8},
                {IDC_QOE_NUMSPEC1, -1e300, 1e300},  {IDC_QOE_NUMSPEC2, -1e300, 1e300},
                {IDC_QOE_NUMSPEC3, -1e300, 1e300},  {IDC_QOE_NUMSPEC4, -1e300, 1e300},
                {IDC_QOE_NUMSPEC5, -1e300, 1e300},  {IDC_QOE_NUMSPEC6, -1e300, 1e300},
                {IDC_QOE_NUMSPEC7, -1e300, 1e300},  {IDC_QOE_NUMSPEC8, -1e300, 1e300}};
  for (int i = 0; i < 10; ++i) {
    // Reset before reading, so a field emptied after a refused OK does not keep the number of the
    // earlier attempt.
    m_dNumbers[i] = 0;
    CString str;
    GetDlgItemText(fields[i].nId, str);
    str.Trim();
    // DDX_Text rejects an empty text for a double, so an empty field must skip it and keep the 0.
    if (str.IsEmpty()) continue;
    // On a text that does not parse, or a number out of range, MFC shows its message, puts the
    // focus on the field and ends the exchange by an exception; UpdateData then returns FALSE and
    // OnOK stops before any record is touched.
    DDX_Text(pDX, fields[i].nId, m_dNumbers[i]);
    DDV_MinMaxDouble(pDX, m_dNumbers[i], fields[i].dMin, fields[i].dMax);
  }
  CString strPriority;
  GetDlgItemText(IDC_QOE_PRIORITY, strPriority);
  strPriority.Trim();
  int nPriority = 0;
  if (!strPriority.IsEmpty()) DDX_Text(pDX, IDC_QOE_PRIORITY, nPriority);
  // A double holds an int exactly, so the cast back in ReadInput loses nothing.
  m_dNumbers[10] = nPriority;
}

// Takes the numbers from m_dNumbers, which the preceding UpdateData filled, and reads texts,
// selections and times straight from the controls. Calling it without that UpdateData would return
// old numbers.
QVOrderEditInput CQOrderEditDlg::ReadInput() {
  QVOrderEditInput in;
  in.qty = m_dNumbers[0];
  in.lotQty = m_dNumbers[1];
  for (int i = 0; i < 8; ++i) in.num[i] = m_dNumbers[2 + i];
  in.priority = static_cast<int>(m_dNumbers[10]);
  in.lotType = OrderEditSelected(this, IDC_QOE_LOT_LOTTYPE);
  in.lotEnabled = OrderEditSelected(this, IDC_QOE_LOT_ENABLED);
  in.type = OrderEditSelected(this, IDC_QOE_ORD_LOTTYPE);
  in.enabled = OrderEditSelected(this, IDC_QOE_ORD_ENABLED);
  GetDlgItemText(IDC_QOE_COLOR, in.color);
  GetDlgItemText(IDC_QOE_CUSTOMER, in.customer);
  for (int i = 0; i < 8; ++i) GetDlgItemText(IDC_QOE_SPEC1 + i, in.spec[i]);
  struct {
    UINT nId;
    bool* pHas;
    __time64_t* pValue;
  } times[] = {{IDC_QOE_LOT_SST, &in.hasLotSst, &in.lotSst}, {IDC_QOE_LOT_EST, &in.hasLotEst, &in.lotEst},
               {IDC_QOE_ORD_ORDERDATE, &in.hasOrderDate, &in.orderDate}, {IDC_QOE_ORD_SST, &in.hasSst, &in.sst},
               {IDC_QOE_ORD_EST, &in.hasEst, &in.est}};
  // A picker without a time leaves its flag false and its value 0, and the Apply functions test
  // the flag before they write.
  for (auto& t : times) {
    const COleDateTime& value = DateCtrl(t.nId)->GetDateTime();
    *t.pHas = value.GetStatus() == COleDateTime::valid;
    if (*t.pHas) *t.pValue = OrderEditTime(value);
  }
  return in;
}

// Validates, asks, then writes. No record is changed until the numbers are valid and, with several
// lots, the planner has confirmed. The dialog closes with IDOK even if nothing differed, so the
// two changed flags, not the result, tell the caller what to refresh.
void CQOrderEditDlg::OnOK() {
  if (m_bReadOnly || !UpdateData(TRUE)) return;
  if (LotCount() > 1) {
    CString strMsg;
    strMsg.LoadString(IDS_QDLG_MANY_RECORDS);
    if (AfxPromptMessageBox(m_hWnd, strMsg, "Quorvane", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
  }
  const QVOrderEditInput in = ReadInput();
  if (QVOrderEdit::ApplyToLots(in, m_lots)) m_bLotsChanged = TRUE;
  // The lot count, not the order count, decides whether empty codes are written or mean "no
  // change".
  if (QVOrderEdit::ApplyToOrders(in, m_orders, LotCount())) m_bOrdersChanged = TRUE;
  EndDialog(IDOK);
}

// Windows fills the field with the returned brush and draws the text on the background colour set
// in the DC, so both are set alike. The brushes stay members because they must live as long as the
// controls are painted with them.
HBRUSH CQOrderEditDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = CQCDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const UINT nId = pWnd ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
  if (nId == IDC_QOE_COLOR && m_brColor.GetSafeHandle()) {
    pDC->SetBkColor(m_crColor);
    pDC->SetTextColor(GetContrastTextColor(m_crColor, 0));
    return static_cast<HBRUSH>(m_brColor.GetSafeHandle());
  }
  // In read-only mode the lot fields keep the default look, while the colour field above still
  // shows its colour.
  if (!m_bReadOnly)
    for (UINT nLot : kOrderEditLotIds)
      if (nLot == nId) {
        pDC->SetBkColor(kOrderEditLotBack);
        return static_cast<HBRUSH>(m_brLot.GetSafeHandle());
      }
  return hbr;
}

void CQOrderEditDlg::OnColorKillFocus() {
  CString str;
  GetDlgItemText(IDC_QOE_COLOR, str);
  const COLORREF cr = static_cast<COLORREF>(QVOrderEdit::ParseColor(str));
  // m_crColor starts at 0, so a typed black would look unchanged; the missing brush is what makes
  // the first black get painted.
  if (cr != m_crColor || !m_brColor.GetSafeHandle()) SetColor(cr);
}

void CQOrderEditDlg::OnColorButton() {
  CColorDialog dlg(m_crColor, CC_SOLIDCOLOR | CC_RGBINIT, this);
  // Choosing the colour already shown counts as no change, so the text the planner typed stays as
  // it is.
  if (dlg.DoModal() != IDOK || dlg.GetColor() == m_crColor) return;
  CString str;
  str.Format("0x%06x", static_cast<unsigned>(dlg.GetColor()));
  SetDlgItemText(IDC_QOE_COLOR, str);
  // Setting the text from code does not raise the focus event that OnColorKillFocus waits for, so
  // the colour is updated here directly.
  SetColor(dlg.GetColor());
}
