// CSaveSelTableDlg.cpp - the choice of tables to save.
#include "CSaveSelTableDlg.h"

#include "AppDialogsRes.h"
#include "CQDBAccess.h"
#include "CQRegistry.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVTableCatalog.h"

// Shows the table names in a list and turns the selection into a bit mask in the registry.
// OnInitDialog fills the list and marks the entries that IsEntryModified reports, and both buttons
// go through SelectAll. OnOK and OnCancel each write the value before the dialog ends. One index
// serves as list position, string offset and bit number, so the list has to keep the order of
// insertion.
BEGIN_MESSAGE_MAP(CSaveSelTableDlg, CDialog)
  ON_BN_CLICKED(IDC_SAVESEL_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_SAVESEL_NONE, OnSelectNone)
END_MESSAGE_MAP()

CSaveSelTableDlg::CSaveSelTableDlg(CQVelkm* pMaster, CQVelkd* pPlan, CWnd* pParent)
    : CDialog(IDD_QV_SAVE_SEL, pParent), m_pMaster(pMaster), m_pPlan(pPlan) {}

int CSaveSelTableDlg::IsEntryModified(CQVelkm* pMaster, CQVelkd* pPlan, int nEntry) {
  if (!pMaster || !pPlan) return 0;
  // Entry i is the table of save number i + 1.
  for (int i = 0; i < IDS_QV_SAVESEL_COUNT; ++i) {
    const QVTableDef& def = QVGetCatalogTable(i);
    // The catalogue position need not be the save number, so the row is searched for: entry 4
    // looks for save number 5.
    if (def.saveNumber != nEntry + 1) continue;
    CQShmTableBase* pTable =
        def.dataSet == QV_SET_VELKM ? pMaster->FindTable(def.key) : pPlan->FindTable(def.key);
    return pTable && pTable->m_pModified && *pTable->m_pModified ? 1 : 0;
  }
  return 0;
}

void CSaveSelTableDlg::WriteSaveTables(int nValue) {
  CQRegistry reg;
  if (reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1)) reg.WriteDword("SaveTables", nValue);
}

BOOL CSaveSelTableDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without both sets the list stays empty, so OK then finds no selection and writes -1.
  if (!m_pMaster || !m_pPlan) return TRUE;
  HWND hList = ::GetDlgItem(m_hWnd, IDC_SAVESEL_LIST);
  for (int i = 0; i < IDS_QV_SAVESEL_COUNT; ++i) {
    CString strName;
    strName.LoadString(IDS_QV_SAVESEL_FIRST + i);
    ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strName)));
    if (IsEntryModified(m_pMaster, m_pPlan, i)) ::SendMessageA(hList, LB_SETSEL, TRUE, i);
  }
  return TRUE;
}

// For LB_SETSEL the index -1 means every entry at once.
void CSaveSelTableDlg::SelectAll(BOOL bSelect) {
  ::SendDlgItemMessageA(m_hWnd, IDC_SAVESEL_LIST, LB_SETSEL, bSelect, -1);
}

void CSaveSelTableDlg::OnSelectAll() { SelectAll(TRUE); }
void CSaveSelTableDlg::OnSelectNone() { SelectAll(FALSE); }

void CSaveSelTableDlg::OnOK() {
  HWND hList = ::GetDlgItem(m_hWnd, IDC_SAVESEL_LIST);
  const int nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
  unsigned mask = 0;
  for (int i = 0; i < nCount && i < IDS_QV_SAVESEL_COUNT; ++i)
    if (::SendMessageA(hList, LB_GETSEL, i, 0) > 0) mask |= 1u << i;
  // Entries 0 and 2 give 1 + 4 = 5. The highest entry is 30, so bit 31 stays clear and no real
  // mask can equal -1.
  const int nValue = mask ? static_cast<int>(mask) : -1;
  WriteSaveTables(nValue);
  EndDialog(mask ? IDOK : IDCANCEL);
}

void CSaveSelTableDlg::OnCancel() {
  WriteSaveTables(0);
  CDialog::OnCancel();
}
