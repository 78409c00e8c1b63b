// CBaseCal2.cpp - the individual shift-pattern dialog (see CBaseCal2.h).
#include "CBaseCal2.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include <afxdisp.h>

#include "AfxDateText.h"
#include "QVCalendarBaseRes.h"
#include "QVFieldText.h"

namespace {

// Edits the shift pattern of one resource on one day, as rows of start time, capacity and comment.
// The list control is the working copy: LoadFromBoard fills it through LoadSlices, and
// CollectSlices parses its text back whenever the chart, a selection or a button needs the values.
// Slider, hour and minute show one time, and m_bSyncing stops their notifications from answering
// each other. Add, Change and Delete touch the list alone and set m_bModified; Update passes the
// rows to the board. Closing, or picking another day or resource, goes through AskBeforeDropping
// first.
const int kDaySeconds = 86400;

CString DayPatternText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

// Takes seconds from midnight and drops any part of a minute: 30600 gives 30600 / 3600 = 8 and 510
// % 60 = 30, so "08:30". CollectSlices and SelectRowByStart depend on this fixed five-character
// form.
CString DayPatternStart(int nSeconds) {
  CString s;
  s.Format("%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60);
  return s;
}

}  // namespace

// ---- the board -----------------------------------------------------------------------------

// ---- dialog --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBaseCal2, CQCDialog)
ON_WM_HSCROLL()
ON_BN_CLICKED(IDC_QV_DP_UPDATE, OnUpdate)
ON_BN_CLICKED(IDC_QV_DP_CHANGE, OnChange)
ON_BN_CLICKED(IDC_QV_DP_DELETE, OnDelete)
ON_BN_CLICKED(IDC_QV_DP_ADD, OnAdd)
ON_BN_CLICKED(IDC_QV_DP_CLOSE, OnClose2)
ON_NOTIFY(UDN_DELTAPOS, IDC_QV_DP_HOURSPIN, OnSpinDelta)
ON_NOTIFY(UDN_DELTAPOS, IDC_QV_DP_MINUTESPIN, OnSpinDelta)
ON_EN_CHANGE(IDC_QV_DP_MINUTE, OnTimeEditChange)
ON_EN_CHANGE(IDC_QV_DP_HOUR, OnTimeEditChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_QV_DP_DATE, OnDateChange)
ON_CBN_SELENDOK(IDC_QV_DP_RESOURCE, OnResourcePicked)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_QV_DP_LIST, OnListItemChanged)
END_MESSAGE_MAP()

void CQDayChartButton::DrawItem(LPDRAWITEMSTRUCT p) {
  // The button forwards its painting because the chart is drawn from the dialog's list rows and
  // slider position.
  if (m_pOwner != NULL) m_pOwner->DrawChart(p);
}

void CQDaySliceList::DrawItem(LPDRAWITEMSTRUCT p) {
  if (m_pOwner != NULL) m_pOwner->DrawList(p);
}

CBaseCal2::CBaseCal2(CWnd* pParent) : CQCDialog(IDD_QV_DAYPATTERN, pParent) {
  m_chart.m_pOwner = this;
  m_list.m_pOwner = this;
}

CBaseCal2::~CBaseCal2() {}

// Everything is stored before DoModal because OnInitDialog reads it. The board is kept as a plain
// pointer and must outlive the dialog run; with a null board the list is empty and Update fails.
// Null texts become empty ones.
INT_PTR CBaseCal2::DoModalForResource(IQVDayWorkPattern* pBoard, __time64_t tDay, LPCSTR pszResource,
                                      LPCSTR pszResources) {
  m_pBoard = pBoard;
  m_tDay = tDay;
  m_strResource = pszResource != NULL ? pszResource : "";
  m_strResources = pszResources != NULL ? pszResources : "";
  m_held.clear();
  return DoModal();
}

