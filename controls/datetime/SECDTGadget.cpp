// SECDTGadget.cpp - the gadget base (notification, invalidation, capture, the shared timer
// map), literal texts, numeric fields and name lists.
#include "SECDTGadget.h"

#include "SECDateTimeCtrl.h"
#include "SECDrawStyle.h"

#include <map>

// Supplies what the control's gadgets share and implements its text, number and name fields. A
// gadget does not decide about dates itself: it sends actions through Notify to the control set by
// Initialise, and the answer tells it whether a value is acceptable or was applied. Number fields
// collect digits apart from the current value until Commit; name lists collect a prefix that a
// pause clears. Timers are window-less, so one map leads from the timer id back to the gadget.
IMPLEMENT_DYNAMIC(SECDTGadget, CObject)
IMPLEMENT_DYNCREATE(SECDTStaticGadget, SECDTGadget)
IMPLEMENT_DYNCREATE(SECDTNumericGadget, SECDTGadget)
IMPLEMENT_DYNCREATE(SECDTListGadget, SECDTGadget)

namespace {
// Measuring and drawing share these flags so that sizes agree with the output; DT_NOPREFIX keeps
// an ampersand in a text literal.
const UINT kTextFlags = DT_SINGLELINE | DT_EXTERNALLEADING | DT_NOPREFIX;

// Timer id -> gadget, shared by every gadget of the process (invariant 3).
std::map<UINT_PTR, SECDTGadget*>& TimerMap() {
  // A local static is built on first use, so the map does not depend on the initialisation order
  // of other static objects.
  static std::map<UINT_PTR, SECDTGadget*> s_map;
  return s_map;
}

void SimpleBeep() { ::MessageBeep((UINT)-1); }

BOOL IsDigitKey(UINT nChar) {
  return (nChar >= '0' && nChar <= '9') || (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9);
}
}  // namespace

// ---- base --------------------------------------------------------------------------------
SECDTGadget::SECDTGadget()
    : m_rect(0, 0, 0, 0), m_bFocus(FALSE), m_nStyle(WndFocusable), m_nId(-1), m_nValue(0), m_pCtrl(NULL) {}

// Removes the map entry as well, so a late tick cannot reach a destroyed gadget.
SECDTGadget::~SECDTGadget() { StopTimer(); }

void SECDTGadget::GetText(CString& strText) const { strText.Empty(); }

// The result says whether the gadget can take the focus at all, not whether its state changed.
BOOL SECDTGadget::SetFocused(BOOL bFocused) {
  if (!(m_nStyle & WndFocusable)) return FALSE;
  if (m_bFocus != bFocused) {
    m_bFocus = bFocused;
    Invalidate();
  }
  return TRUE;
}

BOOL SECDTGadget::OnKeyDown(UINT) { return FALSE; }
void SECDTGadget::OnChar(UINT) {}
void SECDTGadget::OnLButtonDown(UINT, CPoint) {}
void SECDTGadget::OnLButtonUp(UINT, CPoint) {}
void SECDTGadget::OnMouseMove(UINT, CPoint) {}
void SECDTGadget::OnCancelMode() {}
void SECDTGadget::OnTimer() {}
void SECDTGadget::OnSysColorChange() {}

BOOL SECDTGadget::Initialise(SECDateTimeCtrl* pCtrl, int nId) {
  m_pCtrl = pCtrl;
  m_nId = nId;
  return TRUE;
}

// -1 means no value: only the style bit is set and the old m_nValue stays. Other numbers are
// stored without a range check.
void SECDTGadget::SetValue(int nValue) {
  if (nValue == -1) {
    m_nStyle |= WndNoValue;
  } else {
    m_nStyle &= ~WndNoValue;
    m_nValue = nValue;
  }
}

BOOL SECDTGadget::Notify(int nAction, int nId, int nValue) {
  return m_pCtrl != NULL && m_pCtrl->OnGadgetAction(nAction, nId, nValue);
}

