/*
 * Edits, draws, measures and searches cells whose value is RTF text. The control is itself the
 * rich edit window for the cell being edited, and it parents four hidden rich edits that draw,
 * convert, measure and read formats for other cells. Init binds a cell and loads its value,
 * SetActive starts the editing state, and Store streams the text back to the grid if the editor's
 * modify flag is set. Each hidden window has a string naming the RTF it holds, so code that
 * changes such a window must update that string too. The static s_bResizeGuard suppresses
 * row-height requests while the control itself causes them.
 */
#include "GXRichEditCtrl.h"

#include <algorithm>

#include "GXControlFactory.h"
#include "GXEdit.h"
#include "GXFindReplaceState.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "GXRichEditText.h"
#include "GXStyle.h"

namespace {

// The frame margin of the editor inside the cell: SM_CXFRAME / 2, at least 2.
int GXRichEditMargin() { return std::max(2, ::GetSystemMetrics(SM_CXFRAME) / 2); }

// Sets the grid's focus-suppression flag while the focus or the editor's visibility changes.
class CGXRichEditFocusLock {
public:
  // Remembers the flag as it was found, so locks can be nested: an inner one puts TRUE back and
  // the outer one restores the original state. WindowProc reads the flag on WM_KILLFOCUS and then
  // does not tell the grid that it lost the focus. The grid must outlive the lock.
  explicit CGXRichEditFocusLock(CGXGridCore* pGrid) : m_pGrid(pGrid), m_bOld(pGrid->m_bLockFocus) {
    pGrid->m_bLockFocus = TRUE;
  }
  ~CGXRichEditFocusLock() { m_pGrid->m_bLockFocus = m_bOld; }

private:
  CGXGridCore* m_pGrid;
  BOOL m_bOld;
};

// A mask of 0 means that the style named no paragraph or character attribute, so there is nothing
// to apply.
BOOL GXRichEditHasMask(const PARAFORMAT& pf) { return pf.dwMask != 0; }
BOOL GXRichEditHasMask(const CHARFORMAT& cf) { return cf.dwMask != 0; }

// The interior's colour behind the text: a solid brush's colour, brush style 1 its background.
COLORREF GXRichEditBackColor(const CGXStyle& style, BOOL bWhiteOtherwise) {
  // For brush styles other than 0 and 1 the caller decides: the active editor asks for white, the
  // drawing of inactive cells takes the brush colour.
  const CGXBrush& br = style.GetInterior();
  if (br.GetStyle() == 1) return br.GetBkColor();
  if (br.GetStyle() == 0 || !bWhiteOtherwise) return br.GetColor();
  return RGB(255, 255, 255);
}

}  // namespace

// Shared by all controls of this class. While it is TRUE, OnRequestResize and the measuring answer
// in WindowProc are ignored, so each piece of code that sets it has to clear it again or leave
// that to a later step.
BOOL CGXRichEditCtrl::s_bResizeGuard = FALSE;

// The name is registered once, on the first call. Windows gives the same number for the same name
// in every program, which is what lets RTF pass between them.
UINT AFXAPI CGXRichEditCtrl::RtfClipboardFormat() {
  static const UINT s_nFormat = ::RegisterClipboardFormatA("Rich Text Format");
  return s_nFormat;
}

IMPLEMENT_DYNAMIC(CGXRichEditCtrl, CRichEditCtrl)

const CGXControlClass CGXRichEditCtrl::ctlCGXRichEditCtrl = {"CGXRichEditCtrl", &CGXControl::ctlCGXControl};

// Creates no window; CreateControl does that once the grid has one, and the methods that need a
// window check for it.
CGXRichEditCtrl::CGXRichEditCtrl(CGXGridCore* pGrid, UINT nID)
    : CGXControl(pGrid, (WORD)nID),
      m_nID(nID),
      m_bActive(FALSE),
      m_dwEventMask(0x2C0003),
      m_dwOptions(0x81C1),
      m_bRestoreHeight(TRUE),
      m_nInitialRowHeight(0),
      m_bAutoSizeRow(FALSE),
      m_bCaptureRequest(FALSE),
      m_rectRequested(0, 0, 0, 0) {
  // The zeroed formats have a size field of 0, which StyleToFormat does not produce, so the first
  // comparison in DrawInactive fails and the formats are sent to the drawing window.
  memset(&m_pfDraw, 0, sizeof(m_pfDraw));
  memset(&m_cfDraw, 0, sizeof(m_cfDraw));
}

CGXRichEditCtrl::~CGXRichEditCtrl() {
  // Destroying a window that has the focus moves the focus; the lock keeps the grid from treating
  // this as leaving it. The helpers are children of the editor and go before it.
  CGXRichEditFocusLock lock(m_pGrid);
  for (CRichEditCtrl* p : {&m_wndDraw, &m_wndConvert, &m_wndMeasure, &m_wndFormat})
    if (p->GetSafeHwnd() != NULL) p->DestroyWindow();
  if (m_hWnd != NULL) CRichEditCtrl::DestroyWindow();
}

// Can be called repeatedly, since it creates just the windows that are still missing. It fails
// without a grid window or the rich edit library, which has to be loaded first because it
// registers the window class. Visibility and border are removed from the style, so the editor
// appears only when DrawActive shows it.
BOOL CGXRichEditCtrl::CreateControl(DWORD dwStyle, UINT nID) {
  dwStyle &= ~(WS_VISIBLE | WS_BORDER);
  CWnd* pGridWnd = GridWnd();
  if (pGridWnd == NULL || pGridWnd->GetSafeHwnd() == NULL || !GXLoadRichEditLibrary()) return FALSE;
  if (m_hWnd == NULL && !CRichEditCtrl::Create(dwStyle | WS_CHILD, CRect(0, 0, 10, 10), pGridWnd, nID)) return FALSE;
  // The helper windows are parked far outside the visible area of their parent.
  const CRect rHidden(30000, 30000, 30100, 30100);
  BOOL bOk = TRUE;
  // The measuring window gets the id 0, by which WindowProc recognises its notifications. Here and
  // below Create stands before the && so that one failure does not keep the remaining windows from
  // being created.
  if (m_wndMeasure.GetSafeHwnd() == NULL) bOk = m_wndMeasure.Create(dwStyle | WS_CHILD, rHidden, this, 0) && bOk;
  for (CRichEditCtrl* p : {&m_wndDraw, &m_wndConvert, &m_wndFormat})
    if (p->GetSafeHwnd() == NULL)
      bOk = p->Create(dwStyle | WS_CHILD | WS_BORDER | ES_MULTILINE, rHidden, this, nID) && bOk;
  return bOk;
}

// Streams the text in unless the window already holds it, which saves parsing the RTF on each
// repaint. Lengths are compared first, so memcmp stays within both strings. An empty text is
// streamed each time, because an empty cache also stands for a window whose content is not known.
void CGXRichEditCtrl::Load(CRichEditCtrl& wnd, CString& strCache, const CString& strText) {
  if (wnd.GetSafeHwnd() == NULL) return;
  if (strCache.GetLength() == strText.GetLength() && memcmp(strCache, strText, strText.GetLength()) == 0 &&
      !strText.IsEmpty())
    return;
  GXStreamInRTF(wnd.m_hWnd, strText);
  strCache = strText;
}

CString CGXRichEditCtrl::EditorText() const {
  CString s;
  if (m_hWnd != NULL) {
    // One more than the length leaves room for the terminating zero. ReleaseBuffer then takes the
    // length from the text actually copied, which may be shorter than the reported one.
    const int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, s.GetBuffer(n + 1), n + 1);
    s.ReleaseBuffer();
  }
  return s;
}

// ---- formats

