// CDlgIRCEdit.h - dialog 209 "品目資源能力選択": which resources can make an item, as
// capability rows, one combination number N at a time: the main resources (combination N)
// and the sub-resources in three lists (N+1, N+2, N+3). Checking adds rows, unchecking
// removes them, each change logged.
//
// Design note
//   The index maps "item$resource$combination" to the positions of its capability rows in
//   table order; it is rebuilt after every removal (positions move) and extended after every
//   add. The templates are copies of the rows of the first checked entry of each list for
//   the opener's item and N, so that a removal or a growth of the table cannot leave them
//   pointing at moved rows.
//   Changes are applied to the item and combination the lists show (m_strShownItem,
//   m_nShownN), which a combo change updates only after the pending changes were settled.
//   Invariants:
//   R1. Every index entry names rows whose item, resource and combination give its key, and
//       every capability row is in the index.
//   R2. The Apply button is enabled exactly while changes are pending.
//   R3. Lists 1355 and 1354 are visible exactly while the dialog is expanded.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "AfxListBoxEx.h"
#include "QVRecords.h"

class CQVelkm;

class CDlgIRCEdit : public CDialog {
public:
  enum { LISTS = 4 };
  CDlgIRCEdit(CQVelkm* pMaster, CWnd* pParent = NULL);
  ~CDlgIRCEdit() override;

  CComboBox m_comboCombi;
  CComboBox m_comboItem;
  CCheckListBox m_lists[LISTS];  // main 1357, then 1356, 1355, 1354 (N+1 .. N+3)
  CQVelkm* m_pMaster;
  CString m_strItem;  // set by the opener
  int m_nCombi = 0;   // set by the opener
  BYTE m_bApplied = 0;
  BYTE m_bExpanded = 0;
  BYTE m_bChanged = 0;
  std::function<void(const CString&)> m_log;  // the day log

  static int ListId(int nList);
  static CString KeyOf(const CString& strItem, const CString& strRes, int nCombi);
  void BuildCapabilityIndex();
  // Number of capability rows under the key.
  int CountOf(const CString& strKey) const;
  void CheckInvariants() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnApply();
  afx_msg void OnExpand();
  afx_msg void OnListChange();
  afx_msg void OnSelChangeCombo();
  DECLARE_MESSAGE_MAP()

  void SetChanged(BOOL bChanged);
  void SetExpanded(BOOL bExpanded);
  void FindTemplates();
  void Apply();
  void CheckLists(const CString& strItem, int nCombi);
  void AddCapability(const CString& strItem, const CString& strRes, int nCombi);
  void RemoveCapability(const CString& strItem, const CString& strRes, int nCombi);
  void Log(UINT nId, LPCSTR pszDefault, const CString& strItem, const CString& strRes, int nCombi);
  int AskPending(UINT nButtons);

  std::unordered_map<std::string, std::vector<int>> m_index;
  struct Template {
    std::string key;
    std::vector<_ability> rows;
  };
  Template m_templates[LISTS];
  CString m_strShownItem;
  int m_nShownN = 0;
};
