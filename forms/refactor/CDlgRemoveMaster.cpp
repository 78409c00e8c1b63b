// CDlgRemoveMaster.cpp - the related-master removal dialog (see CDlgRemoveMaster.h).
#include "CDlgRemoveMaster.h"

#include <vector>

#include "CQDlgMemChange.h"
#include "CQMapKeyM.h"
#include "QVProgram.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVRefactorRes.h"

BEGIN_MESSAGE_MAP(CDlgRemoveMaster, CDialog)
  ON_BN_CLICKED(IDC_RM_REMOVE, OnRemove)
END_MESSAGE_MAP()

CDlgRemoveMaster::CDlgRemoveMaster(CQMapKeyM* pKeys, CWnd* pParent)
    : CDialog(IDD_QV_REMOVE_MASTER, pParent), m_pKeys(pKeys) {
  // A dialog without keys still opens; the methods that use m_pKeys test it again and do nothing.
  if (m_pKeys == NULL) return;
  // An empty map is taken as not built yet. A filled one is used as it is, so whoever changes the
  // structure before opening the dialog must keep both maps current.
  if (m_pKeys->m_mapCompositionByChild.IsEmpty()) m_pKeys->BuildCompositionByChild();
  if (m_pKeys->m_mapCompositionByItem.IsEmpty()) m_pKeys->BuildCompositionByItem();
}

// Any result other than -1 and -2 gives the "no item" text, so a new negative result needs its own
// case. The order deletion command uses these texts too.
CString CDlgRemoveMaster::ReasonOf(int nResult) {
  switch (nResult) {
    case -1: return QVDlgLoadText(IDS_QV_RM_NO_STRUCTURE, "品目構成がありません");
    case -2: return QVDlgLoadText(IDS_QV_RM_TOO_LARGE, "品目構成が1000品目以上あります");
    default: return QVDlgLoadText(IDS_QV_RM_NO_ITEM, "品目がありません");
  }
}

// Takes the caller's sink when one is set, so a removal is logged in one place, never in both.
void CDlgRemoveMaster::Log(LPCSTR pszText) {
  if (m_log) {
    m_log(pszText);
  } else {
    QVDayLog(pszText);
  }
}

BOOL CDlgRemoveMaster::OnInitDialog() {
  CDialog::OnInitDialog();
  FillFinalItems();
  return TRUE;
}

void CDlgRemoveMaster::FillFinalItems() {
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_RM_LIST));
  if (pList == NULL || m_pKeys == NULL || m_pKeys->GetMasterSet() == NULL) return;
  pList->ResetContent();
  CQShmTable<_item>& items = m_pKeys->GetMasterSet()->m_item;
  // The text is measured with the list's own font; with the DC's default font the scroll width
  // would not fit what is drawn. The old font goes back before the DC is destroyed.
  CClientDC dc(pList);
  CFont* pOld = dc.SelectObject(pList->GetFont());
  int nWidest = 289;
  for (int i = 0, n = items.GetCount(); i < n; ++i) {
    const _item& r = *items.GetAt(i);
    const CString strCode = QVDlgText(r.ITEMCODE);
    void* p = NULL;
    // With the structure A to B to C, only A is listed: B and C are children. An item D in no
    // structure is skipped by the second test. The value in p is not used, only whether the key
    // exists.
    if (m_pKeys->m_mapCompositionByChild.Lookup(strCode, p) || !m_pKeys->m_mapCompositionByItem.Lookup(strCode, p))
      continue;
    CString strLine;
    // The first 33 characters are the code field that OnRemove and CheckInvariants cut out again:
    // "A100" is padded with 29 blanks, and Left(33) with Trim returns "A100". Changing this width
    // means changing both readers.
    strLine.Format("%-33s%-33s%-33s", static_cast<LPCSTR>(strCode), static_cast<LPCSTR>(QVDlgText(r.ITEMNAME)),
                   static_cast<LPCSTR>(QVDlgText(r.COMMENTS)));
    pList->AddString(strLine);
    const CSize size = dc.GetTextExtent(strLine);
    if (size.cx > nWidest) nWidest = size.cx;
  }
  dc.SelectObject(pOld);
  // A list box does not work out its own horizontal extent; without this call, long lines could
  // not be scrolled into view.
  pList->SetHorizontalExtent(nWidest + 5);
}

