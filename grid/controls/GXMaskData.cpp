/*
 * Holds the contents of a masked entry as one string per position and edits them. SetMask parses
 * the mask text into m_astrMask and m_abLiteral; SetData and SetDisplayText put text into
 * m_astrValues, and GetData and GetDisplayText read it back. SetMask leaves the values alone, so a
 * reset, or a set call with start -1, should follow it. CGXMaskEditor adds a selection, finds its
 * target with NextInputPos or PrevInputPos, changes the values through DeleteRange and InsertChar,
 * and finishes most actions in Caret.
 */
#include "GXMaskData.h"

#include <mbctype.h>
#include <mbstring.h>

#include <climits>

IMPLEMENT_DYNCREATE(CGXMaskData, CObject)

namespace {

// The code of a character as the multibyte classification wants it: the byte, or lead byte
// * 256 + trail byte.
unsigned MaskDataCharCode(const CString& s) {
  // The BYTE casts keep bytes above 0x7F from being sign-extended: bytes 0x82 0x60 must give
  // 0x8260.
  if (s.GetLength() >= 2) return ((unsigned)(BYTE)s[0] << 8) | (BYTE)s[1];
  return s.IsEmpty() ? 0u : (BYTE)s[0];
}

CString MaskDataCharFromCode(unsigned c) {
  char buf[3] = {0, 0, 0};
  if (c > 0xFF) {
    buf[0] = (char)(c >> 8);
    buf[1] = (char)(c & 0xFF);
  } else {
    buf[0] = (char)c;
  }
  return CString(buf);
}

}  // namespace

CGXMaskData::CGXMaskData() : m_strPrompt("_"), m_nMaxLength(INT_MAX) {}

// Characters follow the current multibyte code page. NULL gives an empty array.
void AFXAPI CGXMaskData::SplitChars(LPCSTR psz, CStringArray& chars) {
  chars.RemoveAll();
  if (psz == NULL) return;
  for (const BYTE* p = (const BYTE*)psz; *p;) {
    // A lead byte right before the terminator is taken as one byte; stepping over two would carry
    // p past the end of the text.
    if (_ismbblead(*p) && p[1] != 0) {
      chars.Add(CString((LPCSTR)p, 2));
      p += 2;
    } else {
      chars.Add(CString((char)*p, 1));
      ++p;
    }
  }
}

// An input position counts as empty when it holds the prompt, so a typed character equal to the
// prompt is no entry either.
BOOL CGXMaskData::HoldsChar(int nPos) const {
  return IsInputPos(nPos) && nPos < m_astrValues.GetSize() && m_astrValues[nPos] != m_strPrompt &&
         !m_astrValues[nPos].IsEmpty();
}

// Masked data keeps one value per position; a mask set without a reset gets the missing ones.
void CGXMaskData::EnsureValues() {
  if (IsFreeText()) return;
  const int n = MaskCount();
  const int nOld = (int)m_astrValues.GetSize();
  // Only the counts are compared: with 3 values and a mask of 5 positions, positions 3 and 4 are
  // filled and the first three stay as they are.
  if (nOld == n) return;
  m_astrValues.SetSize(n);
  for (int i = nOld; i < n; ++i) m_astrValues[i] = m_abLiteral[i] ? m_astrMask[i] : m_strPrompt;
}

// The values stay, and with no mask left they are read as free text.
void CGXMaskData::ClearMask() {
  m_astrMask.RemoveAll();
  m_abLiteral.RemoveAll();
}

BOOL CGXMaskData::IsMaskChar(UINT ch) {
  switch ((BYTE)ch) {
  case '#': case '&': case '?': case 'A': case 'L': case 'U': return TRUE;
  default: return FALSE;
  }
}

