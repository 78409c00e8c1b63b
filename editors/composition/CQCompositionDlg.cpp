// CQCompositionDlg.cpp - the item dialog of the product-structure editor.
#include "CQCompositionDlg.h"

#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVProgram.h"
#include "QVCompositionRes.h"

namespace qvcomp_dlg {

// Field limits of the record and of the edit controls.
enum { QUANTITY_CHARS = 16, CODE_CHARS = 16, WAIT_CHARS = 6, REL_WAIT_CHARS = 8, WAIT_MAX = 999999 };

// Up to 16 characters are converted by strtod, and the result must lie in the normal range of a
// double. Empty text gives 0 and is refused like a negative number; "1e400" overflows to infinity
// and fails the upper test.
bool QuantityText(const CString& str, double& value) {
  if (str.GetLength() > QUANTITY_CHARS) return false;
  value = strtod(str, NULL);
  return value >= DBL_MIN && value <= DBL_MAX;  // false for NaN too
}

// Empty text converts to 0 and is accepted. One unsigned comparison tests both ends of the range 0
// to 999999: "-5" becomes 4294967291 and is refused.
bool WaitText(const CString& str, long& value) {
  if (str.GetLength() > WAIT_CHARS) return false;
  value = strtol(str, NULL, 10);
  return (unsigned long)value <= (unsigned long)WAIT_MAX;
}

// Empty, or a unit letter followed by digits and points, fitting OVERLAPTIME2.
bool RelativeWaitText(const CString& str) {
  const int n = str.GetLength();
  if (n == 0) return true;
  // A unit letter alone has no number, and REL_WAIT_CHARS is the longest text accepted. So "H1.5"
  // passes, while "H" and "H12345678" are refused.
  if (n == 1 || n > REL_WAIT_CHARS) return false;
  if (strchr("HPDS", str[0]) == NULL) return false;
  for (int i = 1; i < n; ++i)
    if (!((str[i] >= '0' && str[i] <= '9') || str[i] == '.')) return false;
  return true;
}

}  // namespace qvcomp_dlg

// The radio buttons and combos report only what the user does. Selections set from code send
// neither BN_CLICKED nor CBN_SELCHANGE, so OnInitDialog fills the child list and calls the name
// handlers itself.
BEGIN_MESSAGE_MAP(CQCompositionDlg, CQCDialog)
  ON_CBN_SELCHANGE(IDC_QCMP_CHILD, OnSelChangeChild)
  ON_CBN_SELCHANGE(IDC_QCMP_PROCESS, OnSelChangeProcess)
  ON_BN_CLICKED(IDC_QCMP_FINISHED, OnFinishedItem)
  ON_BN_CLICKED(IDC_QCMP_INTERMEDIATE, OnIntermediateItem)
  ON_BN_CLICKED(IDC_QCMP_MATERIAL, OnMaterial)
END_MESSAGE_MAP()

CQCompositionDlg::CQCompositionDlg(CQCompositionData* pModel, CWnd* pParent)
    : CQCDialog(IDD_QCMP_ITEM, pParent), m_isNew(0), m_model(pModel), m_row(-1), m_processOrder(1),
      m_lowerCodeCount(0), m_insert(0), m_finalItemEntry(0), m_pMasterSet(NULL), m_pMasterKeys(NULL) {
  // The record is cleared as raw bytes, so _composition must stay a plain struct without CString
  // or virtual members.
  memset(&m_rec, 0, sizeof(m_rec));
}

CQCompositionDlg::~CQCompositionDlg() {}

void CQCompositionDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QCMP_SETUP_OVERLAP, m_setupCombo);
  DDX_Control(pDX, IDC_QCMP_WAIT_MODE, m_waitModeCombo);
  DDX_Control(pDX, IDC_QCMP_OVERLAP, m_overlapCombo);
  DDX_Control(pDX, IDC_QCMP_PROCESS, m_processCombo);
  DDX_Control(pDX, IDC_QCMP_CHILD, m_childCombo);
  DDX_Control(pDX, IDOK, m_okButton);
  // The limits go to the edit controls; the lengths themselves are checked by OnOK with the
  // field's own warning.
  DDX_Text(pDX, IDC_QCMP_QUANTITY, m_quantityText);
  // DDV_MaxChars works on the control of the last DDX call, so each one must directly follow its
  // DDX_Text. When loading it sets the edit limit; when saving it would show its own message box,
  // hence the direction test.
  if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_quantityText, qvcomp_dlg::QUANTITY_CHARS);
  DDX_Text(pDX, IDC_QCMP_CODE, m_editionText);
  if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_editionText, qvcomp_dlg::CODE_CHARS);
  DDX_Text(pDX, IDC_QCMP_WAIT, m_waitText);
  if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_waitText, qvcomp_dlg::WAIT_CHARS);
  DDX_Text(pDX, IDC_QCMP_ITEM_NAME, m_itemName);
  DDX_Text(pDX, IDC_QCMP_PROCESS_NAME, m_processName);
  DDX_Text(pDX, IDC_QCMP_REL_WAIT, m_relWaitText);
  if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_relWaitText, qvcomp_dlg::REL_WAIT_CHARS);
}

// ---- helpers ------------------------------------------------------------------------------------

BOOL CQCompositionDlg::SelectPrefix(CComboBox& combo, const CString& strText) {
  if (strText.IsEmpty()) return FALSE;  // an empty text would pick the first entry
  // A prefix match is needed for the waiting mode, where the record holds only the first letter of
  // the entry. The search starts at the top and ignores case.
  return combo.SelectString(-1, strText) != CB_ERR;
}

// Reads the selected list entry, not typed text. No selection gives an empty string, which is how
// OnOK recognises a combo without a choice.
CString CQCompositionDlg::ComboText(CComboBox& combo) {
  CString str;
  const int nSel = combo.GetCurSel();
  if (nSel != CB_ERR) combo.GetLBText(nSel, str);
  return str;
}

// Writes the two names straight to their controls. UpdateData(FALSE) would show them too, but
// would also replace quantities and codes typed since the last exchange with the older member
// values.
void CQCompositionDlg::ShowNames() {
  SetDlgItemText(IDC_QCMP_ITEM_NAME, m_itemName);
  SetDlgItemText(IDC_QCMP_PROCESS_NAME, m_processName);
}

BOOL CQCompositionDlg::IsMasterWritable() const {
  const CQVelkm* pMaster = m_pMasterSet;
  if (pMaster == NULL) {
    pMaster = QVProgramMaster();
  }
  return pMaster != NULL && pMaster->GetHeader() != NULL && pMaster->GetHeader()->session.nWriteAccess != 0;
}

void CQCompositionDlg::ApplyWaitTimeUnit() {
  CQMapKeyM* pKeys = m_pMasterKeys;
  if (pKeys == NULL) {
    pKeys = QVProgramMasterKeys();
  }
  void* p = NULL;
  if (pKeys == NULL || !pKeys->Lookup(QVM_SCHEDULEPARAM, "KP_WAITTIMEUNIT", p) || p == NULL) return;
  const _scheduleparam* pParam = static_cast<const _scheduleparam*>(p);
  const int nUnit = atoi(QVCOMP_TEXT(*pParam, DATA));
  CString strUnit;
  // The three unit names must have consecutive string ids: 0 takes IDS_QCMP_UNIT_HOUR, 2 the id
  // two above it. Any other number leaves the string empty and clears the label.
  if (nUnit >= 0 && nUnit <= 2) strUnit.LoadString(IDS_QCMP_UNIT_HOUR + nUnit);
  SetDlgItemText(IDC_QCMP_WAIT_UNIT, strUnit);
}

// Only reports a refusal; the dialog stays open because each caller in OnOK returns before
// reaching the base class OnOK. pszReason carries the model's m_message, appended to the loaded
// text.
void CQCompositionDlg::Refuse(UINT nID, int nFocus, LPCSTR pszReason) {
  CString strText;
  strText.LoadString(nID);
  if (pszReason != NULL) strText += pszReason;
  m_strWork[0] = strText;
  ShowWarning(strText);
  if (CWnd* pCtrl = GetDlgItem(nFocus)) GotoDlgCtrl(pCtrl);
}

