/*
 * Implements a combo box whose choice list holds lines of tab-separated columns: one column is the
 * stored value, another the text shown. Conversions find the line through LineOfValue or
 * LineOfText and then take the other column from it. They use maps kept in the grid's parameter
 * object when the style has a positive id, and scan the list otherwise. The drop-down window is
 * kept between openings, and FillPopupList refills it only when KeepsFilledList finds it out of
 * date. DropChoiceMaps ties the two together: it deletes maps and raises the counter that
 * KeepsFilledList compares.
 */
#include "GXTabbedComboBox.h"

#include "GXAppData.h"

#include <mbstring.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "GXControlFactory.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "GXGridCombo.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXUserAttribute.h"

IMPLEMENT_DYNAMIC(CGXTabbedComboBox, CGXComboBox)

const CGXControlClass CGXTabbedComboBox::ctlCGXTabbedComboBox = {"CGXTabbedComboBox", &CGXComboBox::ctlCGXComboBox};

namespace {
// Size of the width array in FillPopupList and the limit given to the measuring and width
// functions.
const int kTabbedMaxColumns = 10;

// Calls fn(line) for every line of a choice list until fn answers false.
template <class Fn>
void GXTabbedForEachLine(LPCSTR pszList, BOOL bSkipTitle, Fn fn) {
  GXChoiceLines lines(pszList);
  CString sLine;
  // Reads the title line and throws it away, so that it can never match as a choice.
  if (bSkipTitle) lines.Next(sLine);
  while (lines.Next(sLine))
    if (!fn(sLine)) return;
}

int GXTabbedAttr(const CGXStyle& style, WORD nId, int nDefault) {
  const CString s = style.GetUserAttribute(nId).GetValueText();
  // Only an empty attribute gives the default; a text that is not a number becomes 0 through atoi.
  return s.IsEmpty() ? nDefault : atoi(s);
}
}  // namespace

void AFXAPI CGXTabbedComboBox::SplitChoiceList(LPCSTR pszList, BOOL bSkipTitle, std::vector<CString>& lines) {
  lines.clear();
  GXTabbedForEachLine(pszList, bSkipTitle, [&lines](const CString& s) {
    lines.push_back(s);
    return true;
  });
}

CString AFXAPI CGXTabbedComboBox::Column(LPCSTR pszLine, int nColumn) {
  // A column text is limited by this buffer to 127 bytes and the terminator. Map keys, comparisons
  // and displayed texts all pass through here, so they are limited alike.
  char buf[128];
  GXGetTabbedColumn(pszLine, nColumn < 0 ? 0 : nColumn, buf, sizeof buf);
  return CString(buf);
}

CGXTabbedComboBox::CGXTabbedComboBox(CGXGridCore* pGrid, UINT nID, UINT nListID)
    : CGXComboBox(pGrid, nID, gxNoTextFit) {
  m_nListId = nListID;
  m_bFitButton = FALSE;
}

CGXTabbedComboBox::~CGXTabbedComboBox() {
  if (m_pKeptHost != NULL) {
    // The kept host may also be the current popup; clearing the pointer stops it from being used
    // after the host is freed.
    if (m_pPopup == m_pKeptHost) m_pPopup = NULL;
    const BOOL bOld = GXGetDropDownTransition();
    GXSetDropDownTransition(TRUE);
    // Calls the base class directly, because this class's own FreePopup would only hide the kept
    // host.
    CGXComboBox::FreePopup(m_pKeptHost);
    GXSetDropDownTransition(bOld);
    m_pKeptHost = NULL;
  }
  if (m_pHeader != NULL) {
    if (m_pHeader->m_hWnd != NULL) m_pHeader->DestroyWindow();
    delete m_pHeader;
  }
}

// ---- settings and lookups

CGXTabbedComboBox::Settings CGXTabbedComboBox::SettingsOf(const CGXStyle& style) const {
  // Missing attributes give key column 0, text column 0, no titles and id 0, which means no shared
  // maps.
  Settings s;
  s.nKey = GXTabbedAttr(style, GX_IDS_UA_TABLIST_KEYCOL, 0);
  s.nText = GXTabbedAttr(style, GX_IDS_UA_TABLIST_TEXTCOL, 0);
  s.bTitles = GXTabbedAttr(style, GX_IDS_UA_TABLIST_TITLES, 0) != 0;
  s.nId = GXTabbedAttr(style, GX_IDS_UA_TABLIST_UNIQUEID, 0);
  return s;
}