void CGXRichEditCtrl::StyleToFormat(const CGXStyle* pStyle, PARAFORMAT& pf, CHARFORMAT& cf) {
  // Both structures are cleared completely, not just their masks, because DrawInactive compares
  // them byte by byte. The mask gets a bit only for attributes the style includes, so the others
  // stay untouched when the format is applied. A NULL style gives two empty formats with valid
  // size fields.
  memset(&pf, 0, sizeof(pf));
  pf.cbSize = sizeof(PARAFORMAT);
  memset(&cf, 0, sizeof(cf));
  cf.cbSize = sizeof(CHARFORMAT);
  if (pStyle == NULL) return;
  if (pStyle->GetIncludeHorizontalAlignment()) {
    const DWORD ha = pStyle->GetHorizontalAlignment();
    pf.dwMask |= PFM_ALIGNMENT;
    // Anything but right and centre counts as left.
    pf.wAlignment = ha == DT_RIGHT ? PFA_RIGHT : ha == DT_CENTER ? PFA_CENTER : PFA_LEFT;
  }
  if (pStyle->GetIncludeFont()) {
    CGXFont font = pStyle->GetFont();
    if (font.GetIncludeWeight()) {
      cf.dwMask |= CFM_BOLD;
      if (font.GetBold()) cf.dwEffects |= CFE_BOLD;
    }
    if (font.GetIncludeItalic()) {
      cf.dwMask |= CFM_ITALIC;
      if (font.GetItalic()) cf.dwEffects |= CFE_ITALIC;
    }
    if (font.GetIncludeStrikeOut()) {
      cf.dwMask |= CFM_STRIKEOUT;
      if (font.GetStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    }
    if (font.GetIncludeUnderline()) {
      cf.dwMask |= CFM_UNDERLINE;
      if (font.GetUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    }
    if (font.GetIncludeFaceName()) {
      cf.dwMask |= CFM_FACE;
      lstrcpynA(cf.szFaceName, font.GetFaceName(), LF_FACESIZE);
    }
    if (font.GetIncludeSize()) {
      cf.dwMask |= CFM_SIZE;
      // Rich edit heights are in twips, 20 to a point: 10.5 points become 210.
      cf.yHeight = (LONG)(font.GetSize() * 20.0);
    }
    // These two are filled in without a mask bit, so a font that includes nothing else does not
    // count as a restyling in StoreStyle.
    const LOGFONTA& lf = font.GetLogFont();
    cf.bCharSet = lf.lfCharSet;
    cf.bPitchAndFamily = lf.lfPitchAndFamily;
  }
  if (pStyle->GetIncludeTextColor()) {
    cf.dwMask |= CFM_COLOR;
    cf.crTextColor = pStyle->GetTextColor();
  }
}

// The way back from StyleToFormat: only attributes with a mask bit reach the style. Rich edit
// clears the bit for an attribute that varies within the selection, so text that is partly bold
// leaves the weight unset.
void CGXRichEditCtrl::FormatToStyle(const PARAFORMAT& pf, const CHARFORMAT& cf, CGXStyle& style) {
  if (pf.dwMask & PFM_ALIGNMENT)
    style.SetHorizontalAlignment(pf.wAlignment == PFA_RIGHT ? DT_RIGHT : pf.wAlignment == PFA_CENTER ? DT_CENTER : DT_LEFT);
  CGXFont font;
  if (cf.dwMask & CFM_BOLD) font.SetWeight((cf.dwEffects & CFE_BOLD) ? 700 : 400);
  if (cf.dwMask & CFM_ITALIC) font.SetItalic((cf.dwEffects & CFE_ITALIC) != 0);
  if (cf.dwMask & CFM_STRIKEOUT) font.SetStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
  if (cf.dwMask & CFM_UNDERLINE) font.SetUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
  if (cf.dwMask & CFM_FACE) font.SetFaceName(cf.szFaceName);
  if (cf.dwMask & CFM_SIZE) font.SetSize((double)(cf.yHeight / 20));
  style.SetFont(font, gxOverride);
  if (cf.dwMask & CFM_COLOR) style.SetTextColor(cf.crTextColor);
}

// ---- binding and values

void CGXRichEditCtrl::SetActive(BOOL bActive) {
  // On the change from inactive to active the held style is dropped and fetched again with
  // m_bActive already set. A call for a cell that is already active skips this, so the style in
  // use survives. Without a window the control stays inactive.
  if (bActive && !m_bActive && m_hWnd != NULL) {
    m_bActive = TRUE;
    FreeStyle(TRUE);
    CGXControl::GetStyle();
    return;
  }
  m_bActive = bActive && m_hWnd != NULL;
}

// The modify flag lives in the editor window, not in a member, so typing sets it without help from
// this class. Store depends on it.
void CGXRichEditCtrl::SetModify(BOOL bModified) {
  if (m_hWnd != NULL) EditorSend(EM_SETMODIFY, (WPARAM)bModified);
}

BOOL CGXRichEditCtrl::GetModify() { return m_hWnd != NULL && EditorSend(EM_GETMODIFY) != 0; }

void CGXRichEditCtrl::Init(DWORD nRow, DWORD nCol) {
  // The cell has to be bound before its style is fetched and before SetActive, which fetches the
  // style too.
  CGXControl::Init(nRow, nCol);
  if (m_hWnd == NULL) CreateControl(ES_MULTILINE, 0);
  CGXStyle* pStyle = CGXControl::GetStyle();
  CGXGridParam* pParam = m_pGrid->GetParam();
  // With this bit set a cell goes into editing as soon as it becomes current, provided
  // OnStartEditing agrees.
  if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
  else SetActive(FALSE);
  if (m_hWnd != NULL) {
    PARAFORMAT pf;
    CHARFORMAT cf;
    StyleToFormat(pStyle, pf, cf);
    // The cell's formats go in as defaults before the value is streamed, so that text without
    // formatting of its own takes them.
    EditorSend(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    EditorSend(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
    GXStreamInRTF(m_hWnd, pStyle != NULL && pStyle->GetIncludeValue() ? pStyle->GetValue() : CString());
    // The range 0 to -1 selects the whole text. Copy relies on a selection being there when the
    // cell is not being edited.
    CHARRANGE cr = {0, -1};
    EditorSend(EM_EXSETSEL, 0, (LPARAM)&cr);
    // Loading and formatting may have set the flag; if it stayed set, Store would write back a
    // cell the user did not touch.
    SetModify(FALSE);
  }
  // OnRequestResize does not shrink the row below this height.
  m_nInitialRowHeight = m_bRestoreHeight ? m_pGrid->GetRowHeight(nRow) : 0;
}

void CGXRichEditCtrl::SetValue(LPCSTR pszValue) {
  if (m_hWnd != NULL) GXStreamInRTF(m_hWnd, pszValue != NULL ? pszValue : "");
}

// Gives RTF in both states: streamed out of the editor while active, otherwise the value of the
// cell's style. An unbound control answers FALSE and leaves s alone.
BOOL CGXRichEditCtrl::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  if (m_bActive) return GXStreamOutRTF(s, m_hWnd);
  CGXStyle* pStyle = CGXControl::GetStyle();
  s = pStyle != NULL && pStyle->GetIncludeValue() ? pStyle->GetValue() : CString();
  return TRUE;
}

// The plain-text counterpart of GetValue: the active editor's text, or the stored value converted
// by GetControlText, or an empty string if no cell is bound.
void CGXRichEditCtrl::GetCurrentText(CString& s) {
  if (m_bActive) s = EditorText();
  else if (m_bInit && CGXControl::GetStyle() != NULL)
    GetControlText(s, m_nRow, m_nCol, NULL, *CGXControl::GetStyle());
  else s.Empty();
}

// Plain text is obtained by loading the RTF into the hidden conversion window and reading its
// window text. An explicit pszValue takes precedence over the style's value. Without either, or if
// the window cannot be created, s is emptied and the answer is FALSE.
BOOL CGXRichEditCtrl::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  CString strValue;
  if (pszValue != NULL) strValue = pszValue;
  else if (style.GetIncludeValue()) strValue = style.GetValue();
  else {
    s.Empty();
    return FALSE;
  }
  if (m_wndConvert.GetSafeHwnd() == NULL && !CreateControl(ES_MULTILINE, m_nID)) {
    s.Empty();
    return FALSE;
  }
  Load(m_wndConvert, m_strConvert, strValue);
  const int n = ::GetWindowTextLengthA(m_wndConvert.m_hWnd);
  ::GetWindowTextA(m_wndConvert.m_hWnd, s.GetBuffer(n + 1), n + 1);
  s.ReleaseBuffer();
  return TRUE;
}

void CGXRichEditCtrl::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  if (!m_bActive) SetActive(TRUE);
  const CString s = pszText != NULL ? pszText : "";
  // Tested on the plain text, before it is turned into RTF. A refused text leaves the editor's
  // content as it was.
  if (!IsTextAcceptable(s)) return;
  GXStreamInRTF(m_hWnd, GXRichTextFromPlain(s));
  SetModify(TRUE);
  OnModifyCell();
}

void CGXRichEditCtrl::ReplaceSel(LPCSTR pszText) {
  if (!m_bActive || m_hWnd == NULL) return;
  // FALSE as the first parameter means that the replacement cannot be undone. An empty selection
  // makes this an insertion at the caret.
  EditorSend(EM_REPLACESEL, FALSE, (LPARAM)(pszText != NULL ? pszText : ""));
  SetModify(TRUE);
  OnModifyCell();
}

// The result tells what s holds: TRUE for a real selection, FALSE when s received the whole text
// because nothing is selected or the cell is not active.
BOOL CGXRichEditCtrl::GetSelectedText(CString& s) {
  if (!m_bActive) {
    GetCurrentText(s);
    return FALSE;
  }
  CHARRANGE cr = {0, 0};
  EditorSend(EM_EXGETSEL, 0, (LPARAM)&cr);
  if (cr.cpMin == cr.cpMax) {
    s = EditorText();
    return FALSE;
  }
  s = GetSelText();
  return TRUE;
}

// Plain text becomes an RTF group with its special characters escaped, cut to the cell's
// maximum length first.
BOOL CGXRichEditCtrl::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  CGXStyle* pComposed = NULL;
  // Without a style from the caller one is composed for the cell. It is borrowed from the grid and
  // has to go back through RecycleStyle; a style passed in stays with the caller.
  if (pStyle == NULL) {
    pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    pStyle = pComposed;
  }
  const int nMax = pStyle->GetIncludeMaxLength() ? pStyle->GetMaxLength() : 0;
  s = GXRichTextFromPlain(s, nMax);
  if (pComposed != NULL) m_pGrid->RecycleStyle(pComposed);
  return TRUE;
}

