// CDlgIRCEdit.cpp - the item-resource capability selection dialog (see CDlgIRCEdit.h).
#include "CDlgIRCEdit.h"

#include "AfxPrompt.h"
#include "CQVelkm.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVFieldText.h"

namespace {

// The position is also the offset added to the combination number: with N = 200 the four lists
// stand for 200, 201, 202 and 203.
const int kIrcListIds[CDlgIRCEdit::LISTS] = {IDC_IRC_MAIN, IDC_IRC_SUB1, IDC_IRC_SUB2, IDC_IRC_SUB3};



}  // namespace

// Selecting a row counts as a change just as a check does. That is harmless to the data, because
// Apply compares each check with the index and touches only the rows that differ.
BEGIN_MESSAGE_MAP(CDlgIRCEdit, CDialog)
  ON_BN_CLICKED(IDC_IRC_APPLY, OnApply)
  ON_BN_CLICKED(IDC_IRC_EXPAND, OnExpand)
  ON_LBN_SELCHANGE(IDC_IRC_MAIN, OnListChange)
  ON_LBN_SELCHANGE(IDC_IRC_SUB1, OnListChange)
  ON_LBN_SELCHANGE(IDC_IRC_SUB2, OnListChange)
  ON_LBN_SELCHANGE(IDC_IRC_SUB3, OnListChange)
  ON_CLBN_CHKCHANGE(IDC_IRC_MAIN, OnListChange)
  ON_CLBN_CHKCHANGE(IDC_IRC_SUB1, OnListChange)
  ON_CLBN_CHKCHANGE(IDC_IRC_SUB2, OnListChange)
  ON_CLBN_CHKCHANGE(IDC_IRC_SUB3, OnListChange)
  ON_CBN_SELCHANGE(IDC_IRC_ITEM, OnSelChangeCombo)
  ON_CBN_SELCHANGE(IDC_IRC_COMBI, OnSelChangeCombo)
END_MESSAGE_MAP()

CDlgIRCEdit::CDlgIRCEdit(CQVelkm* pMaster, CWnd* pParent) : CDialog(IDD_QV_IRCEDIT, pParent), m_pMaster(pMaster) {
  // Built before any window exists, so CountOf and CheckInvariants can be used without opening the
  // dialog.
  BuildCapabilityIndex();
}

CDlgIRCEdit::~CDlgIRCEdit() {}

int CDlgIRCEdit::ListId(int nList) { return kIrcListIds[nList]; }

// Item "A", resource "R1" and combination 201 give "A$R1$201". The index, the templates and the
// lookups must all build their keys here, or they would not match.
CString CDlgIRCEdit::KeyOf(const CString& strItem, const CString& strRes, int nCombi) {
  CString s;
  s.Format("%s$%s$%d", (LPCSTR)strItem, (LPCSTR)strRes, nCombi);
  return s;
}

// Scans the whole table from the first row, so the positions under a key are ascending and the
// front one is the lowest. Any row removed from the table makes the stored positions stale until
// this runs again.
void CDlgIRCEdit::BuildCapabilityIndex() {
  CWaitCursor wait;
  m_index.clear();
  if (m_pMaster == NULL) return;
  const CQShmTable<_ability>& t = m_pMaster->m_ability;
  const int n = t.GetCount();
  m_index.reserve((size_t)n);
  for (int i = 0; i < n; ++i) {
    const _ability* a = t.GetAt(i);
    m_index[std::string(KeyOf(QVDlgText(a->ITEMCODE), QVDlgText(a->RESCODE), a->RESCOMBI))].push_back(i);
  }
}

// Uses find rather than operator[], which would leave an empty entry behind for every key that is
// merely asked about.
int CDlgIRCEdit::CountOf(const CString& strKey) const {
  auto it = m_index.find(std::string(strKey));
  return it == m_index.end() ? 0 : (int)it->second.size();
}