// Makes sure that both maps exist for an id. The first style that asks decides their contents, and
// later styles with the same id get them unchanged, so cells sharing an id need the same choice
// list, key column, text column and title setting. Call DropChoiceMaps after changing any of
// these.
void CGXTabbedComboBox::BuildMaps(const CGXStyle& style, int nId) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // The id is the array index, so an id of 40 grows the array to 41 entries.
  if (pParam->m_apKeyMaps.GetSize() <= nId) pParam->m_apKeyMaps.SetSize(nId + 1);
  if (pParam->m_apTextMaps.GetSize() <= nId) pParam->m_apTextMaps.SetSize(nId + 1);
  if (pParam->m_apKeyMaps[nId] != NULL && pParam->m_apTextMaps[nId] != NULL) return;
  // Reached when at least one map is missing; both are rebuilt together, and deleting a NULL
  // pointer does nothing.
  delete static_cast<CMapStringToString*>(pParam->m_apKeyMaps[nId]);
  delete static_cast<CMapStringToString*>(pParam->m_apTextMaps[nId]);
  auto* pKey = new CMapStringToString;
  auto* pText = new CMapStringToString;
  pKey->InitHashTable(257);
  const Settings st = SettingsOf(style);
  GXTabbedForEachLine(style.GetChoiceList(), st.bTitles, [&](const CString& sLine) {
    // SetAt overwrites, so with a repeated key or text the map ends up with the last such line,
    // whereas FindLine stops at the first.
    pKey->SetAt(Column(sLine, st.nKey), sLine);
    pText->SetAt(Column(sLine, st.nText), sLine);
    return true;
  });
  pParam->m_apKeyMaps[nId] = pKey;
  pParam->m_apTextMaps[nId] = pText;
}

CMapStringToString* CGXTabbedComboBox::KeyMap(const CGXStyle& style) {
  const int nId = SettingsOf(style).nId;
  // NULL tells the caller to scan the choice list with FindLine instead.
  if (nId <= 0 || m_pGrid->GetParam() == NULL) return NULL;
  BuildMaps(style, nId);
  return static_cast<CMapStringToString*>(m_pGrid->GetParam()->m_apKeyMaps[nId]);
}

CMapStringToString* CGXTabbedComboBox::TextMap(const CGXStyle& style) {
  const int nId = SettingsOf(style).nId;
  if (nId <= 0 || m_pGrid->GetParam() == NULL) return NULL;
  BuildMaps(style, nId);
  return static_cast<CMapStringToString*>(m_pGrid->GetParam()->m_apTextMaps[nId]);
}

// Deletes the maps of one id, or of all ids for -1; the next lookup builds them again. An id of 0
// or below -1 changes nothing, not even the counter.
void AFXAPI CGXTabbedComboBox::DropChoiceMaps(CGXGridParam* pParam, int nId) {
  if (pParam == NULL) return;
  // The two arrays can differ in length, so each is checked on its own. The slot is set to NULL
  // because BuildMaps reads that as not built.
  auto drop = [pParam](int i) {
    if (i < pParam->m_apKeyMaps.GetSize()) {
      delete static_cast<CMapStringToString*>(pParam->m_apKeyMaps[i]);
      pParam->m_apKeyMaps[i] = NULL;
    }
    if (i < pParam->m_apTextMaps.GetSize()) {
      delete static_cast<CMapStringToString*>(pParam->m_apTextMaps[i]);
      pParam->m_apTextMaps[i] = NULL;
    }
  };
  if (nId == -1) {
    for (int i = 0; i < (int)std::max(pParam->m_apKeyMaps.GetSize(), pParam->m_apTextMaps.GetSize()); ++i) drop(i);
    pParam->m_apKeyMaps.RemoveAll();
    pParam->m_apTextMaps.RemoveAll();
  } else if (nId >= 1) {
    drop(nId);
  } else {
    return;
  }
  // Makes a list filled under an older count stale: one filled at 3 fails the test in
  // KeepsFilledList once this reaches 4.
  ++pParam->m_nChoiceMapCounter;
}