BOOL CGXRichEditCtrl::SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags,
                                     const CGXStyle* pOldStyle) {
  CGXStyle* pComposed = NULL;
  if (pOldStyle == NULL) {
    pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    pOldStyle = pComposed;
  }
  BOOL bResult = FALSE;
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Read-only cells are refused only while the grid's m_bLockReadOnly is set, and the function
  // then returns FALSE without converting anything.
  const BOOL bLocked = pParam != NULL && pParam->m_bLockReadOnly &&
                       (m_pGrid->IsReadOnly() || (pOldStyle->GetIncludeReadOnly() && pOldStyle->GetReadOnly()));
  CString s = str;
  // The old style is handed on, so ConvertTextToValue does not have to compose it a second time
  // for the maximum length.
  if (!bLocked && ConvertTextToValue(s, nRow, nCol, pOldStyle))
    bResult = m_pGrid->SetValueRange(CGXRange(nRow, nCol, nRow, nCol), s, gxOverride, 0, nFlags);
  if (pComposed != NULL) m_pGrid->RecycleStyle(pComposed);
  return bResult;
}

BOOL CGXRichEditCtrl::Store() {
  CString s;
  // GetValue has to run before SetActive(FALSE): it reads the editor only while the cell is active
  // and would afterwards return the old stored value. An unmodified editor writes nothing and
  // answers FALSE.
  if (m_pStyle == NULL || !GetModify() || !GetValue(s)) return FALSE;
  SetActive(FALSE);
  return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s, gxOverride, 0, 1);
}

// Alignment, font and colour become formatting inside the RTF value (or of the active
// editor's selection) instead of cell attributes.
BOOL CGXRichEditCtrl::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                 const CGXStyle* pOldStyle) {
  // Copying and removing styles and a NULL style need no work on the text and go straight to the
  // base class.
  if (mt == gxCopy || mt == gxRemove || pStyle == NULL)
    return CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle);
  PARAFORMAT pf1, pf2;
  CHARFORMAT cf1, cf2;
  StyleToFormat(pStyle, pf1, cf1);
  StyleToFormat(pOldStyle, pf2, cf2);
  const BOOL bValue = pStyle->GetIncludeValue() || pStyle->GetIncludeControl();
  // Nothing to restyle: a value is stored as given (a typed "abc" stays "{\rtf1 abc}"),
  // never re-streamed into the control's own RTF dialect.
  if (!GXRichEditHasMask(pf1) && !GXRichEditHasMask(cf1))
    return CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle);
  if (m_hWnd == NULL) CreateControl(ES_MULTILINE, m_nID);
  // Works on a clone, so the caller's style keeps its alignment, colour and font. Those three are
  // taken out of the clone because they end up inside the text, and the clone is recycled at the
  // end.
  CGXStyle* pStored = pStyle->Clone();
  pStored->SetInclude(gxHorizontalAlignment, FALSE).SetInclude(gxTextColor, FALSE).SetInclude(gxFont, FALSE);
  // While this cell is being edited the format goes to the editor's selection, and the text
  // reaches the grid later through Store. A style that brings its own value or control takes the
  // other branch.
  if (IsBoundTo(nRow, nCol) && m_pGrid->IsCurrentCell(nRow, nCol) && m_bActive && !bValue) {
    if (GXRichEditHasMask(cf1)) {
      // With no selection the first message formats the word around the caret, the second one the
      // text typed next at the caret. With a selection both cover it.
      EditorSend(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, (LPARAM)&cf1);
      EditorSend(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf1);
    }
    if (GXRichEditHasMask(pf1)) EditorSend(EM_SETPARAFORMAT, 0, (LPARAM)&pf1);
    // Marks the editor as changed, since otherwise Store could skip a cell in which only the
    // formatting was altered.
    SetModify(TRUE);
    OnModifyCell();
  } else if (m_wndConvert.GetSafeHwnd() != NULL) {
    // The new value is restyled if there is one, otherwise the old value, otherwise an empty text.
    CString strText = pStyle->GetIncludeValue()                            ? pStyle->GetValue()
                      : pOldStyle != NULL && pOldStyle->GetIncludeValue() ? pOldStyle->GetValue()
                                                                            : CString();
    // The old formats are set as defaults before the text is loaded, so the new ones are laid over
    // the look the cell had. Nothing is loaded if the window already holds this text; an empty
    // text is loaded regardless.
    if (strText != m_strConvert || strText.IsEmpty()) {
      m_wndConvert.SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf2);
      m_wndConvert.SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf2);
      GXStreamInRTF(m_wndConvert.m_hWnd, strText);
      m_strConvert = strText;
    }
    // Selects everything, because the two formats below are applied to the selection and should
    // cover the whole value.
    CHARRANGE cr = {0, -1};
    m_wndConvert.SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
    if (GXRichEditHasMask(pf1)) m_wndConvert.SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf1);
    if (GXRichEditHasMask(cf1)) m_wndConvert.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf1);
    CString strRtf;
    GXStreamOutRTF(strRtf, m_wndConvert.m_hWnd);
    // The editor now holds the restyled text, not its cached one.
    m_strConvert = strRtf;
    pStored->SetValue(strRtf);
  }
  // If the clone includes nothing any more, there is nothing to write and the result is FALSE.
  // That happens when a pure format change went to the active editor.
  const BOOL bResult =
      pStored->GetStoredIncludeMask() != 0 && CGXControl::StoreStyle(nRow, nCol, pStored, mt, nType, pOldStyle);
  m_pGrid->RecycleStyle(pStored);
  return bResult;
}