void CBaseCal2::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QV_DP_ADD, m_btnAdd);
  DDX_Control(pDX, IDC_QV_DP_CHANGE, m_btnChange);
  DDX_Control(pDX, IDC_QV_DP_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_QV_DP_COMMENT, m_editComment);
  DDX_Control(pDX, IDC_QV_DP_QTY, m_editQty);
  DDX_Control(pDX, IDC_QV_DP_MINUTESPIN, m_spinMinute);
  DDX_Control(pDX, IDC_QV_DP_HOURSPIN, m_spinHour);
  DDX_Control(pDX, IDC_QV_DP_MINUTE, m_editMinute);
  DDX_Control(pDX, IDC_QV_DP_HOUR, m_editHour);
  DDX_Control(pDX, IDC_QV_DP_DATE, m_date);
  DDX_Control(pDX, IDC_QV_DP_CHART, m_chart);
  DDX_Control(pDX, IDC_QV_DP_RESOURCE, m_combo);
  DDX_Control(pDX, IDC_QV_DP_LIST, m_list);
  DDX_Control(pDX, IDC_QV_DP_SLIDER, m_slider);
}

BOOL CBaseCal2::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // Filling the time edits raises change notifications; the flag makes the handlers ignore them
  // until the controls are set up.
  m_bSyncing = TRUE;
  // The board's resources: a piece per "\n", and a last piece without one.
  int nFrom = 0;
  // With "A\nB" the first pass adds "A" and moves to 2, the second finds no newline, adds "B" and
  // stops. A text ending in a newline reaches nFrom equal to the length and adds no empty last
  // entry.
  while (nFrom <= m_strResources.GetLength()) {
    const int nEnd = m_strResources.Find('\n', nFrom);
    if (nEnd < 0) {
      if (nFrom < m_strResources.GetLength()) m_combo.AddString(m_strResources.Mid(nFrom));
      break;
    }
    m_combo.AddString(m_strResources.Mid(nFrom, nEnd - nFrom));
    nFrom = nEnd + 1;
  }
  // Matching by text keeps this independent of the order in which the combo holds its entries. If
  // no entry matches, nothing is selected, yet m_strResource still decides which pattern is
  // loaded.
  for (int i = 0; i < m_combo.GetCount(); ++i) {
    CString s;
    m_combo.GetLBText(i, s);
    if (s == m_strResource) {
      m_combo.SetCurSel(i);
      break;
    }
  }
  struct tm t = {};
  if (_localtime64_s(&t, &m_tDay) == 0) m_date.SetTime(COleDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, 0, 0, 0));
  // Slider positions are minutes of the day, 0 to 1439, with a tick at each full hour up to 1380
  // (23:00).
  m_slider.SetRange(0, 1439, TRUE);
  for (int m = 0; m <= 1380; m += 60) m_slider.SetTic(m);
  m_strWork[0] = DayPatternText(IDS_QV_DP_COL_START);
  m_list.InsertColumn(0, m_strWork[0], LVCFMT_LEFT, 40);
  m_strWork[0] = DayPatternText(IDS_QV_DP_COL_QTY);
  m_list.InsertColumn(1, m_strWork[0], LVCFMT_RIGHT, 50);
  m_strWork[0] = DayPatternText(IDS_QV_DP_COL_COMMENT);
  m_list.InsertColumn(2, m_strWork[0], LVCFMT_LEFT, 100);
  m_spinHour.SetBuddy(&m_editHour);
  m_spinHour.SetRange(0, 23);
  m_spinHour.SetPos(0);
  m_spinMinute.SetBuddy(&m_editMinute);
  m_spinMinute.SetRange(0, 59);
  m_spinMinute.SetPos(0);
  m_editComment.SetLimitText(QV_DP_COMMENT_MAX);
  m_bSyncing = FALSE;
  LoadFromBoard();
  // DoModalForResource does not reset the flag, so this is what makes a reused dialog object start
  // as unmodified.
  m_bModified = 0;
  return TRUE;
}