// Scans the choice list and returns the first line whose column matches. The exact test respects
// case; the other compares only the first nLen bytes and ignores case, so "be" finds "Berlin". An
// empty text would match any line in that mode, which is why AutoComplete and IsTextAcceptable
// deal with empty text beforehand.
BOOL CGXTabbedComboBox::FindLine(const CGXStyle& style, int nColumn, LPCSTR pszText, BOOL bExact, CString& sLine) {
  const size_t nLen = strlen(pszText);
  BOOL bFound = FALSE;
  GXTabbedForEachLine(style.GetChoiceList(), SettingsOf(style).bTitles, [&](const CString& s) {
    const CString c = Column(s, nColumn);
    const unsigned char* a = (const unsigned char*)(LPCSTR)c;
    const unsigned char* b = (const unsigned char*)pszText;
    if (bExact ? _mbscmp(a, b) == 0 : _mbsnbicmp(a, b, nLen) == 0) {
      sLine = s;
      bFound = TRUE;
      return false;
    }
    return true;
  });
  return bFound;
}

BOOL CGXTabbedComboBox::LineOfValue(const CGXStyle& style, LPCSTR pszValue, CString& sLine) {
  // When a map exists its answer is final: a miss is not followed by a scan.
  if (CMapStringToString* pMap = KeyMap(style)) return pMap->Lookup(pszValue, sLine);
  return FindLine(style, SettingsOf(style).nKey, pszValue, TRUE, sLine);
}

BOOL CGXTabbedComboBox::LineOfText(const CGXStyle& style, LPCSTR pszText, CString& sLine) {
  if (CMapStringToString* pMap = TextMap(style)) return pMap->Lookup(pszText, sLine);
  return FindLine(style, SettingsOf(style).nText, pszText, TRUE, sLine);
}

// ---- conversions

void CGXTabbedComboBox::SetValue(LPCSTR pszValue) {
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (m_hWnd == NULL || pStyle == NULL) return;
  CString sLine, sText;
  // A value that is not in the list leaves sText empty, so the edit window is cleared.
  if (LineOfValue(*pStyle, pszValue != NULL ? pszValue : "", sLine)) sText = Column(sLine, SettingsOf(*pStyle).nText);
  ::SetWindowTextA(m_hWnd, sText);
  if (!sText.IsEmpty()) {
    EditSend(EM_SETSEL, 0, -1);
    EditSend(EM_SCROLLCARET);
  }
  if (CListBox* pList = PopupList()) {
    const LRESULT n = ::SendMessageA(pList->m_hWnd, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
    if (n != LB_ERR) ::SendMessageA(pList->m_hWnd, LB_SETCURSEL, (WPARAM)n, 0);
  }
}

BOOL CGXTabbedComboBox::GetValue(CString& s) {
  CGXStyle* pStyle = m_bInit ? CGXControl::GetStyle() : NULL;
  if (pStyle == NULL) return FALSE;
  const CString sText = m_hWnd != NULL ? WindowText() : CString();
  // Empty text counts as a valid empty value and needs no line in the list.
  if (sText.IsEmpty()) {
    s.Empty();
    return TRUE;
  }
  CString sLine;
  // Text that matches no line has no value; OnValidate relies on this FALSE to refuse the edit.
  if (!LineOfText(*pStyle, sText, sLine)) return FALSE;
  s = Column(sLine, SettingsOf(*pStyle).nKey);
  return TRUE;
}

BOOL CGXTabbedComboBox::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  const CString sValue = pszValue != NULL ? CString(pszValue) : style.GetValue();
  CString sLine;
  // A value without a line shows as empty text, not as the raw value.
  if (!LineOfValue(style, sValue, sLine)) {
    s.Empty();
    return FALSE;
  }
  s = Column(sLine, SettingsOf(style).nText);
  return TRUE;
}

// Replaces a display text by its key. When no line matches, s keeps its text and FALSE is
// returned.
BOOL CGXTabbedComboBox::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  if (s.IsEmpty()) return TRUE;
  CGXStyle* pOwn = NULL;
  if (pStyle == NULL) {
    // Without a style from the caller, the cell's style is composed into a borrowed object, which
    // has to be recycled before returning.
    pOwn = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
    pStyle = pOwn;
  }
  CString sLine;
  const BOOL bFound = LineOfText(*pStyle, s, sLine);
  if (bFound) s = Column(sLine, SettingsOf(*pStyle).nKey);
  if (pOwn != NULL) m_pGrid->RecycleStyle(pOwn);
  return bFound;
}

