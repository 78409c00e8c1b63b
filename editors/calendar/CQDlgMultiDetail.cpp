// CQDlgMultiDetail.cpp - the detailed-calendar entry list (see CQDlgMultiDetail.h).
#include "CQDlgMultiDetail.h"

#include "CQDetailCalModel.h"
#include "CQDlgDetailSet.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {
// Lists the calendar entries of the days selected in the month grid's model and carries out
// adding, editing and deleting on them. The rows hold pointers into the entry table, so each
// change is followed by reattaching the days' entries and refilling the list. OnAdd and OnEdit
// both open CQDlgDetailSet, but an addition is written while that dialog is still open, through
// its callback, and an edit after it has closed.
const char kMultiTimeFormat[] = "%Y/%m/%d %H:%M:%S";
}  // namespace

BEGIN_MESSAGE_MAP(CQDlgMultiDetail, CQCDialog)
  ON_BN_CLICKED(IDC_QV_MULTI_ADD, OnAdd)
  ON_BN_CLICKED(IDC_QV_MULTI_EDIT, OnEdit)
  ON_BN_CLICKED(IDC_QV_MULTI_DELETE, OnDelete)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_QV_MULTI_LIST, OnItemChangedList)
END_MESSAGE_MAP()

CQDlgMultiDetail::CQDlgMultiDetail(CQDetailCalModel* pModel, CWnd* pParent)
    : CQCDialog(IDD_QV_MULTIDETAIL, pParent), m_pModel(pModel) {}

CQDlgMultiDetail::~CQDlgMultiDetail() {}

void CQDlgMultiDetail::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QV_MULTI_LIST, m_list);
}

BOOL CQDlgMultiDetail::OnInitDialog() {
  CQCDialog::OnInitDialog();
  FillList();
  return TRUE;
}

void CQDlgMultiDetail::FillList() {
  m_list.ClearEntries();
  BOOL bFirst = TRUE;
  for (QVDetailDay& cell : m_pModel->m_cells) {
    if (!cell.bHasDay || !cell.bSelected) continue;
    // The first and last selected days become the proposed start and end of an addition, which
    // relies on the cells being in date order.
    if (bFirst) m_tFirstDay = cell.tDate;
    bFirst = FALSE;
    m_tLastDay = cell.tDate;
    for (_optioncalendar* p : cell.entries) m_list.AddEntry(p);
  }
  m_list.Populate();
  // Selecting the first row gives Edit and Delete something to act on, so the buttons are updated
  // after it.
  if (m_list.m_nItems > 0) m_list.SelectItem(0);
  EnableButtons();
  m_list.Invalidate();
}

void CQDlgMultiDetail::EnableButtons() {
  CString strFirst;
  m_pModel->GetFirstSelectedCode(strFirst);
  const BOOL bItems = m_list.m_nItems > 0;
  // Edit works on a single record, so it is disabled for two or more selected rows; Delete accepts
  // several.
  GetDlgItem(IDC_QV_MULTI_EDIT)->EnableWindow(bItems && m_list.m_selection.size() < 2);
  GetDlgItem(IDC_QV_MULTI_DELETE)->EnableWindow(bItems && QVMasterWritable(m_pModel->m_pMaster));
  // Nothing chosen (neither every entry nor any one): there is no code to write the entry for.
  GetDlgItem(IDC_QV_MULTI_ADD)
      ->EnableWindow(strFirst != m_pModel->m_strUndefined && (m_pModel->m_bAll || !strFirst.IsEmpty()));
}

void CQDlgMultiDetail::OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMLISTVIEW* p = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  // The notification also arrives for rows losing their selection, and with item -1 when it
  // concerns all rows; neither may select a row.
  if ((p->uNewState & LVIS_SELECTED) && p->iItem >= 0) {
    m_list.SelectItem(p->iItem);
    m_list.Invalidate();
  }
  GetDlgItem(IDC_QV_MULTI_EDIT)->EnableWindow(m_list.m_nItems > 0 && m_list.m_selection.size() < 2);
  *pResult = 0;
}

// The order matters: the list is filled from the days' entries, so these must be attached again
// before FillList reads them.
void CQDlgMultiDetail::AfterChange() {
  if (m_pModel->m_pKeys != NULL) m_pModel->m_pKeys->Rebuild(QVM_OPTIONCALENDAR);
  m_pModel->AttachEntries();
  FillList();
}