// Reads the pattern for the current m_tDay and m_strResource, so callers must set those first.
// Rows not yet passed to the board are lost here.
void CBaseCal2::LoadFromBoard() {
  m_held.clear();
  if (m_pBoard != NULL) m_pBoard->GetDayWorkPattern(m_tDay, m_strResource, m_held);
  LoadSlices(m_held);
}

// Takes a copy because it sorts. The order matters: the chart ends each slice where the next row
// starts. The stable sort keeps rows of equal start in the order given, so a newly added one lands
// after those already there.
void CBaseCal2::LoadSlices(std::vector<QVWorkPatternEntry> slices) {
  std::stable_sort(slices.begin(), slices.end(),
                   [](const QVWorkPatternEntry& a, const QVWorkPatternEntry& b) { return a.nStart < b.nStart; });
  m_list.DeleteAllItems();
  for (size_t i = 0; i < slices.size(); ++i) {
    const QVWorkPatternEntry& e = slices[i];
    const int n = m_list.InsertItem(static_cast<int>(i), DayPatternStart(e.nStart));
    CString strQty;
    // Two decimals are what survives an edit, since CollectSlices reads the capacity back from
    // this text.
    strQty.Format("%.2f", e.dCapacity);
    m_list.SetItemText(n, 1, strQty);
    m_list.SetItemText(n, 2, QVFieldString<CString>(e.szLabel));
  }
  RepaintChart();
}

// Rebuilds the entries from the displayed text, in row order. Callers use a list row number as an
// index into the result, which holds only while no row is skipped; starts written by LoadSlices
// for times within a day pass the first-digit test.
std::vector<QVWorkPatternEntry> CBaseCal2::CollectSlices() const {
  std::vector<QVWorkPatternEntry> slices;
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    const CString strStart = m_list.GetItemText(i, 0);
    if (strStart.IsEmpty() || (strStart[0] != '0' && strStart[0] != '1' && strStart[0] != '2')) continue;
    QVWorkPatternEntry e;
    memset(&e, 0, sizeof(e));
    // For "08:30" the two pieces are 8 and 30, giving (8 * 60 + 30) * 60 = 30600 seconds.
    e.nStart = (atoi(strStart.Left(2)) * 60 + atoi(strStart.Mid(3, 2))) * 60;
    e.dCapacity = atof(m_list.GetItemText(i, 1));
    const CString strComment = m_list.GetItemText(i, 2);
    // The entry was zeroed and the last byte is never copied into, so a longer comment is cut but
    // stays terminated.
    strncpy(e.szLabel, strComment, sizeof(e.szLabel) - 1);
    slices.push_back(e);
  }
  return slices;
}

std::vector<CString> CBaseCal2::RowTexts() const {
  std::vector<CString> rows;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    rows.push_back(m_list.GetItemText(i, 0) + "|" + m_list.GetItemText(i, 1) + "|" + m_list.GetItemText(i, 2));
  return rows;
}

int CBaseCal2::GetSliderPos() const { return m_slider.GetPos(); }

int CBaseCal2::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Selecting the row raises LVN_ITEMCHANGED, so OnListItemChanged then refills the input fields and
// enables Change and Delete. Without a match the selection stays as it is.
void CBaseCal2::SelectRowByStart(int nSeconds) {
  const CString strStart = DayPatternStart(nSeconds);
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (m_list.GetItemText(i, 0) == strStart) {
      m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return;
    }
}

void CBaseCal2::RepaintChart() {
  // No background erase is requested because DrawChart fills the whole rectangle itself.
  if (m_chart.m_hWnd != NULL) m_chart.Invalidate(FALSE);
}

// Callers hold m_bSyncing around this. Otherwise, going from 8:30 to 9:15, the change notification
// after the hour is written would read 9:30 and move the slider there.
void CBaseCal2::SetSpins(int nHour, int nMinute) {
  m_spinHour.SetPos(nHour);
  m_spinMinute.SetPos(nMinute);
  CString s;
  s.Format("%d", nHour);
  m_editHour.SetWindowText(s);
  s.Format("%d", nMinute);
  m_editMinute.SetWindowText(s);
}

