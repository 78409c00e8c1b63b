// CDlgDupOrder.cpp - the source item dialog of an order's duplicated masters (see
// CDlgDupOrder.h).
#include "CDlgDupOrder.h"

#include "CQVelkm.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVFieldText.h"

// Only button 3 needs an entry: OK and Cancel arrive through the virtual OnOK and OnCancel, which
// CDialog already maps.
BEGIN_MESSAGE_MAP(CDlgDupOrder, CDialog)
  ON_BN_CLICKED(IDC_DO_STOP, OnStop)
END_MESSAGE_MAP()

CDlgDupOrder::CDlgDupOrder(CQVelkm* pMaster, CWnd* pParent) : CDialog(IDD_QV_DUPORDER, pParent), m_pMaster(pMaster) {}

CDlgDupOrder::~CDlgDupOrder() {}

void CDlgDupOrder::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The check box has to stay ahead of the length checks: a failed check aborts the exchange, and
  // OnCancel would then close without the box's value.
  DDX_Check(pDX, IDC_DO_NOASK, m_bNoMoreAsk);
  DDX_Control(pDX, IDC_DO_LIST, m_list);
  DDX_Text(pDX, IDC_DO_COMMENT, m_strComment);
  DDV_MaxChars(pDX, m_strComment, 32);
  DDX_Text(pDX, IDC_DO_ITEM, m_strItem);
  DDV_MaxChars(pDX, m_strItem, 32);
  DDX_Text(pDX, IDC_DO_LOT, m_strLot);
  DDV_MaxChars(pDX, m_strLot, 16);
}

BOOL CDlgDupOrder::OnInitDialog() {
  // The order's texts go into the members first, because the base OnInitDialog writes them to the
  // controls; it also attaches m_list, which the fill below needs.
  if (m_pOrder != NULL) {
    m_strLot = QVDlgText(m_pOrder->LOTCODE);
    m_strItem = QVDlgText(m_pOrder->ITEMCODE);
    m_strComment = QVDlgText(m_pOrder->COMMENTS);
  }
  CDialog::OnInitDialog();
  if (m_pMaster != NULL) {
    for (int i = 0, n = m_pMaster->m_item.GetCount(); i < n; ++i) {
      _item* p = m_pMaster->m_item.GetAt(i);
      if (p->ITEMTYPE[0] == 'M') continue;
      CString s;
      s.Format("%-33s%-33s%-33s", (LPCSTR)QVDlgText(p->ITEMCODE), (LPCSTR)QVDlgText(p->ITEMNAME), (LPCSTR)QVDlgText(p->COMMENTS));
      const int k = m_list.AddString(s);
      // k is the row's real position, so text and pointer stay paired even in a sorted list. The
      // pointer leads into the item table, whose rows must stay put while the dialog is open.
      if (k >= 0) m_list.SetItemDataPtr(k, p);
    }
  }
  return TRUE;
}

void CDlgDupOrder::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int n = m_list.GetCurSel();
  if (n < 0) return;  // O1: nothing chosen, the dialog stays
  const _item* p = static_cast<const _item*>(m_list.GetItemDataPtr(n));
  if (p == NULL) return;
  m_strSource = QVDlgText(p->ITEMCODE);
  EndDialog(IDOK);
}

void CDlgDupOrder::OnCancel() {
  UpdateData(TRUE);  // the check box counts on Cancel too
  EndDialog(IDCANCEL);
}

void CDlgDupOrder::OnStop() { EndDialog(ID_STOP); }
