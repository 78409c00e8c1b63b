/*
 * Implements the parts of the date-time editor: literal text, numeric fields, name lists, the spin
 * and the drop-down button. Each part measures and draws itself and turns keys, characters, mouse
 * moves or timer ticks into events for its owner's OnGadgetEvent. The owner computes the new date
 * and writes the displayed numbers back into the gadgets, so an entry is first offered as a test
 * and then sent as a set. Repeating spins and type-ahead share one module-wide timer table, which
 * a gadget leaves before it is destroyed. Without an owner, events count as refused.
 */
#include "GXBDTGadget.h"

#include <mbstring.h>

#include <algorithm>

#include <map>

#include "GXAppData.h"
#include "GXBDateTimeCtrl.h"
#include "SECTheme.h"

IMPLEMENT_DYNAMIC(CGXBDTGadget, CObject)
IMPLEMENT_DYNAMIC(CGXBDTStaticGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTNumericGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTListGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTSpinGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTButtonGadget, CGXBDTGadget)

namespace {
// DT_NOPREFIX keeps an ampersand in a name or literal from being drawn as an underline.
const UINT GXBDTGadget_kDrawFlags = DT_SINGLELINE | DT_NOPREFIX | DT_EXTERNALLEADING;

// Thread timers of all gadgets of the module, by timer id.
std::map<UINT_PTR, CGXBDTGadget*>& GXBDTGadget_Timers() {
  // Created on first use, so it does not depend on the order of static initialisation. It holds
  // plain pointers and owns no gadget.
  static std::map<UINT_PTR, CGXBDTGadget*> map;
  return map;
}

void CALLBACK GXBGadgetTimerProc(HWND, UINT, UINT_PTR nId, DWORD) {
  auto& map = GXBDTGadget_Timers();
  auto it = map.find(nId);
  // A tick already queued when its timer was stopped finds no entry and is dropped. OnTimer may
  // change the map, so the iterator is not used after this call.
  if (it != map.end()) it->second->OnTimer();
}

COLORREF GXBDTGadget_Sys(int nIndex) { return GXGetSysData()->GetSysColor(nIndex); }

// Shrinks the caller's rectangle by the pixel it has drawn, so successive calls nest their frames.
void GXBDTGadget_Frame(CDC* pDC, CRect& r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  pDC->Draw3dRect(&r, clrTopLeft, clrBottomRight);
  r.DeflateRect(1, 1);
}

// Draws the text of a field in the highlight colours when it is current.
void GXBDTGadget_DrawField(CDC* pDC, const CString& s, CRect r, BOOL bCurrent) {
  if (!bCurrent) {
    pDC->DrawText(s, &r, DT_CENTER | GXBDTGadget_kDrawFlags);
    return;
  }
  // The colours and the background mode are put back afterwards, because the gadgets drawn next
  // use the same device context.
  const COLORREF clrOldText = pDC->SetTextColor(GXBDTGadget_Sys(COLOR_HIGHLIGHTTEXT));
  const COLORREF clrOldBk = pDC->SetBkColor(GXBDTGadget_Sys(COLOR_HIGHLIGHT));
  const int nOldMode = pDC->SetBkMode(OPAQUE);
  pDC->FillSolidRect(&r, GXBDTGadget_Sys(COLOR_HIGHLIGHT));
  pDC->DrawText(s, &r, DT_CENTER | GXBDTGadget_kDrawFlags);
  pDC->SetBkMode(nOldMode);
  pDC->SetBkColor(clrOldBk);
  pDC->SetTextColor(clrOldText);
}

BOOL GXBDTGadget_ThemesActive() { return SafeIsAppThemed() && SafeIsThemeActive(); }

BOOL GXBDTGadget_DrawThemed(CDC* pDC, LPCWSTR pszClass, int nPart, int nState, const CRect& r) {
  HTHEME hTheme = SafeOpenThemeData(::GetDesktopWindow(), pszClass);
  // FALSE tells the caller to draw the classic look instead, for example when the theme has no
  // such class.
  if (hTheme == NULL) return FALSE;
  SafeDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &r, NULL);
  SafeCloseThemeData(hTheme);
  return TRUE;
}
}  // namespace

// ---- base

CGXBDTGadget::CGXBDTGadget()
    : m_rect(0, 0, 0, 0), m_bFocus(FALSE), m_nStyle(GXBDT_EDITABLE), m_nFieldId(-1), m_nValue(0), m_pOwner(NULL) {}