BOOL CGXTabbedComboBox::IsTextAcceptable(const CString& s) {
  if (s.IsEmpty() || !m_bUseChoices) return TRUE;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return FALSE;
  CString sLine;
  if (CMapStringToString* pMap = TextMap(*pStyle))
    if (pMap->Lookup(s, sLine)) return TRUE;
  // A prefix of some text column is acceptable; the shared maps are left as they are.
  return FindLine(*pStyle, SettingsOf(*pStyle).nText, s, FALSE, sLine);
}

// Completes the typed text from the list and selects the added part. Typing "be" with "Berlin" in
// the list shows "Berlin", in the list's spelling, with the selection starting at byte 2.
void CGXTabbedComboBox::AutoComplete() {
  if (!m_bAutoComplete || !m_bUseChoices || !m_bActive || IsReadOnly() || m_hWnd == NULL) return;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  const CString sTyped = WindowText();
  if (sTyped.IsEmpty()) return;
  const int nText = SettingsOf(*pStyle).nText;
  CString sLine;
  // The exact match goes first; otherwise a typed "Ber" that is itself a choice could be completed
  // to a "Berlin" listed before it.
  if (!LineOfText(*pStyle, sTyped, sLine) && !FindLine(*pStyle, nText, sTyped, FALSE, sLine)) return;
  const CString sCompleted = Column(sLine, nText);
  if (sCompleted != sTyped) ReplaceText(sCompleted);
  SetSelBytes(sTyped.GetLength(), -1);
}

// ---- binding, validation, drawing

void CGXTabbedComboBox::Init(DWORD nRow, DWORD nCol) {
  // Cleared for each newly bound cell, so that KeepsFilledList compares id and counter again.
  m_bListFilled = FALSE;
  CGXComboBox::Init(nRow, nCol);
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  const Settings st = SettingsOf(*pStyle);
  m_nKeyCol = st.nKey;
  m_nTextCol = st.nText;
  m_bShowAllColumns = GXTabbedAttr(*pStyle, GX_IDS_UA_TABLIST_SHOWALLCOLS, 1) != 0;
  m_bColumnTitles = st.bTitles;
  m_sColumnWidths = pStyle->GetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS).GetValueText();
  m_nSortColumn = GXTabbedAttr(*pStyle, GX_IDS_UA_TABLIST_SORTCOL, -1);
  SetValue(pStyle->GetIncludeValue() ? (LPCSTR)pStyle->GetValue() : "");
  // The text just loaded is not a user's change; with the flag off, OnValidate does not look it
  // up.
  SetModify(FALSE);
  if (m_hWnd != NULL) EditSend(EM_SETREADONLY, IsReadOnly());
}

BOOL CGXTabbedComboBox::OnValidate() {
  CString s;
  // Only text changed in an active cell is checked, so a stored value missing from the list does
  // not block leaving the cell.
  if (m_bActive && GetModify() && !GetValue(s)) return FALSE;
  return CGXControl::OnValidate();
}

