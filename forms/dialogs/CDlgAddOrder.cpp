// CDlgAddOrder.cpp - the simple order entry dialog (see CDlgAddOrder.h).
#include "CDlgAddOrder.h"

#include <math.h>
#include <string.h>
#include <time.h>

#include "AfxPrompt.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"
#include "QVFieldText.h"

namespace {


// Converts to local time, as AoTimeOf does in the other direction. Negative times fail before dt
// is touched, so a caller must test the result or accept dt as it was.
BOOL AoOleOf(__time64_t t, COleDateTime& dt) {
  struct tm v;
  if (t < 0 || _localtime64_s(&v, &t) != 0) return FALSE;
  dt.SetDateTime(v.tm_year + 1900, v.tm_mon + 1, v.tm_mday, v.tm_hour, v.tm_min, v.tm_sec);
  return dt.GetStatus() == COleDateTime::valid;
}

BOOL AoTimeOf(const COleDateTime& dt, __time64_t& t) {
  SYSTEMTIME st;
  if (dt.GetStatus() != COleDateTime::valid || !dt.GetAsSystemTime(st)) return FALSE;
  struct tm v = {};
  v.tm_year = st.wYear - 1900;
  v.tm_mon = st.wMonth - 1;
  v.tm_mday = st.wDay;
  v.tm_hour = st.wHour;
  v.tm_min = st.wMinute;
  v.tm_sec = st.wSecond;
  // -1 lets the C library decide whether daylight saving applies to that date; the 0 left by the
  // initialiser would claim standard time and could shift the result by an hour.
  v.tm_isdst = -1;
  t = _mktime64(&v);
  return t != -1;
}

}  // namespace

// Item and spec share one handler, since the unit value depends on both.
BEGIN_MESSAGE_MAP(CDlgAddOrder, CDialog)
  ON_CBN_SELCHANGE(IDC_AO_ITEM, OnSelChange)
  ON_CBN_SELCHANGE(IDC_AO_SPEC, OnSelChange)
END_MESSAGE_MAP()

CDlgAddOrder::CDlgAddOrder(CWnd* pParent) : CDialog(IDD_QV_ADDORDER, pParent) {}

CDlgAddOrder::~CDlgAddOrder() {}

void CDlgAddOrder::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AO_ITEM, m_comboItem);
  DDX_Control(pDX, IDC_AO_SPEC, m_comboSpec);
  DDX_Control(pDX, IDC_AO_SLOT, m_comboSlot);
  DDX_Text(pDX, IDC_AO_QTY, m_dQty);
  DDX_Check(pDX, IDC_AO_AUTODUE, m_bAutoDue);
  DDX_Text(pDX, IDC_AO_COMMENT, m_strComment);
}

// Searches the capability table in up to two passes. A spec match wins outright; the second pass
// returns at once on the opener's resource and meanwhile remembers the first main resource as a
// fallback. Example for one item with rows R1 = 2.0 and R2 = 3.0, both main: resource R2 gives
// 3.0, no resource gives 2.0, and an item without rows gives 1.0.
double CDlgAddOrder::UnitValueOf(const CQVelkm& master, const CQMapKeyM* pKeys, const CString& strItem,
                                 const CString& strSpec, const CString& strResource) {
  const CQShmTable<_ability>& t = master.m_ability;
  // The 仕様 code chooses the capability by its resource code: the automatic due date follows
  // the 仕様 the planner picked.
  if (!strSpec.IsEmpty())
    for (int i = 0, n = t.GetCount(); i < n; ++i)
      if (QVFieldEquals(t.GetAt(i)->ITEMCODE, strItem) && QVFieldEquals(t.GetAt(i)->RESCODE, strSpec))
        return t.GetAt(i)->CAPACITY;
  const _ability* pFirstMain = NULL;
  for (int i = 0, n = t.GetCount(); i < n; ++i) {
    const _ability* a = t.GetAt(i);
    if (!QVFieldEquals(a->ITEMCODE, strItem)) continue;
    if (!strResource.IsEmpty() && QVFieldEquals(a->RESCODE, strResource)) return a->CAPACITY;
    // The loop goes on after the fallback is found, because a later row may still match the
    // opener's resource.
    if (pFirstMain != NULL) continue;
    void* p = NULL;
    const CString strRes = QVDlgText(a->RESCODE);
    // A resource missing from the index, or no index at all, cannot serve as the main resource,
    // since its type cannot be read.
    const BOOL bKnown = pKeys != NULL && pKeys->Lookup(QVM_RESOURCE, strRes, p) && p != NULL;
    if (bKnown && static_cast<const _resource*>(p)->RESTYPE[0] != 'S') pFirstMain = a;
  }
  return pFirstMain != NULL ? pFirstMain->CAPACITY : 1.0;
}

