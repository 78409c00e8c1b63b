// The date-time cell control: creation, user attributes, value conversion, measuring and
// drawing. The keys, mouse, clipboard and find of the control are in GXDateTimeInput.cpp.
#include "GXDateTimeCtrl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "SECTheme.h"

// Edits and paints a cell as a date broken into fields such as numbers, list items and fixed text.
// The control's own window serves the active cell, m_wndMeasure turns values into text, sizes and
// stored values, and m_wndDraw paints every other cell. ApplyFormatAttributes sets up whichever of
// the three is given from a cell style, and since the two captive editors are shared by all cells
// it has to run again before each use. Init binds a cell and loads its date, the change hooks mark
// it modified, OnValidate commits or refuses the entry, and Store writes it back.
IMPLEMENT_DYNAMIC(CGXDateTimeCtrl, CGXBDateTimeCtrl)

const CGXControlClass CGXDateTimeCtrl::ctlCGXDateTimeCtrl = {"CGXDateTimeCtrl", &CGXStatic::ctlCGXStatic};

namespace {
const UINT GXDateTimeCtrl_kTextFlags = DT_CENTER | DT_SINGLELINE | DT_EXTERNALLEADING | DT_NOPREFIX;

// An absent attribute gives an empty string, which atoi reads as 0 and ReadDate refuses, so
// callers fall through to their defaults without testing for the attribute first.
CString GXDateTimeCtrl_Attr(const CGXStyle& style, WORD nId) {
  return style.HasUserAttribute(nId) ? style.GetUserAttribute(nId).GetValue() : CString();
}

// Midnight of the current day, so a date filled in by default carries no stray time of day.
COleDateTime GXDateTimeCtrl_Today() {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// A text that reads wholly as the number 0 (the date 30 December 1899 00:00).
BOOL GXDateTimeCtrl_IsZeroNumber(LPCSTR psz) {
  char* pEnd = NULL;
  const double d = strtod(psz, &pEnd);
  // No characters consumed means the text is no number at all. "0.00 " passes, while "abc" and "0x
  // y" fail, the second because text is left after the number.
  if (pEnd == psz || d != 0) return FALSE;
  while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
  return *pEnd == 0;
}
}  // namespace

// ---- captive editors

CGXCaptiveDateTimeCtrl::~CGXCaptiveDateTimeCtrl() {
  // The window goes while this class is still whole; messages sent during a later destruction in
  // the base would no longer reach its overrides.
  if (m_hWnd != NULL) DestroyWindow();
}

// Ordinary gadgets run left to right starting one pixel in, while GXBDT_FIXED ones stack inward
// from the right edge. With right = 200, a fixed gadget 16 wide takes 184 to 200 and the next one,
// 12 wide, takes 172 to 184.
void CGXCaptiveDateTimeCtrl::LayoutGadgetsInRect(CDC* pDC, int left, int top, int right, int bottom) {
  int x = 1;
  int nRight = right;
  for (int i = 0; i < m_gadgets.GetSize(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    g->CalcSize(pDC);
    CRect r = g->m_rect;
    // A bottom of -1 after CalcSize means the gadget has no height of its own, so it is stretched
    // over the full height of the rectangle.
    if (r.bottom == -1) {
      r.OffsetRect(x, 1);
      r.top = top, r.bottom = bottom;
    } else {
      r.OffsetRect(left + x, top + 1);
    }
    // A fixed gadget replaces its horizontal position and leaves x alone, so it makes no gap in
    // the run of ordinary fields.
    if (g->m_nStyle & GXBDT_FIXED) {
      const int w = r.Width();
      r.left = nRight - w, r.right = nRight;
      nRight -= w;
    } else {
      x += r.Width();
    }
    g->SetRect(r);
  }
}

// Unreadable text still loads a date, because the gadgets must be laid out for the button and spin
// even when Draw paints no fields. Every custom picture falls back to date 0 here, whereas the
// control's SetValue does so only for one without date fields.
void CGXCaptiveDateTimeCtrl::SetDateFromText(LPCSTR pszText) {
  if (m_hWnd == NULL) return;
  COleDateTime date;
  if (!CGXDateTimeCtrl::ReadDate(pszText, m_bForceNumber, date))
    date = (m_nFormatKind == Time || m_nFormatKind == Custom) ? COleDateTime(0.0) : GXDateTimeCtrl_Today();
  SetDateTime(date);
}

// ---- construction

CGXDateTimeCtrl::CGXDateTimeCtrl(CGXGridCore* pGrid, WORD nId) : CGXStatic(pGrid, nId), m_nWindowId(nId) {
  // Draw shows the button and spin by default only in the current cell, so a cell looks different
  // once it becomes current.
  m_bRefreshOnSetCurrentCell = TRUE;
}

CGXDateTimeCtrl::~CGXDateTimeCtrl() {
  // Destroying a window that has the focus makes Windows move the focus, so the grid's focus lock
  // is held meanwhile. The earlier lock state is put back rather than FALSE, which keeps a lock
  // taken by a caller.
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  if (m_wndMeasure.m_hWnd != NULL) m_wndMeasure.DestroyWindow();
  if (m_wndDraw.m_hWnd != NULL) m_wndDraw.DestroyWindow();
  if (m_hWnd != NULL) DestroyWindow();
  m_pGrid->m_bLockFocus = bOld;
  // The font goes after the windows, because Draw can leave it set in the editor when there was no
  // earlier font to restore.
  m_font.DeleteObject();
}

// The captive editors are created first and a failure stops there, so the control's own m_hWnd is
// set only once both captives exist. Other methods test m_hWnd alone. The captives take the two
// ids following the control's own.
BOOL CGXDateTimeCtrl::CreateControl(DWORD dwStyle, const RECT& rect) {
  CWnd* pGrid = GridWnd();
  const DWORD dw = dwStyle | WS_CHILD | WS_TABSTOP;
  const CRect rcHidden(30000, 30000, 30500, 30100);
  // The captive editors tell the grid nothing: their changes are the control's own work.
  if (!m_wndMeasure.Create(WS_EX_NOPARENTNOTIFY, dw, rcHidden, pGrid, m_nWindowId + 1)) return FALSE;
  if (!m_wndDraw.Create(WS_EX_NOPARENTNOTIFY, dw, rcHidden, pGrid, m_nWindowId + 2)) return FALSE;
  return Create(0, dw, rect, pGrid, m_nWindowId);
}

void AFXAPI CGXDateTimeCtrl::AddUserAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle checkList, tabbed, check;
  checkList.SetControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX);
  CString s;
  // When a string resource is missing the attribute is still registered, only without its choice
  // list; the same holds for the two lists below.
  if (s.LoadString(GX_IDS_CHOICE_DATENOEDIT)) checkList.SetChoiceList(s);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATENOEDIT, &checkList);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEMIN);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEMAX);
  tabbed.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX)
      .SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, "1")
      .SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "0")
      .SetUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, "0");
  // Two copies of the prepared style, so that each attribute can carry its own choice list.
  CGXStyle mode = tabbed, kind = tabbed;
  if (s.LoadString(GX_IDS_CHOICE_DATEVALIDMODE)) mode.SetChoiceList(s);
  if (s.LoadString(GX_IDS_CHOICE_DATEFORMATTYPE)) kind.SetChoiceList(s);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEVALIDMODE, &mode);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEFORMATTYPE, &kind);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CUSTOMFORMAT);
  check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEFASTINPUT, &check);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEFORCENUMBER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_DATEPRECISION);
}

