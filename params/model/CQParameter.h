// CQParameter.h - the in-memory parameter model of a parameter pane: one row per parameter
// (CQParameter), the tree of groups holding the rows (CQParamNode), the key index over the
// rows (CQParamMap) and the font carrier of a font parameter's three records (CQParamFont).
//
// Design note
//   The definition-file reader (CQParamDefReader.h) builds one tree per definition file and
//   enters each row in the pane's map; the value grid edits the rows' values and counts the
//   edits; Apply copies every changed value into its stored record. Nothing here touches a
//   stored record or a window. A root owns its groups, a group owns its child groups and its
//   rows; the map owns nothing. Trees are deleted from the root: DeleteChildren, then the
//   root itself (a node's destructor only empties its lists).
//   Invariants (CheckInvariants checks them; each failure names its number):
//   P1. A row's min is never above its max (SetRange orders its two arguments).
//   P2. A row's change count is never below 0.
//   P3. A row's value has no white space at either end.
//   N1. No node and no row is listed twice in one tree, and no list holds a null pointer.
//   N2. A tree is at most CQParamNode::MAX_TREE_DEPTH levels below its root (the reader
//       never builds deeper ones).
//   M1. Every entry of a map is listed under its row's own key.
#pragma once

#include <afx.h>

class CQParameter {
public:
  CQParameter();
  virtual ~CQParameter();

  void SetInfo(LPCSTR pszKey, LPCSTR pszDataType, LPCSTR pszLabel);
  void GetInfo(CString& strKey, CString& strDataType, CString& strLabel) const;

  const CString& GetKey() const { return m_strKey; }
  const CString& GetValue() const { return m_strValue; }
  const CString& GetDataType() const { return m_strDataType; }
  const CString& GetLabel() const { return m_strLabel; }
  const CString& GetKind() const { return m_strKind; }
  const CString& GetFontKey() const { return m_strFontKey; }

  // Stores the text without white space at either end.
  void SetValue(LPCSTR pszValue);
  void SetKind(LPCSTR pszKind) { m_strKind = pszKind; }
  void SetFontKey(LPCSTR pszFontKey) { m_strFontKey = pszFontKey; }
  // The key of one of the font's rows ("NM", "SIZE" or "STYLE"): the font key with its first
  // "%s" replaced by the part, every other character as it stands. The font key comes from a
  // definition file and is never used as a format (a "%n" or a second "%s" in it would read
  // or write what the call never passed); a key without "%s" names the same row each time.
  CString FontKeyFor(LPCSTR pszPart) const;

  // Stores the smaller argument as min and the larger as max.
  void SetRange(double dA, double dB);
  void GetRange(double& dMin, double& dMax) const {
    dMin = m_dMin;
    dMax = m_dMax;
  }

  void ResetChanged() { m_nChanged = 0; }
  // +1 when bUp is 1, -1 for any other value; never below 0.
  void CountChange(int bUp);
  BOOL IsChanged() const { return m_nChanged > 0; }
  int GetChangeCount() const { return m_nChanged; }

  // Whether the row's kind names the font editor (its fifth definition field is a font key).
  BOOL IsFontKind() const { return m_strKind.Find("FONT") >= 0; }

  bool CheckInvariants() const;

  static const double DEFAULT_MIN;
  static const double DEFAULT_MAX;

private:
  CQParameter(const CQParameter&) = delete;
  CQParameter& operator=(const CQParameter&) = delete;

  CString m_strFontKey;
  CString m_strValue;
  CString m_strDataType;
  CString m_strKey;
  CString m_strLabel;
  int m_nChanged;
  CString m_strKind;
  double m_dMin;
  double m_dMax;
};