// Needs nWidth of at least 1, as one byte is kept for the terminator. With nWidth 9, seven
// single-byte characters followed by a double-byte one stop at 7 bytes, because 7 + 2 exceeds 8.
// The rest of the field is zeroed.
void CDlgAddOrder::CopyCut(char* pField, size_t nWidth, const CString& str) {
  const size_t nMax = nWidth - 1;
  const char* p = str;
  size_t n = 0;
  while (p[n] != 0) {
    const size_t nChar = IsDBCSLeadByteEx(932, (BYTE)p[n]) && p[n + 1] != 0 ? 2 : 1;
    if (n + nChar > nMax) break;
    n += nChar;
  }
  memset(pField, 0, nWidth);
  memcpy(pField, p, n);
}

BOOL CDlgAddOrder::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the combo members to their controls; they
  // cannot be filled before it.
  CDialog::OnInitDialog();
  const COleDateTime tMin = [] {
    COleDateTime dt;
    AoOleOf(0, dt);
    return dt;
  }();
  const COleDateTime tMax(3000, 12, 31, 23, 59, 59);
  for (SECDateTimeCtrl* p : {&m_dtStart, &m_dtDue}) {
    p->ReplaceDlgItem(p == &m_dtStart ? IDC_AO_START : IDC_AO_DUE, this, SEC_DTS_UPDOWN, WS_CHILD | WS_TABSTOP,
                      WS_EX_CLIENTEDGE);
    p->SetFormat("yyyy/MM/dd HH:mm:ss");
    p->SetMinMax(tMin, tMax, 3);
    p->SetNullDate('_');
  }
  if (m_pMaster != NULL) {
    for (int i = 0, n = m_pMaster->m_item.GetCount(); i < n; ++i) {
      _item* p = m_pMaster->m_item.GetAt(i);
      if (p->ITEMTYPE[0] == 'M') continue;
      const int k = m_comboItem.AddString(QVDlgText(p->ITEMCODE));
      // The combo entry keeps a pointer to the table's own record, not a copy.
      if (k >= 0) m_comboItem.SetItemDataPtr(k, p);
    }
    m_comboItem.SelectString(-1, "OFFLINE");
    for (int i = 0, n = m_pMaster->m_spec.GetCount(); i < n; ++i) {
      _spec* p = m_pMaster->m_spec.GetAt(i);
      const int k = m_comboSpec.AddString(QVDlgText(p->SPECCODE));
      if (k >= 0) m_comboSpec.SetItemDataPtr(k, p);
    }
    if (!m_strPresetSpec.IsEmpty()) m_comboSpec.SelectString(-1, m_strPresetSpec);
  }
  for (int i = 1; i <= 8; ++i) {
    CString s;
    s.Format("%d", i);
    const int k = m_comboSlot.AddString(s);
    m_comboSlot.SetItemData(k, (DWORD_PTR)i);
  }
  // Index 7 is the entry "8", so the spec goes to SPECCODE8 unless the planner picks another slot.
  m_comboSlot.SetCurSel(7);
  COleDateTime dt;
  if (AoOleOf(m_tStart, dt)) m_dtStart.SetDateTime(dt);
  // The due date is first offered as 24 hours after the start.
  if (AoOleOf(m_tStart + 24 * 3600, dt)) m_dtDue.SetDateTime(dt);
  OnSelChange();
  return TRUE;
}