// Reads date text first and a serial day number second; bForceNumber skips the first step.
// "36526.5" read as a number is 1 January 2000, 12:00. On FALSE the caller's date is left
// untouched, which Init relies on to put in its own limits.
BOOL CGXDateTimeCtrl::ReadDate(LPCSTR pszText, BOOL bForceNumber, COleDateTime& date) {
  const CString s = pszText != NULL ? pszText : "";
  if (!bForceNumber) {
    COleDateTime parsed;
    if (!s.IsEmpty() && parsed.ParseDateTime(s, 0, LANG_USER_DEFAULT) && parsed.GetStatus() == COleDateTime::valid) {
      date = parsed;
      return TRUE;
    }
  }
  if (s.IsEmpty()) return FALSE;
  const double d = atof(s);
  // atof returns 0 for "0" and for "abc" alike. The extra test accepts only the real zero, which
  // is midnight on 30 December 1899.
  if (d == 0 && !GXDateTimeCtrl_IsZeroNumber(s)) return FALSE;
  date = COleDateTime(d);
  return TRUE;
}

// ---- formats

BOOL CGXDateTimeCtrl::ApplyFormatAttributes(CGXBDateTimeCtrl* pEditor, const CGXStyle& style) {
  // The format type attribute decides when it is present, then a custom picture on its own, and
  // with neither the cell gets the short date. Kinds above 4 are applied as 4.
  const CString sKind = GXDateTimeCtrl_Attr(style, GX_IDS_UA_DATEFORMATTYPE);
  const int a = atoi(sKind);
  const int k = a > 4 ? 4 : a;
  const CString sPicture = GXDateTimeCtrl_Attr(style, GX_IDS_UA_CUSTOMFORMAT);
  if (!sKind.IsEmpty() && k == Custom) pEditor->SetCustomFormat(sPicture);
  else if (!sKind.IsEmpty()) pEditor->SetFormat(k);
  else if (sPicture.IsEmpty()) pEditor->SetFormat(ShortDate);
  else pEditor->SetCustomFormat(sPicture);
  // A kind above 0 other than Custom reports TRUE whatever fields it shows; only the remaining
  // cases ask the editor.
  if (a > 0 && a != Custom) return TRUE;
  // Whether the picture just applied shows date fields (the editor that was given).
  return pEditor->HasDateFields();
}