void CGXTabbedComboBox::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                             const CGXStyle* pStandardStyle) {
  // The drop-down list paints with the colours and row height remembered here. Printing is left
  // out, so a printer's font measurements do not reach the list.
  if (IsBoundTo(nRow, nCol) && !m_pGrid->IsPrinting()) {
    const CGXBrush& br = style.GetInterior();
    m_crListBack = br.GetStyle() == GX_BRUSH_SOLID ? br.GetColor() : br.GetBkColor();
    m_crListText = style.GetTextColor();
    if (m_bActive) {
      CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
      TEXTMETRICA tm = {};
      ::GetTextMetricsA(pDC->m_hDC, &tm);
      if (tm.tmHeight > 0) m_nItemHeight = tm.tmHeight;
      if (pOld != NULL) pDC->SelectObject(pOld);
    }
  }
  if (!(IsBoundTo(nRow, nCol) && m_bActive)) {
    // A display text naming a pooled bitmap shows the bitmap, aligned as the cell's text.
    CString sText;
    HGLOBAL hDib = NULL;
    if (GetControlText(sText, nRow, nCol, NULL, style) && sText.Left(5).CompareNoCase(CGXDIBPool::szPrefix) == 0)
      hDib = GXGetDIBPool()->LookupBitmap(sText);
    if (hDib != NULL) {
      DrawBackground(pDC, rect, style);
      GXDrawDIB(pDC, hDib, GetCellRect(nRow, nCol, &rect, &style), 0,
                style.GetHorizontalAlignment() | style.GetVerticalAlignment(), NULL);
      // Calls CGXControl directly, passing over the combo box's own drawing, as the bitmap stands
      // in for the text.
      CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
      return;
    }
  }
  CGXComboBox::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

BOOL CGXTabbedComboBox::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                   const CGXStyle* pOldStyle) {
  if (!CGXComboBox::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle)) return FALSE;
  if (pStyle == NULL || (mt != 0 && mt != 1) || !m_pGrid->IsCurrentCell(nRow, nCol)) return TRUE;
  // A new choice list or any non-empty list attribute can change what the maps and the filled
  // popup hold.
  BOOL bTouches = pStyle->GetIncludeChoiceList();
  for (WORD id : {GX_IDS_UA_TABLIST_UNIQUEID, GX_IDS_UA_TABLIST_KEYCOL, GX_IDS_UA_TABLIST_TEXTCOL,
                  GX_IDS_UA_TABLIST_SHOWALLCOLS, GX_IDS_UA_TABLIST_TITLES, GX_IDS_UA_TABLIST_COLWIDTHS,
                  GX_IDS_UA_TABLIST_SORTCOL})
    bTouches |= !CString(pStyle->GetUserAttribute(id).GetValueText()).IsEmpty();
  if (bTouches) {
    int nId = GXTabbedAttr(*pStyle, GX_IDS_UA_TABLIST_UNIQUEID, 0);
    // The stored style may carry only the changed attributes, so the id is then taken from the
    // control's own style copy.
    if (nId == 0 && m_pStyle != NULL) nId = SettingsOf(*m_pStyle).nId;
    DropChoiceMaps(m_pGrid->GetParam(), nId);
    // A changed value reloads the control only while the user has no edit pending; a change to the
    // list settings reloads it in any case.
    Reset();
  } else if ((pStyle->GetIncludeValue() && !GetModify()) || pStyle->GetIncludeControl()) {
    Reset();
  }
  return TRUE;
}

BOOL CGXTabbedComboBox::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  const BOOL bResult = CGXComboBox::KeyPressed(nMessage, nChar, nRepCnt, flags);
  // Codes below 32, such as backspace, are left out; otherwise a deleted ending would be completed
  // again at once.
  if (nMessage == WM_CHAR && nChar >= 32 && !IsReadOnly()) AutoComplete();
  return bResult;
}

LRESULT CGXTabbedComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam >= 32 && !IsReadOnly() && m_bActive) {
    // The completion shown after the typed part is dropped before the next character.
    int s, e;
    SelBytes(s, e);
    // With "Berlin" shown and "rlin" selected, typing "r" first cuts the text to "Be" and then
    // makes it "Ber".
    if (s != e) EditSend(EM_REPLACESEL, FALSE, (LPARAM)"");
    const LRESULT lr = CGXComboBox::WindowProc(message, wParam, lParam);
    // After the first byte of a double-byte character, completion waits until the second has
    // arrived.
    if (m_hWnd != NULL && !m_bLeadBytePending) AutoComplete();
    return lr;
  }
  return CGXComboBox::WindowProc(message, wParam, lParam);
}

// ---- the drop-down list

int AFXAPI CGXTabbedComboBox::ApplyColumnWidths(LPCSTR pszWidths, int* anWidths, int nMax, BOOL bShowAll, int nTextCol) {
  LPCSTR p = pszWidths != NULL ? pszWidths : "";
  int i = 0;
  for (; i < nMax && anWidths[i] != -1; ++i) {
    if (isdigit((unsigned char)*p)) {
      anWidths[i] = std::min(atoi(p), 0x7FFF);
      while (isdigit((unsigned char)*p)) ++p;
      while (*p && !isdigit((unsigned char)*p)) ++p;
    } else if (bShowAll || i == nTextCol) {
      anWidths[i] += 4;
    } else {
      anWidths[i] = 0;
    }
  }
  return i;
}

CGXGridCombo* CGXTabbedComboBox::NewPopup(CWnd* pGridWnd, const CRect& rect) {
  // A host whose window has been destroyed is released and replaced; one that still has its window
  // is reused with its list.
  if (m_pKeptHost == NULL || m_pKeptHost->m_hWnd == NULL) {
    if (m_pKeptHost != NULL) CGXComboBox::FreePopup(m_pKeptHost);
    m_pKeptHost = CGXComboBox::NewPopup(pGridWnd, rect);
    m_bListFilled = FALSE;
    // The counter never compares below 0 at first, so -1 makes KeepsFilledList reject the new,
    // empty list.
    m_nFilledCounter = -1;
  }
  return m_pKeptHost;
}

