// CDlgCompIns.cpp - the insert product-structure item dialog (see CDlgCompIns.h).
#include "CDlgCompIns.h"

#include "AfxPrompt.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVFieldText.h"

BEGIN_MESSAGE_MAP(CDlgCompIns, CDialog)
  ON_LBN_SELCHANGE(IDC_CI_LIST, OnSelChangeList)
END_MESSAGE_MAP()

CDlgCompIns::CDlgCompIns(CQVelkm* pMaster, const CQMapKeyM* pKeys, LPCSTR pszItem, CWnd* pParent)
    : CDialog(IDD_QV_COMPINS, pParent), m_pMaster(pMaster), m_pKeys(pKeys), m_strInitial(pszItem ? pszItem : "") {}

CDlgCompIns::~CDlgCompIns() {}

void CDlgCompIns::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CI_LIST, m_list);
  DDX_Text(pDX, IDC_CI_NEWCODE, m_strNewCode);
  // Must directly follow the DDX_Text of the new code, as the check applies to the control
  // exchanged last.
  DDV_MaxChars(pDX, m_strNewCode, CQMapKeyM::ITEM_CODE_LIMIT);
  DDX_Text(pDX, IDC_CI_NAME, m_strName);
}

// The index changes the copy s in place, so strFrom stays as it was; without an index the code
// comes back unchanged.
CString CDlgCompIns::FreeCode(const CString& strFrom) const {
  CString s = strFrom;
  if (m_pKeys != NULL) m_pKeys->MakeUniqueCodeString(s, QVM_ITEM);
  return s;
}

BOOL CDlgCompIns::OnInitDialog() {
  CDialog::OnInitDialog();
  CClientDC dc(&m_list);
  // Text is measured in the list's own font, or the scroll width would not fit what is drawn.
  CFont* pOld = dc.SelectObject(m_list.GetFont());
  int cxMax = 403;
  if (m_pMaster != NULL) {
    for (int i = 0, n = m_pMaster->m_item.GetCount(); i < n; ++i) {
      _item* p = m_pMaster->m_item.GetAt(i);
      if (p->ITEMTYPE[0] == 'M') continue;
      CString s;
      s.Format("%-33s%-40s%-33s", (LPCSTR)QVDlgText(p->ITEMCODE), (LPCSTR)QVDlgText(p->ITEMNAME), (LPCSTR)QVDlgText(p->COMMENTS));
      const int k = m_list.AddString(s);
      // Skipped items make list positions differ from table positions, so each line carries its
      // record's pointer for later lookups.
      if (k >= 0) m_list.SetItemDataPtr(k, p);
      const int cx = dc.GetTextExtent(s).cx;
      if (cx > cxMax) cxMax = cx;
    }
  }
  dc.SelectObject(pOld);
  // 403 is the least width: short lines give 408, a widest line of 520 gives 525.
  m_list.SetHorizontalExtent(cxMax + 5);
  if (!m_strInitial.IsEmpty()) m_list.SelectString(-1, m_strInitial);
  m_strNewCode = FreeCode(m_strInitial);
  const int n = m_list.GetCurSel();
  if (n >= 0) m_strName = QVDlgText(static_cast<const _item*>(m_list.GetItemDataPtr(n))->ITEMNAME);
  // The base call exchanged the fields while they were still empty, so the proposed code and name
  // need a second transfer.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCompIns::OnSelChangeList() {
  UpdateData(TRUE);
  const int n = m_list.GetCurSel();
  if (n < 0) return;
  const _item* p = static_cast<const _item*>(m_list.GetItemDataPtr(n));
  m_strNewCode = FreeCode(QVDlgText(p->ITEMCODE));
  m_strName = QVDlgText(p->ITEMNAME);
  UpdateData(FALSE);
}

void CDlgCompIns::OnOK() {
  if (!UpdateData(TRUE)) return;
  void* pExisting = NULL;
  // The user may have typed over the proposed code, so it is checked again; a code already in use
  // keeps the dialog open.
  if (m_pKeys != NULL && m_pKeys->Lookup(QVM_ITEM, m_strNewCode, pExisting)) {
    CString strFormat, s;
    if (!strFormat.LoadString(IDS_QV_CI_EXISTS)) strFormat = "%s already exists.";
    s.Format(strFormat, (LPCSTR)m_strNewCode);
    AfxPromptMessageBox(m_hWnd, s, "Quorvane", MB_OK);
    return;
  }
  const int n = m_list.GetCurSel();
  // With no line selected there is no source item, and OK does nothing.
  if (n < 0) return;
  m_strSource = QVDlgText(static_cast<const _item*>(m_list.GetItemDataPtr(n))->ITEMCODE);
  EndDialog(IDOK);
}