void SECDTGadget::Invalidate(BOOL bUpdateNow) {
  if (m_pCtrl == NULL || m_pCtrl->GetSafeHwnd() == NULL) return;
  CRect rc = m_rect;
  // m_rect is in unscrolled coordinates unless the gadget is fixed. At a scroll offset of 30, a
  // field with left edge 100 is invalidated at 70.
  if (!(m_nStyle & WndFixed)) rc.OffsetRect(-m_pCtrl->GetScrollOffset(), 0);
  m_pCtrl->InvalidateRect(&rc, TRUE);
  if (bUpdateNow) m_pCtrl->UpdateWindow();
}

void SECDTGadget::CaptureMouse(BOOL bCapture) {
  if (m_pCtrl != NULL) m_pCtrl->CaptureGadget(this, bCapture);
}

void SECDTGadget::StartTimer(UINT nMilliseconds) {
  // Keeps at most one timer per gadget, on which StopTimer relies when it returns after the first
  // match.
  StopTimer();
  const UINT_PTR nId = ::SetTimer(NULL, 0, nMilliseconds, &SECDTGadget::TimerProc);
  // With no window, the system picks the id, and it becomes the key. If SetTimer fails it returns
  // 0, nothing is recorded and no ticks arrive.
  if (nId != 0) TimerMap()[nId] = this;
}

void SECDTGadget::StopTimer() {
  std::map<UINT_PTR, SECDTGadget*>& map = TimerMap();
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second != this) continue;
    ::KillTimer(NULL, it->first);
    map.erase(it);
    return;
  }
}

UINT_PTR SECDTGadget::GetTimerId(const SECDTGadget* pGadget) {
  for (const auto& entry : TimerMap())
    if (entry.second == pGadget) return entry.first;
  return 0;
}

void CALLBACK SECDTGadget::TimerProc(HWND, UINT, UINT_PTR nIdEvent, DWORD) {
  std::map<UINT_PTR, SECDTGadget*>& map = TimerMap();
  auto it = map.find(nIdEvent);
  // KillTimer does not remove a tick already in the message queue, so an id that is no longer in
  // the map is normal and ignored.
  if (it == map.end()) return;
  // Keeps MFC exceptions from passing through the system's callback. The iterator must not be used
  // after OnTimer, which may restart or stop the timer and so erase this entry.
  try {
    it->second->OnTimer();
  } catch (CException* e) {
    e->Delete();
  }
}

// Focus swaps in the highlight colours, but only for focusable gadgets. Text colour and background
// mode are restored for the next user of the device context.
void SECDTGadget::DrawGadgetText(CDC& dc, LPCSTR lpszText, BOOL bCentre) {
  SEC_AUX_DATA& aux = GetAuxData();
  const BOOL bFocus = m_bFocus && (m_nStyle & WndFocusable);
  const COLORREF clrText = bFocus ? aux.clrHighlightText : (m_pCtrl ? m_pCtrl->GetTextColor() : aux.clrWindowText);
  const COLORREF clrBk = bFocus ? aux.clrHighlight : (m_pCtrl ? m_pCtrl->GetBkColor() : aux.clrWindow);
  dc.FillSolidRect(&m_rect, clrBk);
  const COLORREF oldText = dc.SetTextColor(clrText);
  const int nOldMode = dc.SetBkMode(TRANSPARENT);
  CRect rc = m_rect;
  dc.DrawText(lpszText, -1, &rc, kTextFlags | (bCentre ? DT_CENTER : DT_LEFT));
  dc.SetBkMode(nOldMode);
  dc.SetTextColor(oldText);
}

CSize SECDTGadget::MeasureText(CDC& dc, LPCSTR lpszText) const {
  CRect rc(0, 0, 0, 0);
  dc.DrawText(lpszText, -1, &rc, kTextFlags | DT_CALCRECT);
  return rc.Size();
}

// Draws two nested one-pixel frames and leaves the interior alone, so the caller has to fill the
// background first.
void SECDTGadget::DrawClassicButton(CDC& dc, const CRect& rc, BOOL bPressed) {
  SEC_AUX_DATA& aux = GetAuxData();
  CRect r = rc;
  if (bPressed) {
    dc.Draw3dRect(&r, aux.clrBtnShadow, aux.clrBtnHilite);
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, aux.clrWindowFrame, aux.clrBtnFace);
  } else {
    dc.Draw3dRect(&r, aux.clrBtnFace, aux.clrWindowFrame);
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, aux.clrBtnHilite, aux.clrBtnShadow);
  }
}