BOOL CDlgRemoveMaster::CheckInvariants() {
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_RM_LIST));
  if (pList == NULL || m_pKeys == NULL) return TRUE;
  bool bOk = true;
  for (int i = 0, n = pList->GetCount(); i < n; ++i) {
    CString s;
    pList->GetText(i, s);
    CString strCode = s.Left(33);
    strCode.Trim();
    void* p = NULL;
    // The check stands before "&& bOk" so that it still runs after an earlier failure and every
    // bad entry is reported.
    bOk = QV_CHECK(!m_pKeys->m_mapCompositionByChild.Lookup(strCode, p)) && bOk;
    bOk = QV_CHECK(m_pKeys->m_mapCompositionByItem.Lookup(strCode, p)) && bOk;
  }
  return bOk ? TRUE : FALSE;
}

void CDlgRemoveMaster::OnRemove() {
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_RM_LIST));
  if (pList == NULL || m_pKeys == NULL) return;
  m_failed.RemoveAll();
  std::vector<CString> codes;
  for (int i = 0, n = pList->GetCount(); i < n; ++i) {
    // GetSel returns a negative value on error, so only values above zero count as selected.
    if (pList->GetSel(i) <= 0) continue;
    CString s;
    pList->GetText(i, s);
    CString strCode = s.Left(33);
    strCode.Trim();
    codes.push_back(strCode);
  }
  // One dialog object serves the whole walk, because its m_bNoAsk must last from one entry to the
  // next.
  CQDlgMemChange confirm(QVDlgLoadText(IDS_QV_CONFIRM_CAPTION, "確認"), "", this);
  const CString strAsk = QVDlgLoadText(IDS_QV_RM_ASK_ITEM, " を削除します。よろしいですか？");
  // Kept outside the loop so that the last answer carries over: "yes" with the box ticked at the
  // second of four entries removes the third and fourth unasked.
  INT_PTR nAnswer = IDCANCEL;
  for (const CString& strCode : codes) {
    if (!confirm.m_bNoAsk) {
      confirm.SetMessage(strCode + strAsk);
      nAnswer = confirm.DoModal();
    }
    if (nAnswer != IDOK) {
      if (confirm.m_bNoAsk) break;  // "いいえ" for every remaining entry: the walk ends
      continue;
    }
    const int nResult = m_pKeys->DeleteItemMasters(strCode);
    CString strLine;
    if (nResult < 0) {
      strLine.Format("master error [%s].", static_cast<LPCSTR>(strCode));
      m_failed.Add(strCode + " (" + ReasonOf(nResult) + ")");
    } else {
      m_bDeleted = 1;
      if (nResult == 1) m_bLotsRemoved = 1;
      strLine.Format(QVDlgLoadText(IDS_QV_RM_LOG_DELETED, "個別受注　 : [マスタ削] [%s]を削除しました。"),
                     static_cast<LPCSTR>(strCode));
    }
    Log(strLine);
  }
  // FillFinalItems reads both maps, so both must be rebuilt before the refill, or removed items'
  // old links would still decide what is listed.
  m_pKeys->ClearCompositionByChild();
  m_pKeys->BuildCompositionByChild();
  m_pKeys->ClearCompositionByItem();
  m_pKeys->BuildCompositionByItem();
  FillFinalItems();
  if (m_failed.GetSize() > 0) {
    CString strList;
    for (INT_PTR i = 0; i < m_failed.GetSize(); ++i) strList += (i ? "\n" : "") + m_failed[i];
    CString strText;
    strText.Format(QVDlgLoadText(IDS_QV_RM_NOT_DELETED, "次の品目は削除できませんでした。\n%s"),
                   static_cast<LPCSTR>(strList));
    AfxPromptMessageBox(m_hWnd, strText, "Quorvane", MB_OK | MB_ICONEXCLAMATION);
  }
}