CListBox* CGXTabbedComboBox::NewPopupList(CWnd* pHost, UINT nId) {
  // The kept host still has its list with the entries in it, so no second list is created.
  if (pHost == m_pKeptHost && m_pKeptHost->m_pListBox != NULL && m_pKeptHost->m_pListBox->m_hWnd != NULL)
    return static_cast<CListBox*>(m_pKeptHost->m_pListBox);
  if (m_dwListStyle == 0) m_dwListStyle = WS_VSCROLL | LBS_NOTIFY;
  CRect r;
  pHost->GetClientRect(&r);
  r.DeflateRect(1, 0);
  auto* pList = new CGXTabbedComboLBox(this);
  // LBS_HASSTRINGS makes the owner-drawn list store its texts; the find and get-text messages used
  // in this class depend on that.
  const DWORD dw = m_dwListStyle | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_VISIBLE | WS_BORDER | WS_CHILD;
  if (!pList->CreateEx(0, "ComboLBox", "", dw, r, pHost, nId) && !pList->CreateEx(0, "LISTBOX", "", dw, r, pHost, nId)) {
    delete pList;
    return NULL;
  }
  return pList;
}

// Decides whether the entries in the popup can stay. After binding to another cell they stay only
// if that cell has shared maps, has the id the list was filled for, and no maps were dropped
// since. A cell without an id is therefore refilled after each Init.
BOOL CGXTabbedComboBox::KeepsFilledList(const CGXStyle& style) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  const int nCounter = pParam != NULL ? (int)pParam->m_nChoiceMapCounter : 0;
  if (m_bListFilled) return TRUE;
  if (!m_bUseChoices) return TRUE;
  const int nId = SettingsOf(style).nId;
  const BOOL bKeep = TextMap(style) != NULL && nId == m_nFilledId && m_nFilledCounter >= nCounter;
  // Recorded even when the answer is no, since the caller then refills the list under this count.
  m_nFilledCounter = nCounter;
  return bKeep;
}

void CGXTabbedComboBox::SelectEditTextInList(HWND h) {
  const CString sText = WindowText();
  // An entry with several columns is longer than the edit text, so the exact search can miss it.
  // The prefix search that follows finds it, because each entry begins with the text column.
  const LRESULT n = ::SendMessageA(h, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  if (n != LB_ERR) ::SendMessageA(h, LB_SETCURSEL, (WPARAM)n, 0);
  else if (!sText.IsEmpty()) ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  else ::SendMessageA(h, LB_SETCURSEL, (WPARAM)-1, 0);
}

void CGXTabbedComboBox::FillPopupList(CListBox* pList) {
  CGXStyle* pStyle = CGXControl::GetStyle();
  HWND h = pList->m_hWnd;
  if (pStyle != NULL && KeepsFilledList(*pStyle)) {
    m_bListFilled = TRUE;
    SelectEditTextInList(h);
    return;
  }
  int anWidths[kTabbedMaxColumns];
  // -1 marks a column as unused; ApplyColumnWidths stops at the first one left.
  std::fill(anWidths, anWidths + kTabbedMaxColumns, -1);
  SetColumnCount(kTabbedMaxColumns);
  ::SendMessageA(h, LB_RESETCONTENT, 0, 0);
  m_nTotalWidth = 0;
  m_sTitles.Empty();
  if (pStyle == NULL || pStyle->GetChoiceList().IsEmpty() || !m_bUseChoices) return;
  CString sList = pStyle->GetChoiceList();
  if (m_nSortColumn >= 0) {
    GXSortChoiceList(sList, m_nSortColumn, m_bColumnTitles);
    pStyle->SetChoiceList(sList);
    // The sorted list is written back to the style copy and the sort column reset, so the same
    // copy is not sorted again.
    pStyle->SetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL, "-1");
    m_nSortColumn = -1;
  }
  CClientDC dc(GridWnd());
  CFont* pOld = LookupOrCreateFont(&dc, *pStyle, NULL);
  BOOL bFirst = TRUE;
  GXTabbedForEachLine(sList, FALSE, [&](const CString& sLine) {
    // The title line is measured as well, so a column is wide enough for its heading, but it does
    // not become an entry.
    GXMeasureTabbedColumns(&dc, sLine, kTabbedMaxColumns, anWidths);
    const BOOL bTitle = bFirst && m_bColumnTitles;
    bFirst = FALSE;
    if (bTitle) {
      m_sTitles = sLine;
      return true;
    }
    // The text column is put in front when it is not the first: with text column 1, "7<tab>Oslo"
    // is stored as "Oslo<tab>7<tab>Oslo". TakePopupSelection and the searches rely on this.
    const CString sEntry = m_nTextCol <= 0 ? sLine : Column(sLine, m_nTextCol) + "\t" + sLine;
    ::SendMessageA(h, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)sEntry);
    return true;
  });
  if (pOld != NULL) dc.SelectObject(pOld);
  const int nFound = ApplyColumnWidths(m_sColumnWidths, anWidths, kTabbedMaxColumns, m_bShowAllColumns, m_nTextCol);
  m_nColumnCount = std::max(0, nFound - 1);
  SetColumnCount(m_nColumnCount);
  int nSum = 0;
  // Positions are running sums of the widths: 50, 80 and 24 give dividers at 50 and 130 and a sum
  // of 154, to which the scroll bar's width is added.
  for (int i = 0; i < nFound; ++i) {
    nSum += anWidths[i];
    if (i < m_nColumnCount) m_anPositions[i] = nSum;
  }
  m_nTotalWidth = nSum + ::GetSystemMetrics(SM_CXVSCROLL);
  SelectEditTextInList(h);
  m_bListFilled = TRUE;
  m_nFilledId = SettingsOf(*pStyle).nId;
}