// During a selection change the edit part of a combo still shows the old text, so the chosen entry
// is read from the list and the window text serves only when nothing is chosen.
CString CDlgAddOrder::ChosenSpec() {
  CString strSpec;
  if (m_comboSpec.GetCurSel() >= 0) m_comboSpec.GetLBText(m_comboSpec.GetCurSel(), strSpec);
  else m_comboSpec.GetWindowText(strSpec);
  return strSpec;
}

void CDlgAddOrder::OnSelChange() {
  if (m_pMaster == NULL || m_comboItem.GetCurSel() < 0) return;
  CString strItem;
  m_comboItem.GetLBText(m_comboItem.GetCurSel(), strItem);
  m_dUnit = UnitValueOf(*m_pMaster, m_pKeys, strItem, ChosenSpec(), m_strResource);
}

void CDlgAddOrder::OnOK() {
  // A quantity that is not a number fails here: the framework has already told the user, and the
  // dialog stays open.
  if (!UpdateData(TRUE)) return;
  CString strItem;
  m_comboItem.GetWindowText(strItem);
  // The unit value of the item as it stands now (a typed code too).
  if (m_pMaster != NULL) m_dUnit = UnitValueOf(*m_pMaster, m_pKeys, strItem, ChosenSpec(), m_strResource);
  __time64_t tStart = 0;
  const BOOL bStart = m_dtStart.GetDateTime().GetStatus() == COleDateTime::valid && AoTimeOf(m_dtStart.GetDateTime(), tStart);
  if (m_bAutoDue && !bStart) {
    CString s;
    if (!s.LoadString(IDS_QV_AO_NO_START)) s = "自動納期設定には最早開始日時が必要です。";
    AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION);
    m_dtStart.SetFocus();
    return;
  }
  if (m_pOrder == NULL) {
    EndDialog(IDCANCEL);
    return;
  }
  // The record is written only from here on, after the checks that can refuse OK.
  _order& r = *m_pOrder;
  CopyCut(r.ITEMCODE, sizeof(r.ITEMCODE), strItem);
  const int nSlot = m_comboSlot.GetCurSel();
  if (nSlot >= 0) {
    const int n = (int)m_comboSlot.GetItemData(nSlot);
    char* slots[8] = {r.SPECCODE1, r.SPECCODE2, r.SPECCODE3, r.SPECCODE4,
                      r.SPECCODE5, r.SPECCODE6, r.SPECCODE7, r.SPECCODE8};
    CString strSpec;
    m_comboSpec.GetWindowText(strSpec);
    // The width of SPECCODE1 is used for all eight slots, so the fields must stay equally wide.
    if (n >= 1 && n <= 8) CopyCut(slots[n - 1], sizeof(r.SPECCODE1), strSpec);
  }
  // A blank or invalid start leaves SST as the opener set it; EST is likewise kept when the due
  // date is typed and not valid.
  if (bStart) r.SST = tStart;
  r.QTY = m_dQty;
  __time64_t tDue = 0;
  if (m_bAutoDue) {
    // The unit value counts as hours per piece, and the total is rounded up to whole hours before
    // it becomes seconds: 0.5 * 3 = 1.5 gives 2 hours, or 7200 seconds after the start.
    r.EST = tStart + (__time64_t)ceil(m_dUnit * m_dQty) * 3600;
  } else if (m_dtDue.GetDateTime().GetStatus() == COleDateTime::valid && AoTimeOf(m_dtDue.GetDateTime(), tDue)) {
    r.EST = tDue;
  }
  CopyCut(r.COMMENTS, sizeof(r.COMMENTS), m_strComment);
  EndDialog(IDOK);
}