// Reports the formatting found inside the RTF as style attributes. The active cell answers for its
// selection, other cells for their whole text, loaded into a separate window so that the
// conversion window keeps its content. Without a value, or with an empty one, the result is FALSE
// and the style stays unchanged.
BOOL CGXRichEditCtrl::ApplyCurrentValue(DWORD nRow, DWORD nCol, CGXStyle& style) {
  PARAFORMAT pf;
  CHARFORMAT cf;
  // Called with NULL to clear both formats and fill in their sizes, which rich edit needs to
  // recognise the structures.
  StyleToFormat(NULL, pf, cf);
  if (IsBoundTo(nRow, nCol) && m_pGrid->IsCurrentCell(nRow, nCol) && m_bActive) {
    EditorSend(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    EditorSend(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
  } else if (style.GetIncludeValue()) {
    if (style.GetValue().IsEmpty()) return FALSE;
    if (m_wndFormat.GetSafeHwnd() == NULL && !CreateControl(ES_MULTILINE, m_nID)) return FALSE;
    Load(m_wndFormat, m_strFormat, style.GetValue());
    CHARRANGE cr = {0, -1};
    m_wndFormat.SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
    m_wndFormat.SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
    m_wndFormat.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
  } else {
    return FALSE;
  }
  FormatToStyle(pf, cf, style);
  // FALSE if the window named no attribute at all.
  return pf.dwMask != 0 || cf.dwMask != 0;
}

void CGXRichEditCtrl::Hide() {
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  // Hiding the editor may take the focus away from it; the lock keeps that from reaching the grid
  // as a lost focus.
  CGXRichEditFocusLock lock(m_pGrid);
  ::ShowWindow(m_hWnd, SW_HIDE);
}

// ---- geometry

CRect CGXRichEditCtrl::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  // Moves the text in by the full margin on the left and half of it on the right. With a frame
  // width of 8 the margin is 4, so the text area loses 4 on the left and 2 on the right.
  CRect r = CGXControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  const int m = GXRichEditMargin();
  r.left += m;
  r.right -= m / 2;
  return r;
}

// Has to add back horizontally what GetCellRect takes away, m plus m / 2, or 6 for a margin of 4.
// Otherwise a measured cell would come out too narrow for its text.
CSize CGXRichEditCtrl::AddBorders(CSize size, const CGXStyle& style) {
  const int m = GXRichEditMargin();
  return m_pGrid->AddBorders(CSize(size.cx + m + m / 2, size.cy), style);
}

// Lets the hidden measuring window lay out the text at the cell's width and takes the size it asks
// for. The width therefore comes from the present columns, and the useful result is the height. A
// cell that spans others is measured over the whole range. Without a measuring window the size is
// 0 by 0.
CSize CGXRichEditCtrl::CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle*, BOOL) {
  CGXRange range(nRow, nCol, nRow, nCol);
  CGXRange spanned;
  if (m_pGrid->GetCellRangeRowCol(nRow, nCol, spanned) != NULL) range = spanned;
  CRect r(0, 0, m_pGrid->CalcSumOfColWidths(range.left, range.right),
          m_pGrid->CalcSumOfRowHeights(range.top, range.bottom));
  r = GetCellRect(nRow, nCol, r, &style);
  s_bResizeGuard = FALSE;
  if (m_wndMeasure.GetSafeHwnd() == NULL && !CreateControl(ES_MULTILINE, m_nID)) return CSize(0, 0);
  ::SetWindowPos(m_wndMeasure.m_hWnd, NULL, r.left + 30000, r.top + 30000, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  // If the DC takes its measurements from another device, the lines are broken for that device.
  // The width is passed in twips, 1440 to an inch, so 192 pixels at 96 per inch become 2880.
  // Otherwise the window breaks lines at its own width.
  if (pDC != NULL && pDC->m_hDC != pDC->m_hAttribDC && pDC->m_hAttribDC != NULL)
    m_wndMeasure.SendMessage(EM_SETTARGETDEVICE, (WPARAM)pDC->m_hAttribDC,
                             ::MulDiv(r.Width(), 1440, GXGetFontState()->m_nLogPixelsY));
  else m_wndMeasure.SendMessage(EM_SETTARGETDEVICE, 0, 0);
  // The window sends its size request only if this event is enabled.
  m_wndMeasure.SendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
  Load(m_wndMeasure, m_strMeasure, style.GetIncludeValue() ? style.GetValue() : CString());
  // Cleared once more after loading, since WindowProc would drop the answer while the guard is
  // set.
  s_bResizeGuard = FALSE;
  // Serves as the result if no answer arrives.
  m_rectRequested = r;
  m_bCaptureRequest = TRUE;
  ::ShowWindow(m_wndMeasure.m_hWnd, SW_SHOWNOACTIVATE);
  // The request is answered with a WM_NOTIFY to the editor window before SendMessage returns;
  // WindowProc stores the rectangle in m_rectRequested while m_bCaptureRequest is set.
  m_wndMeasure.SendMessage(EM_REQUESTRESIZE);
  ::ShowWindow(m_wndMeasure.m_hWnd, SW_HIDE);
  m_bCaptureRequest = FALSE;
  return AddBorders(CSize(m_rectRequested.Width(), m_rectRequested.Height() + 1), style);
}

// ---- row growth

BOOL CGXRichEditCtrl::OnRequestResize(const RECT& rcRequested) {
  // Adjusts the row to the text while the user types. It applies only to the current cell, in
  // editing state, with automatic size on, and not while the guard is up; otherwise it answers
  // FALSE and changes nothing.
  if (s_bResizeGuard || !m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol) || !m_bAutoSizeRow || !m_bActive)
    return FALSE;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return FALSE;
  CGXRange range(m_nRow, m_nCol, m_nRow, m_nCol);
  CGXRange covered;
  if (m_pGrid->GetCoveredCellsRowCol(m_nRow, m_nCol, covered) != NULL) range = covered;
  // Changing the row height redraws the editor, which may ask for a new size again; the guard ends
  // that circle.
  s_bResizeGuard = TRUE;
  const CRect q(rcRequested);
  int nNeeded = AddBorders(q.Size(), *pStyle).cy + 1;
  // Only the last row of a covered range is resized, so the rows above it are taken off. If 75 is
  // needed over rows 3 to 5 and rows 3 and 4 are 20 each, row 5 needs 35.
  if (range.bottom > range.top) nNeeded -= m_pGrid->CalcSumOfRowHeights(range.top, range.bottom - 1);
  const int nCurrent = m_pGrid->GetRowHeight(range.bottom);
  if (nNeeded > nCurrent) {
    // Works out how much height the row can have on screen. For a row among the frozen ones the
    // rows before it are in the way, for a scrolling row the header and the frozen rows. Row 0 has
    // nothing above it.
    const DWORD nFrozen = m_pGrid->GetFrozenRows();
    int nAbove = 0;
    if (range.bottom >= 1 && range.bottom <= nFrozen) nAbove = m_pGrid->CalcSumOfRowHeights(0, range.bottom - 1);
    else if (range.bottom > nFrozen) nAbove = m_pGrid->CalcSumOfRowHeights(0, nFrozen);
    const int nAvailable = std::max(0, m_pGrid->GetGridRect().Height() - 1 - nAbove);
    if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
    // The row grows at most to the space available, and not at all if it already fills it; longer
    // text then scrolls inside the editor. The cell is scrolled into view because a taller row may
    // reach past the bottom edge.
    if (nAvailable > nCurrent) {
      m_pGrid->SetRowHeight(range.bottom, range.bottom, std::min(nNeeded, nAvailable), NULL, 2, gxDo);
      m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
    }
  } else {
    // Shrinks with the text, but not below the height the row had in Init. From 50 with an initial
    // 20, a need of 35 gives 35 and a need of 15 gives 20. Without m_bRestoreHeight a row only
    // grows.
    const int nTarget = std::max(nNeeded, m_nInitialRowHeight);
    if (nTarget < nCurrent && m_bRestoreHeight)
      m_pGrid->SetRowHeight(range.bottom, range.bottom, nTarget, NULL, 2, gxDo);
  }
  s_bResizeGuard = FALSE;
  return TRUE;
}

BOOL CGXRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY && lParam != 0) {
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // The editor's own notifications go to the grid window and come back here by MFC's reflection.
    // Those of the measuring window arrive in WindowProc, since the editor is its parent.
    if (pHdr->hwndFrom == m_hWnd && pHdr->code == EN_REQUESTRESIZE) {
      OnRequestResize(reinterpret_cast<const REQRESIZE*>(lParam)->rc);
      if (pResult != NULL) *pResult = 0;
      return TRUE;
    }
  }
  return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- drawing

void CGXRichEditCtrl::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle) {
  // The live window is used only for the bound cell while it is edited on screen. Printing goes
  // through DrawInactive even for that cell, because a child window does not appear on the
  // printer. SaveDC around DrawInactive undoes the fonts, modes and colours it leaves behind.
  if (IsBoundTo(nRow, nCol) && m_bActive && !m_pGrid->IsPrinting() && m_hWnd != NULL)
    DrawActive(pDC, rect, nRow, nCol, pStandardStyle);
  else {
    const int nSaved = ::SaveDC(pDC->m_hDC);
    DrawInactive(pDC, rect, nRow, nCol, style, pStandardStyle);
    ::RestoreDC(pDC->m_hDC, nSaved);
  }
}

// A cell scrolled partly under the frozen rows or columns: the editor paints only what this
// pass shows of it, keeps no caret there, and is clipped to the scrolling part for later
// painting (typing would otherwise draw over the frozen cells).
void CGXRichEditCtrl::LimitToScrollingPart(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol) {
  // True for a row that is not frozen but lies before the first scrolled one, as happens when a
  // covered cell starts above the visible part. Columns work the same way.
  const BOOL bRowsCut = nRow > m_pGrid->GetFrozenRows() && nRow < m_pGrid->GetTopRow();
  const BOOL bColsCut = nCol > m_pGrid->GetFrozenCols() && nCol < m_pGrid->GetLeftCol();
  CRect clip;
  if ((bRowsCut || bColsCut) && pDC->GetClipBox(&clip) != ERROR && !clip.IsRectEmpty()) {
    HWND hGrid = GridWnd()->GetSafeHwnd();
    const CRect rGrid = m_pGrid->GetGridRect();
    CRect inGrid;
    // Both rectangles are converted to the editor's coordinates. The whole cell is then validated
    // and only the clip box invalidated, so the next paint of the editor stays within what this
    // pass shows.
    inGrid.IntersectRect(&rect, &rGrid);
    ::MapWindowPoints(hGrid, m_hWnd, (LPPOINT)&inGrid, 2);
    ::MapWindowPoints(hGrid, m_hWnd, (LPPOINT)&clip, 2);
    ::ValidateRect(m_hWnd, &inGrid);
    ::InvalidateRect(m_hWnd, &clip, TRUE);
    ::HideCaret(m_hWnd);
  }
  GXClipEditorToScrollingPart(m_pGrid, m_hWnd, nRow, nCol);
}

