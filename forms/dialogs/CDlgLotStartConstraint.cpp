// CDlgLotStartConstraint.cpp - the lot start constraint dialog (see CDlgLotStartConstraint.h).
#include "CDlgLotStartConstraint.h"

#include "CQMapKeyM.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVFieldText.h"
#include "QVLotStartSettings.h"

namespace {

// Both pages lie on the same dialog and differ only in which controls are enabled. This group
// picks the two lots and the item.
const int kLsPageOne[] = {IDC_LS_PREVLOT, IDC_LS_PREVSERIAL, IDC_LS_SWAP, IDC_LS_LOT, IDC_LS_SERIAL, IDC_LS_REFRESH,
                        IDC_LS_ITEM};
// The settings of the chosen pair. IDOK belongs here, so the OK button is enabled only once OnNext
// has accepted the lots and the item. The delete button is in neither group because it also
// depends on a record being found.
const int kLsPageTwo[] = {IDC_LS_OVERLAP_NO, IDC_LS_OVERLAP_YES, IDC_LS_WAIT, IDC_LS_RELWAIT, IDC_LS_METHOD,
                        IDC_LS_MODE, IDOK};


CString LsSelectedText(CComboBox& combo) {
  CString s;
  const int n = combo.GetCurSel();
  if (n >= 0) combo.GetLBText(n, s);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgLotStartConstraint, CDialog)
  ON_BN_CLICKED(IDC_LS_NEXT, OnNext)
  ON_BN_CLICKED(IDC_LS_SWAP, OnSwap)
  ON_BN_CLICKED(IDC_LS_REFRESH, OnRefresh)
  ON_BN_CLICKED(IDC_LS_DELETE, OnDelete)
END_MESSAGE_MAP()

CDlgLotStartConstraint::CDlgLotStartConstraint(const _lot* pPrevLot, const _lot* pLot, CWnd* pParent)
    : CDialog(IDD_QV_LOTSTART, pParent), m_pPrevLotRec(pPrevLot), m_pLotRec(pLot) {}

CDlgLotStartConstraint::~CDlgLotStartConstraint() {}

// No member holds the current page; the caption of the Next button does, with "Back" meaning the
// second page. OnNext goes by the same caption, so its text must change together with EnablePages.
void CDlgLotStartConstraint::CheckInvariants() const {
  if (m_hWnd == NULL) return;
  CString strButton;
  GetDlgItemText(IDC_LS_NEXT, strButton);
  const BOOL bSecond = strButton == "Back";
  for (int id : kLsPageOne) QV_CHECK(!::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) == !!bSecond);
  for (int id : kLsPageTwo) QV_CHECK(!!::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) == !!bSecond);
  if (!bSecond) QV_CHECK(!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_LS_DELETE)));
}

void CDlgLotStartConstraint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LS_PREVLOT, m_strPrevLot);
  DDV_MaxChars(pDX, m_strPrevLot, 16);
  DDX_Text(pDX, IDC_LS_PREVSERIAL, m_nPrevSerial);
  DDV_MinMaxInt(pDX, m_nPrevSerial, 0, 999);
  DDX_Text(pDX, IDC_LS_LOT, m_strLot);
  DDV_MaxChars(pDX, m_strLot, 16);
  DDX_Text(pDX, IDC_LS_SERIAL, m_nSerial);
  DDV_MinMaxInt(pDX, m_nSerial, 0, 999);
  DDX_Text(pDX, IDC_LS_WAIT, m_nWait);
  // Five characters of the settings text: "-9999" is the lowest that fits.
  DDV_MinMaxInt(pDX, m_nWait, QV_LSC_WAIT_MIN, QV_LSC_WAIT_MAX);
  DDX_Control(pDX, IDC_LS_MODE, m_comboMode);
  DDX_Control(pDX, IDC_LS_METHOD, m_comboMethod);
  DDX_Control(pDX, IDC_LS_ITEM, m_comboItem);
  DDX_Text(pDX, IDC_LS_RELWAIT, m_strRelative);
  DDV_MaxChars(pDX, m_strRelative, QV_LSC_RELATIVE_MAX);
  DDX_Text(pDX, IDC_LS_PREVDIR, m_strPrevDir);
  DDX_Text(pDX, IDC_LS_DIR, m_strDir);
  DDX_Text(pDX, IDC_LS_STATE, m_strState);
  DDX_Radio(pDX, IDC_LS_OVERLAP_NO, m_nOverlap);
}