// ---- literal text ------------------------------------------------------------------------
SECDTStaticGadget::SECDTStaticGadget() { m_nStyle = 0; }

BOOL SECDTStaticGadget::Initialise(SECDateTimeCtrl* pCtrl, LPCSTR lpszCaption, int nId) {
  SECDTGadget::Initialise(pCtrl, nId);
  m_strCaption = lpszCaption;
  return TRUE;
}

// An empty caption leaves the caller's string as it was.
void SECDTStaticGadget::GetText(CString& strText) const {
  if (!m_strCaption.IsEmpty()) strText = m_strCaption;
}

void SECDTStaticGadget::CalcSize(CDC& dc) {
  const CSize size = MeasureText(dc, m_strCaption);
  m_rect.SetRect(0, 0, size.cx, size.cy);
}

void SECDTStaticGadget::Draw(CDC& dc) { DrawGadgetText(dc, m_strCaption, FALSE); }

// ---- numeric field -----------------------------------------------------------------------
SECDTNumericGadget::SECDTNumericGadget()
    : m_nMin(0), m_nMax(0), m_nWidth(0), m_nTypedValue(0), m_nTypedCount(0), m_bLeadZero(0) {}

BOOL SECDTNumericGadget::Initialise(SECDateTimeCtrl* pCtrl, int nMin, int nMax, int nValue, BOOL bLeadZero,
                                    int nId) {
  SECDTGadget::Initialise(pCtrl, nId);
  m_nMin = nMin;
  m_nMax = nMax;
  m_nValue = nValue;
  m_bLeadZero = bLeadZero;
  // The width is the digit count of the maximum: 59 gives 2, 9999 gives 4. It sets the field's
  // size, its zero padding and the number of digits that completes an entry.
  m_nWidth = nMax < 10 ? 1 : (nMax < 100 ? 2 : (nMax < 1000 ? 3 : 4));
  return TRUE;
}

void SECDTNumericGadget::GetText(CString& strText) const {
  if (m_nTypedCount > 0) {
    // The typed count serves as the width, so 0 then 5 (value 5, count 2) shows as 05.
    strText.Format("%0*d", m_nTypedCount, m_nTypedValue);  // typed leading zeros stay visible
  } else if (m_bLeadZero) {
    strText.Format("%0*d", m_nWidth, m_nValue);
  } else {
    strText.Format("%d", m_nValue);
  }
}

void SECDTNumericGadget::CalcSize(CDC& dc) {
  // Measures zeros instead of the current value, so the field keeps its size as the number
  // changes.
  const CSize size = MeasureText(dc, CString("00000").Left(m_nWidth));
  m_rect.SetRect(0, 0, size.cx, size.cy);
}

void SECDTNumericGadget::Draw(CDC& dc) {
  CString strText;
  if ((m_nStyle & WndNoValue) && m_nTypedCount == 0) {
    strText = CString(m_pCtrl ? m_pCtrl->GetPlaceholder() : '_', m_nWidth);
  } else {
    GetText(strText);
  }
  DrawGadgetText(dc, strText, TRUE);
}

BOOL SECDTNumericGadget::SetFocused(BOOL bFocused) {
  // Pending digits are settled before the focus changes in either direction. The result is not
  // needed: after a refusal the field simply shows m_nValue again.
  if (m_nTypedCount > 0) Commit();
  return SECDTGadget::SetFocused(bFocused);
}

// Abandons the entry. m_nValue was not touched while typing, so clearing the count is enough to
// bring the old value back on screen.
void SECDTNumericGadget::EndTyping(BOOL bBeep) {
  if (bBeep) SimpleBeep();
  m_nTypedCount = 0;
  Invalidate();
  Notify(SECDateTimeCtrl::Typing, m_nId, FALSE);
}

BOOL SECDTNumericGadget::Commit() {
  // Cleared before the control is called, so a focus change or cancel during Notify does not
  // commit the same digits again.
  m_nTypedCount = 0;
  BOOL bApplied = FALSE;
  // Check asks whether the value is acceptable and Apply puts it into effect. A refused Check
  // keeps the old value and beeps; Typing is ended in either case.
  if (Notify(SECDateTimeCtrl::Check, m_nId, m_nTypedValue)) {
    m_nValue = m_nTypedValue;
    bApplied = Notify(SECDateTimeCtrl::Apply, m_nId, m_nTypedValue);
  } else {
    SimpleBeep();
    Invalidate();
  }
  Notify(SECDateTimeCtrl::Typing, m_nId, FALSE);
  return bApplied;
}