// Removes the timer entry, which would otherwise leave a dangling pointer for the timer callback.
CGXBDTGadget::~CGXBDTGadget() { StopTimer(); }

BOOL CGXBDTGadget::SetFocus(BOOL bFocus) {
  // A fixed field refuses focus, and the caller learns this from FALSE.
  if ((m_nStyle & GXBDT_EDITABLE) == 0) return FALSE;
  if (bFocus != m_bFocus) {
    m_bFocus = bFocus;
    Invalidate(FALSE);
  }
  return TRUE;
}

void CGXBDTGadget::StartTimer(UINT nMilliseconds) {
  // A gadget has at most one timer, so starting again replaces the running one and restarts its
  // period.
  StopTimer();
  // Without a window, Windows ignores the id passed in and returns a new one; that returned id is
  // the map key.
  const UINT_PTR nId = ::SetTimer(NULL, 1, nMilliseconds, GXBGadgetTimerProc);
  if (nId != 0) GXBDTGadget_Timers()[nId] = this;
}

void CGXBDTGadget::StopTimer() {
  // Gadgets do not keep their timer id, so the entry is found by pointer. Erasing invalidates the
  // iterator, hence the immediate return.
  auto& map = GXBDTGadget_Timers();
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second != this) continue;
    ::KillTimer(NULL, it->first);
    map.erase(it);
    return;
  }
}

BOOL CGXBDTGadget::HasTimer() const {
  for (const auto& e : GXBDTGadget_Timers())
    if (e.second == this) return TRUE;
  return FALSE;
}

// The result is the owner's verdict, which Commit and FindItem use to accept or reject an entry.
BOOL CGXBDTGadget::Event(int nEvent, int nValue) {
  return m_pOwner != NULL && m_pOwner->OnGadgetEvent(nEvent, m_nFieldId, nValue);
}

void CGXBDTGadget::Invalidate(BOOL bUpdate) {
  if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) m_pOwner->InvalidateGadget(this, bUpdate);
}

// ---- literal text

void CGXBDTStaticGadget::Initialise(CGXBDateTimeCtrl* pOwner, LPCSTR pszText, int nFieldId) {
  m_pOwner = pOwner;
  m_strText = pszText;
  m_nFieldId = nFieldId;
}

void CGXBDTStaticGadget::CalcSize(CDC* pDC) {
  const CSize sz = pDC->GetTextExtent(m_strText);
  m_rect.SetRect(0, 0, sz.cx, sz.cy);
}

void CGXBDTStaticGadget::Draw(CDC* pDC) {
  CRect r = m_rect;
  pDC->DrawText(m_strText, &r, DT_LEFT | GXBDTGadget_kDrawFlags);
}

// ---- numeric field

void CGXBDTNumericGadget::Initialise(CGXBDateTimeCtrl* pOwner, int nMin, int nMax, int nValue, BOOL bLeadingZeros,
                                     int nFieldId) {
  m_pOwner = pOwner;
  m_nMin = nMin;
  m_nMax = nMax;
  m_nValue = nValue;
  m_bLeadingZeros = bLeadingZeros;
  m_nFieldId = nFieldId;
  // The digit count drives both the width and the moment an entry completes: limits 12, 31 and 99
  // give 2, and 9999 gives 4.
  m_nDigits = nMax <= 9 ? 1 : (nMax < 100 ? 2 : (nMax < 1000 ? 3 : 4));
}

CString CGXBDTNumericGadget::ShownText() const {
  CString s;
  // Pending digits replace the value on screen while typing. With leading zeros, a first 3 in a
  // two-digit field shows as 03.
  const int n = IsTyping() ? m_nTyped : m_nValue;
  if (m_bLeadingZeros) s.Format("%0*d", m_nDigits, n);
  else s.Format("%d", n);
  return s;
}

void CGXBDTNumericGadget::CalcSize(CDC* pDC) {
  // Measured with zeros for the full digit count, so the width does not depend on the current
  // number.
  const CSize sz = pDC->GetTextExtent(CString('0', m_nDigits));
  m_rect.SetRect(0, 0, sz.cx, sz.cy);
}

void CGXBDTNumericGadget::Draw(CDC* pDC) { GXBDTGadget_DrawField(pDC, ShownText(), m_rect, m_bFocus); }

