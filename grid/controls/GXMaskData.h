// GXMaskData.h - the input mask of a masked-edit cell: positions, their classes and values.
//
// Design note
//   A mask text is parsed into positions: input positions (mask characters # & ? A L U)
//   and literals (any other character, a character after "\", every double-byte
//   character). Each position holds one value: the entered character or the prompt at an
//   input position, the literal itself at a literal position. An empty mask makes the data
//   free text of at most m_nMaxLength characters. Positions are characters, not bytes: a
//   double-byte character is one position; PosToOffset and OffsetToPos convert at the
//   boundary of a window that counts bytes.
//   Invariants:
//   1. m_astrMask and m_abLiteral have one element per position; after a reset or any
//      SetData/SetDisplayText with start -1, m_astrValues has one per position as well.
//   2. Input characters only ever move between input positions; literals never move.
//   3. A value is never longer than one character (one or two bytes).
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CGXMaskData : public CObject {
  DECLARE_DYNCREATE(CGXMaskData)

public:
  CGXMaskData();

  void Serialize(CArchive&) override {}

  virtual void ClearMask();
  virtual void SetMask(LPCSTR pszMask);
  virtual void GetData(CString& s, int nFrom = 0, int nTo = -1, BOOL bTrim = TRUE);
  virtual int SetData(LPCSTR pszText, int nStart = -1, BOOL bInsert = FALSE);
  virtual void GetDisplayText(CString& s, int nFrom = 0, int nTo = -1);
  virtual int SetDisplayText(LPCSTR pszText, int nStart = -1, BOOL bInsert = FALSE);
  virtual BOOL IsValidChar(int nPos, CString& sChar);
  virtual int NextInputPos(int nPos);
  virtual int PrevInputPos(int nPos);
  virtual int GetTextEnd(int nPos);
  virtual BOOL InsertChar(int nPos, const CString& sChar, int& nNext);
  virtual void DeleteRange(int nEnd, int nStart);
  virtual BOOL IsValid();
  virtual BOOL IsEmptyMask() { return m_astrMask.GetSize() == 0; }
  virtual int GetCount() { return (int)m_astrValues.GetSize(); }
  virtual int PosToOffset(int nPos);
  virtual int OffsetToPos(int nOffset);
  virtual void ResetValues();
  virtual int GetMaxLength() { return m_nMaxLength; }
  virtual void SetMaxLength(int n) { m_nMaxLength = n < 0 ? 0 : n; }
  virtual BOOL IsMaskChar(UINT ch);
  virtual BOOL IsLiteral(int nPos);

  // The prompt: one character or one double-byte character ("" means "_"). With bReplace,
  // empty input positions take the new prompt. FALSE (nothing changed) for anything else.
  BOOL SetPromptChar(LPCSTR pszPrompt, BOOL bReplace);
  const CString& GetPromptChar() const { return m_strPrompt; }

  // Splits a text into characters (a double-byte character is one).
  static void AFXAPI SplitChars(LPCSTR psz, CStringArray& chars);

  CStringArray m_astrMask;
  CByteArray m_abLiteral;
  CStringArray m_astrValues;
  CString m_strPrompt;
  int m_nMaxLength;

protected:
  int MaskCount() const { return (int)m_astrMask.GetSize(); }
  BOOL IsFreeText() const { return m_astrMask.GetSize() == 0; }
  BOOL IsInputPos(int nPos) const { return nPos >= 0 && nPos < MaskCount() && !m_abLiteral[nPos]; }
  BOOL HoldsChar(int nPos) const;
  void EnsureValues();
};

// The editing rules of a masked entry, without a window: a selection (as positions) over a
// mask object and the insert/overwrite choice. The cell control feeds it keys and
// characters and mirrors the result into its edit window.
class CGXMaskEditor {
public:
  enum Result { maskNothing, maskChanged, maskMoved, maskToGrid, maskInvalid, maskBeep };

  explicit CGXMaskEditor(CGXMaskData* pMask) : m_pMask(pMask) {}

  // A typed character (one character, possibly two bytes).
  Result Char(const CString& sChar);
  Result Backspace();
  Result Delete();  // without Shift; a selection is emptied as ReplaceSel("") does
  Result Home(BOOL bShift);
  Result End(BOOL bShift);
  Result Left();
  Result Right();
  // Places a text at the selection: first as a display text (unless bInputChars), then as
  // input characters; a text that fits neither way leaves the content as it was.
  Result ReplaceSel(LPCSTR pszText, BOOL bInputChars);

  void SetSel(int nStart, int nEnd) { m_nSelStart = nStart; m_nSelEnd = nEnd; }
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  BOOL m_bInsertMode = TRUE;
  CGXMaskData* m_pMask;

private:
  Result Caret(int nPos, Result r);
  void Restore(const CStringArray& before);
};
