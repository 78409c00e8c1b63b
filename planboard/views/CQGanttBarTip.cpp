// CQGanttBarTip.cpp - the tool tip of a Gantt chart's bars (CQGanttBarTip.h).
#include "CQGanttBarTip.h"

#include "AfxDefs.h"

CQGanttBarTip::~CQGanttBarTip() {
  if (m_tip.GetSafeHwnd() != NULL) m_tip.DestroyWindow();
}

BOOL CQGanttBarTip::Create(CWnd* pChart, int nShape) {
  if (m_tip.GetSafeHwnd() != NULL || pChart == NULL || pChart->m_hWnd == NULL) return FALSE;
  if (!m_tip.Create(pChart, nShape == 1 ? TTS_ALWAYSTIP | TTS_BALLOON : TTS_ALWAYSTIP)) return FALSE;
  m_pChart = pChart;
  TOOLINFOA ti = {};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = pChart->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(pChart->m_hWnd);
  ti.lpszText = const_cast<LPSTR>("");
  m_tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  m_tip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 0);
  m_tip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
  m_tip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 1000);
  m_tip.SendMessage(TTM_ACTIVATE, FALSE, 0);
  m_strText.Empty();
  m_bStale = FALSE;
  return TRUE;
}

void CQGanttBarTip::SetToolText(const CString& strShown) {
  TOOLINFOA ti = {};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = m_pChart->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(m_pChart->m_hWnd);
  ti.lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(strShown));
  m_tip.SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CQGanttBarTip::Show(const CString& strTip) {
  if (m_tip.GetSafeHwnd() == NULL) return;
  if (strTip == m_strText && !m_bStale) return;
  CString strShown = strTip;
  strShown.Replace("\n", "\r\n");
  SetToolText(strShown);
  const BOOL bShow = !strTip.IsEmpty();
  m_tip.SendMessage(TTM_ACTIVATE, bShow, 0);
  // Another bar's text, or the first since the tip went: shown afresh after the delay.
  if (bShow) PointerLeft();
  m_strText = strTip;
  m_bStale = FALSE;
}

void CQGanttBarTip::Hide() {
  if (m_tip.GetSafeHwnd() == NULL) return;
  m_tip.SendMessage(TTM_POP, 0, 0);
  SetToolText("");
  m_tip.SendMessage(TTM_ACTIVATE, FALSE, 0);
  PointerLeft();
  m_bStale = TRUE;
}

// A tip shows only when the pointer comes onto its tool: a move over another window (the
// chart's parent) tells the tip the pointer left, so that the next move over the chart shows
// the tip with its new text after its delay.
void CQGanttBarTip::PointerLeft() {
  CWnd* pParent = m_pChart->GetParent();
  if (pParent == NULL) return;
  MSG msg = {};
  msg.hwnd = pParent->m_hWnd;
  msg.message = WM_MOUSEMOVE;
  m_tip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

bool CQGanttBarTip::CheckInvariants() const {
  if (m_tip.GetSafeHwnd() == NULL) return QV_CHECK(m_strText.IsEmpty() && !m_bStale);
  bool bOk = QV_CHECK(m_pChart != NULL);
  // A stale or empty tool shows nothing.
  if (m_bStale || m_strText.IsEmpty()) bOk = QV_CHECK(!::IsWindowVisible(m_tip.GetSafeHwnd())) && bOk;
  return bOk;
}