// ---- child list and final-item entry -------------------------------------------------------------

void CQCompositionDlg::FillChildCombo(LPCSTR pszType) {
  // The refill drops the current selection, so the name of the old child has to go as well;
  // ShowNames at the end clears it on screen.
  m_itemName.Empty();
  m_childCombo.ResetContent();
  // Two kinds of list are built here. For a new final item it holds the items that are neither
  // materials nor already final. For a component it holds the items of the wanted type, without
  // the final item and the parent of the row, so neither can be chosen as its own component.
  const bool bFinalEntry = m_isNew && m_finalItemEntry;
  int nRow;
  POSITION pos = m_model->m_items.GetStartPosition();
  while (pos != NULL) {
    CString strCode;
    _item item;
    m_model->m_items.GetNextAssoc(pos, strCode, item);
    CString strType = QVCOMP_TEXT(item, ITEMTYPE);
    strType.MakeUpper();
    const bool bFinal = m_model->m_finalItems.Lookup(strCode, nRow) != FALSE;
    if (bFinalEntry) {
      if (strType != "M" && !bFinal) m_childCombo.AddString(strCode);
      continue;
    }
    if (strCode == m_finalItem || strCode == m_parentItem) continue;
    // Final items are left out here whatever their type, since the loop below adds them for "P".
    // Adding them in both places would list a final item of type "P" twice.
    if (strType == pszType && !bFinal) m_childCombo.AddString(strCode);
  }
  if (!bFinalEntry && strcmp(pszType, "P") == 0) {
    pos = m_model->m_finalItems.GetStartPosition();
    while (pos != NULL) {
      CString strCode;
      m_model->m_finalItems.GetNextAssoc(pos, strCode, nRow);
      if (strCode != m_finalItem && strCode != m_parentItem) m_childCombo.AddString(strCode);
    }
  }
  ShowNames();
}

void CQCompositionDlg::SetupForFinishedItem() {
  EnableItem(IDC_QCMP_FINISHED, TRUE);
  CheckRadioButton(IDC_QCMP_FINISHED, IDC_QCMP_MATERIAL, IDC_QCMP_FINISHED);
  EnableItem(IDC_QCMP_INTERMEDIATE, FALSE);
  EnableItem(IDC_QCMP_MATERIAL, FALSE);
  // FillChildCombo reads m_finalItemEntry, so OnInitDialog has to set that flag for a new final
  // item before calling this method.
  FillChildCombo("P");
  m_itemName.Empty();
  m_processName.Empty();
  // The emptied members reach the controls only with the UpdateData(FALSE) that OnInitDialog runs
  // after this call.
  m_editionText.Empty();
  static const int kClosed[] = {IDC_QCMP_PROCESS, IDC_QCMP_QUANTITY, IDC_QCMP_OVERLAP, IDC_QCMP_WAIT_MODE,
                                IDC_QCMP_WAIT,    IDC_QCMP_REL_WAIT, IDC_QCMP_CODE,    IDC_QCMP_SETUP_OVERLAP};
  for (int nID : kClosed) EnableItem(nID, FALSE);
  m_quantityText.Empty();
  m_waitText.Empty();
  m_relWaitText.Empty();
  CString strLabel;
  GetDlgItemText(IDC_QCMP_FINAL_LABEL, strLabel);
  SetDlgItemText(IDC_QCMP_CHILD_LABEL, strLabel);
}

// ---- initialisation --------------------------------------------------------------------------------

