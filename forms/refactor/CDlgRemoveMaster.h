// CDlgRemoveMaster.h - dialog 210 "関連マスタ削除": removes final items with their product
// structure and every dependent master and order (CQMapKeyM::DeleteItemMasters).
//
// Design note
//   The list (1360, sorted, multiple selection) shows every final item: an item that has
//   product-structure rows of its own and is no other item's child, as "%-33s%-33s%-33s" of
//   code, name and comments. "削除(&R)" walks the selected entries in list order and asks
//   each in one confirmation dialog 154 ("はい"/"いいえ", "以降、確認しない。"); once its check
//   box is set the last answer decides the rest ("いいえ" ends the walk). Each removal is
//   logged; the items that could not be removed are logged and named to the user in one box
//   after the walk. Both composition indexes are rebuilt and the list refilled after every
//   walk.
//   Invariants:
//   RM1. The list never shows an item that is another item's child or has no structure.
//   RM2. m_bDeleted is 1 once a removal succeeded; m_bLotsRemoved once one removed lots.
#pragma once

#include <afxwin.h>

#include <functional>

class CQMapKeyM;

class CDlgRemoveMaster : public CDialog {
public:
  CDlgRemoveMaster(CQMapKeyM* pKeys, CWnd* pParent = NULL);

  CQMapKeyM* m_pKeys;
  BYTE m_bDeleted = 0;
  BYTE m_bLotsRemoved = 0;
  // The day log (the program's when not set).
  std::function<void(LPCSTR)> m_log;
  // The items the last walk could not remove, each with its reason.
  CStringArray m_failed;

  void FillFinalItems();
  // RM1 over the list's current entries.
  BOOL CheckInvariants();
  // The reason text of a negative result of the removal.
  static CString ReasonOf(int nResult);

protected:
  BOOL OnInitDialog() override;
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()

private:
  void Log(LPCSTR pszText);
};