void CBaseCal2::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* pScrollBar) {
  // Scroll messages from other controls arrive here too, so the sender is compared with the
  // slider.
  if (pScrollBar == NULL || pScrollBar->m_hWnd != m_slider.m_hWnd) return;
  if (nSBCode != TB_THUMBTRACK && nSBCode != TB_THUMBPOSITION) return;
  const int nPos = m_slider.GetPos();
  m_bSyncing = TRUE;
  // Position 510 becomes hour 8 and minute 30.
  SetSpins(nPos / 60, nPos % 60);
  m_bSyncing = FALSE;
  RepaintChart();
}

// A zero result lets the spin step go ahead; a nonzero one would cancel it.
void CBaseCal2::OnSpinDelta(NMHDR* /*pNotify*/, LRESULT* pResult) {
  // The buddy's text changes with the spin; its change notification moves the slider.
  *pResult = 0;
}

void CBaseCal2::OnTimeEditChange() {
  // The edits can report changes before they are attached to their members, hence the window
  // checks.
  if (m_bSyncing || m_editHour.m_hWnd == NULL || m_editMinute.m_hWnd == NULL) return;
  CString strHour, strMinute;
  m_editHour.GetWindowText(strHour);
  m_editMinute.GetWindowText(strMinute);
  const int h = atoi(strHour);
  int m = atoi(strMinute);
  // Hour 24 is taken only as a full hour, so the minutes go back to 0, under the flag to keep this
  // handler from running again inside itself.
  if (h == 24 && m != 0) {
    m = 0;
    m_bSyncing = TRUE;
    m_spinMinute.SetPos(0);
    m_editMinute.SetWindowText("0");
    m_bSyncing = FALSE;
  }
  const int nPos = h * 60 + m;
  if (m_slider.GetPos() != nPos) {
    m_slider.SetPos(nPos);
    RepaintChart();
  }
}

void CBaseCal2::OnListItemChanged(NMHDR* /*pNotify*/, LRESULT* pResult) {
  *pResult = 0;
  if (m_bSyncing) return;
  // Both buttons go off first and come back only when a selected row yields an entry. Moving the
  // selection also notifies for the row that loses it, when no row may be selected.
  m_btnChange.EnableWindow(FALSE);
  m_btnDelete.EnableWindow(FALSE);
  const int nRow = SelectedRow();
  if (nRow >= 0) {
    const std::vector<QVWorkPatternEntry> slices = CollectSlices();
    if (nRow < static_cast<int>(slices.size())) {
      const QVWorkPatternEntry& e = slices[static_cast<size_t>(nRow)];
      m_bSyncing = TRUE;
      m_slider.SetPos(e.nStart / 60);
      SetSpins(e.nStart / 3600, e.nStart / 60 % 60);
      CString s;
      s.Format("%.2f", e.dCapacity);
      m_editQty.SetWindowText(s);
      m_editComment.SetWindowText(e.szLabel);
      m_bSyncing = FALSE;
      m_btnChange.EnableWindow(TRUE);
      m_btnDelete.EnableWindow(TRUE);
    }
  }
  RepaintChart();
}

// The start comes from the slider, which the time edits keep up to date: position 510 is stored as
// 30600 seconds. Going through LoadSlices puts the new row in its sorted place. A capacity text
// that is not a number counts as 0.
void CBaseCal2::OnAdd() {
  std::vector<QVWorkPatternEntry> slices = CollectSlices();
  QVWorkPatternEntry e;
  memset(&e, 0, sizeof(e));
  e.nStart = m_slider.GetPos() * 60;
  CString s;
  m_editQty.GetWindowText(s);
  e.dCapacity = atof(s);
  m_editComment.GetWindowText(s);
  strncpy(e.szLabel, s, sizeof(e.szLabel) - 1);
  slices.push_back(e);
  LoadSlices(slices);
  SelectRowByStart(e.nStart);
  RepaintChart();
  m_bModified = 1;
}