BOOL CQCompositionDlg::OnInitDialog() {
  // The base class must run first: its data exchange attaches the combo members to their windows,
  // which the AddString calls below need.
  CQCDialog::OnInitDialog();
  static const char* const kOverlap[] = {"ES", "SS", "SE", "EE"};
  for (const char* p : kOverlap) m_overlapCombo.AddString(p);
  m_setupCombo.AddString("0");
  m_setupCombo.AddString("1");
  // Six consecutive string ids supply the entries. OnOK accepts only entries starting with E, M,
  // L, G, O or N, so a changed text has to keep such a first letter.
  for (UINT nID = IDS_QCMP_WAIT_MODE_FIRST; nID < IDS_QCMP_WAIT_MODE_FIRST + 6; ++nID) {
    CString str;
    str.LoadString(nID);
    m_waitModeCombo.AddString(str);
  }
  m_itemName.Empty();
  m_processName.Empty();

  // Cleared on each run, so a dialog object used again does not carry over the record of the last
  // run. For an edited row GetComposition fills the record further down.
  memset(&m_rec, 0, sizeof(m_rec));
  QVCOMP_SET(m_rec, FINALITEMCODE, m_finalItem);
  m_rec.PROCESSORDER = m_processOrder;
  QVCOMP_SET(m_rec, INITEMCODE, m_childItem);
  QVCOMP_SET(m_rec, OUTITEMCODE, m_parentItem);
  m_rec.REQUIREDVALUE = 1.0;
  QVCOMP_SET(m_rec, OVERLAPMETHOD, "ES");
  m_rec.OVERLAPTIME = 0;

  CString strTitle;
  if (m_isNew) {
    m_finalItemEntry = m_finalItem.IsEmpty() ? 1 : 0;
    strTitle.LoadString(IDS_QCMP_TITLE_NEW);
    if (!m_finalItem.IsEmpty()) strTitle += " (" + m_finalItem + ")";
    SetWindowText(strTitle);
    if (m_finalItemEntry) {
      SetupForFinishedItem();
      UpdateData(FALSE);
      return TRUE;
    }
    if (m_insert && m_model->CountChildrenAtOrder(m_finalItem, m_parentItem, m_processOrder) > 0) {
      EnableItem(IDC_QCMP_FINISHED, TRUE);
      EnableItem(IDC_QCMP_INTERMEDIATE, TRUE);
      EnableItem(IDC_QCMP_MATERIAL, FALSE);  // no material in the middle of a chain
    }
    m_editionText = m_editionCode;
  } else {
    m_finalItemEntry = 0;
    if (m_row < 0) {
      // The node of a final item, whose code is to be changed.
      SetupForFinishedItem();
      UpdateData(FALSE);
      // From here on OnOK takes the short final-item branch. The record still holds the old code,
      // which OnOK passes to CanBeFinishedItem along with the new one.
      m_finalItemEntry = 1;
      if (SelectPrefix(m_childCombo, m_finalItem)) OnSelChangeChild();
      return TRUE;
    }
    m_model->GetComposition(m_row, m_rec);
    // The row decides over the inputs: FillChildCombo uses the final item and the parent to filter
    // its list, so they must be taken from the record before it runs.
    m_finalItem = QVCOMP_TEXT(m_rec, FINALITEMCODE);
    m_childItem = QVCOMP_TEXT(m_rec, INITEMCODE);
    m_parentItem = QVCOMP_TEXT(m_rec, OUTITEMCODE);
    strTitle.LoadString(IDS_QCMP_TITLE_EDIT);
    SetWindowText(strTitle + m_parentItem);
    // An item that has components of its own cannot be turned into a material, so that button is
    // closed.
    const BOOL bHasComponents = m_model->CountChildrenAtOrder(m_finalItem, m_childItem, m_processOrder) > 0;
    EnableItem(IDC_QCMP_FINISHED, TRUE);
    EnableItem(IDC_QCMP_INTERMEDIATE, TRUE);
    EnableItem(IDC_QCMP_MATERIAL, !bHasComponents);
    const CString strType = m_model->GetItemType(m_childItem);
    const int nRadio = strType == "P" ? IDC_QCMP_FINISHED
                       : strType == "I" ? IDC_QCMP_INTERMEDIATE
                       : strType == "M" ? IDC_QCMP_MATERIAL
                                        : 0;
    if (nRadio != 0) {
      CheckRadioButton(IDC_QCMP_FINISHED, IDC_QCMP_MATERIAL, nRadio);
      FillChildCombo(strType);
    } else {
      m_childCombo.ResetContent();
    }
    m_editionText = QVCOMP_TEXT(m_rec, EDITIONCODE);
    if (m_lowerCodeCount > 1) EnableItem(IDC_QCMP_CODE, FALSE);
  }

  if (SelectPrefix(m_childCombo, m_childItem)) OnSelChangeChild();
  m_processCombo.ResetContent();
  POSITION pos = m_model->m_processes.GetStartPosition();
  while (pos != NULL) {
    CString strCode;
    _process process;
    m_model->m_processes.GetNextAssoc(pos, strCode, process);
    m_processCombo.AddString(strCode);
  }
  if (SelectPrefix(m_processCombo, QVCOMP_TEXT(m_rec, PROCESSCODE))) OnSelChangeProcess();
  // Fifteen significant digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001. A
  // whole 1.0 appears as "1".
  m_quantityText.Format("%.*g", 15, m_rec.REQUIREDVALUE);
  SelectPrefix(m_overlapCombo, QVCOMP_TEXT(m_rec, OVERLAPMETHOD));
  SelectPrefix(m_waitModeCombo, QVCOMP_TEXT(m_rec, OVERLAPMODE));
  SelectPrefix(m_setupCombo, QVCOMP_TEXT(m_rec, RESERVE1));
  m_waitText.Format("%ld", (long)m_rec.OVERLAPTIME);
  m_relWaitText = QVCOMP_TEXT(m_rec, OVERLAPTIME2);
  UpdateData(FALSE);
  if (!IsMasterWritable()) m_okButton.EnableWindow(FALSE);
  ApplyWaitTimeUnit();
  return TRUE;
}