// Places the editor window over the cell, hands it the cell's settings and shows it. The settings
// are sent on each draw, since the style may have changed in between. The background around the
// window is drawn by the grid, and the base class adds its part after the editor has painted
// itself.
void CGXRichEditCtrl::DrawActive(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol, const CGXStyle* pStandardStyle) {
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  // Moving and configuring the window can trigger size requests, which must not change the row
  // height in the middle of drawing.
  s_bResizeGuard = TRUE;
  DrawBackground(pDC, rect, *pStyle, TRUE);
  const CRect rEdit = GetCellRect(nRow, nCol, (LPRECT)&rect, NULL);
  ::SetWindowPos(m_hWnd, NULL, rEdit.left, rEdit.top, rEdit.Width(), rEdit.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  COLORREF crText = pStyle->GetTextColor(), crBack = GXRichEditBackColor(*pStyle, TRUE);
  CGXProperties* pProp = m_pGrid->GetParam() != NULL ? m_pGrid->GetParam()->GetProperties() : NULL;
  if (pProp != NULL && pProp->IsBlackWhitePrinting()) {
    crText = RGB(0, 0, 0);
    crBack = RGB(255, 255, 255);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(crText);
  EditorSend(EM_SETBKGNDCOLOR, 0, (LPARAM)crBack);
  if (pDC->m_hDC != pDC->m_hAttribDC && pDC->m_hAttribDC != NULL)
    EditorSend(EM_SETTARGETDEVICE, (WPARAM)pDC->m_hAttribDC,
               ::MulDiv(rEdit.Width(), 1440, GXGetFontState()->m_nLogPixelsY));
  else EditorSend(EM_SETTARGETDEVICE, 0, 0);
  // Enter belongs to the text only if the cell allows it; OnEditorKeyDown reads this option to
  // decide who gets the key.
  const DWORD dwWantReturn = pStyle->GetIncludeAllowEnter() && pStyle->GetAllowEnter() ? ECO_WANTRETURN : 0;
  m_bAutoSizeRow = pStyle->GetIncludeAutoSize() && pStyle->GetAutoSize();
  EditorSend(EM_SETEVENTMASK, 0, (LPARAM)m_dwEventMask);
  EditorSend(EM_SETOPTIONS, ECOOP_SET, (LPARAM)(m_dwOptions | dwWantReturn));
  EditorSend(EM_SETREADONLY, (WPARAM)IsReadOnly());
  SetActive(TRUE);
  // The editor takes the focus only from the grid window itself, so redrawing does not pull it
  // away from another control or window.
  if (::GetFocus() == GridWnd()->GetSafeHwnd()) {
    CGXRichEditFocusLock lock(m_pGrid);
    ::SetFocus(m_hWnd);
  }
  // Paging up first brings back upper lines that were scrolled out while the window was smaller;
  // the second message then makes sure that the caret is visible.
  EditorSend(EM_SCROLL, SB_PAGEUP);
  EditorSend(EM_SCROLLCARET);
  // 0 stands for rich edit's default limit, not for a text of no characters.
  EditorSend(EM_EXLIMITTEXT, 0, pStyle->GetIncludeMaxLength() ? pStyle->GetMaxLength() : 0);
  ::ShowWindow(m_hWnd, SW_SHOW);
  LimitToScrollingPart(pDC, rect, nRow, nCol);
  ::UpdateWindow(m_hWnd);
  CGXControl::Draw(pDC, rect, nRow, nCol, *pStyle, pStandardStyle);
  // A double-buffered pass leaves the editor's own picture alone.
  m_pGrid->m_RedrawList.AddTail(new CRect(rEdit));
  s_bResizeGuard = FALSE;
}

void CGXRichEditCtrl::PrintDrawEditor(CDC* pDC, const CRect& rText) {
  // The drawing window has a border, so its outer size is enlarged until the client area is as
  // large as the text rectangle. Without that the lines would break too early.
  CRect rWnd(rText);
  ::AdjustWindowRectEx(&rWnd, (DWORD)::GetWindowLongA(m_wndDraw.m_hWnd, GWL_STYLE), FALSE,
                       (DWORD)::GetWindowLongA(m_wndDraw.m_hWnd, GWL_EXSTYLE));
  ::SetWindowPos(m_wndDraw.m_hWnd, NULL, 30000, 30000, rWnd.Width(), rWnd.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  const int nSaved = ::SaveDC(pDC->m_hDC);
  ::IntersectClipRect(pDC->m_hDC, rText.left, rText.top, rText.right, rText.bottom);
  // The window paints its client area from the origin, so the origin is moved to the text
  // rectangle. Viewport offsets are in device units, hence the conversion. The clip was set before
  // the move, while the rectangle's own coordinates still applied.
  POINT pt = {rText.left, rText.top};
  ::LPtoDP(pDC->m_hDC, &pt, 1);
  ::OffsetViewportOrgEx(pDC->m_hDC, pt.x, pt.y, NULL);
  m_wndDraw.SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->m_hDC, PRF_CLIENT);
  ::RestoreDC(pDC->m_hDC, nSaved);
}

// Renders the RTF of a cell that is not being edited by loading it into the hidden drawing window
// and letting that format itself into the DC. The background comes first, so a cell that is too
// small, has no value or cannot get a window still shows its interior.
void CGXRichEditCtrl::DrawInactive(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                                   const CGXStyle* pStandardStyle) {
  DrawBackground(pDC, rect, style, FALSE);
  const CRect rText = GetCellRect(nRow, nCol, (LPRECT)&rect, NULL);
  if (rect.Width() < 2 || rect.Height() < 2) return;
  COLORREF crText = style.GetTextColor(), crBack = GXRichEditBackColor(style, FALSE);
  CGXProperties* pProp = m_pGrid->GetParam() != NULL ? m_pGrid->GetParam()->GetProperties() : NULL;
  if (pProp != NULL && pProp->IsBlackWhitePrinting()) {
    crText = RGB(0, 0, 0);
    crBack = RGB(255, 255, 255);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetBkColor(crBack);
  pDC->SetTextColor(crText);
  if (m_wndDraw.GetSafeHwnd() == NULL && !CreateControl(ES_MULTILINE, m_nID)) return;
  m_wndDraw.SendMessage(EM_SETBKGNDCOLOR, 0, (LPARAM)crBack);
  if (!style.GetIncludeValue() || style.GetValue().IsEmpty()) return;
  // The cell's font, colour and alignment are the defaults of a value that names none; the
  // cache holds them together with the text.
  PARAFORMAT pf;
  CHARFORMAT cf;
  StyleToFormat(&style, pf, cf);
  if (memcmp(&pf, &m_pfDraw, sizeof(pf)) != 0 || memcmp(&cf, &m_cfDraw, sizeof(cf)) != 0) {
    m_wndDraw.SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
    m_wndDraw.SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    m_pfDraw = pf;
    m_cfDraw = cf;
    // An empty cache makes Load stream the text again even if it is the same, so that it is built
    // on the new defaults.
    m_strDraw.Empty();
  }
  Load(m_wndDraw, m_strDraw, style.GetValue());
  // Leaves early for a text without characters, so that a 0 from EM_FORMATRANGE below can only
  // mean that the window did not render.
  if (::GetWindowTextLengthA(m_wndDraw.m_hWnd) == 0) return;

  // TRUE when printing with one DC for both output and measurements. The mapping is then changed
  // so that the device's resolution fits the one the font state uses, and it has to be put back
  // after rendering.
  const BOOL bOneContext = pDC->IsPrinting() && pDC->m_hDC == pDC->m_hAttribDC;
  int x, y;
  int nOldMode = 0;
  CSize szOldWnd, szOldVp;
  if (!bOneContext) {
    x = ::GetDeviceCaps(pDC->m_hDC, LOGPIXELSX);
    y = ::GetDeviceCaps(pDC->m_hDC, LOGPIXELSY);
  } else {
    x = GXGetFontState()->m_nLogPixelsX;
    y = GXGetFontState()->m_nLogPixelsY;
    // Mode and extents are saved before they are changed. MM_ANISOTROPIC has to be set before the
    // extents, since the fixed mapping modes ignore them.
    nOldMode = ::GetMapMode(pDC->m_hDC);
    ::GetWindowExtEx(pDC->m_hDC, &szOldWnd);
    ::GetViewportExtEx(pDC->m_hDC, &szOldVp);
    ::SetMapMode(pDC->m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(pDC->m_hDC, ::GetDeviceCaps(pDC->m_hAttribDC, LOGPIXELSX),
                     ::GetDeviceCaps(pDC->m_hAttribDC, LOGPIXELSY), NULL);
    ::SetViewportExtEx(pDC->m_hDC, szOldVp.cx, szOldVp.cy, NULL);
  }
  // Both are used as divisors below, so they must not be 0.
  x = std::max(1, x);
  y = std::max(1, y);
  const CRect rGrid = m_pGrid->GetGridRect();
  FORMATRANGE fr = {};
  fr.hdc = pDC->m_hDC;
  fr.hdcTarget = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
  fr.rcPage = CRect(rGrid.left * (1440 / x), rGrid.top * (1440 / y), rGrid.right * (1440 / x),
                    rGrid.bottom * (1440 / y));
  // The range is given in twips: at 96 pixels per inch, 100 becomes 1500. One font height is added
  // at the bottom, which gives room to a last line that the cell's lower edge cuts.
  fr.rc = CRect(::MulDiv(rText.left, 1440, x), ::MulDiv(rText.top, 1440, y), ::MulDiv(rText.right, 1440, x),
                ::MulDiv(rText.bottom + m_pGrid->GetFontHeight(), 1440, y));
  fr.chrg.cpMin = 0;
  // -1 means up to the end of the text.
  fr.chrg.cpMax = -1;
  // A call without a range frees the measurements rich edit keeps for a device. It is done before
  // rendering because the previous cell may have used another DC, and afterwards so that nothing
  // stays tied to this one.
  m_wndDraw.SendMessage(EM_FORMATRANGE, 0, 0);
  const LRESULT nRendered = m_wndDraw.SendMessage(EM_FORMATRANGE, 1, (LPARAM)&fr);
  m_wndDraw.SendMessage(EM_FORMATRANGE, 0, 0);
  // A rich edit that cannot format a range (it answers 0 for a text that has characters)
  // paints its client area instead, laid out on the text rectangle.
  if (nRendered == 0 && !bOneContext) PrintDrawEditor(pDC, rText);
  if (bOneContext) {
    ::SetMapMode(pDC->m_hDC, nOldMode);
    ::SetWindowExtEx(pDC->m_hDC, szOldWnd.cx, szOldWnd.cy, NULL);
    ::SetViewportExtEx(pDC->m_hDC, szOldVp.cx, szOldVp.cy, NULL);
  }
  if (pStandardStyle != NULL) LookupOrCreateFont(pDC, *pStandardStyle, NULL);
}

// ---- keys typed into the grid

BOOL CGXRichEditCtrl::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  s_bResizeGuard = FALSE;
  const BOOL bCtl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
  BOOL bDone = FALSE;
  // Home and End start editing with the caret at the beginning or the end of the text, and the
  // existing content stays.
  if ((nChar == VK_END || nChar == VK_HOME) && !bCtl && OnStartEditing()) {
    if (!m_bInit) Init(m_nRow, m_nCol);
    SetActive(TRUE);
    const long n = nChar == VK_END ? GetTextLength() : 0;
    SetSel(n, n);
    bDone = TRUE;
  } else if (nChar == VK_DELETE && !bCtl && !bShift) {
    CGXGridParam* pParam = m_pGrid->GetParam();
    // With selected ranges Delete is meant for the ranges and is left to the base class. Otherwise
    // it empties this cell's text, if the cell is not read-only and both callbacks agree, and the
    // cell stays in editing state.
    const BOOL bRanges = pParam != NULL && !pParam->m_SelRects.IsEmpty();
    if (!bRanges && !IsReadOnly() && OnDeleteCell() && OnStartEditing()) {
      SetActive(TRUE);
      ReplaceText("");
      SetModify(TRUE);
      OnModifyCell();
      bDone = TRUE;
    }
  }
  if (!bDone) return CGXControl::OnGridKeyDown(nChar, nRepCnt, nFlags);
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  return TRUE;
}

BOOL CGXRichEditCtrl::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Control characters and 127 are not text and go to the base class; everything else takes the
  // same path as a double-byte character.
  if (nChar < 32 || nChar == 127) return CGXControl::OnGridChar(nChar, nRepCnt, nFlags);
  return OnGridDoubleByteChar(CString((char)nChar), nRepCnt, nFlags);
}

BOOL CGXRichEditCtrl::OnGridDoubleByteChar(const CString& sChar, UINT, UINT) {
  if (IsReadOnly() || m_hWnd == NULL) return FALSE;
  s_bResizeGuard = FALSE;
  // While active, the character is appended at the end if length and content allow. A character
  // that does not fit is swallowed, as the TRUE shows, and does not go on to other handlers.
  if (m_bActive) {
    const long n = GetTextLength();
    SetSel(n, n);
    CGXStyle* pStyle = CGXControl::GetStyle();
    const int nMax = pStyle != NULL && pStyle->GetIncludeMaxLength() ? pStyle->GetMaxLength() : 0;
    const CString sText = EditorText();
    if ((nMax == 0 || sText.GetLength() + sChar.GetLength() <= nMax) && IsTextAcceptable(sText + sChar))
      ReplaceSel(sChar);
    return TRUE;
  }
  // On an inactive cell the character replaces the whole content. It is tested before
  // OnStartEditing, so an unacceptable key does not put the cell into editing.
  if (!IsTextAcceptable(sChar) || !OnStartEditing()) return FALSE;
  SetActive(TRUE);
  ReplaceText(sChar);
  const long n = GetTextLength();
  SetSel(n, n);
  Refresh();
  return TRUE;
}

// ---- mouse

BOOL CGXRichEditCtrl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  const WORD wActivate = pParam != NULL ? pParam->m_wActivateCell : 0;
  if ((nHitState & 2) != 0 || (wActivate & 7) == 0 || m_hWnd == NULL)
    return CGXControl::LButtonUp(nFlags, pt, nHitState);
  // A click activates the cell and is then replayed in the editor, so the caret goes where the
  // user clicked. The order matters: Refresh and UpdateWindow bring the window into place before
  // the messages are sent.
  if (!m_bActive && !OnStartEditing()) return FALSE;
  SetActive(TRUE);
  Refresh();
  if (CGXControl::LButtonUp(nFlags, pt, nHitState)) return TRUE;
  // Drops the selection of the whole text that Init made.
  SetSel(0, 0);
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  const CRect r = GetCellRect(m_nRow, m_nCol);
  // From grid to editor coordinates: a click at 110, 45 with the text area starting at 102, 40
  // arrives at 8, 5.
  const LPARAM lp = MAKELPARAM(pt.x - r.left, pt.y - r.top);
  EditorSend(WM_LBUTTONDOWN, nFlags | MK_LBUTTON, lp);
  EditorSend(WM_LBUTTONUP, nFlags, lp);
  return TRUE;
}

BOOL CGXRichEditCtrl::LButtonDblClk(UINT nFlags, CPoint pt) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Handles only the double click that starts editing, and only if the grid's activation flags ask
  // for it. The rest works as in LButtonUp: activate, draw, then replay one click for the caret.
  if (m_bActive || m_hWnd == NULL || pParam == NULL || (pParam->m_wActivateCell & 8) == 0 || !OnStartEditing())
    return CGXControl::LButtonDblClk(nFlags, pt);
  SetActive(TRUE);
  Refresh();
  if (CGXControl::LButtonDblClk(nFlags, pt)) return TRUE;
  SetSel(0, 0);
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  const CRect r = GetCellRect(m_nRow, m_nCol);
  const LPARAM lp = MAKELPARAM(pt.x - r.left, pt.y - r.top);
  EditorSend(WM_LBUTTONDOWN, nFlags | MK_LBUTTON, lp);
  EditorSend(WM_LBUTTONUP, nFlags, lp);
  return TRUE;
}