// Example: the mask \##-A gives four positions: literal #, input #, literal - and input A. A
// doubled backslash gives one literal backslash, and a backslash at the very end adds no position.
void CGXMaskData::SetMask(LPCSTR pszMask) {
  ClearMask();
  if (pszMask == NULL || *pszMask == 0) {
    // An empty mask also lifts the length limit, so SetMaxLength has to be called after SetMask,
    // not before.
    m_nMaxLength = INT_MAX;
    return;
  }
  BOOL bEscape = FALSE;
  for (const BYTE* p = (const BYTE*)pszMask; *p;) {
    if (_ismbblead(*p) && p[1] != 0) {
      m_astrMask.Add(CString((LPCSTR)p, 2));
      m_abLiteral.Add(1);
      bEscape = FALSE;
      p += 2;
      continue;
    }
    const char c = (char)*p++;
    if (c == '\\' && !bEscape) {
      bEscape = TRUE;
      continue;
    }
    m_astrMask.Add(CString(c, 1));
    m_abLiteral.Add(bEscape || !IsMaskChar((BYTE)c) ? 1 : 0);
    bEscape = FALSE;
  }
}

BOOL CGXMaskData::IsLiteral(int nPos) { return !IsFreeText() && nPos >= 0 && nPos < MaskCount() && m_abLiteral[nPos]; }

// Besides checking, this may rewrite c into the form to be stored, so callers pass a copy and
// store that copy afterwards.
BOOL CGXMaskData::IsValidChar(int nPos, CString& c) {
  if (c.IsEmpty() || c.GetLength() > 2 || c[0] == 0) return FALSE;
  // A lead byte alone is half a character: beside the next value it would read as one
  // double-byte character, and the entry's positions would no longer match its text.
  if (c.GetLength() == 1 && _ismbblead((BYTE)c[0])) return FALSE;
  if (IsFreeText()) return TRUE;
  if (!IsInputPos(nPos)) return FALSE;
  // A space blanks a masked position; GetData turns the prompt back into a space.
  if (c == " ") {
    c = m_strPrompt;
    return TRUE;
  }
  // The prompt passes in every input class, so a display text with unfilled positions can be
  // entered again.
  if (c == m_strPrompt) return TRUE;
  const unsigned code = MaskDataCharCode(c);
  switch (m_astrMask[nPos][0]) {
  case '#': return _ismbcdigit(code) != 0;
  case '&': return TRUE;
  case '?': return _ismbcalpha(code) != 0;
  case 'A': return _ismbcalnum(code) != 0;
  case 'L':
  case 'U':
    if (!_ismbcalpha(code)) return FALSE;
    c = MaskDataCharFromCode(m_astrMask[nPos][0] == 'L' ? _mbctolower(code) : _mbctoupper(code));
    return TRUE;
  default: return FALSE;
  }
}

// The search starts after nPos, so callers pass s - 1 to get s itself when it takes input. A
// result of -1 means none is left, but an nPos at or past the end comes back unchanged, so callers
// must check the upper limit too. Free text with a limit of 5: 3 gives 4, 4 gives -1, 5 gives 5.
int CGXMaskData::NextInputPos(int nPos) {
  if (IsFreeText()) {
    if (nPos >= m_nMaxLength) return nPos;
    return nPos + 1 < m_nMaxLength ? nPos + 1 : -1;
  }
  if (nPos >= MaskCount()) return nPos;
  for (int i = nPos < -1 ? 0 : nPos + 1; i < MaskCount(); ++i)
    if (!m_abLiteral[i]) return i;
  return -1;
}

// The search starts before nPos, so PrevInputPos(MaskCount()) is the last input position.
int CGXMaskData::PrevInputPos(int nPos) {
  if (IsFreeText()) return nPos - 1 < -1 ? -1 : nPos - 1;
  for (int i = (nPos > MaskCount() ? MaskCount() : nPos) - 1; i >= 0; --i)
    if (!m_abLiteral[i]) return i;
  return -1;
}

// Finds where the caret belongs at the end of the entry. With mask ##-## holding 12-__, asking for
// 5 steps back over the empty positions 4 and 3, finds the 2 at position 1 and returns 2.
int CGXMaskData::GetTextEnd(int n) {
  if (IsFreeText()) return n < GetCount() ? (n < 0 ? 0 : n) : GetCount();
  EnsureValues();
  const int nCount = MaskCount();
  if (n < 0) n = 0;
  if (n >= nCount && n != 0) {
    if (HoldsChar(nCount - 1)) return nCount;
    n = nCount - 1;
  }
  const int nAt = IsInputPos(n) ? n : NextInputPos(n);
  if (nAt >= 0 && HoldsChar(nAt)) return n;
  for (int i = IsInputPos(n) ? n : PrevInputPos(n); i >= 0; i = PrevInputPos(i))
    if (HoldsChar(i)) return i + 1;
  // Nothing is entered: the first input position, or 0 in a mask of literals alone.
  const int nFirst = NextInputPos(-1);
  return nFirst < 0 ? 0 : nFirst;
}