void SECDTNumericGadget::OnChar(UINT nChar) {
  if (nChar >= '0' && nChar <= '9') {
    if (m_nTypedCount == 0) {
      Notify(SECDateTimeCtrl::Typing, m_nId, TRUE);
      m_nTypedValue = 0;
    }
    m_nTypedValue = m_nTypedValue * 10 + (int)(nChar - '0');
    ++m_nTypedCount;
    // In a two-digit field, 1 then 2 builds 12 and commits on the second digit. Complete follows
    // only if the value was applied. Because entry ends at the width, at most 4, the number cannot
    // exceed 9999.
    if (m_nTypedCount >= m_nWidth && Commit()) Notify(SECDateTimeCtrl::Complete, m_nId, 0);
    Invalidate(TRUE);
  } else if (m_nTypedCount > 0 && nChar != VK_BACK) {
    EndTyping(TRUE);
  }
}

BOOL SECDTNumericGadget::OnKeyDown(UINT nChar) {
  if (nChar == VK_BACK) {
    if (m_nTypedCount > 0) {
      m_nTypedValue /= 10;
      if (--m_nTypedCount == 0) {
        EndTyping(TRUE);
        return TRUE;
      }
    } else if (m_nWidth > 1) {
      Notify(SECDateTimeCtrl::Typing, m_nId, TRUE);
      // Backspace on a settled value turns it into an entry without its last digit: 2024 in a
      // four-digit field becomes 202 with count 3, so typing 5 then commits 2025.
      m_nTypedValue = m_nValue / 10;
      m_nTypedCount = m_nWidth - 1;
    }
    Invalidate();
    return TRUE;
  }
  // Digits are left to OnChar; committing here would cut an entry short after its first digit.
  if (IsDigitKey(nChar)) return FALSE;
  // Other keys settle the typed digits first, so that a step starts from them; if they are not
  // applied, the key does nothing more.
  if (m_nTypedCount > 0 && !Commit()) return FALSE;
  switch (nChar) {
    case VK_END: return Notify(SECDateTimeCtrl::Last, m_nId, 0);
    case VK_HOME: return Notify(SECDateTimeCtrl::First, m_nId, 0);
    case VK_UP:
    case VK_ADD: return Notify(SECDateTimeCtrl::StepUp, m_nId, 0);
    case VK_DOWN:
    case VK_SUBTRACT: return Notify(SECDateTimeCtrl::StepDown, m_nId, 0);
    default: return FALSE;
  }
}

void SECDTNumericGadget::OnCancelMode() {
  if (m_nTypedCount > 0) Commit();
}

// ---- name list ---------------------------------------------------------------------------
SECDTListGadget::SECDTListGadget() : m_bTimer(FALSE) { memset(m_szPending, 0, sizeof(m_szPending)); }

BOOL SECDTListGadget::Initialise(SECDateTimeCtrl* pCtrl, const CStringArray& items, int nValue, int nId) {
  SECDTGadget::Initialise(pCtrl, nId);
  m_items.RemoveAll();
  m_items.Append(items);
  m_nValue = nValue;
  return TRUE;
}

void SECDTListGadget::GetText(CString& strText) const {
  if (m_nValue >= 0 && m_nValue < m_items.GetSize()) {
    strText = m_items[m_nValue];
  } else {
    strText.Empty();
  }
}

// Uses the largest width and height over all items, so the field does not change size with its
// value.
void SECDTListGadget::CalcSize(CDC& dc) {
  CSize largest(0, 0);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    const CSize size = MeasureText(dc, m_items[i]);
    largest.cx = std::max(largest.cx, size.cx);
    largest.cy = std::max(largest.cy, size.cy);
  }
  m_rect.SetRect(0, 0, largest.cx, largest.cy);
}

void SECDTListGadget::Draw(CDC& dc) {
  CString strText;
  if (m_nStyle & WndNoValue) {
    strText = CString(m_pCtrl ? m_pCtrl->GetPlaceholder() : '_', 80);
  } else {
    GetText(strText);
  }
  DrawGadgetText(dc, strText, TRUE);
}