// Cuts the text at separators and blanks, and a run of them counts as one cut. With "/" among the
// separators, "12/ 5/2024" gives "12", "5" and "2024". Parts are appended to what the array
// already holds. Empty text yields one empty part, so the result is still TRUE.
BOOL CGXDateTimeCtrl::SplitDateText(const CString& sText, const CGXStyle*, CStringArray& parts) {
  const INT_PTR nBefore = parts.GetSize();
  LPCSTR p = sText;
  LPCSTR pStart = p;
  BOOL bJustSplit = FALSE;
  for (;;) {
    const char ch = *p;
    const BOOL bSep = ch != 0 && m_strSeparators.Find(ch) >= 0;
    const BOOL bBlank = ch == ' ' || ch == '\t';
    if (ch != 0 && ch != '\r' && ch != '\n' && !bBlank && !bSep) {
      bJustSplit = FALSE;
      // CharNextA steps over a whole double-byte character, so its second byte is never mistaken
      // for a separator.
      p = ::CharNextA(p);
      continue;
    }
    if (ch == 0) {
      parts.Add(CString(pStart, (int)(p - pStart)));
      break;
    }
    if ((bSep || bBlank) && !bJustSplit) {
      parts.Add(CString(pStart, (int)(p - pStart)));
      if (ch == '\r' && p[1] == '\n') ++p;
      bJustSplit = TRUE;
      // A single separator at the very end stops here, so "12/" gives just "12" and no empty last
      // part.
      if (p[1] == 0) break;
    }
    ++p;
    pStart = p;
  }
  return parts.GetSize() > nBefore;
}

// ---- binding and values

void CGXDateTimeCtrl::Init(DWORD nRow, DWORD nCol) {
  CGXControl::Init(nRow, nCol);
  // The window is made on first binding if the factory's attempt left none.
  if (m_hWnd == NULL) CreateControl(0, CRect(0, 0, 1, 1));
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  SetFixedFields(atoi(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATENOEDIT)));
  // The format, m_bDateShown and m_bForceNumber have to be set before SetValue below, which uses
  // them to read the text and to choose the default date.
  m_bDateShown = ApplyFormatAttributes(this, *pStyle);
  m_bForceNumber = pStyle->HasUserAttribute(GX_IDS_UA_DATEFORCENUMBER) &&
                   atoi(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEFORCENUMBER)) != 0;
  SetValue(pStyle->GetIncludeValue() ? (LPCSTR)pStyle->GetValue() : "");
  // Significant digits for serial numbers, held between 13 and 15: an attribute of 5 becomes 13
  // and one of 20 becomes 15. At 13 digits a present-day date such as 45000 keeps eight decimals,
  // which is finer than a millisecond.
  m_nPrecision = pStyle->HasUserAttribute(GX_IDS_UA_DATEPRECISION)
                     ? std::min(15, std::max(13, atoi(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEPRECISION))))
                     : 13;
  COleDateTime dtMin, dtMax;
  // Missing or unreadable limits become the ends of the COleDateTime range, 1 January 100 here and
  // 31 December 9999 for the maximum.
  if (!ReadDate(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEMIN), m_bForceNumber, dtMin)) dtMin = COleDateTime(-657434.0);
  if (!ReadDate(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEMAX), m_bForceNumber, dtMax)) dtMax = COleDateTime(2958465.0);
  SetMinMax(dtMin, dtMax, atoi(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEVALIDMODE)));
  // Fast input is on when the attribute is absent, unlike the other switches, whose absence reads
  // as 0.
  m_bFastInput = pStyle->HasUserAttribute(GX_IDS_UA_DATEFASTINPUT)
                     ? atoi(GXDateTimeCtrl_Attr(*pStyle, GX_IDS_UA_DATEFASTINPUT)) != 0
                     : TRUE;
  CGXGridParam* pParam = m_pGrid->GetParam();
  // OnStartEditing is tested last because it has an effect of its own: it chooses the current
  // field.
  if (m_hWnd != NULL && pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
  // Cleared after the value is loaded, so that binding a cell does not count as an edit and Store
  // has nothing to write.
  SetModify(FALSE);
  m_bEntryRefused = FALSE;
}

void CGXDateTimeCtrl::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL) return;
  COleDateTime date;
  // An unreadable or empty value starts the editor at date 0 when only a time is shown, otherwise
  // at today, so the user edits from a plausible date.
  if (!ReadDate(pszValue, m_bForceNumber, date))
    date = (m_nFormatKind == Time || (m_nFormatKind == Custom && !m_bDateShown)) ? COleDateTime(0.0)
                                                                                 : GXDateTimeCtrl_Today();
  SetDateTime(date);
  OnModifyCell();
}

void CGXDateTimeCtrl::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  // Activation comes before the text is checked, so a refused text leaves the date as it was but
  // the cell active.
  if (!m_bActive) SetActive(TRUE);
  const CString s = pszText != NULL ? pszText : "";
  COleDateTime date(0.0);
  // Empty text skips both tests and loads date 0. Other text has to parse as a date; a serial
  // number gets no second reading here as it does in ReadDate.
  if (!s.IsEmpty() && (!IsTextAcceptable(s) || !date.ParseDateTime(s, 0, LANG_USER_DEFAULT))) return;
  SetDateTime(date);
  OnModifyCell();
}

BOOL CGXDateTimeCtrl::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  // An untouched cell returns its stored text as it stands, so merely visiting a cell does not
  // rewrite its value in another format.
  if (!m_bModified) return CGXControl::GetValue(s);
  s = m_bValueForm ? m_value.Format(0, LANG_USER_DEFAULT) : m_value.Format("%#c");
  return TRUE;
}

