// CDlgExportZv.cpp - the linked-system export dialog (see CDlgExportZv.h).
#include "CDlgExportZv.h"

#include <time.h>

#include "AfxPrompt.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"

namespace {

// The position in this array is the list number that also indexes m_lists, m_masks, opt.masks and
// m_export.Columns, so reordering the ids alone would put one table's columns into another table's
// list box.
const int kZvListIds[ZV_LISTS] = {IDC_ZV_LIST_PLAN,  IDC_ZV_LIST_ASSIGN, IDC_ZV_LIST_RESULT,  IDC_ZV_LIST_SETUP,
                                IDC_ZV_LIST_ITEM,  IDC_ZV_LIST_ORDER,  IDC_ZV_LIST_PROCESS, IDC_ZV_LIST_RESOURCE};

// The period radios stand in the template as 本日以前 (1371), 指定 (1372), 全て (1373), so the
// group's radio numbers are 0, 1, 2 in that order; the period values are 0 up to today,
// 1 all and 2 the range. The two orders differ in their last two places.
int PeriodOfRadio(int nRadio) { return nRadio == 1 ? 2 : nRadio == 2 ? 1 : nRadio; }

}  // namespace

// This entry is found before CDialog's own one for IDOK, so OnExport runs in place of the virtual
// OnOK and has to close the dialog itself.
BEGIN_MESSAGE_MAP(CDlgExportZv, CDialog)
  ON_BN_CLICKED(IDOK, OnExport)
END_MESSAGE_MAP()

CDlgExportZv::CDlgExportZv(CWnd* pParent) : CDialog(IDD_QV_EXPORTZV, pParent) {
  AfxInitCommonControls(ICC_DATE_CLASSES);  // the template's two date-time pickers
  m_dtEnd = COleDateTime::GetCurrentTime();
  m_dtStart = m_dtEnd - COleDateTimeSpan(365, 0, 0, 0);
}

CDlgExportZv::~CDlgExportZv() {}

int CDlgExportZv::ListControlId(int nList) { return kZvListIds[nList]; }

// Goes through SYSTEMTIME because struct tm counts years from 1900 and months from 0: 2024/03/05
// becomes tm_year 124, tm_mon 2, tm_mday 5.
__time64_t CDlgExportZv::TimeOf(const COleDateTime& dt) {
  SYSTEMTIME st;
  if (dt.GetStatus() != COleDateTime::valid || !dt.GetAsSystemTime(st)) return 0;
  struct tm t = {};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  // -1 lets the runtime decide whether daylight saving applies on that date; a fixed 0 would move
  // summer times by an hour where it is observed.
  t.tm_isdst = -1;
  return _mktime64(&t);
}

void CDlgExportZv::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ZV_CONFIRM, m_bConfirm);
  DDX_Check(pDX, IDC_ZV_USEEXTEND, m_bUseExtend);
  DDX_DateTimeCtrl(pDX, IDC_ZV_START, m_dtStart);
  DDX_DateTimeCtrl(pDX, IDC_ZV_END, m_dtEnd);
  for (int l = 0; l < ZV_LISTS; ++l) DDX_Control(pDX, kZvListIds[l], m_lists[l]);
  DDX_Radio(pDX, IDC_ZV_TARGET_ALL, m_nTarget);
  DDV_MinMaxInt(pDX, m_nTarget, 0, 2);
  // With m_nPeriod 2 the second radio (number 1) is checked, and reading radio 1 back gives 2
  // again. The radio number stays in a local, so m_nPeriod is replaced only after the range check;
  // no checked radio reads as -1 and is refused.
  int nPeriodRadio = PeriodOfRadio(m_nPeriod);  // the mapping is its own inverse
  DDX_Radio(pDX, IDC_ZV_PERIOD_TODAY, nPeriodRadio);
  DDV_MinMaxInt(pDX, nPeriodRadio, 0, 2);
  if (pDX->m_bSaveAndValidate) m_nPeriod = PeriodOfRadio(nPeriodRadio);
}