// ---- clipboard

BOOL CGXRichEditCtrl::Copy() {
  // The editor puts its selection on the clipboard together with its formatting. Init selects the
  // whole text, so a cell that is not being edited copies completely.
  if (m_bInit && m_hWnd != NULL && m_pGrid->IsCurrentCell(m_nRow, m_nCol)) EditorSend(WM_COPY);
  return CGXControl::Copy();
}

BOOL CGXRichEditCtrl::Cut() {
  // The copy is taken before the base class cuts, while the selected text is still in the editor.
  if (m_hWnd != NULL) EditorSend(WM_COPY);
  return CGXControl::Cut();
}

BOOL CGXRichEditCtrl::CanPaste() {
  if (!m_bInit) return CGXControl::CanPaste();
  CGXStyle* pStyle = CGXControl::GetStyle();
  // A read-only cell refuses before the clipboard is even looked at; RTF is then accepted directly
  // and other formats are up to the base class.
  if (pStyle != NULL && pStyle->GetIncludeReadOnly() && pStyle->GetReadOnly()) return FALSE;
  if (::IsClipboardFormatAvailable(RtfClipboardFormat())) return TRUE;
  return CGXControl::CanPaste();
}

BOOL CGXRichEditCtrl::Paste() {
  // If another window has the clipboard open, its content cannot be checked here and the base
  // class takes over, as it does for a clipboard without RTF.
  if (!m_bInit || m_hWnd == NULL || ::GetOpenClipboardWindow() != NULL) return CGXControl::Paste();
  CWnd* pGridWnd = GridWnd();
  BOOL bRtf = FALSE;
  if (::OpenClipboard(pGridWnd != NULL ? pGridWnd->GetSafeHwnd() : NULL)) {
    // Opened just to see whether RTF is there. It is closed again before WM_PASTE, because the
    // editor opens the clipboard itself.
    bRtf = ::GetClipboardData(RtfClipboardFormat()) != NULL;
    ::CloseClipboard();
  }
  if (!bRtf) return CGXControl::Paste();
  // On a cell that was not being edited the pasted text replaces everything; while editing it goes
  // to the selection.
  if (!m_bActive) {
    SetActive(TRUE);
    SetSel(0, -1);
  }
  // Keeps the row from being resized during the insertion. After the redraw one explicit request
  // adjusts the height to the finished text.
  s_bResizeGuard = TRUE;
  EditorSend(WM_PASTE);
  s_bResizeGuard = FALSE;
  Refresh();
  if (pGridWnd != NULL) pGridWnd->UpdateWindow();
  EditorSend(EM_REQUESTRESIZE);
  return TRUE;
}