// The character is stored unchecked, so callers run IsValidChar first. nNext is the caret position
// after it, or -1 on failure.
BOOL CGXMaskData::InsertChar(int p, const CString& c, int& nNext) {
  nNext = -1;
  if (c.IsEmpty() || c.GetLength() > 2) return FALSE;
  if (IsFreeText()) {
    if (GetCount() >= m_nMaxLength || p < 0) return FALSE;
    if (p > GetCount()) p = GetCount();
    m_astrValues.InsertAt(p, c);
    nNext = p + 1;
    return TRUE;
  }
  EnsureValues();
  if (!IsInputPos(p)) return FALSE;
  const int nLast = PrevInputPos(MaskCount());
  if (nLast < 0) return FALSE;
  int k = nLast;
  while (k >= 0 && !HoldsChar(k)) k = PrevInputPos(k);
  // A filled last input position would be pushed out by the shift, so the insertion is refused.
  if (k == nLast) return FALSE;
  // Shifts from right to left, so each value is copied before it is overwritten. Inserting 9 at 0
  // into 12-__ moves the 2 to position 3 and the 1 to position 1, giving 91-2_.
  for (int i = k; i >= p; i = PrevInputPos(i)) m_astrValues[NextInputPos(i)] = m_astrValues[i];
  m_astrValues[p] = c;
  nNext = NextInputPos(p);
  if (nNext < 0) nNext = p + 1;
  return TRUE;
}

// The end comes first and is exclusive. Later characters close the gap across the literals:
// DeleteRange(1, 0) on 12-34 gives 23-4_.
void CGXMaskData::DeleteRange(int e, int s) {
  if (s < 0) s = 0;
  if (IsFreeText()) {
    if (e > GetCount()) e = GetCount();
    if (e > s) m_astrValues.RemoveAt(s, e - s);
    return;
  }
  EnsureValues();
  const int nCount = MaskCount();
  if (e < 0 || e > nCount) return;
  int nDest = IsInputPos(s) ? s : NextInputPos(s);
  if (nDest < 0 || nDest > e || nDest >= nCount) return;
  int nSrc = e >= nCount ? -1 : (IsInputPos(e) ? e : NextInputPos(e));
  while (nSrc >= 0 && nSrc < nCount) {
    m_astrValues[nDest] = m_astrValues[nSrc];
    nDest = NextInputPos(nDest);
    nSrc = NextInputPos(nSrc);
  }
  // The positions left over at the end have no source any more and become empty.
  for (; nDest >= 0 && nDest < nCount; nDest = NextInputPos(nDest)) m_astrValues[nDest] = m_strPrompt;
}

void CGXMaskData::ResetValues() {
  if (IsFreeText()) {
    m_astrValues.RemoveAll();
    return;
  }
  m_astrValues.SetSize(MaskCount());
  for (int i = 0; i < MaskCount(); ++i) m_astrValues[i] = m_abLiteral[i] ? m_astrMask[i] : m_strPrompt;
}

// Literals are left out and prompts become spaces, so 12-_4 reads as "12 4". nTo is inclusive, and
// a negative one means the end. bTrim has no effect on free text.
void CGXMaskData::GetData(CString& s, int nFrom, int nTo, BOOL bTrim) {
  s.Empty();
  if (nFrom < 0) nFrom = 0;
  const int nCount = GetCount();
  const int nLast = nTo < 0 || nTo >= nCount ? nCount - 1 : nTo;
  if (IsFreeText()) {
    for (int i = nFrom; i <= nLast; ++i) s += m_astrValues[i];
    return;
  }
  EnsureValues();
  for (int i = nFrom; i <= nLast && i < MaskCount(); ++i) {
    if (m_abLiteral[i]) continue;
    s += m_astrValues[i] == m_strPrompt ? CString(" ") : m_astrValues[i];
  }
  if (bTrim) s.TrimRight();
}