void CBaseCal2::OnChange() {
  // The row is read before LoadSlices, which deletes all items and the selection with them.
  const int nRow = SelectedRow();
  std::vector<QVWorkPatternEntry> slices = CollectSlices();
  if (nRow < 0 || nRow >= static_cast<int>(slices.size())) return;
  QVWorkPatternEntry& e = slices[static_cast<size_t>(nRow)];
  e.nStart = m_slider.GetPos() * 60;
  CString s;
  m_editQty.GetWindowText(s);
  e.dCapacity = atof(s);
  m_editComment.GetWindowText(s);
  // Clearing the field first guarantees the final zero byte, which the copy below does not write.
  memset(e.szLabel, 0, sizeof(e.szLabel));
  strncpy(e.szLabel, s, sizeof(e.szLabel) - 1);
  const int nStart = e.nStart;
  LoadSlices(slices);
  SelectRowByStart(nStart);
  RepaintChart();
  m_bModified = 1;
}

// The remaining rows are still sorted, so no reload is needed. The slice before the deleted one
// now reaches the next start: with 08:00, 12:00 and 13:00, deleting 12:00 makes the first run
// until 13:00.
void CBaseCal2::OnDelete() {
  const int nRow = SelectedRow();
  if (nRow < 0) return;
  m_list.DeleteItem(nRow);
  RepaintChart();
  m_bModified = 1;
}