BOOL CDlgLotStartConstraint::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pPrevLotRec != NULL) {
    m_strPrevLot = QVDlgText(m_pPrevLotRec->LOTCODE);
    m_nPrevSerial = m_pPrevLotRec->LOTNUMBER;
    m_strPrevDir = QVDlgText(m_pPrevLotRec->LOTTYPE);
  }
  if (m_pLotRec != NULL) {
    m_strLot = QVDlgText(m_pLotRec->LOTCODE);
    m_nSerial = m_pLotRec->LOTNUMBER;
    m_strDir = QVDlgText(m_pLotRec->LOTTYPE);
  }
  GetDlgItemText(IDC_LS_STATE, m_strState);
  FillItemList();
  m_nOverlap = 0;
  for (LPCSTR psz : {"ES", "SS", "SE", "EE"}) m_comboMethod.AddString(psz);
  for (LPCSTR psz : {"M", "O"}) m_comboMode.AddString(psz);
  m_comboMethod.SetCurSel(0);
  m_comboMode.SetCurSel(0);
  // The base class has already done one exchange, before the members were filled from the two lot
  // records; this second one brings them to the screen.
  UpdateData(FALSE);
  EnablePages(FALSE, FALSE);
  return TRUE;
}

void CDlgLotStartConstraint::EnablePages(BOOL bSecond, BOOL bDelete) {
  for (int id : kLsPageOne) ::EnableWindow(::GetDlgItem(m_hWnd, id), !bSecond);
  for (int id : kLsPageTwo) ::EnableWindow(::GetDlgItem(m_hWnd, id), bSecond);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LS_DELETE), bSecond && bDelete);
}

// Lists each item of lot m_strLot once, taken from jobs with a lot number of at most 1 and no
// child job code. It works from the member, not the edit field, so an UpdateData(TRUE) must come
// first if the user may have typed. The selection returns to the first entry.
void CDlgLotStartConstraint::FillItemList() {
  m_comboItem.ResetContent();
  if (m_pJobs == NULL) return;
  BOOL bFound = FALSE;
  for (int i = 0, n = m_pJobs->GetCount(); i < n; ++i) {
    const _job* j = m_pJobs->GetAt(i);
    const BOOL bLot = QVFieldEquals(j->LOTCODE, m_strLot);
    // bFound is set only by a job that passes the filter, so jobs of the lot that are skipped
    // earlier do not end the scan.
    if (bFound && !bLot) break;  // the jobs of one lot lie together
    if (!bLot || j->LOTNUMBER > 1 || j->CHILDJOBCODE[0] != 0) continue;
    bFound = TRUE;
    const CString strItem = QVDlgText(j->ITEMCODE);
    if (m_comboItem.FindStringExact(-1, strItem) < 0) m_comboItem.AddString(strItem);
  }
  if (m_comboItem.GetCount() > 0) m_comboItem.SetCurSel(0);
}

// Lot "L1" with serial 2 is looked up as "L1$2". On failure, or without an index, pLot is set to
// NULL, so callers never keep a pointer from an earlier lookup.
BOOL CDlgLotStartConstraint::LookupLot(const CString& strCode, int nSerial, const _lot*& pLot) const {
  CString strKey;
  strKey.Format("%s$%d", (LPCSTR)strCode, nSerial);
  void* p = NULL;
  pLot = m_pKeys != NULL && m_pKeys->Lookup(QVM_LOT, strKey, p) ? static_cast<const _lot*>(p) : NULL;
  return pLot != NULL;
}