void CGXMaskData::GetDisplayText(CString& s, int nFrom, int nTo) {
  s.Empty();
  EnsureValues();
  if (nFrom < 0) nFrom = 0;
  const int nCount = GetCount();
  const int nLast = nTo < 0 || nTo >= nCount ? nCount - 1 : nTo;
  for (int i = nFrom; i <= nLast; ++i) s += m_astrValues[i];
}

// Takes input characters only and steps over literals: "1234" in ##-## gives 12-34 and returns 5.
// It stops at the first character that does not fit but keeps those before it: "12a4" leaves 12
// and returns 2.
int CGXMaskData::SetData(LPCSTR pszText, int nStart, BOOL bInsert) {
  if (IsFreeText()) return SetDisplayText(pszText, nStart, bInsert);
  if (nStart == -1) {
    ResetValues();
    nStart = 0;
  }
  EnsureValues();
  const int nCount = MaskCount();
  if (nStart < 0 || nStart >= nCount) return -1;
  int nPos = IsInputPos(nStart) ? nStart : NextInputPos(nStart);
  if (nPos < 0) return -1;
  int nResult = nPos;
  CStringArray chars;
  SplitChars(pszText, chars);
  for (int i = 0; i < chars.GetSize(); ++i) {
    if (nPos >= 0 && nPos < nCount && m_abLiteral[nPos]) nPos = NextInputPos(nPos);
    if (nPos < 0 || nPos >= nCount) break;
    CString c = chars[i];
    if (!IsValidChar(nPos, c)) break;
    if (bInsert) {
      int nNext;
      if (!InsertChar(nPos, c, nNext)) break;
    } else {
      m_astrValues[nPos] = c;
    }
    nResult = ++nPos;
  }
  return nResult;
}

// Here the text must carry the literals: ##-## accepts "12-34", while "1234" fails at position 2
// with -1. Characters already placed stay after a failure, so ReplaceSel keeps a copy to go back
// to. Text beyond the mask is ignored.
int CGXMaskData::SetDisplayText(LPCSTR pszText, int nStart, BOOL bInsert) {
  if (nStart == -1) {
    ResetValues();
    nStart = 0;
  }
  if (nStart < 0) return -1;
  CStringArray chars;
  SplitChars(pszText, chars);
  const BOOL bFree = IsFreeText();
  if (bFree) {
    if (nStart > GetCount()) nStart = GetCount();
    // Overwriting keeps what follows the overwritten characters.
    const int nNeeded = nStart + (int)chars.GetSize();
    // Grows the array first because the loop assigns by index. Overwriting "abcdef" with "XY" at 1
    // needs only 3 positions and gives "aXYdef".
    if (!bInsert && nNeeded > GetCount()) m_astrValues.SetSize(nNeeded);
  } else {
    EnsureValues();
  }
  int nPos = nStart;
  for (int i = 0; i < chars.GetSize() && (bFree || nPos < MaskCount()); ++i) {
    CString c = chars[i];
    const BOOL bLiteral = IsLiteral(nPos);
    if (bLiteral ? c != m_astrMask[nPos] : !IsValidChar(nPos, c)) return -1;
    if (!bInsert) {
      m_astrValues[nPos] = c;
    } else if (!bLiteral) {
      int nNext;
      if (!InsertChar(nPos, c, nNext)) return -1;
    }
    ++nPos;
  }
  if (bFree && GetCount() > m_nMaxLength) m_astrValues.SetSize(m_nMaxLength);
  if (!bFree && GetCount() > MaskCount()) m_astrValues.SetSize(MaskCount());
  return nPos;
}

// Empty positions are valid, so this does not tell whether the entry is complete.
BOOL CGXMaskData::IsValid() {
  if (IsFreeText()) return GetCount() <= m_nMaxLength;
  EnsureValues();
  for (int i = 0; i < MaskCount(); ++i) {
    if (m_abLiteral[i]) {
      if (m_astrValues[i] != m_astrMask[i]) return FALSE;
      continue;
    }
    CString c = m_astrValues[i];
    if (c == m_strPrompt) continue;
    if (!IsValidChar(i, c)) return FALSE;
  }
  return TRUE;
}