void CGXTabbedComboBox::TakePopupSelection(CListBox* pList) {
  const int n = (int)::SendMessageA(pList->m_hWnd, LB_GETCURSEL, 0, 0);
  if (n == LB_ERR) return;
  CString sEntry;
  const int nLen = (int)::SendMessageA(pList->m_hWnd, LB_GETTEXTLEN, (WPARAM)n, 0);
  if (nLen > 0) {
    ::SendMessageA(pList->m_hWnd, LB_GETTEXT, (WPARAM)n, (LPARAM)sEntry.GetBuffer(nLen + 1));
    sEntry.ReleaseBuffer();
  }
  // The part before the first tab is the text column in both entry forms, so it can go straight
  // into the edit window.
  const int nTab = sEntry.Find('\t');
  ::SetWindowTextA(m_hWnd, nTab >= 0 ? sEntry.Left(nTab) : sEntry);
  SetActive(TRUE);
  SetModify(TRUE);
  if (m_bListOnly) Refresh();
}

void CGXTabbedComboBox::ShowPopupList(BOOL bShow) {
  CGXComboBox::ShowPopupList(bShow);
  if (!bShow || m_pPopup == NULL || !m_bColumnTitles || m_sTitles.IsEmpty()) return;
  if (m_pHeader == NULL) {
    m_pHeader = new CGXTabbedLBoxHeader;
    if (!m_pHeader->CreateHeader()) return;
  }
  m_pHeader->m_bShowAllColumns = m_bShowAllColumns;
  m_pHeader->m_nTextColumn = m_nTextCol;
  m_pHeader->m_nColumnCount = m_nColumnCount;
  // Borrowed from the vector's storage and the fonts and widths of this cell, so the header is set
  // up anew each time it is shown.
  m_pHeader->m_pPositions = m_anPositions.empty() ? NULL : m_anPositions.data();
  m_pHeader->m_pFont = &m_listFont;
  m_pHeader->m_strTitles = m_sTitles;
  const int nHeight = m_nItemHeight + 4;
  CRect host, cell = CGXControl::GetCellRect(m_nRow, m_nCol, NULL, NULL);
  ::GetWindowRect(m_pPopup->m_hWnd, &host);
  GridWnd()->ClientToScreen(&cell);
  GXSetDropDownTransition(TRUE);
  // With a header height of 20 and a popup at 100 below the cell, the list moves to 120 and the
  // header takes 100 to 120. Above the cell the list stays and the header ends at its top.
  if (host.top >= cell.bottom) {
    // Opening below the cell: the list moves down and the titles take its place.
    ::SetWindowPos(m_pPopup->m_hWnd, NULL, host.left, host.top + nHeight, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_pHeader->m_hWnd, HWND_TOPMOST, host.left, host.top, host.Width(), nHeight,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
  } else {
    ::SetWindowPos(m_pHeader->m_hWnd, HWND_TOPMOST, host.left, host.top - nHeight, host.Width(), nHeight,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }
  ::UpdateWindow(m_pHeader->m_hWnd);
  GXSetDropDownTransition(FALSE);
}

void CGXTabbedComboBox::FreePopup(CGXGridCombo* pHost) {
  if (m_pHeader != NULL && m_pHeader->m_hWnd != NULL && ::IsWindowVisible(m_pHeader->m_hWnd))
    ::ShowWindow(m_pHeader->m_hWnd, SW_HIDE);
  // Anything but a live kept host is really freed; the kept pointer is cleared first, so NewPopup
  // will create a new host.
  if (pHost == NULL || pHost != m_pKeptHost || pHost->m_hWnd == NULL) {
    if (pHost == m_pKeptHost) m_pKeptHost = NULL;
    CGXComboBox::FreePopup(pHost);
    return;
  }
  // Kept for the next drop-down: only hidden.
  ::ShowWindow(pHost->m_hWnd, SW_HIDE);
  if (auto* pList = static_cast<CGXComboListBox*>(pHost->m_pListBox)) {
    // A key or button state left over from this closing must not carry into the next opening of
    // the same list.
    pList->m_bKeyDown = FALSE;
    pList->m_bButtonDown = FALSE;
  }
}

CRect CGXTabbedComboBox::CalcPopupRect(const CRect& rectCell) {
  CRect r = CGXComboBox::CalcPopupRect(rectCell);
  // At least as wide as the cell: a cell from 100 to 180 with a total width of 171 gives a right
  // edge of 271.
  r.right = std::max<LONG>(rectCell.right, rectCell.left + m_nTotalWidth);
  return r;
}

// ---- CGXTabbedComboLBox

CGXTabbedComboLBox::CGXTabbedComboLBox(CGXTabbedComboBox* pOwner) : CGXComboListBox(pOwner), m_pTabbedOwner(pOwner) {}

LRESULT CGXTabbedComboLBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // An item height of 0 is raised to 1.
    if (mis->itemID != (UINT)-1) mis->itemHeight = (UINT)std::max(1, m_pTabbedOwner->m_nItemHeight);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // An item number of -1 means that the list is empty, so there is no text to fetch.
    if (dis->itemID == (UINT)-1) return TRUE;
    CGXTabbedComboBox* o = m_pTabbedOwner;
    const BOOL bSel = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF crBack = bSel ? ::GetSysColor(COLOR_HIGHLIGHT) : o->m_crListBack;
    const COLORREF crText = bSel ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : o->m_crListText;
    CDC* pDC = CDC::FromHandle(dis->hDC);
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
      CString s;
      const int nLen = (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, dis->itemID, 0);
      if (nLen > 0) {
        ::SendMessageA(m_hWnd, LB_GETTEXT, dis->itemID, (LPARAM)s.GetBuffer(nLen + 1));
        s.ReleaseBuffer();
      }
      GXDrawTabbedLine(pDC, CRect(dis->rcItem), s, !o->m_bShowAllColumns, o->m_nTextCol, o->m_nColumnCount,
                       o->m_anPositions.empty() ? NULL : o->m_anPositions.data(), o->m_crLine, crBack, crText,
                       o->m_nXOffset);
    }
    // DrawFocusRect inverts pixels, so the call for losing the focus removes the frame drawn by
    // the call for gaining it.
    if (dis->itemAction & ODA_FOCUS) ::DrawFocusRect(dis->hDC, &dis->rcItem);
    return TRUE;
  }
  return CGXComboListBox::WindowProc(message, wParam, lParam);
}

// ---- registration

void AFXAPI CGXTabbedComboBox::AddUserAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle check;
  check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_KEYCOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, &check);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_TITLES, &check);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_SORTCOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_UNIQUEID);
}

// The one id serves as both the control's and the list's id.
static CGXControl* GXCreateTabbedCombo(CGXGridCore* g, WORD id) { return new CGXTabbedComboBox(g, id, id); }

void AFXAPI GXRegisterTabbedComboBox() {
  GXRegisterUserAttributeRegistrar(CGXTabbedComboBox::AddUserAttributes);
  GXRegisterControlCreator(GX_IDS_CTRL_TABBED_COMBOBOX, GXCreateTabbedCombo);
}