void CDlgLotStartConstraint::OnNext() {
  CString strButton;
  GetDlgItemText(IDC_LS_NEXT, strButton);
  // Going back writes the members over the controls without reading them first, so edits to the
  // wait, relative wait and overlap made on the second page are lost. The method and mode combos
  // keep their selection, as only the controls are exchanged.
  if (strButton != "Next") {
    SetDlgItemText(IDC_LS_NEXT, "Next");
    UpdateData(FALSE);
    EnablePages(FALSE, FALSE);
    return;
  }
  if (!UpdateData(TRUE)) return;
  const _lot* pLot = NULL;
  // Both lots must exist before the page turns. Their directions are taken anew from the records,
  // since the user may have typed other lots than the dialog was opened with.
  if (!LookupLot(m_strPrevLot, m_nPrevSerial, pLot)) {
    GotoDlgCtrl(GetDlgItem(IDC_LS_PREVLOT));
    return;
  }
  m_strPrevDir = QVDlgText(pLot->LOTTYPE);
  if (!LookupLot(m_strLot, m_nSerial, pLot)) {
    GotoDlgCtrl(GetDlgItem(IDC_LS_LOT));
    return;
  }
  m_strDir = QVDlgText(pLot->LOTTYPE);
  const CString strItem = LsSelectedText(m_comboItem);
  if (m_comboItem.GetCurSel() < 0) {
    GotoDlgCtrl(&m_comboItem);
    return;
  }
  // The lot may have been edited after the item list was filled. The list is rebuilt for the
  // current lot and the earlier choice looked up again; if the lot does not have that item, the
  // user has to choose anew.
  FillItemList();
  const int nAgain = strItem.IsEmpty() ? -1 : m_comboItem.FindStringExact(-1, strItem);
  m_comboItem.SetCurSel(nAgain);
  if (nAgain < 0) {
    GotoDlgCtrl(&m_comboItem);
    return;
  }
  m_strItem = strItem;
  CString strKey;
  // The following lot and item come first, the previous lot last: item "A" of L2 serial 1 after L1
  // serial 3 gives "L2$1$A$L1$3".
  strKey.Format("%s$%d$%s$%s$%d", (LPCSTR)m_strLot, m_nSerial, (LPCSTR)strItem, (LPCSTR)m_strPrevLot, m_nPrevSerial);
  void* p = NULL;
  const BOOL bFound = m_pKeys != NULL && m_pKeys->Lookup(QVM_LOTSTARTCONSTRAIN, strKey, p) && p != NULL;
  if (bFound) {
    const _lotstartconstrain* pRec = static_cast<const _lotstartconstrain*>(p);
    QVLotStartSettings s;
    QVDecodeLotStartSettings(pRec->RESERVE1, sizeof(pRec->RESERVE1), s);
    m_nOverlap = s.nOverlap;
    const int nMethod = m_comboMethod.FindStringExact(-1, s.strMethod);
    // A stored method or mode that the combo does not offer leaves the present selection as it is.
    if (nMethod >= 0) m_comboMethod.SetCurSel(nMethod);
    const int nMode = m_comboMode.FindStringExact(-1, s.strMode);
    if (nMode >= 0) m_comboMode.SetCurSel(nMode);
    m_nWait = s.nWait;
    m_strRelative = s.strRelative;
    m_strState = "Update";
  } else {
    m_strState = "Add New";
  }
  SetDlgItemText(IDC_LS_NEXT, "Back");
  UpdateData(FALSE);
  // Delete becomes available only if a stored record was found. For a new pair the settings fields
  // keep their previous values as a starting point.
  EnablePages(TRUE, bFound);
}

// Lot, serial and direction must change places together, or a direction would stand beside the
// wrong lot. The item list follows m_strLot, so it is refilled after the exchange and before the
// members are shown.
void CDlgLotStartConstraint::OnSwap() {
  if (!UpdateData(TRUE)) return;
  CString s = m_strPrevLot;
  m_strPrevLot = m_strLot;
  m_strLot = s;
  const int n = m_nPrevSerial;
  m_nPrevSerial = m_nSerial;
  m_nSerial = n;
  s = m_strPrevDir;
  m_strPrevDir = m_strDir;
  m_strDir = s;
  FillItemList();
  UpdateData(FALSE);
}

void CDlgLotStartConstraint::OnRefresh() {
  if (!UpdateData(TRUE)) return;
  FillItemList();
  UpdateData(FALSE);
}

// Packs the second page into m_strSettings, the text form that OnNext decodes from a stored
// record. Input that fails a range or length check keeps the dialog open.
void CDlgLotStartConstraint::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_strItem = LsSelectedText(m_comboItem);
  QVLotStartSettings s;
  s.nOverlap = m_nOverlap;
  s.strMethod = LsSelectedText(m_comboMethod);
  s.strMode = LsSelectedText(m_comboMode);
  s.nWait = m_nWait;
  s.strRelative = m_strRelative;
  m_strSettings = QVEncodeLotStartSettings(s);
  EndDialog(IDOK);
}

// Closes with IDOK like a save, so m_bDelete is what tells the two apart. The controls are not
// read and m_strSettings is not filled; lots, serials and item are those OnNext accepted.
void CDlgLotStartConstraint::OnDelete() {
  m_bDelete = 1;
  EndDialog(IDOK);
}