// Positions past the end count as one byte each. With characters of 1, 2 and 1 bytes, position 2
// is offset 3, and OffsetToPos(3) is 2 again.
int CGXMaskData::PosToOffset(int nPos) {
  if (nPos < 0) return nPos;
  int nOffset = 0;
  const int nCount = GetCount();
  for (int i = 0; i < nPos; ++i) nOffset += i < nCount ? m_astrValues[i].GetLength() : 1;
  return nOffset;
}

int CGXMaskData::OffsetToPos(int nOffset) {
  if (nOffset < 0) return nOffset;
  int nSum = 0;
  const int nCount = GetCount();
  for (int i = 0; i < nCount; ++i) {
    if (nSum >= nOffset) return i;
    nSum += m_astrValues[i].GetLength();
  }
  return nCount + (nOffset - nSum);
}

BOOL CGXMaskData::SetPromptChar(LPCSTR pszPrompt, BOOL bReplace) {
  CString s = pszPrompt != NULL ? pszPrompt : "";
  if (s.GetLength() > 2) return FALSE;
  if (s.GetLength() == 2 && !_ismbblead((BYTE)s[0])) return FALSE;
  if (s.GetLength() == 1 && _ismbblead((BYTE)s[0])) return FALSE;  // half a character
  if (s.IsEmpty()) s = "_";
  // This must run before m_strPrompt changes, since empty positions are recognised by the old
  // prompt. Without bReplace, old prompts left in the values count as entered characters from then
  // on.
  if (bReplace && !IsFreeText()) {
    EnsureValues();
    for (int i = 0; i < MaskCount(); ++i)
      if (!m_abLiteral[i] && m_astrValues[i] == m_strPrompt) m_astrValues[i] = s;
  }
  m_strPrompt = s;
  return TRUE;
}

// ---- editing

CGXMaskEditor::Result CGXMaskEditor::Caret(int nPos, Result r) {
  // Every caret move ends here: the selection collapses to nPos, limited to the content, and r is
  // handed through.
  if (nPos < 0) nPos = 0;
  if (nPos > m_pMask->GetCount() && !m_pMask->IsEmptyMask()) nPos = m_pMask->GetCount();
  if (m_pMask->IsEmptyMask() && nPos > m_pMask->GetCount()) nPos = m_pMask->GetCount();
  m_nSelStart = m_nSelEnd = nPos;
  return r;
}

// The values are put back as they were, not read again from their text: a text read again
// need not split into the same positions.
void CGXMaskEditor::Restore(const CStringArray& before) { m_pMask->m_astrValues.Copy(before); }

CGXMaskEditor::Result CGXMaskEditor::Char(const CString& sChar) {
  const int s = m_nSelStart, e = m_nSelEnd;
  const int p = m_pMask->NextInputPos(s - 1);
  // The selection holds no input position: in ##-##, selecting just the dash gives p = 3 = e.
  if (p < 0 || (s != e && p >= e)) return maskBeep;
  if (m_pMask->IsEmptyMask() && p > m_pMask->GetCount()) return maskBeep;
  CString c = sChar;
  if (!m_pMask->IsValidChar(p, c)) return maskInvalid;
  if (m_bInsertMode) {
    if (p < e) m_pMask->DeleteRange(e, p);
    int nCaret = -1;
    if (!m_pMask->InsertChar(p, c, nCaret)) return maskNothing;
    return Caret(nCaret, maskChanged);
  }
  // The typed character overwrites position p, so only the rest of the selection is removed.
  // Typing 9 over the first two characters of 12-34 gives 93-4_.
  if (p + 1 < e) m_pMask->DeleteRange(e, p + 1);
  if (m_pMask->SetDisplayText(c, p, FALSE) < 0) return maskNothing;
  return Caret(p + 1, maskChanged);
}