void CQDlgMultiDetail::OnAdd() {
  CString strFirst;
  const BOOL bMany = m_pModel->GetFirstSelectedCode(strFirst);
  // The same condition that disables the Add button, repeated because OnAdd is public and can be
  // called directly.
  if (strFirst == m_pModel->m_strUndefined || (!m_pModel->m_bAll && strFirst.IsEmpty())) return;
  CQDlgDetailSet dlg(this);
  dlg.m_pMaster = m_pModel->m_pMaster;
  dlg.m_pKeys = m_pModel->m_pKeys;
  dlg.m_nMode = CQDlgDetailSet::MODE_ADD;
  // Both texts are set to midnight. For a single selected day they are equal, so the entry dialog
  // refuses OK until the user moves the end or picks a shift.
  dlg.m_strStartText = QVTimeText(m_tFirstDay, "%Y/%m/%d 00:00:00");
  dlg.m_strEndText = QVTimeText(m_tLastDay, "%Y/%m/%d 00:00:00");
  if (m_pModel->m_bAll) {
    dlg.m_strLabel.LoadString(IDS_QV_MULTI_ALL);
    dlg.m_strResCode = "*";
  } else if (bMany) {
    dlg.m_strLabel.LoadString(IDS_QV_MULTI_MANY);
    // The code and a closing parenthesis are appended, so the loaded text has to contain the
    // opening one.
    dlg.m_strLabel += strFirst + ")";
    dlg.m_strResCode = strFirst;
  } else {
    dlg.m_strLabel = strFirst;
    dlg.m_strResCode = strFirst;
  }
  m_pModel->GetFirstResourceCode(dlg.m_strFirstResCode);
  CQDetailCalModel* pModel = m_pModel;
  // Where the table stood before the addition: only the appended records are attached after
  // it (an addition touches its own days, not every record's).
  int nBefore = -1;
  const void* pOldBase = NULL;
  // Runs inside DoModal, so the captured locals are still alive. Count and first-record address
  // are taken before each attempt, because the addition may move the table; a retry after a
  // failure takes them afresh. An error text returned here keeps the entry dialog open.
  dlg.m_commit = [pModel, &nBefore, &pOldBase](const _optioncalendar& rec, CString& strError) {
    CQShmTable<_optioncalendar>& t = pModel->m_pMaster->m_optioncalendar;
    nBefore = t.GetCount();
    pOldBase = nBefore > 0 ? t.GetAt(0) : NULL;
    return pModel->AddForSelection(rec, strError);
  };
  if (dlg.DoModal() != IDOK) return;
  if (m_pModel->m_pKeys != NULL) m_pModel->m_pKeys->Rebuild(QVM_OPTIONCALENDAR);
  // An IDOK means the callback has run, so nBefore is no longer -1. Records from that index on are
  // new, and the old base address lets existing pointers be carried over if the table moved.
  m_pModel->AttachAdded(nBefore, pOldBase);
  FillList();
}

void CQDlgMultiDetail::OnEdit() {
  if (m_list.m_selection.size() != 1) return;
  const _optioncalendar* p = m_list.GetEntry(m_list.m_selection[0]);
  const int nIndex = m_pModel->IndexOf(p);
  // A record that is no longer in the table has no index to write back to, so nothing is opened,
  // and p is not read before this check.
  if (nIndex < 0) return;
  const CString strCode = QVFieldString<CString>(p->RESCODE);
  CString strFirst;
  const BOOL bMany = m_pModel->GetFirstSelectedCode(strFirst);
  CQDlgDetailSet dlg(this);
  dlg.m_pMaster = m_pModel->m_pMaster;
  dlg.m_pKeys = m_pModel->m_pKeys;
  dlg.m_nMode = CQDlgDetailSet::MODE_CHANGE;
  dlg.m_pRecord = p;
  dlg.m_strStartText = QVTimeText(p->STARTDATETIME, kMultiTimeFormat);
  dlg.m_strEndText = QVTimeText(p->ENDDATETIME, kMultiTimeFormat);
  if (m_pModel->m_bAll) {
    dlg.m_strLabel.LoadString(IDS_QV_MULTI_ALL_OF);
    dlg.m_strLabel += strCode + ")";
  } else if (bMany) {
    dlg.m_strLabel.LoadString(IDS_QV_MULTI_MANY);
    dlg.m_strLabel += strCode + ")";
  } else {
    dlg.m_strLabel = strCode;
  }
  // The record's own code is passed, even when every resource is shown, so the edit stays with its
  // resource.
  dlg.m_strResCode = strCode;
  m_pModel->GetFirstResourceCode(dlg.m_strFirstResCode);
  if (dlg.DoModal() != IDOK) return;
  // No callback was set, so the entry dialog has written nothing and the change is stored here, at
  // the index found before it opened.
  m_pModel->m_pMaster->m_optioncalendar.SetAt(nIndex, dlg.m_result);
  AfterChange();
}

void CQDlgMultiDetail::OnDelete() {
  if (m_list.m_selection.empty() || !QVMasterWritable(m_pModel->m_pMaster)) return;
  CString strAsk, strCaption;
  strAsk.LoadString(IDS_QV_MULTI_DELETE_ASK);
  strCaption.LoadString(IDS_QV_MULTI_DELETE_CAPTION);
  if (MessageBox(strAsk, strCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  std::vector<const _optioncalendar*> records;
  // Row numbers are turned into record pointers first, so that the model gets all the records in
  // one call.
  for (int n : m_list.m_selection) records.push_back(m_list.GetEntry(n));
  m_pModel->RemoveRecords(records);  // rebuilds index 13 and attaches the entries again
  FillList();
}