BOOL CGXBDTNumericGadget::SetFocus(BOOL bFocus) {
  // Pending digits are committed on gaining as well as losing focus, before the highlight changes.
  // The focus change goes on even if they are refused.
  if (IsTyping()) Commit();
  return CGXBDTGadget::SetFocus(bFocus);
}

void CGXBDTNumericGadget::OnCancelMode() {
  if (IsTyping()) Commit();
}

BOOL CGXBDTNumericGadget::Commit() {
  // The count is cleared before any event goes out, while m_nTyped is kept because the calls below
  // still send it.
  m_nTypedCount = 0;
  // The test asks the owner without changing the date. On refusal m_nValue is untouched, so the
  // field goes back to its former number.
  BOOL bOk = Event(GXBDT_EV_TEST, m_nTyped);
  if (bOk) {
    m_nValue = m_nTyped;
    bOk = Event(GXBDT_EV_SET, m_nTyped);
  }
  if (!bOk) {
    ::MessageBeep(0xFFFFFFFF);
    if (m_pOwner != NULL) m_pOwner->m_bEntryRefused = TRUE;
    Invalidate(TRUE);
  }
  // Sent after success and failure alike, so the owner's typing state does not stay set.
  Event(GXBDT_EV_TYPING, 0);
  return bOk;
}

// Collects digits until the field is full. In a minute field, 4 gives 4 with count 1, then 5 gives
// 45 with count 2, which commits the entry and lets the owner advance.
void CGXBDTNumericGadget::OnChar(UINT nChar) {
  if (nChar >= '0' && nChar <= '9') {
    if (!IsTyping()) {
      Event(GXBDT_EV_TYPING, 1);
      m_nTyped = 0;
      m_nTypedCount = 0;
    }
    const int nDigit = (int)(nChar - '0');
    // The first zero counts as a digit but further ones do not: 0 then 5 commits 5, and 0, 0, 5
    // gives the same result.
    if (nDigit == 0 && m_nTyped == 0 && m_nTypedCount > 0) return;  // a further leading zero
    m_nTyped = m_nTyped * 10 + nDigit;
    ++m_nTypedCount;
    // A refused entry sends no completion, so the focus stays on this field.
    if (m_nTypedCount >= m_nDigits && Commit()) Event(GXBDT_EV_COMPLETE, 0);
    Invalidate(TRUE);
    return;
  }
  if (!IsTyping()) return;
  ::MessageBeep(0xFFFFFFFF);
  // Any other character during an entry discards the digits instead of committing them.
  m_nTypedCount = 0;
  Invalidate(TRUE);
  Event(GXBDT_EV_TYPING, 0);
}

void CGXBDTNumericGadget::OnKeyDown(UINT nKey) {
  const BOOL bDigit = (nKey >= 0x30 && nKey <= 0x39) || (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9);
  // Digit keys also arrive in OnChar. Going on here would commit the entry at each key press and
  // no second digit could be added.
  if (bDigit) return;
  // Other keys finish the entry first, so an arrow steps from the typed number; a refused entry
  // also cancels the key's own action.
  if (IsTyping() && !Commit()) return;
  switch (nKey) {
  case VK_END: Event(GXBDT_EV_LAST, 0); break;
  case VK_HOME: Event(GXBDT_EV_FIRST, 0); break;
  case VK_UP: case VK_ADD: Event(GXBDT_EV_UP, 0); break;
  case VK_DOWN: case VK_SUBTRACT: Event(GXBDT_EV_DOWN, 0); break;
  default: break;
  }
}

// ---- name list

void CGXBDTListGadget::Initialise(CGXBDateTimeCtrl* pOwner, const CStringArray& items, int nIndex, int nFieldId) {
  m_pOwner = pOwner;
  // The gadget keeps its own copy, so the caller's array may be a local one.
  m_items.Copy(items);
  m_nValue = nIndex;
  m_nFieldId = nFieldId;
}

void CGXBDTListGadget::CalcSize(CDC* pDC) {
  // Starting with the height of a digit gives a usable height even when all names are empty. The
  // widest name sets the width, so a change of item does not shift the layout.
  CSize szMax(0, pDC->GetTextExtent("0", 1).cy);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    const CSize sz = pDC->GetTextExtent(m_items[i]);
    szMax.cx = std::max(szMax.cx, sz.cx);
    szMax.cy = std::max(szMax.cy, sz.cy);
  }
  m_rect.SetRect(0, 0, szMax.cx, szMax.cy);
}