// Checks the index in both directions: each stored position must give back its own key, and the
// number of positions must equal the number of table rows, so that a row left out shows up.
void CDlgIRCEdit::CheckInvariants() const {
  if (m_pMaster != NULL) {
    size_t nRows = 0;
    const CQShmTable<_ability>& t = m_pMaster->m_ability;
    for (const auto& e : m_index) {
      for (int i : e.second) {
        if (!QV_CHECK(i >= 0 && i < t.GetCount())) continue;
        const _ability* a = t.GetAt(i);
        QV_CHECK(std::string(KeyOf(QVDlgText(a->ITEMCODE), QVDlgText(a->RESCODE), a->RESCOMBI)) == e.first);
      }
      nRows += e.second.size();
    }
    QV_CHECK(nRows == (size_t)t.GetCount());
  }
  if (m_hWnd != NULL) {
    QV_CHECK(!!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_IRC_APPLY)) == !!m_bChanged);
    // IsWindowVisible also takes the parent into account, so for an expanded dialog this holds
    // only while the dialog itself is shown.
    QV_CHECK(!!::IsWindowVisible(::GetDlgItem(m_hWnd, IDC_IRC_SUB2)) == !!m_bExpanded);
  }
}

void CDlgIRCEdit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IRC_COMBI, m_comboCombi);
  DDX_Control(pDX, IDC_IRC_ITEM, m_comboItem);
  for (int l = 0; l < LISTS; ++l) DDX_Control(pDX, kIrcListIds[l], m_lists[l]);
}

BOOL CDlgIRCEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pMaster != NULL) {
    for (int i = 0, n = m_pMaster->m_item.GetCount(); i < n; ++i) {
      _item* p = m_pMaster->m_item.GetAt(i);
      if (p->ITEMTYPE[0] == 'M') continue;
      const int k = m_comboItem.AddString(QVDlgText(p->ITEMCODE));
      if (k >= 0) m_comboItem.SetItemDataPtr(k, p);
    }
  }
  if (!m_strItem.IsEmpty()) m_comboItem.SelectString(-1, m_strItem);
  for (int n = 100; n <= 2000; n += 100) {
    CString s;
    s.Format("%d", n);
    const int k = m_comboCombi.AddString(s);
    // The number is kept as item data, so OnSelChangeCombo reads it without parsing and without
    // relying on the order of the entries.
    m_comboCombi.SetItemData(k, (DWORD_PTR)n);
  }
  CString strN;
  strN.Format("%d", m_nCombi);
  // An N that is not among 100, 200 ... 2000 is not found, and the resulting -1 leaves the combo
  // without a selection; OnSelChangeCombo then falls back to m_nShownN.
  m_comboCombi.SetCurSel(m_comboCombi.FindStringExact(-1, strN));
  if (m_pMaster != NULL) {
    for (int i = 0, n = m_pMaster->m_resource.GetCount(); i < n; ++i) {
      const _resource* r = m_pMaster->m_resource.GetAt(i);
      const CString strRes = QVDlgText(r->RESCODE);
      // A resource of type S is offered in all three sub-lists, since it may serve at N+1, N+2 or
      // N+3; any other type goes to the main list only.
      if (r->RESTYPE[0] == 'S') {
        for (int l = 1; l < LISTS; ++l) m_lists[l].AddString(strRes);
      } else {
        m_lists[0].AddString(strRes);
      }
    }
  }
  CheckLists(m_strItem, m_nCombi);
  FindTemplates();
  // The dialog opens expanded if either of the two hidden lists has a check, so no existing
  // capability stays out of sight. Setting l to LISTS ends the outer loop as well.
  for (int l = 2; l < LISTS; ++l)
    for (int i = 0; i < m_lists[l].GetCount(); ++i)
      if (m_lists[l].GetCheck(i) == 1) {
        SetExpanded(TRUE);
        l = LISTS;
        break;
      }
  SetChanged(FALSE);
  return TRUE;
}

// Sets the checks from the index alone, which discards whatever the user had ticked; pending
// changes must be settled before the call. It also records the item and N that Apply will write
// to.
void CDlgIRCEdit::CheckLists(const CString& strItem, int nCombi) {
  for (int l = 0; l < LISTS; ++l) {
    CCheckListBox& list = m_lists[l];
    for (int i = 0, n = list.GetCount(); i < n; ++i) {
      CString strRes;
      list.GetText(i, strRes);
      list.SetCheck(i, CountOf(KeyOf(strItem, strRes, nCombi + l)) > 0 ? 1 : 0);
    }
  }
  m_strShownItem = strItem;
  m_nShownN = nCombi;
}