BOOL CDlgExportZv::OnInitDialog() {
  CDialog::OnInitDialog();
  CString strToday;
  const __time64_t tToday = m_tNow != 0 ? m_tNow : _time64(NULL);
  struct tm t;
  char szDay[16] = {};
  if (_localtime64_s(&t, &tToday) == 0) strftime(szDay, sizeof(szDay), "%Y/%m/%d", &t);
  strToday.Format(QVDlgLoadText(IDS_QV_ZV_TODAY, "本日以前(%s)"), szDay);
  SetDlgItemText(IDC_ZV_PERIOD_TODAY, strToday);
  for (int l = 0; l < ZV_LISTS; ++l) {
    CCheckListBox& list = m_lists[l];
    const std::vector<CExportColumn*>& cols = m_export.Columns(l);
    CClientDC dc(&list);
    // Titles must be measured in the list's own font, otherwise the horizontal scroll width would
    // not match the drawn text. The old font goes back before the device context is released.
    CFont* pOld = dc.SelectObject(list.GetFont());
    int cxMax = 114;
    for (size_t i = 0; i < cols.size(); ++i) {
      const int n = list.AddString(cols[i]->m_strTitle);
      // Bit i of the mask stands for column i: mask 5 checks columns 0 and 2. OnExport reads the
      // checks back by position, so the list boxes must keep the order of insertion.
      list.SetCheck(n, (m_masks[l] >> i) & 1 ? 1 : 0);
      const int cx = dc.GetTextExtent(cols[i]->m_strTitle).cx;
      if (cx > cxMax) cxMax = cx;
    }
    dc.SelectObject(pOld);
    list.SetHorizontalExtent(cxMax + 5);
  }
  return TRUE;
}

void CDlgExportZv::OnExport() {
  if (!UpdateData(TRUE)) return;
  for (int l = 0; l < ZV_LISTS; ++l) {
    m_masks[l] = 0;
    const int n = m_lists[l].GetCount();
    // A mask has 64 bits and a shift by 64 or more is undefined, so the reading stops there.
    for (int i = 0; i < n && i < 64; ++i)
      if (m_lists[l].GetCheck(i) == 1) m_masks[l] |= 1ULL << i;
  }
  // Without the data sets nothing is exported and m_bRan is left alone, but the members already
  // hold what the controls showed.
  if (m_pPlan == NULL || m_pPlanKeys == NULL || m_pMaster == NULL || m_pMasterKeys == NULL) {
    EndDialog(IDCANCEL);
    return;
  }
  QVZvOptions opt;
  for (int l = 0; l < ZV_LISTS; ++l) opt.masks[l] = m_masks[l];
  opt.bConfirm = m_bConfirm;
  opt.bUseExtend = m_bUseExtend;
  opt.nTarget = m_nTarget;
  opt.nPeriod = m_nPeriod;
  opt.tPeriodStart = TimeOf(m_dtStart);
  opt.tPeriodEnd = TimeOf(m_dtEnd);
  opt.tNow = m_tNow;
  opt.strUser = m_strUser;
  opt.strWorkflow = m_strWorkflow;
  opt.strFolder = m_strFolder;
  opt.strImportPrefix = m_strImportPrefix;
  {
    // The inner block ends the wait cursor before the message box appears.
    CWaitCursor wait;
    m_result = m_export.Run(opt, *m_pPlan, *m_pPlanKeys, *m_pMaster, *m_pMasterKeys);
  }
  m_bRan = TRUE;
  CString strText;
  strText.Format(QVDlgLoadText(IDS_QV_ZV_DONE, "%d 行を %d 個のファイルに出力しました。"), m_result.nLines,
                 (int)m_result.files.size());
  {
    // Where the files went: the planner has to hand them to the linked system.
    CString s;
    s.Format(QVDlgLoadText(IDS_QV_ZV_FOLDER, "出力先 : %s"), (LPCSTR)m_strFolder);
    strText += "\n" + s;
  }
  if ((INT_PTR)m_result.refused.size() > 0) {
    CString strCodes;
    for (INT_PTR i = 0; i < (INT_PTR)m_result.refused.size(); ++i) strCodes += (i ? " " : "") + m_result.refused[(size_t)i];
    CString s;
    s.Format(QVDlgLoadText(IDS_QV_ZV_REFUSED, "ファイル名に使えない工程コードは出力しませんでした : %s"), (LPCSTR)strCodes);
    strText += "\n" + s;
  }
  UINT nIcon = MB_ICONINFORMATION;
  // The error goes on top and the counts stay below it. The dialog still closes with IDOK, so a
  // caller learns of a failure only from m_result.strError.
  if (!m_result.strError.IsEmpty()) {
    CString s;
    s.Format(QVDlgLoadText(IDS_QV_ZV_FAILED, "出力できませんでした : %s"), (LPCSTR)m_result.strError);
    strText = s + "\n" + strText;
    nIcon = MB_ICONEXCLAMATION;
  }
  AfxMessageBox(strText, MB_OK | nIcon);
  EndDialog(IDOK);
}