void CGXBDTListGadget::Draw(CDC* pDC) {
  // An index outside the list draws nothing.
  if (m_nValue < 0 || m_nValue >= m_items.GetSize()) return;
  GXBDTGadget_DrawField(pDC, m_items[m_nValue], m_rect, m_bFocus);
}

void CGXBDTListGadget::StopTypeAhead() {
  StopTimer();
  m_bTimer = FALSE;
  m_strPrefix.Empty();
}

BOOL CGXBDTListGadget::SetFocus(BOOL bFocus) {
  // The prefix belongs to one stay in the field, so it is dropped on entering and leaving.
  StopTypeAhead();
  return CGXBDTGadget::SetFocus(bFocus);
}

void CGXBDTListGadget::OnKeyDown(UINT nKey) {
  int nEvent = 0;
  switch (nKey) {
  case VK_END: nEvent = GXBDT_EV_LAST; break;
  case VK_HOME: nEvent = GXBDT_EV_FIRST; break;
  case VK_UP: case VK_ADD: nEvent = GXBDT_EV_UP; break;
  case VK_DOWN: case VK_SUBTRACT: nEvent = GXBDT_EV_DOWN; break;
  // Letter keys pass here before their character reaches OnChar; returning early keeps the prefix
  // typed so far.
  default: return;
  }
  StopTypeAhead();
  Event(nEvent, 0);
}

void CGXBDTListGadget::OnChar(UINT nChar) {
  const char ch = (char)nChar;
  // In a double-byte code page a character can arrive as two messages, so the lead byte is held
  // until the next call completes it.
  if (m_chBuffer[0] == 0 && ::IsDBCSLeadByte((BYTE)ch)) {
    m_chBuffer[0] = ch;  // waits for the trail byte
    return;
  }
  if (m_chBuffer[0] != 0) m_chBuffer[1] = ch;
  else m_chBuffer[0] = ch;
  const CString sChar = m_chBuffer;
  m_chBuffer[0] = m_chBuffer[1] = m_chBuffer[2] = 0;
  if (m_strPrefix.IsEmpty()) {
    // A first character searches from the item after the current one. With English month names, J
    // on June finds July, and the prefix is stored once a match is found.
    if (FindItem(sChar, m_nValue + 1) < 0) {
      ::MessageBeep(0xFFFFFFFF);
      return;
    }
    Invalidate(TRUE);
    m_strPrefix = sChar;
  } else if (m_strPrefix.GetLength() == sChar.GetLength() && m_strPrefix.CompareNoCase(sChar) == 0) {
    // Repeating the same character moves on through the matches instead of building a doubled
    // prefix: J after July wraps to January.
    FindItem(m_strPrefix, m_nValue + 1);
    Invalidate(TRUE);
  } else {
    m_strPrefix += sChar;
    // A longer prefix starts at the current item, which may still match: after J has chosen
    // January, u makes "Ju" and moves on to June.
    if (FindItem(m_strPrefix, m_nValue) < 0) {
      StopTypeAhead();
      ::MessageBeep(0xFFFFFFFF);
      return;
    }
    Invalidate(TRUE);
  }
  m_bTimer = TRUE;
  // The two seconds restart with each accepted character; when they run out, the next character
  // begins a new prefix.
  StartTimer(2000);
}

void CGXBDTListGadget::OnTimer() { StopTypeAhead(); }

// Looks at each item at most once, from nStart round to the item before it, and selects the first
// match that the owner accepts. Returns its index, or -1 for an empty list or no acceptable match.
int CGXBDTListGadget::FindItem(LPCSTR pszPrefix, int nStart) {
  const int nCount = (int)m_items.GetSize();
  if (nCount == 0 || pszPrefix == NULL) return -1;
  // The item after the last one is the first, so callers can pass m_nValue + 1 unchecked.
  if (nStart < 0 || nStart >= nCount) nStart = 0;
  const int nLen = (int)strlen(pszPrefix);
  for (int k = 0; k < nCount; ++k) {
    // With twelve items and start 6, k = 5 looks at item 11 and k = 6 at item 0.
    const int i = (nStart + k) % nCount;
    if (m_items[i].GetLength() < nLen || _mbsnbicmp((const unsigned char*)(LPCSTR)m_items[i],
                                                    (const unsigned char*)pszPrefix, nLen) != 0)
      continue;
    // Matches the owner refuses, such as a month outside the range, are passed over and the search
    // continues.
    if (!Event(GXBDT_EV_TEST, i)) continue;
    Event(GXBDT_EV_SET, i);
    return i;
  }
  return -1;
}