void CGXDateTimeCtrl::GetCurrentText(CString& s) {
  if (!m_bInit || !m_bModified) {
    CGXControl::GetCurrentText(s);
    return;
  }
  const CString sValue = m_value.Format(0, LANG_USER_DEFAULT);
  CGXStyle* pStyle = CGXControl::GetStyle();
  // The edited date goes through the cell's own picture, so callers see the text the cell
  // displays; the plain locale text is used when that fails.
  if (pStyle == NULL || !GetControlText(s, m_nRow, m_nCol, sValue, *pStyle)) s = sValue;
}

BOOL CGXDateTimeCtrl::LoadMeasuringEditor(const CGXStyle& style, LPCSTR pszText) {
  ApplyFormatAttributes(&m_wndMeasure, style);
  COleDateTime date;
  // Number reading is not forced here, yet a serial number is still accepted once date parsing has
  // failed.
  if (!ReadDate(pszText, FALSE, date)) return FALSE;
  m_wndMeasure.m_value = date;
  m_wndMeasure.UpdateFields(0xFFFF);
  return TRUE;
}

BOOL CGXDateTimeCtrl::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  // The text is copied before s is emptied, so pszValue may point into s itself.
  CString sText = pszValue != NULL ? CString(pszValue) : (style.GetIncludeValue() ? style.GetValue() : CString());
  s.Empty();
  if (sText.IsEmpty() || !LoadMeasuringEditor(style, sText)) return FALSE;
  for (int i = 0; i < m_wndMeasure.GetGadgetCount(); ++i) {
    CGXBDTGadget* g = m_wndMeasure.GetGadget(i);
    if (auto* pNum = dynamic_cast<CGXBDTNumericGadget*>(g)) {
      CString sNum;
      // With two digits and leading zeros a value of 3 becomes "03", otherwise "3".
      if (pNum->m_bLeadingZeros) sNum.Format("%0*d", pNum->m_nDigits, pNum->m_nValue);
      else sNum.Format("%d", pNum->m_nValue);
      s += sNum;
    } else if (auto* pList = dynamic_cast<CGXBDTListGadget*>(g)) {
      if (pList->m_nValue >= 0 && pList->m_nValue < pList->m_items.GetSize()) s += pList->m_items[pList->m_nValue];
    } else if (auto* pStatic = dynamic_cast<CGXBDTStaticGadget*>(g)) {
      // A static gadget with value -1 adds no text. Buttons and the spin match none of the three
      // casts and add none either.
      if (pStatic->m_nValue != -1) s += pStatic->m_strText;
    }
  }
  return TRUE;
}

// In value form the date becomes its serial number: 1 January 2000, 06:00 gives "36526.25", since
// %g drops trailing zeros.
CString CGXDateTimeCtrl::ValueFormText(const COleDateTime& date) {
  if (!m_bValueForm) return date.Format(0, LANG_USER_DEFAULT);
  CString s;
  s.Format("%.*g", m_nPrecision, date.m_dt);
  return s;
}

BOOL CGXDateTimeCtrl::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  CGXStyle* pComposed = NULL;
  // Without a style the cell's own is composed here and must go back through RecycleStyle at the
  // end, so the branches below set bResult instead of returning early.
  if (pStyle == NULL) {
    pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed);
    pStyle = pComposed;
  }
  BOOL bResult = TRUE;
  COleDateTime date;
  if (s.IsEmpty()) {
    // stays empty
  } else if (date.ParseDateTime(s, 0, LANG_USER_DEFAULT) && date.GetStatus() == COleDateTime::valid) {
    // A time alone in a cell that shows no date keeps only its time of day.
    if (!ApplyFormatAttributes(&m_wndMeasure, *pStyle)) {
      GXBDateParts p;
      // Day 30 December 1899 makes the whole part of the serial number 0, so any text with the
      // time 10:30 is stored as 0.4375.
      if (DecodeDate(date, p)) date.SetDateTime(1899, 12, 30, p.nHour, p.nMinute, p.nSecond);
    }
    // Only the bound cell's own editor takes the date: a paste into another cell must not
    // change the date the current cell will store.
    if (m_hWnd != NULL && IsBoundTo(nRow, nCol)) SetDateTime(date);
    s = ValueFormText(date);
  } else {
    CStringArray parts;
    if (!SplitDateText(s, pStyle, parts)) {
      bResult = FALSE;
    } else {
      // The parts set the measuring editor's fields in order, starting from the cell's
      // default date; a part that a field refuses leaves that field as it was.
      const BOOL bDate = ApplyFormatAttributes(&m_wndMeasure, *pStyle);
      m_wndMeasure.SetDateTime(bDate ? GXDateTimeCtrl_Today() : COleDateTime(0.0));
      int nPart = 0;
      for (int i = 0; i < m_wndMeasure.GetGadgetCount() && nPart < parts.GetSize(); ++i) {
        CGXBDTGadget* g = m_wndMeasure.GetGadget(i);
        // Only list and numeric gadgets use up a part. Static text takes none, because
        // SplitDateText has already dropped the separators.
        if (auto* pList = dynamic_cast<CGXBDTListGadget*>(g)) {
          pList->FindItem(parts[nPart++], pList->m_nValue + 1);
        } else if (dynamic_cast<CGXBDTNumericGadget*>(g) != NULL) {
          const CString& sPart = parts[nPart++];
          // The value is tested before it is set. A refused or non-numeric part is used up all the
          // same, which keeps the later parts lined up with their fields. The BYTE cast keeps
          // characters above 127 from reaching isdigit as negative numbers.
          if (!sPart.IsEmpty() && isdigit((BYTE)sPart[0]) && m_wndMeasure.OnGadgetEvent(GXBDT_EV_TEST, g->m_nFieldId, atoi(sPart)))
            m_wndMeasure.OnGadgetEvent(GXBDT_EV_SET, g->m_nFieldId, atoi(sPart));
        }
      }
      s = ValueFormText(m_wndMeasure.GetDateTime());
    }
  }
  if (pComposed != NULL) m_pGrid->RecycleStyle(pComposed);
  return bResult;
}