BOOL CQCompositionDlg::PreTranslateMessage(MSG* pMsg) {
  // Caught here because the dialog manager would otherwise turn Enter into a click on the default
  // button, even from an edit field.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_hWnd != NULL &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    const int nID = ::GetDlgCtrlID(::GetFocus());
    if (nID != IDOK && nID != IDCANCEL) {
      NextDlgCtrl();
      return TRUE;
    }
  }
  return CQCDialog::PreTranslateMessage(pMsg);
}

// ---- handlers ---------------------------------------------------------------------------------------

void CQCompositionDlg::OnSelChangeChild() {
  m_itemName = m_model->GetItemName(ComboText(m_childCombo), FALSE);
  ShowNames();
}

void CQCompositionDlg::OnSelChangeProcess() {
  m_processName = m_model->GetProcessName(ComboText(m_processCombo), FALSE);
  ShowNames();
}

void CQCompositionDlg::OnFinishedItem() { FillChildCombo("P"); }
void CQCompositionDlg::OnIntermediateItem() { FillChildCombo("I"); }
void CQCompositionDlg::OnMaterial() { FillChildCombo("M"); }

// ---- OK ------------------------------------------------------------------------------------------------

void CQCompositionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const BOOL bMaterial = IsDlgButtonChecked(IDC_QCMP_MATERIAL) == BST_CHECKED;
  if (IsDlgButtonChecked(IDC_QCMP_FINISHED) != BST_CHECKED && IsDlgButtonChecked(IDC_QCMP_INTERMEDIATE) != BST_CHECKED &&
      !bMaterial) {
    Refuse(IDS_QCMP_NO_TYPE, IDC_QCMP_FINISHED);
    return;
  }
  const CString C = ComboText(m_childCombo);
  if (C.IsEmpty()) {
    Refuse(IDS_QCMP_NO_CHILD, IDC_QCMP_CHILD);
    return;
  }
  const CString F = QVCOMP_TEXT(m_rec, FINALITEMCODE), I = QVCOMP_TEXT(m_rec, OUTITEMCODE);
  if (m_finalItemEntry) {
    if (!m_model->CanBeFinishedItem(C, F)) {
      Refuse(IDS_QCMP_FINAL_IN_USE, IDC_QCMP_CHILD);
      return;
    }
    QVCOMP_SET(m_rec, FINALITEMCODE, C);
    QVCOMP_SET(m_rec, OUTITEMCODE, C);
    CQCDialog::OnOK();
    return;
  }
  if (m_editionText.IsEmpty()) {
    Refuse(IDS_QCMP_NO_CODE, IDC_QCMP_CODE);
    return;
  }
  // Accepted fields are stored in m_rec one by one, so after a refusal further down the record
  // already holds the checked child and code. Pressing OK again with the same pair skips these
  // checks; a changed pair goes through them anew.
  const CString strOldChild = QVCOMP_TEXT(m_rec, INITEMCODE);
  if (C != strOldChild || m_editionText != QVCOMP_TEXT(m_rec, EDITIONCODE)) {
    if (!m_model->CheckEditionCode(F, C, I, m_editionText, m_upperCode, m_lowerCode, m_row)) {
      Refuse(IDS_QCMP_CODE_REFUSED, IDC_QCMP_CODE, m_model->m_message);
      return;
    }
    if (!bMaterial && m_model->FindConflictingRow(F, C, "", -1, m_editionText, m_row) >= 0) {
      Refuse(IDS_QCMP_SAME_CHILD_CODE, IDC_QCMP_CODE);
      return;
    }
    if (C != strOldChild && !m_model->CheckChildChange(F, C, I, m_editionText, m_row)) {
      Refuse(IDS_QCMP_CHILD_REFUSED, IDC_QCMP_CHILD, m_model->m_message);
      return;
    }
  }
  // CheckInsert judges the record itself, so the new child and code must be in it first.
  QVCOMP_SET(m_rec, INITEMCODE, C);
  QVCOMP_SET(m_rec, EDITIONCODE, m_editionText);
  if (m_isNew && !m_model->CheckInsert(m_rec, m_processOrder, m_insert)) {
    Refuse(IDS_QCMP_INSERT_REFUSED, IDC_QCMP_CHILD, m_model->m_message);
    return;
  }
  const CString strProcess = ComboText(m_processCombo);
  if (strProcess.IsEmpty()) {
    Refuse(IDS_QCMP_NO_PROCESS, IDC_QCMP_PROCESS);
    return;
  }
  QVCOMP_SET(m_rec, PROCESSCODE, strProcess);
  double dQuantity = 0;
  if (!qvcomp_dlg::QuantityText(m_quantityText, dQuantity)) {
    Refuse(IDS_QCMP_BAD_QUANTITY, IDC_QCMP_QUANTITY);
    return;
  }
  m_rec.REQUIREDVALUE = dQuantity;
  const CString strOverlap = ComboText(m_overlapCombo);
  if (strOverlap.IsEmpty()) {
    Refuse(IDS_QCMP_NO_OVERLAP, IDC_QCMP_OVERLAP);
    return;
  }
  QVCOMP_SET(m_rec, OVERLAPMETHOD, strOverlap);
  const CString strMode = ComboText(m_waitModeCombo);
  // Leaving the mode open is allowed; otherwise only the first letter is tested, and only that
  // letter is stored.
  if (!strMode.IsEmpty() && strchr("EMLGON", strMode[0]) == NULL) {
    Refuse(IDS_QCMP_BAD_WAIT_MODE, IDC_QCMP_WAIT_MODE);
    return;
  }
  QVCOMP_SET(m_rec, OVERLAPMODE, strMode.Left(1));
  long nWait = 0;
  if (!qvcomp_dlg::WaitText(m_waitText, nWait)) {
    Refuse(IDS_QCMP_BAD_WAIT, IDC_QCMP_WAIT);
    return;
  }
  m_rec.OVERLAPTIME = (int)nWait;
  if (!qvcomp_dlg::RelativeWaitText(m_relWaitText)) {
    Refuse(IDS_QCMP_BAD_REL_WAIT, IDC_QCMP_REL_WAIT);
    return;
  }
  QVCOMP_SET(m_rec, OVERLAPTIME2, m_relWaitText);
  QVCOMP_SET(m_rec, RESERVE1, ComboText(m_setupCombo));
  CQCDialog::OnOK();
}