// ---- spin

void CGXBDTSpinGadget::CalcSize(CDC*) { m_rect.SetRect(0, 0, 16, -1); }

int CGXBDTSpinGadget::GetInitialDelay() { return m_pOwner != NULL ? m_pOwner->m_nInitialDelay : 500; }
int CGXBDTSpinGadget::GetRepeatDelay() { return m_pOwner != NULL ? m_pOwner->m_nRepeatDelay : 100; }

int CGXBDTSpinGadget::HitTestButton(CPoint pt) const {
  if (!m_rect.PtInRect(pt)) return -1;
  // Returns 0 for the upper half and 1 for the lower; the middle row belongs to the upper one. -1
  // above means outside.
  return pt.y <= m_rect.top + m_rect.Height() / 2 ? 0 : 1;
}

void CGXBDTSpinGadget::Draw(CDC* pDC) {
  pDC->FillSolidRect(&m_rect, GXBDTGadget_Sys(COLOR_BTNFACE));
  // The arrow is a polygon drawn with the selected pen and brush, so both must be black before
  // GXBDrawSpinArrow runs.
  CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
  CGdiObject* pOldBrush = pDC->SelectStockObject(BLACK_BRUSH);
  const CRect rUp(m_rect.left, m_rect.top, m_rect.right, m_rect.top + m_rect.Height() / 2);
  const CRect rDown(m_rect.left, rUp.bottom, m_rect.right, m_rect.bottom);
  const BOOL bThemed = GXBDTGadget_ThemesActive();
  // Each half falls back to the classic arrow on its own if the theme cannot be opened.
  if (!bThemed || !GXBDTGadget_DrawThemed(pDC, L"SPIN", 1, (m_dwState & UpPressed) ? 3 : 1, rUp))
    GXBDrawSpinArrow(pDC, rUp, FALSE, (m_dwState & UpPressed) != 0);
  if (!bThemed || !GXBDTGadget_DrawThemed(pDC, L"SPIN", 2, (m_dwState & DownPressed) ? 3 : 1, rDown))
    GXBDrawSpinArrow(pDC, rDown, TRUE, (m_dwState & DownPressed) != 0);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CGXBDTSpinGadget::OnLButtonDown(UINT, CPoint pt) {
  const int nHit = HitTestButton(pt);
  if (nHit < 0) return;
  // Captured records which half the press began on, and Pressed whether the mouse is over it now.
  // The mask clears the previous state of both halves.
  m_dwState = (m_dwState & ~0xFu) | (nHit == 0 ? (UpPressed | UpCaptured) : (DownPressed | DownCaptured));
  // The first step is sent at once; repeats begin after the initial delay.
  Event(nHit == 0 ? GXBDT_EV_SPINUP : GXBDT_EV_SPINDOWN, 1);
  Invalidate(TRUE);
  if (m_pOwner != NULL) m_pOwner->CaptureGadget(this, TRUE);
  StartTimer((UINT)GetInitialDelay());
  m_dwState |= Repeating | InDelay;
  m_nRepeat = 0;
}

void CGXBDTSpinGadget::OnTimer() {
  if (m_dwState & InDelay) {
    // The first tick ends the longer initial delay and switches the timer to the repeat rate.
    StartTimer((UINT)GetRepeatDelay());
    m_dwState &= ~InDelay;
  }
  ++m_nRepeat;
  if (m_dwState & UpCaptured) Event(GXBDT_EV_SPINUP, RepeatStep());
  else if (m_dwState & DownCaptured) Event(GXBDT_EV_SPINDOWN, RepeatStep());
}

void CGXBDTSpinGadget::OnMouseMove(UINT, CPoint pt) {
  const int nHit = HitTestButton(pt);
  const DWORD dwOld = m_dwState;
  // A half can be pressed again only if the press began on it; moving onto the other half does not
  // activate that one.
  if (m_dwState & UpCaptured) m_dwState = nHit == 0 ? (m_dwState | UpPressed) : (m_dwState & ~UpPressed);
  if (m_dwState & DownCaptured) m_dwState = nHit == 1 ? (m_dwState | DownPressed) : (m_dwState & ~DownPressed);
  if (m_dwState != dwOld) Invalidate(TRUE);
  const BOOL bPressed = (m_dwState & (UpPressed | DownPressed)) != 0;
  if (bPressed && !HasTimer()) {
    // Coming back onto the half resumes at the repeat rate, without another initial delay, and the
    // repeat count starts over.
    StartTimer((UINT)GetRepeatDelay());
    m_nRepeat = 0;
    m_dwState = (m_dwState | Repeating) & ~InDelay;
  } else if (!bPressed && (m_dwState & InDelay) == 0 && HasTimer()) {
    StopTimer();
    m_dwState &= ~Repeating;
  }
}

void CGXBDTSpinGadget::OnLButtonUp(UINT, CPoint) { OnCancelMode(); }

void CGXBDTSpinGadget::OnCancelMode() {
  // Release and cancellation share this method, and a call without a captured half has nothing to
  // undo.
  if ((m_dwState & (UpCaptured | DownCaptured)) == 0) return;
  if (m_pOwner != NULL) m_pOwner->CaptureGadget(this, FALSE);
  const BOOL bWasPressed = (m_dwState & (UpPressed | DownPressed)) != 0;
  m_dwState &= ~0xFu;
  if (bWasPressed) Invalidate(TRUE);
  StopTimer();
  m_dwState &= ~(Repeating | InDelay);
}

// ---- drop-down button

BOOL CGXBDTButtonGadget::Initialise(CGXBDateTimeCtrl* pOwner, UINT nBitmapId, int nFieldId) {
  m_pOwner = pOwner;
  // The id is kept so that OnSysColorChange can load the bitmap again.
  m_nBitmapId = nBitmapId;
  m_nFieldId = nFieldId;
  m_bitmap.DeleteObject();
  return m_bitmap.LoadBitmap(nBitmapId);
}

void CGXBDTButtonGadget::CalcSize(CDC*) { m_rect.SetRect(0, 0, 16, -1); }

void CGXBDTButtonGadget::Draw(CDC* pDC) {
  const BOOL bPressed = (m_dwState & Pressed) != 0;
  CRect r = m_rect;
  if (GXBDTGadget_ThemesActive() && GXBDTGadget_DrawThemed(pDC, L"BUTTON", 1, bPressed ? 3 : 1, r))
    r.DeflateRect(2, 2);
  else
    r = GXBDrawPushFrame(pDC, r, bPressed);
  // Without a loaded bitmap the button still shows its frame.
  if (m_bitmap.m_hObject != NULL) GXBDrawCentredBitmap(pDC, m_bitmap, r, bPressed);
}

void CGXBDTButtonGadget::OnLButtonDown(UINT, CPoint) {
  m_dwState = Captured | Pressed;
  Invalidate(TRUE);
  if (m_pOwner != NULL) m_pOwner->CaptureGadget(this, TRUE);
}

void CGXBDTButtonGadget::OnMouseMove(UINT, CPoint pt) {
  if ((m_dwState & Captured) == 0) return;
  const DWORD dwNew = m_rect.PtInRect(pt) ? (m_dwState | Pressed) : (m_dwState & ~Pressed);
  // Moves that do not cross the button's edge cause no repaint.
  if (dwNew == m_dwState) return;
  m_dwState = dwNew;
  Invalidate(TRUE);
}

void CGXBDTButtonGadget::OnLButtonUp(UINT, CPoint pt) {
  if ((m_dwState & Captured) == 0) return;
  // Capture is given up before the click is sent, because the click makes the owner open its
  // calendar. Pressed is cleared after the event, so the button looks pushed until the owner
  // returns.
  if (m_pOwner != NULL) m_pOwner->CaptureGadget(this, FALSE);
  m_dwState &= ~Captured;
  // A release outside the button ends the press without a click.
  if (m_rect.PtInRect(pt)) Event(GXBDT_EV_CLICK, m_nFieldId);
  if (m_dwState & Pressed) {
    m_dwState &= ~Pressed;
    Invalidate(TRUE);
  }
}

void CGXBDTButtonGadget::OnCancelMode() {
  if ((m_dwState & Captured) == 0) return;
  if (m_pOwner != NULL) m_pOwner->CaptureGadget(this, FALSE);
  m_dwState = 0;
  Invalidate(TRUE);
}

void CGXBDTButtonGadget::OnSysColorChange() {
  // Nothing is reloaded if no bitmap was loaded before.
  if (m_bitmap.m_hObject == NULL) return;
  m_bitmap.DeleteObject();
  m_bitmap.LoadBitmap(m_nBitmapId);
}

// ---- drawing helpers

void AFXAPI GXBDrawSpinArrow(CDC* pDC, const CRect& rect, BOOL bDown, BOOL bPressed) {
  // Works on a copy, which the two frames reduce by two pixels on each side; the arrow is sized
  // from what remains.
  CRect r = rect;
  if (bPressed) {
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNSHADOW), GXBDTGadget_Sys(COLOR_BTNHIGHLIGHT));
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_WINDOWFRAME), GXBDTGadget_Sys(COLOR_BTNFACE));
  } else {
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNFACE), GXBDTGadget_Sys(COLOR_WINDOWFRAME));
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNHIGHLIGHT), GXBDTGadget_Sys(COLOR_BTNSHADOW));
  }
  const int h = r.Height();
  // The arrow grows with the height but stops at 4 rows: an inner height of 6 gives 2, and 12 or
  // more gives 4. The odd width puts the tip on a single pixel.
  const int e = h / 4 <= 3 ? h / 4 + 1 : 4;
  const int w = 2 * e - 1;
  const int nShift = bPressed ? 1 : 0;
  // For an inner area 12 wide and 6 high, w is 3 and the tip of an up arrow lies 5 pixels right of
  // and 2 below the corner. A pressed arrow moves one pixel right and down.
  const int xTip = r.left + (r.Width() - w) / 2 + e - 1 + nShift;
  const int yTip = (bDown ? r.bottom - (h - e) / 2 - 1 : r.top + (h - e) / 2) + nShift;
  // An inner height under 4 leaves room for one pixel, which would be no real triangle.
  if (e < 2) {
    pDC->SetPixel(xTip, yTip, RGB(0, 0, 0));
    return;
  }
  const int yBase = bDown ? yTip - (e - 1) : yTip + (e - 1);
  POINT pts[3] = {{xTip, yTip}, {xTip - (e - 1), yBase}, {xTip + (e - 1), yBase}};
  const int nOldFill = pDC->SetPolyFillMode(WINDING);
  pDC->Polygon(pts, 3);
  pDC->SetPolyFillMode(nOldFill);
}