// A date sorts by its serial number, for example "36526.250000", rather than by its text, where
// the order of day and month would decide. Text that does not parse stays its own key, and an
// empty value gives an empty key.
BOOL CGXDateTimeCtrl::GetSortKey(DWORD, DWORD, const void*, const CGXStyle& style, CString& sKey) {
  sKey = style.GetIncludeValue() ? style.GetValue() : CString();
  if (sKey.IsEmpty()) return TRUE;
  ApplyFormatAttributes(&m_wndMeasure, style);
  COleDateTime date;
  if (date.ParseDateTime(sKey, 0, LANG_USER_DEFAULT) && date.GetStatus() == COleDateTime::valid)
    sKey.Format("%f", date.m_dt);
  return TRUE;
}

BOOL CGXDateTimeCtrl::Store() {
  CString s;
  // Nothing to write counts as success. The text is taken into s before the editor is deactivated
  // below.
  if (!m_bInit || !m_bModified || !GetValue(s)) return TRUE;
  SetActive(FALSE);
  return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s, gxOverride, 0, GX_INVALIDATE);
}

// Pending digits are committed before the refusal is judged, so the test sees the finished entry.
BOOL CGXDateTimeCtrl::OnValidate() {
  // Pending digits are committed by taking the focus state from the current field.
  if (m_dwState & 0x4)
    if (CGXBDTGadget* g = CurrentGadget()) g->SetFocus(FALSE);
  // A refused field leaves a date the planner never typed in the editor (the old day with the
  // new month and time): it is not stored. The cell goes back to what it held and says why.
  if (m_bEntryRefused && m_bInit) {
    // Cleared at once, so the restored cell is not refused again at the next validation.
    m_bEntryRefused = FALSE;
    const CGXStyle& style = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol);
    SetValue(style.GetIncludeValue() ? (LPCSTR)style.GetValue() : "");
    // The reload must not pass for an edit; with the flag clear, Store leaves the cell as it was.
    SetModify(FALSE);
    CString s;
    s.LoadString(GX_IDS_DATETIME_REFUSED);
    m_pGrid->SetWarningText(s);
    Refresh();
    return FALSE;
  }
  return CGXControl::OnValidate();
}

BOOL CGXDateTimeCtrl::OnStartEditing() {
  if (!CGXControl::OnStartEditing()) return FALSE;
  // The field indexes may have changed with the cell's format, so the remembered one is checked
  // again before editing starts.
  ChooseCurrentField(m_nCurrent);
  return TRUE;
}

void CGXDateTimeCtrl::ChooseCurrentField(int nPreferred) {
  CGXBDTGadget* g = GetGadget(nPreferred);
  // The first m_nButtons gadgets are never chosen. If the preferred field is missing or not
  // editable, the search starts just before the first field, so with two buttons the first
  // candidate is index 2.
  int n = (g != NULL && nPreferred >= m_nButtons && (g->m_nStyle & GXBDT_EDITABLE)) ? nPreferred
                                                                                    : NextEditable(m_nButtons - 1, 1);
  // With no editable field the old index is kept, but no gadget is marked as focused.
  if (n >= 0) m_nCurrent = n;
  for (int i = 0; i < GetGadgetCount(); ++i) GetGadget(i)->m_bFocus = (i == n);
  if (m_hWnd != NULL) CWnd::Invalidate();
}

// ---- editor hooks

BOOL CGXDateTimeCtrl::OnChanging(const COleDateTime&) {
  ClearFindRecord();
  // Returning FALSE refuses the change: an unbound or read-only cell keeps its date and is not
  // marked modified.
  if (CGXControl::GetStyle() == NULL || IsReadOnly()) return FALSE;
  SetModify(TRUE);
  return TRUE;
}

void CGXDateTimeCtrl::OnChanged() {
  // The cell itself shows the change; the editor's parent notification is not sent.
  Refresh();
  if (m_bModified) OnModifyCell();
}