void SECDTListGadget::StopTypeAhead() {
  StopTimer();
  m_bTimer = FALSE;
}

void SECDTListGadget::RestartTypeAhead() {
  StartTimer(TypeAheadMs);
  m_bTimer = TRUE;
}

// A prefix does not outlive a focus change, so typing in a newly focused list starts afresh.
BOOL SECDTListGadget::SetFocused(BOOL bFocused) {
  StopTypeAhead();
  m_strPrefix.Empty();
  return SECDTGadget::SetFocused(bFocused);
}

BOOL SECDTListGadget::OnKeyDown(UINT nChar) {
  int nAction = 0;
  switch (nChar) {
    case VK_END: nAction = SECDateTimeCtrl::Last; break;
    case VK_HOME: nAction = SECDateTimeCtrl::First; break;
    case VK_UP:
    case VK_ADD: nAction = SECDateTimeCtrl::StepUp; break;
    case VK_DOWN:
    case VK_SUBTRACT: nAction = SECDateTimeCtrl::StepDown; break;
    // Returns before the type-ahead is stopped, so keys that go on to produce characters can still
    // extend the prefix.
    default: return FALSE;
  }
  StopTypeAhead();
  return Notify(nAction, m_nId, 0);
}

// Tries each item once from nStart, wrapping round, and returns the first that matches and passes
// Check, or -1. A start past the end becomes 0, so value + 1 is fine on the last item. With
// January to December, prefix J and start 1, June is found; if the control refuses it, July is
// next.
int SECDTListGadget::FindMatch(int nStart) {
  const int nCount = (int)m_items.GetSize();
  if (nStart < 0 || nStart >= nCount) nStart = 0;
  const int nLen = m_strPrefix.GetLength();
  for (int k = 0; k < nCount; ++k) {
    const int i = (nStart + k) % nCount;
    const CString& item = m_items[i];
    if (item.GetLength() < nLen) continue;
    // Byte-wise over the prefix's length; CompareString keeps double-byte characters whole.
    if (::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item, nLen, m_strPrefix, nLen) != CSTR_EQUAL)
      continue;
    if (!Notify(SECDateTimeCtrl::Check, m_nId, i)) continue;
    Notify(SECDateTimeCtrl::Apply, m_nId, i);
    return i;
  }
  return -1;
}

void SECDTListGadget::OnChar(UINT nChar) {
  const char ch = (char)(BYTE)nChar;
  char szChar[3] = {0, 0, 0};
  if (m_szPending[0] != 0) {
    szChar[0] = m_szPending[0];
    szChar[1] = ch;
  } else if (::IsDBCSLeadByte((BYTE)ch)) {
    // A double-byte character arrives as two calls. The lead byte waits here until its trail byte
    // comes, so the prefix grows by whole characters.
    m_szPending[0] = ch;
    return;
  } else {
    szChar[0] = ch;
  }
  memset(m_szPending, 0, sizeof(m_szPending));
  const CString strChar(szChar);

  if (m_strPrefix.IsEmpty()) {
    m_strPrefix = strChar;
    // A first character searches from the item after the current one, so typing the initial of the
    // current item moves on to the next with that initial.
    if (FindMatch(m_nValue + 1) >= 0) {
      RestartTypeAhead();
    } else {
      m_strPrefix.Empty();
      SimpleBeep();
    }
  } else if (m_strPrefix.GetLength() == strChar.GetLength() && m_strPrefix.CompareNoCase(strChar) == 0) {
    // The same initial again cycles through the items that start with it.
    FindMatch(m_nValue + 1);
    RestartTypeAhead();
  } else {
    m_strPrefix += strChar;
    // A longer prefix searches from the current item itself. With June current, J then u stays on
    // June, and a following l moves to July.
    if (FindMatch(m_nValue) >= 0) {
      RestartTypeAhead();
    } else {
      StopTypeAhead();
      SimpleBeep();
      m_strPrefix.Empty();
    }
  }
}

// Windows timers repeat, so this one is stopped at its first tick. The pause ends the prefix, and
// the next character begins a new search.
void SECDTListGadget::OnTimer() {
  StopTypeAhead();
  m_strPrefix.Empty();
}