// Walks each list in display order and takes the first resource that has rows in the index,
// whatever its check box shows at the moment. It searches with m_strItem and m_nCombi, not with
// the shown pair, so the templates keep coming from the opener's item after a combo change.
void CDlgIRCEdit::FindTemplates() {
  const CQShmTable<_ability>& t = m_pMaster->m_ability;
  for (int l = 0; l < LISTS; ++l) {
    Template& tp = m_templates[l];
    tp.key.clear();
    tp.rows.clear();
    CCheckListBox& list = m_lists[l];
    for (int i = 0, n = list.GetCount(); i < n; ++i) {
      CString strRes;
      list.GetText(i, strRes);
      const std::string key(KeyOf(m_strItem, strRes, m_nCombi + l));
      auto it = m_index.find(key);
      if (it == m_index.end() || it->second.empty()) continue;
      tp.key = key;
      for (int r : it->second) tp.rows.push_back(t.CopyOut(r));
      break;
    }
  }
}

void CDlgIRCEdit::SetChanged(BOOL bChanged) {
  m_bChanged = bChanged ? 1 : 0;
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IRC_APPLY), bChanged);
}

void CDlgIRCEdit::SetExpanded(BOOL bExpanded) {
  // Needed because the width is doubled or halved relative to its current value: 400 becomes 800
  // and then 400 again, while a second expand in a row would make it 1600.
  if (!!m_bExpanded == !!bExpanded) return;
  m_bExpanded = bExpanded ? 1 : 0;
  for (int id : {IDC_IRC_SUB2, IDC_IRC_SUB3, IDC_IRC_LABEL2, IDC_IRC_LABEL3})
    ::ShowWindow(::GetDlgItem(m_hWnd, id), bExpanded ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_IRC_EXPAND, bExpanded ? "<<" : ">>");
  CRect rc;
  GetWindowRect(&rc);
  const int cx = bExpanded ? rc.Width() * 2 : rc.Width() / 2;
  SetWindowPos(NULL, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgIRCEdit::OnExpand() { SetExpanded(!m_bExpanded); }

void CDlgIRCEdit::OnListChange() { SetChanged(TRUE); }

void CDlgIRCEdit::OnApply() {
  if (m_bChanged) Apply();
  SetChanged(FALSE);
}

// Compares each check with the index and adds or removes only the differences, so running it twice
// in a row changes nothing more. m_bApplied is set even if no row differed.
void CDlgIRCEdit::Apply() {
  const CString strItem = m_strShownItem;
  const int n = m_nShownN;
  for (int l = 0; l < LISTS; ++l) {
    CCheckListBox& list = m_lists[l];
    for (int i = 0, c = list.GetCount(); i < c; ++i) {
      CString strRes;
      list.GetText(i, strRes);
      const CString strKey = KeyOf(strItem, strRes, n + l);
      const BOOL bPresent = CountOf(strKey) > 0;
      const BOOL bChecked = list.GetCheck(i) == 1;
      if (bPresent && !bChecked) {
        // The template's source entry is being removed, so its copies are dropped too. An entry
        // added later in the same list during this pass then gets the default row instead.
        if (m_templates[l].key == std::string(strKey)) {
          m_templates[l].key.clear();
          m_templates[l].rows.clear();
        }
        RemoveCapability(strItem, strRes, n + l);
      } else if (!bPresent && bChecked) {
        AddCapability(strItem, strRes, n + l);
      }
    }
  }
  // The rows have changed, so the next additions must take their pattern from what is in the table
  // now.
  FindTemplates();
  m_bApplied = 1;
}

// One check can add several rows: every row of the list's template is copied and given the new
// item, resource and combination. Without a template a single default row is made, with capacity,
// unit and production factor for the main list only.
void CDlgIRCEdit::AddCapability(const CString& strItem, const CString& strRes, int nCombi) {
  // Recovers the list number from the combination when N is a multiple of 100: 203 gives 3. The
  // second modulo keeps the result in 0 to 99 for negative numbers too; -98 gives 2.
  const int l = ((nCombi % 100) + 100) % 100;
  std::vector<_ability> rows;
  if (l < LISTS && !m_templates[l].rows.empty()) {
    rows = m_templates[l].rows;
  } else {
    _ability a = {};
    if (l == 0) {
      a.CAPACITY = 1.0;
      QVFieldAssign(a.UNIT, "H");
      a.PRODUCTIONFACTOR = 100.0;
    }
    a.REQUESTQTY = 1.0;
    a.RESPRIORITY = 0;
    QVFieldAssign(a.COMMENTS, "Add");
    rows.push_back(a);
  }
  for (_ability& a : rows) {
    // The template's old codes are cleared in full, so no bytes of a longer code remain behind a
    // shorter one.
    memset(a.ITEMCODE, 0, sizeof(a.ITEMCODE));
    memset(a.RESCODE, 0, sizeof(a.RESCODE));
    if (!QVFieldAssign(a.ITEMCODE, strItem) || !QVFieldAssign(a.RESCODE, strRes)) continue;
    a.RESCOMBI = nCombi;
    CString strError;
    if (m_pMaster->AddAbility(a, strError) != 0) continue;  // the table cannot grow
    // Relies on AddAbility appending at the end, which leaves the earlier positions valid, so one
    // push keeps the index right without a rebuild.
    const int nLast = m_pMaster->m_ability.GetCount() - 1;
    m_index[std::string(KeyOf(strItem, strRes, nCombi))].push_back(nLast);
    Log(IDS_QV_IRC_ADDED, "個別受注　 : [能力選択] [%s][%s][%d]の能力を追加しました。", strItem, strRes, nCombi);
  }
}

// Takes away one row per turn until the key has none. With rows 3 and 7 under the key, removing 3
// moves 7 to 6, and only the rebuilt index knows that. The rebuild also invalidates the iterator,
// hence the new find on each turn. Each removed row gets its own log line.
void CDlgIRCEdit::RemoveCapability(const CString& strItem, const CString& strRes, int nCombi) {
  const std::string key(KeyOf(strItem, strRes, nCombi));
  for (;;) {
    auto it = m_index.find(key);
    if (it == m_index.end()) break;
    if (it->second.empty()) {
      m_index.erase(it);
      continue;
    }
    m_pMaster->m_ability.RemoveAt(it->second.front());
    if (m_pMaster->m_ability.m_pModified) *m_pMaster->m_ability.m_pModified = 1;
    BuildCapabilityIndex();  // the rows after it moved down
    Log(IDS_QV_IRC_REMOVED, "個別受注　 : [能力選択] [%s][%s][%d]の能力を削除しました。", strItem, strRes, nCombi);
  }
}

void CDlgIRCEdit::Log(UINT nId, LPCSTR pszDefault, const CString& strItem, const CString& strRes, int nCombi) {
  if (!m_log) return;
  CString s;
  s.Format(QVDlgLoadText(nId, pszDefault), (LPCSTR)strItem, (LPCSTR)strRes, nCombi);
  m_log(s);
}

int CDlgIRCEdit::AskPending(UINT nButtons) {
  return AfxPromptMessageBox(m_hWnd, QVDlgLoadText(IDS_QV_IRC_PENDING, "変更があります。適用しますか？"),
                             QVDlgLoadText(IDS_QV_CONFIRM_CAPTION, "確認"), nButtons | MB_ICONQUESTION);
}

// The combos already show the new choice when this runs, so pending checks are settled first,
// against the old item and N. Only Yes applies them; any other answer drops them and the new
// choice is loaded.
void CDlgIRCEdit::OnSelChangeCombo() {
  if (m_bChanged) {
    if (AskPending(MB_YESNOCANCEL) == IDYES) Apply();
    SetChanged(FALSE);
  }
  for (Template& t : m_templates) {
    t.key.clear();
    t.rows.clear();
  }
  CString strItem;
  const int nItem = m_comboItem.GetCurSel();
  if (nItem >= 0) m_comboItem.GetLBText(nItem, strItem);
  const int nSel = m_comboCombi.GetCurSel();
  const int n = nSel >= 0 ? (int)m_comboCombi.GetItemData(nSel) : m_nShownN;
  for (int l = 1; l < LISTS; ++l) {
    CString s;
    s.Format("%d", n + l);
    // Counts on the three label ids being consecutive. With N = 300 they read 301, 302 and 303.
    SetDlgItemText(IDC_IRC_LABEL1 + l - 1, s);
  }
  CheckLists(strItem, n);
  FindTemplates();
  // Only ever expands: a dialog the user has opened wide stays so even if the new choice has no
  // checks there.
  for (int l = 2; l < LISTS; ++l)
    for (int i = 0; i < m_lists[l].GetCount(); ++i)
      if (m_lists[l].GetCheck(i) == 1) SetExpanded(TRUE);
}

// Cancel in the question keeps the dialog and its pending checks. After Yes the result is still
// IDCANCEL, so a caller must look at m_bApplied to learn that the table changed.
void CDlgIRCEdit::OnCancel() {
  if (m_bChanged) {
    const int nAnswer = AskPending(MB_YESNOCANCEL);
    if (nAnswer == IDCANCEL) return;
    if (nAnswer == IDYES) Apply();
    SetChanged(FALSE);
  }
  EndDialog(IDCANCEL);
}