BOOL CGXDateTimeCtrl::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                 const CGXStyle* pOldStyle) {
  if (!CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle)) return FALSE;
  // Only these two modes, with a style given, go on to touch the editor.
  if ((mt != gxOverride && mt != gxApplyNew) || pStyle == NULL) return TRUE;
  if (!m_pGrid->IsCurrentCell(nRow, nCol)) return TRUE;
  // A new value reloads the editor only when it holds no unsaved edit. A change of control type
  // reloads it in any case.
  if ((pStyle->GetIncludeValue() && !m_bModified) || pStyle->GetIncludeControl()) {
    Reset();
  } else if (m_bInit && (pStyle->HasUserAttribute(GX_IDS_UA_DATENOEDIT) ||
                         pStyle->HasUserAttribute(GX_IDS_UA_DATEFORMATTYPE) ||
                         pStyle->HasUserAttribute(GX_IDS_UA_CUSTOMFORMAT))) {
    // The field the user was in is remembered across the new format; ChooseCurrentField falls back
    // to the first editable one if it no longer fits.
    const int nOld = m_nCurrent;
    ApplyFormatAttributes(this, *pStyle);
    ChooseCurrentField(nOld);
  }
  return TRUE;
}

// ---- geometry, measuring and drawing

CRect CGXDateTimeCtrl::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  return CGXControl::GetCellRect(nRow, nCol, rectItem, pStyle);
}

CSize CGXDateTimeCtrl::AddBorders(CSize size, const CGXStyle& style) {
  // Five extra pixels of width go on top of the fields, so fields totalling 33 ask for 38 before
  // the borders.
  return m_pGrid->AddBorders(CSize(size.cx + 5, size.cy), style);
}

CSize CGXDateTimeCtrl::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle* pStandardStyle,
                                BOOL bVert) {
  // Measures one direction per call: height when bVert is set, otherwise width, with the other
  // left at 0 before the borders are added. A value that is no date asks for no field space.
  CString sText;
  if (style.GetIncludeValue()) {
    sText = style.GetValue();
    ApplyFormatAttributes(&m_wndMeasure, style);
  }
  CFont* pOld = pDC->SelectObject(LookupOrCreateFont(pDC, style, pStandardStyle));
  COleDateTime date;
  CSize size(0, 0);
  if (ReadDate(sText, FALSE, date)) {
    m_wndMeasure.m_value = date;
    m_wndMeasure.UpdateFields(0xFFFF);
    TEXTMETRICA tm = {};
    pDC->GetTextMetrics(&tm);
    // One line of text is the least height. A gadget that reports a bottom of -1 cannot lower it
    // in the maximum below.
    int cy = tm.tmHeight + tm.tmExternalLeading + 1, cx = 0;
    for (int i = 0; i < m_wndMeasure.GetGadgetCount(); ++i) {
      CGXBDTGadget* g = m_wndMeasure.GetGadget(i);
      g->CalcSize(pDC);
      cy = std::max(cy, (int)g->m_rect.bottom);
      cx += g->m_rect.Width();
    }
    size = bVert ? CSize(0, cy) : CSize(cx, 0);
  }
  // The device context is the caller's, so its font is put back before returning.
  if (pOld != NULL) pDC->SelectObject(pOld);
  return AddBorders(size, style);
}

void CGXDateTimeCtrl::Hide() {
  if (m_hWnd == NULL || !IsWindowVisible()) return;
  const BOOL bOld = m_pGrid->m_bLockFocus;
  // Hiding a window that has the focus moves the focus, so the lock is held here as in the
  // destructor.
  m_pGrid->m_bLockFocus = TRUE;
  ::HideCaret(m_hWnd);
  MoveWindow(10000, 10000, -9990, -9990, FALSE);
  ShowWindow(SW_HIDE);
  m_pGrid->m_bLockFocus = bOld;
}