CGXMaskEditor::Result CGXMaskEditor::Backspace() {
  const int s = m_nSelStart, e = m_nSelEnd;
  if (s != e) {
    m_pMask->DeleteRange(e, s);
    const int p = m_pMask->NextInputPos(s - 1);
    return Caret(p < 0 ? s : p, maskChanged);
  }
  // Literals are stepped over: with the caret at 3 in 12-34, the 2 goes and the result is 13-4_
  // with the caret at 1.
  const int p = m_pMask->PrevInputPos(s);
  if (p < 0) return maskNothing;
  m_pMask->DeleteRange(s, p);
  return Caret(p, maskChanged);
}

CGXMaskEditor::Result CGXMaskEditor::Delete() {
  const int s = m_nSelStart;
  if (s != m_nSelEnd) return ReplaceSel("", FALSE);
  const int q = m_pMask->NextInputPos(s);
  // No input position follows, so the range ends right after s instead of at the next one.
  if (q == -1)
    m_pMask->DeleteRange(s + 1, s);
  else if (q > s && q <= m_pMask->GetCount())
    m_pMask->DeleteRange(q, s);
  else
    return maskNothing;
  return Caret(s, maskChanged);
}

CGXMaskEditor::Result CGXMaskEditor::Home(BOOL bShift) {
  if (bShift) {
    m_nSelEnd = m_nSelStart;
    m_nSelStart = 0;
    return maskMoved;
  }
  const int p = m_pMask->IsEmptyMask() ? 0 : m_pMask->NextInputPos(-1);
  return Caret(p < 0 ? 0 : p, maskMoved);
}

CGXMaskEditor::Result CGXMaskEditor::End(BOOL bShift) {
  if (bShift) {
    m_nSelEnd = m_pMask->GetCount();
    return maskMoved;
  }
  // The caret goes behind the last entered character, not to the end of the mask.
  return Caret(m_pMask->GetTextEnd(m_pMask->GetCount()), maskMoved);
}

CGXMaskEditor::Result CGXMaskEditor::Left() {
  const int s = m_nSelStart;
  if (s != m_nSelEnd) {
    // Passing s + 1 lets s itself be found, so a selection collapses to its start.
    const int p = m_pMask->PrevInputPos(s + 1);
    return p < 0 ? maskNothing : Caret(p, maskMoved);
  }
  if (s <= 0) return maskToGrid;
  const int p = m_pMask->PrevInputPos(s);
  return p < 0 ? maskNothing : Caret(p, maskMoved);
}

CGXMaskEditor::Result CGXMaskEditor::Right() {
  const int s = m_nSelStart, e = m_nSelEnd;
  const int nCount = m_pMask->GetCount();
  if (s != e) {
    const int p = m_pMask->NextInputPos(e - 1);
    return p < 0 ? maskNothing : Caret(p, maskMoved);
  }
  if (s >= nCount) return maskToGrid;
  const int p = m_pMask->NextInputPos(s);
  // From the last position of a full mask the caret moves behind the text; the next call then
  // answers maskToGrid.
  return Caret(p < 0 ? m_pMask->GetTextEnd(nCount) : p, maskMoved);
}

CGXMaskEditor::Result CGXMaskEditor::ReplaceSel(LPCSTR pszText, BOOL bInputChars) {
  const int s = m_nSelStart, e = m_nSelEnd;
  const int p = m_pMask->NextInputPos(s - 1);
  if (p < 0 || (s != e && p >= e)) return maskNothing;
  CStringArray before;
  // Copied before the first deletion, so either attempt can be undone completely.
  before.Copy(m_pMask->m_astrValues);
  if (p < e) m_pMask->DeleteRange(e, p);
  if (!bInputChars) {
    const int r = m_pMask->SetDisplayText(pszText, p, TRUE);
    if (r >= 0 && m_pMask->IsValid()) return Caret(r, maskChanged);
    Restore(before);
    // Restore brought the selected characters back, so they are removed again for the second
    // attempt. Pasting "1234" into an empty ##-## fails as display text at the dash, then succeeds
    // as input and gives 12-34.
    if (p < e) m_pMask->DeleteRange(e, p);
  }
  const int r = m_pMask->SetData(pszText, p, TRUE);
  if (r < 0 || !m_pMask->IsValid()) {
    Restore(before);
    if (r < 0) return maskNothing;
    return Caret(s, maskChanged);
  }
  return Caret(r, maskChanged);
}