// Takes the rectangle by value and returns the filled area inside both frames, where the caller
// places its bitmap.
CRect AFXAPI GXBDrawPushFrame(CDC* pDC, CRect r, BOOL bPressed) {
  if (bPressed) {
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNSHADOW), GXBDTGadget_Sys(COLOR_BTNSHADOW));
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNFACE), GXBDTGadget_Sys(COLOR_BTNFACE));
  } else {
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNFACE), GXBDTGadget_Sys(COLOR_WINDOWFRAME));
    GXBDTGadget_Frame(pDC, r, GXBDTGadget_Sys(COLOR_BTNHIGHLIGHT), GXBDTGadget_Sys(COLOR_BTNSHADOW));
  }
  pDC->FillSolidRect(&r, GXBDTGadget_Sys(COLOR_BTNFACE));
  return r;
}

void AFXAPI GXBDrawCentredBitmap(CDC* pDC, CBitmap& bmp, const CRect& rect, BOOL bPressed) {
  BITMAP bm = {};
  // If the bitmap or the memory context is unavailable, nothing is drawn.
  if (!bmp.GetBitmap(&bm)) return;
  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(pDC)) return;
  CBitmap* pOld = dcMem.SelectObject(&bmp);
  const int nShift = bPressed ? 1 : 0;
  const int x = rect.left + (rect.Width() - bm.bmWidth) / 2 + nShift;
  const int y = rect.top + (rect.Height() - bm.bmHeight) / 2 + nShift;
  pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcMem, 0, 0, SRCCOPY);
  // The bitmap must leave the memory context again, because GDI cannot delete a bitmap that is
  // still selected and the button deletes its own before reloading.
  dcMem.SelectObject(pOld);
}