void CGXDateTimeCtrl::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle) {
  // The active cell is shown by the real editor window moved over it. Printing and all other cells
  // take the second path, which paints with m_wndDraw.
  if (IsBoundTo(nRow, nCol) && m_bActive && !m_pGrid->IsPrinting() && m_hWnd != NULL) {
    m_font.DeleteObject();
    LOGFONTA lf;
    CGXFont font = style.GetFont();
    font.GetLogFontScaled(lf, m_pGrid->GetZoom());
    m_font.CreateFontIndirect(&lf);
    m_clrText = style.GetTextColor();
    m_clrFieldBk = style.GetInterior().GetColor();
    DrawBackground(pDC, rect, style, TRUE);
    const CRect rInner = GetCellRect(nRow, nCol, &rect, &style);
    const HFONT hOldFont = m_hFont;
    SendMessage(WM_SETFONT, (WPARAM)m_font.m_hObject, TRUE);
    MoveWindow(rInner.left, rInner.top, rInner.Width(), rInner.Height(), FALSE);
    ShowWindow(SW_SHOW);
    CRect rcClip;
    // A cell before the first scrolled row or column may be only partly due for repainting. Its
    // visible area is validated first and then just the clip box is invalidated, both in editor
    // coordinates: with rInner.left = 100, a clip edge at 120 becomes 20.
    if ((nRow < m_pGrid->GetTopRow() || nCol < m_pGrid->GetLeftCol()) && pDC->GetClipBox(&rcClip) != NULLREGION) {
      CRect rValid;
      rValid.IntersectRect(&rect, m_pGrid->GetGridRect());
      rValid.OffsetRect(-rInner.left, -rInner.top);
      rcClip.OffsetRect(-rInner.left, -rInner.top);
      ValidateRect(&rValid);
      InvalidateRect(&rcClip, TRUE);
    }
    // The editor has to paint now, while the zoomed font is set; the earlier font is put back
    // further down.
    UpdateWindow();
    // The focus is taken only from the grid itself, so a repaint does not pull it away from
    // another window.
    if (::GetFocus() == GridWnd()->GetSafeHwnd()) {
      const BOOL bOld = m_pGrid->m_bLockFocus;
      m_pGrid->m_bLockFocus = TRUE;
      SetFocus();
      m_pGrid->m_bLockFocus = bOld;
    }
    if (hOldFont != NULL) SendMessage(WM_SETFONT, (WPARAM)hOldFont, 0);
    return;
  }
  CFont* pOldFont = pDC->SelectObject(LookupOrCreateFont(pDC, style, pStandardStyle));
  DrawBackground(pDC, rect, style, TRUE);
  const CRect rInner = GetCellRect(nRow, nCol, &rect, &style);
  const CString sValue = style.GetIncludeValue() ? style.GetValue() : CString();
  const BOOL bPrinting = m_pGrid->IsPrinting();
  const BOOL bCurrent = m_pGrid->IsCurrentCell(nRow, nCol) && !bPrinting;
  const BOOL bShowButtons = m_bAlwaysShowButton || bCurrent;
  // IsReadOnly concerns the bound cell, so it is asked only when the current cell is being drawn.
  const BOOL bShowSpin = m_bAlwaysShowSpin || (bCurrent && !IsReadOnly());
  m_wndDraw.m_bForceNumber = style.HasUserAttribute(GX_IDS_UA_DATEFORCENUMBER) &&
                             atoi(GXDateTimeCtrl_Attr(style, GX_IDS_UA_DATEFORCENUMBER)) != 0;
  ApplyFormatAttributes(&m_wndDraw, style);
  COleDateTime date;
  const BOOL bHasDate = ReadDate(sValue, m_wndDraw.m_bForceNumber, date);
  m_wndDraw.SetDateFromText(sValue);
  m_wndDraw.LayoutGadgetsInRect(pDC, rInner.left, rInner.top, rInner.right, rInner.bottom);
  CGXProperties* pProps = m_pGrid->GetParam() != NULL ? m_pGrid->GetParam()->GetProperties() : NULL;
  const BOOL bBW = pProps != NULL && pProps->IsBlackWhitePrinting();
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetBkColor(bBW ? RGB(255, 255, 255) : style.GetInterior().GetColor());
  pDC->SetTextColor(bBW ? RGB(0, 0, 0) : style.GetTextColor());
  // Runs backwards so that the leading button gadgets are painted last and cover any fields
  // reaching under them in a narrow cell.
  for (int i = m_wndDraw.GetGadgetCount() - 1; i >= 0; --i) {
    CGXBDTGadget* g = m_wndDraw.GetGadget(i);
    CRect rCut;
    if (!rCut.IntersectRect(&g->m_rect, &rInner)) continue;
    const CRect rOld = g->m_rect;
    // The rectangle is cut to the cell only while the gadget is painted; the full one is put back
    // after.
    g->m_rect = rCut;
    if (g->m_nFieldId == GXBDT_BUTTON) {
      if (bShowButtons) DrawButtonGadget(pDC, g, rCut.left, rCut.top, rCut.right, rCut.bottom);
    } else if (g->m_nFieldId == GXBDT_SPIN) {
      if (bShowSpin) DrawSpinGadget(pDC, g, rCut.left, rCut.top, rCut.right, rCut.bottom);
    } else if (!sValue.IsEmpty() && bHasDate) {
      // A value that is not a date draws like an empty cell.
      if (dynamic_cast<CGXBDTNumericGadget*>(g)) DrawNumericGadget(pDC, g, rCut.left, rCut.top, rCut.right, rCut.bottom);
      else if (dynamic_cast<CGXBDTListGadget*>(g)) DrawListGadget(pDC, g, rCut.left, rCut.top, rCut.right, rCut.bottom);
      else if (dynamic_cast<CGXBDTStaticGadget*>(g)) DrawStaticGadget(pDC, g, rCut.left, rCut.top, rCut.right, rCut.bottom);
    }
    g->m_rect = rOld;
  }
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}

namespace {
void GXDateTimeCtrl_DrawText(CDC* pDC, const CString& s, int l, int t, int r, int b, BOOL bFocus) {
  COLORREF clrText = 0, clrBk = 0;
  int nMode = 0;
  // The focused field is painted in the system highlight colours. The old colours and mode are
  // restored because the next gadgets use the same device context.
  if (bFocus) {
    GX_SYS_DATA* pSys = GXGetSysData();
    clrText = pDC->SetTextColor(pSys->GetSysColor(COLOR_HIGHLIGHTTEXT));
    clrBk = pDC->SetBkColor(pSys->GetSysColor(COLOR_HIGHLIGHT));
    nMode = pDC->SetBkMode(OPAQUE);
    pDC->FillSolidRect(l, t, r - l, b - t, pSys->GetSysColor(COLOR_HIGHLIGHT));
  }
  GXGetDrawingAndFormatting()->DrawCellText(pDC, s, s.GetLength(), l, t, r, b, GXDateTimeCtrl_kTextFlags, NULL);
  if (bFocus) {
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBk);
    pDC->SetBkMode(nMode);
  }
}
}  // namespace