BOOL CGXRichEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only changes in the editor while a cell is active count as edits; loading the value of an
  // inactive cell also changes the text but is not reported.
  if ((HWND)lParam == m_hWnd && m_hWnd != NULL && m_bActive && HIWORD(wParam) == EN_CHANGE) OnModifyCell();
  return CGXControl::OnCommand(wParam, lParam);
}

// ---- find and replace

// The next match of the find text in a rich edit window from nStart on; -1 without one.
static long GXRichEditFind(HWND hWnd, const GX_FR_STATE& state, long nStart, CHARRANGE& found) {
  FINDTEXTEXA ft = {};
  ft.chrg.cpMin = nStart;
  ft.chrg.cpMax = -1;
  ft.lpstrText = state.m_strFind;
  // FR_DOWN is needed for searching forward; rich edit 2.0 and later search backward without it.
  const long n = (long)::SendMessageA(hWnd, EM_FINDTEXTEX, FR_DOWN | (state.m_bCase ? FR_MATCHCASE : 0), (LPARAM)&ft);
  found = ft.chrgText;
  return n;
}

// The length of a text in the window's character positions.
static long GXRichEditChars(const CString& s) {
  // Rich edit counts characters while CString counts bytes: a double-byte character has length 2
  // in the string but takes one position in the window.
  return s.IsEmpty() ? 0 : ::MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), NULL, 0);
}

BOOL CGXRichEditCtrl::FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) {
  const GX_FR_STATE* pState = static_cast<const GX_FR_STATE*>(pFindInfo);
  if (pState == NULL || pState->m_strFind.IsEmpty() || m_hWnd == NULL) return FALSE;
  CHARRANGE found = {0, 0};
  if (IsBoundTo(nRow, nCol) && m_bActive && m_pGrid->IsCurrentCell(nRow, nCol)) {
    CHARRANGE sel = {0, 0};
    EditorSend(EM_EXGETSEL, 0, (LPARAM)&sel);
    // Going on to the next match starts one past the beginning of the selection, so the match
    // selected now is not found again: with 4 to 7 selected the search starts at 5. With
    // bCurrentPos, or with just a caret, it starts at 4.
    const long nStart = sel.cpMin + (!bCurrentPos && sel.cpMin != sel.cpMax ? 1 : 0);
    if (GXRichEditFind(m_hWnd, *pState, nStart, found) < 0) return FALSE;
    if (bSetCell) {
      m_pGrid->ScrollCellInView(nRow, nCol, 2, FALSE);
      EditorSend(EM_EXSETSEL, 0, (LPARAM)&found);
    }
    return TRUE;
  }
  CString strValue;
  // A cell that is not being edited is searched in its stored value. The caller may supply the
  // style; otherwise one is composed and recycled at once.
  if (pState->m_pStyle != NULL) strValue = pState->m_pStyle->GetIncludeValue() ? pState->m_pStyle->GetValue() : CString();
  else {
    CGXStyle* pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    strValue = pComposed->GetIncludeValue() ? pComposed->GetValue() : CString();
    m_pGrid->RecycleStyle(pComposed);
  }
  if (m_wndConvert.GetSafeHwnd() == NULL) return FALSE;
  Load(m_wndConvert, m_strConvert, strValue);
  if (GXRichEditFind(m_wndConvert.m_hWnd, *pState, 0, found) < 0) return FALSE;
  if (bSetCell) {
    m_pGrid->ScrollCellInView(nRow, nCol, 2, FALSE);
    // The cell has to become current and active before the match is selected. The positions come
    // from the conversion window and fit the editor because both hold the same value.
    m_pGrid->SetCurrentCell(nRow, nCol, 36);
    SetActive(TRUE);
    EditorSend(EM_EXSETSEL, 0, (LPARAM)&found);
    Refresh();
  }
  return TRUE;
}

// Replaces matches in one cell and writes it back once. An active cell is changed in the editor
// from the selection onward, another cell from its start in the conversion window, which keeps the
// formatting around the matches. The result tells whether anything was replaced.
BOOL CGXRichEditCtrl::ReplaceAll(const void* pFindInfo, DWORD nRow, DWORD nCol) {
  const GX_FR_STATE* pState = static_cast<const GX_FR_STATE*>(pFindInfo);
  // An empty find text would match everywhere and never end.
  if (pState == NULL || pState->m_strFind.IsEmpty() || m_hWnd == NULL) return FALSE;
  const long nReplaceChars = GXRichEditChars(pState->m_strReplace);
  int nReplaced = 0;
  CHARRANGE found = {0, 0};
  if (IsBoundTo(nRow, nCol) && m_bActive && m_pGrid->IsCurrentCell(nRow, nCol)) {
    CHARRANGE sel = {0, 0};
    EditorSend(EM_EXGETSEL, 0, (LPARAM)&sel);
    for (long nStart = sel.cpMin; GXRichEditFind(m_hWnd, *pState, nStart, found) >= 0; ++nReplaced) {
      EditorSend(EM_EXSETSEL, 0, (LPARAM)&found);
      ReplaceSel(pState->m_strReplace);
      // Continues behind the inserted text, so a replacement that contains the find text is not
      // searched again. Replacing "a" by "aa" at position 3 goes on at 5.
      nStart = found.cpMin + nReplaceChars;
    }
    Store();
    return nReplaced > 0;
  }
  if (m_wndConvert.GetSafeHwnd() == NULL) return FALSE;
  CGXStyle* pComposed = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
  const CString strValue = pComposed->GetIncludeValue() ? pComposed->GetValue() : CString();
  m_pGrid->RecycleStyle(pComposed);
  // Streamed in directly, since the window is changed right away. Both ways out then set
  // m_strConvert to what the window holds; otherwise a later Load could skip a text that is no
  // longer there.
  GXStreamInRTF(m_wndConvert.m_hWnd, strValue);
  for (long nStart = 0; GXRichEditFind(m_wndConvert.m_hWnd, *pState, nStart, found) >= 0; ++nReplaced) {
    m_wndConvert.SendMessage(EM_EXSETSEL, 0, (LPARAM)&found);
    m_wndConvert.SendMessage(EM_REPLACESEL, FALSE, (LPARAM)(LPCSTR)pState->m_strReplace);
    nStart = found.cpMin + nReplaceChars;
  }
  if (nReplaced == 0) {
    m_strConvert = strValue;
    return FALSE;
  }
  GXStreamOutRTF(m_strConvert, m_wndConvert.m_hWnd);
  m_pGrid->SetValueRange(CGXRange(nRow, nCol, nRow, nCol), m_strConvert, gxOverride, 0, 2);
  return TRUE;
}