// Returns 0 once the board has accepted the rows, else -1 after showing a message. An empty list
// is passed on as a count of 0. m_bModified is cleared on success alone, so a failed update is
// asked about again.
int CBaseCal2::Update() {
  const std::vector<QVWorkPatternEntry> slices = CollectSlices();
  CString strError;
  const int nResult = m_pBoard != NULL ? m_pBoard->SetDayWorkPattern(m_tDay, m_strResource, slices.data(),
                                                                     static_cast<int>(slices.size()), strError)
                                       : -1;
  if (nResult != 0) {
    // The list and the flag stay: nothing reached the calendar.
    if (strError.IsEmpty()) strError = "OPTIONCALENDAR";
    MessageBox(strError, DayPatternText(IDS_QV_DP_ASK_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  m_bModified = 0;
  return 0;
}

void CBaseCal2::OnUpdate() { Update(); }

// TRUE tells the caller it may discard the rows. Yes counts only if Update succeeds, so a refused
// update keeps the user on the rows; No clears the flag and Cancel leaves everything as it was.
BOOL CBaseCal2::AskBeforeDropping() {
  if (!m_bModified) return TRUE;
  m_strWork[1] = DayPatternText(IDS_QV_DP_ASK_UPDATE);
  m_strWork[2] = DayPatternText(IDS_QV_DP_ASK_CAPTION);
  const int nAnswer = MessageBox(m_strWork[1], m_strWork[2], MB_YESNOCANCEL | MB_ICONQUESTION);
  if (nAnswer == IDCANCEL) return FALSE;
  if (nAnswer == IDYES) return Update() == 0;
  m_bModified = 0;
  return TRUE;
}

void CBaseCal2::OnClose2() {
  if (!AskBeforeDropping()) return;
  // The result is IDOK whether or not anything was updated, so it does not tell the caller that
  // the calendar changed.
  EndDialog(IDOK);
}

void CBaseCal2::OnDateChange(NMHDR* /*pNotify*/, LRESULT* pResult) {
  *pResult = 0;
  if (m_bSyncing) return;
  COleDateTime value;
  if (!m_date.GetTime(value)) return;
  const __time64_t tNew = AfxLocalTime64(value.GetYear(), value.GetMonth(), value.GetDay());
  // A notification that leaves the day unchanged must neither ask nor reload the list over pending
  // edits.
  if (tNew == m_tDay) return;
  if (!AskBeforeDropping()) {
    // Kept: the picker shows the day the list belongs to.
    struct tm t = {};
    m_bSyncing = TRUE;
    if (_localtime64_s(&t, &m_tDay) == 0) m_date.SetTime(COleDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, 0, 0, 0));
    m_bSyncing = FALSE;
    return;
  }
  // The day changes only after AskBeforeDropping, because an Update made there writes the old rows
  // under m_tDay.
  m_tDay = tNew;
  LoadFromBoard();
  m_btnChange.EnableWindow(FALSE);
  m_btnDelete.EnableWindow(FALSE);
}

void CBaseCal2::OnResourcePicked() {
  const int nSel = m_combo.GetCurSel();
  if (nSel == CB_ERR) return;
  CString strCode;
  m_combo.GetLBText(nSel, strCode);
  if (strCode == m_strResource) return;
  if (!AskBeforeDropping()) {
    // The combo already shows the new pick, so it is set back to the resource the rows belong to.
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      CString s;
      m_combo.GetLBText(i, s);
      if (s == m_strResource) m_combo.SetCurSel(i);
    }
    return;
  }
  // As with the day, the old code must stay in place until the question is answered, since Update
  // stores under it.
  m_strResource = strCode;
  LoadFromBoard();
  m_btnChange.EnableWindow(FALSE);
  m_btnDelete.EnableWindow(FALSE);
}

// ---- drawing -------------------------------------------------------------------------------

std::vector<int> CBaseCal2::ScaleLabels(double dLargest, int* pnTop) {
  // Rounds up to a whole number of at least 1: 7.2 gives 8, and 8.0 stays 8.
  const int y = static_cast<int>(std::max(1.0, dLargest) + 0.99999);
  int u = y, k = 0;
  // Reduces the value to a leading part below 48, which picks a step of 1, 2 or 5 times a power of
  // ten. For 120, u is 12 and k is 1, so the step is 20, the top is 20 * (6 + 1) = 140 and the
  // labels run 0, 20 to 140. The top is always above y, so it is never zero as a divisor and the
  // tallest bar stays below it.
  while (u >= 48) {
    u /= 10;
    ++k;
  }
  int s = 1;
  for (int i = 0; i < k; ++i) s *= 10;
  s *= u <= 10 ? 1 : (u < 20 ? 2 : 5);
  const int nTop = s * (y / s + 1);
  if (pnTop != NULL) *pnTop = nTop;
  std::vector<int> labels;
  for (int i = 0; i <= y / s + 1; ++i) labels.push_back(i * s);
  return labels;
}

void CBaseCal2::DrawList(LPDRAWITEMSTRUCT p) {
  CDC* pDC = CDC::FromHandle(p->hDC);
  const int nItem = static_cast<int>(p->itemID);
  const BOOL bSelected = (m_list.GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  CRect rcItem(p->rcItem);
  pDC->FillSolidRect(rcItem, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF crOld = pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // Widths are read at each paint so the cells follow a column the user has resized.
  const int w0 = m_list.GetColumnWidth(0), w1 = m_list.GetColumnWidth(1), w2 = m_list.GetColumnWidth(2);
  CRect rc0(rcItem.left, rcItem.top, rcItem.left + w0, rcItem.bottom);
  CRect rc1(rc0.right, rcItem.top, rc0.right + w1, rcItem.bottom);
  // The 4 pixels separate the comment from the right-aligned capacity beside it.
  CRect rc2(rc1.right + 4, rcItem.top, rc1.right + w2, rcItem.bottom);
  pDC->DrawText(m_list.GetItemText(nItem, 0), rc0, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->DrawText(m_list.GetItemText(nItem, 1), rc1, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->DrawText(m_list.GetItemText(nItem, 2), rc2, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(crOld);
}

void CBaseCal2::DrawChart(LPDRAWITEMSTRUCT p) {
  CDC* pDC = CDC::FromHandle(p->hDC);
  const std::vector<QVWorkPatternEntry> slices = CollectSlices();
  double dLargest = 0;
  for (const QVWorkPatternEntry& e : slices) dLargest = std::max(dLargest, e.dCapacity);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CRect rc(p->rcItem);
  pDC->FillSolidRect(rc, RGB(255, 255, 255));
  CRect plot = rc;
  plot.DeflateRect(12, 4);
  // Leaves room for the capacity labels on the left and the hour labels below.
  plot.left += 30;
  plot.bottom -= 20;
  pDC->MoveTo(plot.left, plot.top);
  pDC->LineTo(plot.right, plot.top);
  pDC->LineTo(plot.right, plot.bottom);
  pDC->LineTo(plot.left, plot.bottom);
  pDC->LineTo(plot.left, plot.top);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (int h = 0; h <= 24; h += 4) {
    const int x = plot.left + (plot.right - plot.left) * h / 24;
    pDC->MoveTo(x, plot.bottom - 2);
    pDC->LineTo(x, plot.bottom + 3);
    CString s;
    s.Format("%02d", h);
    pDC->TextOut(x, plot.bottom + 3, s);
  }
  // Done after the frame is drawn, so the top of the scale lies 5 pixels under the frame line;
  // bars and marker lines use this reduced height.
  plot.top += 5;
  int nTop = 1;
  const std::vector<int> labels = ScaleLabels(dLargest, &nTop);
  for (int v : labels) {
    const int y = plot.bottom - v * (plot.bottom - plot.top) / nTop;
    CString s;
    s.Format("%d", v);
    CRect rcLabel(0, y - 10, plot.left - 3, y + 10);
    pDC->DrawText(s, rcLabel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    pDC->MoveTo(plot.left - 2, y);
    pDC->LineTo(plot.left + 2, y);
  }
  for (size_t i = 0; i < slices.size(); ++i) {
    // A slice lasts until the next start, and the last one until midnight. Time before the first
    // start stays blank.
    const int nTo = i + 1 < slices.size() ? slices[i + 1].nStart : kDaySeconds;
    // A start of 28800 (08:00) falls at a third of the width. The product is formed in 64 bits
    // because widths above 24855 pixels times 86400 exceed an int. The end uses the same formula
    // as the next start, so neighbouring bars meet without a gap.
    const int x0 = plot.left + static_cast<int>(static_cast<long long>(plot.right - plot.left) * slices[i].nStart / kDaySeconds);
    const int x1 = plot.left + static_cast<int>(static_cast<long long>(plot.right - plot.left) * nTo / kDaySeconds);
    const int y = plot.bottom - static_cast<int>((plot.bottom - plot.top) * slices[i].dCapacity / nTop);
    pDC->FillSolidRect(CRect(x0, y, x1, plot.bottom), RGB(128, 128, 128));
  }
  pDC->SetBkMode(nOldMode);
  // FillSolidRect leaves its fill colour as the background colour, here the grey of the bars.
  pDC->SetBkColor(RGB(255, 255, 255));
  // The pen must be out of the device context before it is destroyed at the end of the method.
  pDC->SelectObject(pOldPen);
  const int nRow = SelectedRow();
  if (nRow >= 0 && nRow < static_cast<int>(slices.size())) {
    // Marks the start of the selected row.
    CPen cyan(PS_SOLID, 3, RGB(0, 255, 255));
    CPen* pOld = pDC->SelectObject(&cyan);
    const int x = plot.left + static_cast<int>(static_cast<long long>(plot.right - plot.left) *
                                               slices[static_cast<size_t>(nRow)].nStart / kDaySeconds);
    pDC->MoveTo(x, plot.top);
    pDC->LineTo(x, plot.bottom);
    pDC->SelectObject(pOld);
  }
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOld = pDC->SelectObject(&red);
  // Minutes over 1440 give the same scale as seconds over 86400, so position 510 lands where a
  // slice starting at 30600 does. Drawn last, the red line stays visible over the cyan one.
  const int x = plot.left + (plot.right - plot.left) * m_slider.GetPos() / 1440;
  pDC->MoveTo(x, plot.top);
  pDC->LineTo(x, plot.bottom);
  pDC->SelectObject(pOld);
}