void CGXDateTimeCtrl::DrawNumericGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b) {
  auto* pNum = static_cast<CGXBDTNumericGadget*>(g);
  GXDateTimeCtrl_DrawText(pDC, pNum->ShownText(), l, t, r, b, g->m_bFocus);
}

void CGXDateTimeCtrl::DrawListGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b) {
  auto* pList = static_cast<CGXBDTListGadget*>(g);
  // A list gadget may have no valid item, in which case nothing is drawn.
  if (g->m_nValue < 0 || g->m_nValue >= pList->m_items.GetSize()) return;
  GXDateTimeCtrl_DrawText(pDC, pList->m_items[g->m_nValue], l, t, r, b, g->m_bFocus);
}

void CGXDateTimeCtrl::DrawStaticGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b) {
  const CString& s = static_cast<CGXBDTStaticGadget*>(g)->m_strText;
  GXGetDrawingAndFormatting()->DrawCellText(pDC, s, s.GetLength(), l, t, r, b, GXDateTimeCtrl_kTextFlags, NULL);
}

void CGXDateTimeCtrl::DrawSpinGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b) {
  const DWORD dwState = static_cast<CGXBDTSpinGadget*>(g)->m_dwState;
  pDC->FillSolidRect(l, t, r - l, b - t, GXGetSysData()->GetSysColor(COLOR_BTNFACE));
  // With an odd height the middle row belongs to neither half: 21 pixels give two arrows of 10,
  // and the row between keeps the button face colour.
  const int h = (b - t) / 2;
  const CRect rUp(l, t, r, t + h), rDown(l, b - h, r, b);
  HTHEME hTheme = SafeIsAppThemed() && SafeIsThemeActive() ? SafeOpenThemeData(::GetDesktopWindow(), L"SPIN") : NULL;
  if (hTheme != NULL) {
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, (dwState & 1) ? 3 : 1, &rUp, NULL);
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, 2, (dwState & 2) ? 3 : 1, &rDown, NULL);
    SafeCloseThemeData(hTheme);
    return;
  }
  CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
  CGdiObject* pOldBrush = pDC->SelectStockObject(BLACK_BRUSH);
  GXBDrawSpinArrow(pDC, rUp, FALSE, (dwState & 1) != 0);
  GXBDrawSpinArrow(pDC, rDown, TRUE, (dwState & 2) != 0);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CGXDateTimeCtrl::DrawButtonGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b) {
  auto* pButton = static_cast<CGXBDTButtonGadget*>(g);
  // Draw passes a gadget of m_wndDraw, so the pressed state is read from the first gadget of the
  // control's own window instead.
  CGXBDTButtonGadget* pOwn = m_nButtons > 0 ? dynamic_cast<CGXBDTButtonGadget*>(GetGadget(0)) : NULL;
  const BOOL bPressed = pOwn != NULL && (pOwn->m_dwState & CGXBDTButtonGadget::Pressed) != 0;
  CRect rect(l, t, r, b);
  HTHEME hTheme = SafeIsAppThemed() && SafeIsThemeActive() ? SafeOpenThemeData(::GetDesktopWindow(), L"BUTTON") : NULL;
  if (hTheme != NULL) {
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, bPressed ? 3 : 1, &rect, NULL);
    SafeCloseThemeData(hTheme);
    rect.DeflateRect(2, 2);
  } else {
    rect = GXBDrawPushFrame(pDC, rect, bPressed);
  }
  if (pButton->m_bitmap.m_hObject != NULL) GXBDrawCentredBitmap(pDC, pButton->m_bitmap, rect, bPressed);
}

// ---- factory

static CGXControl* GXCreateDateTimeCtrl(CGXGridCore* g, WORD id) {
  auto* p = new CGXDateTimeCtrl(g, id);
  // Both control ids share this creator; only GX_IDS_CTRL_DATETIME gets the drop-down button, and
  // both get the spin.
  const DWORD dwBits = id == GX_IDS_CTRL_DATETIME ? (GXBDT_STYLE_DROPDOWN | GXBDT_STYLE_SPIN) : GXBDT_STYLE_SPIN;
  p->CreateControl(WS_CHILD | dwBits, CRect(0, 0, 0, 0));
  // Value form makes ConvertTextToValue produce serial numbers instead of locale text.
  p->SetValueForm(TRUE);
  p->m_bAlwaysShowSpin = p->m_bAlwaysShowButton = FALSE;
  return p;
}

void AFXAPI GXRegisterDateTimeControls() {
  GXRegisterUserAttributeRegistrar(CGXDateTimeCtrl::AddUserAttributes);
  GXRegisterControlCreator(GX_IDS_CTRL_DATETIME, GXCreateDateTimeCtrl);
  GXRegisterControlCreator(GX_IDS_CTRL_DATETIMENOCAL, GXCreateDateTimeCtrl);
}