// ---- keys in the editor window

void CGXRichEditCtrl::OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Decides for each key whether the editor handles it or the grid moves on. Keys that could still
  // do something inside the text stay with the editor; those at its edges and the navigation keys
  // go to ProcessKeys. Clearing the guard lets the row grow again with the typing.
  s_bResizeGuard = FALSE;
  if (m_bInit) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  const BOOL bCtl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
  CHARRANGE cr = {0, 0};
  EditorSend(EM_EXGETSEL, 0, (LPARAM)&cr);
  const long nLen = GetTextLength();
  BOOL bGrid = FALSE;
  switch (nChar) {
  case VK_TAB: case VK_PRIOR: case VK_NEXT: case VK_ESCAPE: bGrid = TRUE; break;
  // Enter leaves the cell unless the window takes returns, which can be set by its style or by the
  // option that DrawActive sends.
  case VK_RETURN: bGrid = !bCtl && (::GetWindowLongA(m_hWnd, GWL_STYLE) & ES_WANTRETURN) == 0 &&
                          (EditorSend(EM_GETOPTIONS) & ECO_WANTRETURN) == 0;
    break;
  // Line numbers start at 0, so Up leaves the cell from the first line only.
  case VK_UP: bGrid = !bCtl && EditorSend(EM_EXLINEFROMCHAR, 0, cr.cpMin) <= 0; break;
  case VK_DOWN:
    // In a text of three lines the last has number 2, and 2 + 1 reaches the line count, so Down
    // leaves the cell.
    bGrid = !bCtl && EditorSend(EM_EXLINEFROMCHAR, 0, cr.cpMax) + 1 >= EditorSend(EM_GETLINECOUNT);
    break;
  // Left goes to the grid when the selection begins at the start of the text, Right when it ends
  // at the end.
  case VK_LEFT: bGrid = !bCtl && cr.cpMin <= 0; break;
  case VK_RIGHT: bGrid = !bCtl && cr.cpMax >= nLen; break;
  case 'C': case 'V': case 'X': bGrid = bCtl; break;
  case VK_INSERT:
    // The older clipboard keys: Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete cuts, the
    // last two only with a selection. They end here and do not reach the editor as ordinary keys.
    if (bShift) { Paste(); return; }
    if (bCtl && cr.cpMin != cr.cpMax) { Copy(); return; }
    break;
  case VK_DELETE:
    if (bShift && cr.cpMin != cr.cpMax) { Cut(); return; }
    break;
  default: bGrid = nChar >= VK_F1 && nChar <= VK_F24; break;
  }
  if (bGrid && m_bInit) {
    m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    return;
  }
  // Calls the base class directly; sending the message to the window would come back to this
  // function through WindowProc.
  CRichEditCtrl::WindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CGXRichEditCtrl::OnEditorChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Characters are dropped when no cell is bound or active or the window is read-only.
  if (!m_bInit || !m_bActive || (::GetWindowLongA(m_hWnd, GWL_STYLE) & ES_READONLY) != 0 ||
      (nChar == VK_BACK && nRepCnt == 0))
    return;
  m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  CHARRANGE cr = {0, 0};
  EditorSend(EM_EXGETSEL, 0, (LPARAM)&cr);
  if (::GetKeyState(VK_CONTROL) < 0) {
    // With Ctrl held, C, V and X arrive as the characters 3, 22 and 24, their places in the
    // alphabet. They are done here and not passed on as text.
    if (nChar == 3) { Copy(); return; }
    if (nChar == 22) { Paste(); return; }
    if (nChar == 24) { Cut(); return; }
  } else {
    CString sChar;
    BOOL bKeep = FALSE;
    // A double-byte character comes as two messages. The lead byte is remembered and passed on
    // untested; the test is made on the complete character when its second byte arrives.
    if (m_bLeadBytePending) {
      sChar = CString((char)m_nLeadByte) + CString((char)nChar);
      m_bLeadBytePending = FALSE;
    } else if (::IsDBCSLeadByte((BYTE)nChar)) {
      m_bLeadBytePending = TRUE;
      m_nLeadByte = nChar;
      bKeep = TRUE;
    } else {
      sChar = CString((char)nChar);
    }
    // Control characters such as Backspace and Enter are not tested as text; the editor handles
    // them.
    if (!bKeep && !(sChar.GetLength() == 1 && (BYTE)sChar[0] < 32)) {
      CString sNew;
      if (cr.cpMax == -1) sNew = sChar;
      else {
        const CString sText = EditorText();
        // Builds the text as it would be after the key. With "abcd", characters 1 to 3 selected
        // and X typed, that is "aXd". An end of -1 means that everything is selected, so the new
        // character alone remains.
        sNew = sText.Left(cr.cpMin) + sChar + sText.Mid(cr.cpMax);
      }
      if (!IsTextAcceptable(sNew)) {
        OnInvalidKeyPressed(sChar);
        return;
      }
    }
  }
  // The editor inserts the character first, so ProcessKeys already finds the new text.
  CRichEditCtrl::WindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
  m_pGrid->ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags);
}

LRESULT CGXRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT nRep = LOWORD(lParam), nFlags = HIWORD(lParam);
  switch (message) {
  case WM_KEYDOWN: OnEditorKeyDown((UINT)wParam, nRep, nFlags); return 0;
  case WM_CHAR: OnEditorChar((UINT)wParam, nRep, nFlags); return 0;
  case WM_KEYUP: case WM_DEADCHAR: case WM_SYSKEYUP: case WM_SYSCHAR: case WM_SYSDEADCHAR: case WM_SYSKEYDOWN:
    if (m_bInit && m_pGrid->ProcessKeys(this, message, (UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_GETDLGCODE:
    // Asks a surrounding dialog to leave arrows, Tab and characters to the editor; otherwise the
    // dialog would use them to move between its controls.
    return CRichEditCtrl::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
  case WM_KILLFOCUS:
    CRichEditCtrl::WindowProc(message, wParam, lParam);
    // The grid hears of the lost focus unless a focus lock shows that the control caused the
    // change itself.
    if (!m_pGrid->m_bLockFocus) m_pGrid->OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
    return 0;
  case WM_ERASEBKGND: {
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    HDC hdc = (HDC)wParam;
    ::FillRect(hdc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // Painted over the white ground, which remains when no cell is bound or the interior has no
    // brush.
    if (CGXStyle* pStyle = m_bInit ? CGXControl::GetStyle() : NULL)
      if (CBrush* pBrush = m_pGrid->LookupOrCreateBrush(pStyle->GetInterior()))
        ::FillRect(hdc, &rc, (HBRUSH)pBrush->GetSafeHandle());
    return TRUE;
  }
  // Holds back row resizing from the moment of a click; the next key, measurement or draw of the
  // active cell clears the guard.
  case WM_LBUTTONDOWN: s_bResizeGuard = TRUE; break;
  case WM_COMMAND: OnCommand(wParam, lParam); break;
  case WM_NOTIFY: {
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // Accepts the answer of the measuring window, known by its id 0 and its handle, and only while
    // CalcSize is waiting for it.
    if (pHdr != NULL && pHdr->idFrom == 0 && pHdr->code == EN_REQUESTRESIZE &&
        pHdr->hwndFrom == m_wndMeasure.GetSafeHwnd()) {
      if (s_bResizeGuard || !m_bCaptureRequest) return FALSE;
      m_rectRequested = reinterpret_cast<const REQRESIZE*>(lParam)->rc;
      return TRUE;
    }
    break;
  }
  default: break;
  }
  return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

// ---- registration

static CGXControl* GXCreateRichEditCtrl(CGXGridCore* pGrid, WORD nId) {
  CGXRichEditCtrl* p = new CGXRichEditCtrl(pGrid, nId);
  // If the grid has no window yet, the windows are created later, when Init or another method
  // first needs them.
  if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->GetSafeHwnd() != NULL) p->CreateControl(ES_MULTILINE, nId);
  return p;
}

void AFXAPI GXRegisterRichEditControl() {
  // Registers the clipboard format up front, before the first control is created.
  CGXRichEditCtrl::RtfClipboardFormat();
  GXRegisterControlCreator(GX_IDS_CTRL_RICHEDIT, GXCreateRichEditCtrl);
}
