// CGenDialog - reading dialog templates (plain and extended, as the resource compiler writes
// them) and creating their controls inside another window.
#include "CGenDialog.h"

#include <cstring>
#include <string>

// Turns dialog template bytes into control records and creates those controls as child windows of
// another window. LoadTemplate finds the resource and works out the placeholder offset, then
// ParseTemplate reads the bytes and adds one record per control to m_records. CreateControls loads
// on demand when that list is empty, and ShowControls creates on demand before moving texts
// between windows and records. The offset has to be set before parsing, because each rectangle is
// moved as it is read.
IMPLEMENT_DYNCREATE(CGenDialog, CObject)

namespace {

// Bounded reader over the template's bytes; any read past the end marks it failed.
class CGenDialogReader {
 public:
  CGenDialogReader(const BYTE* pData, size_t nSize) : m_p(pData), m_n(nSize) {}
  bool Ok() const { return m_bOk; }
  WORD Word() {
    if (!Need(2)) return 0;
    const WORD w = (WORD)(m_p[m_pos] | (m_p[m_pos + 1] << 8));
    m_pos += 2;
    return w;
  }
  // The low word is read in its own statement because the operands of | have no fixed order of
  // evaluation.
  DWORD DWord() {
    const DWORD lo = Word();
    return lo | ((DWORD)Word() << 16);
  }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return m_p[m_pos++];
  }
  void Skip(size_t n) {
    if (Need(n)) m_pos += n;
  }
  // Alignment counts from the start of the template: at position 30 it skips 2 bytes to 32, at 32
  // it skips none.
  void Align4() { Skip((4 - (m_pos & 3)) & 3); }
  // A name or an ordinal: 0xFFFF and an ordinal (answered through pnOrdinal, -1 for a name),
  // else a zero-terminated UTF-16 string converted to the ANSI code page.
  CString NameOrOrdinal(int* pnOrdinal) {
    if (pnOrdinal != NULL) *pnOrdinal = -1;
    const size_t start = m_pos;
    // This only peeks: the position moves once the marker is recognised, so a string is still read
    // from its first character.
    if (Need(2) && m_p[m_pos] == 0xFF && m_p[m_pos + 1] == 0xFF) {
      m_pos += 2;
      const WORD ord = Word();
      if (pnOrdinal != NULL) *pnOrdinal = ord;
      return CString();
    }
    // Counting leaves m_pos at the start, so Need covers every character and the terminator; a
    // string without a terminator fails the reader.
    size_t chars = 0;
    while (Need(2 * (chars + 1)) && (m_p[start + 2 * chars] | m_p[start + 2 * chars + 1]) != 0) chars++;
    if (!m_bOk) return CString();
    std::wstring wide(chars, L'\0');
    for (size_t i = 0; i < chars; i++) wide[i] = (wchar_t)(m_p[start + 2 * i] | (m_p[start + 2 * i + 1] << 8));
    m_pos = start + 2 * (chars + 1);
    CString text;
    if (chars > 0) {
      // The first call only asks for the ANSI length, which can differ from the UTF-16 count on
      // multibyte code pages. With an explicit length no terminator is counted.
      const int n = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)chars, NULL, 0, NULL, NULL);
      if (n > 0) {
        char* pBuf = text.GetBufferSetLength(n);
        ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)chars, pBuf, n, NULL, NULL);
        text.ReleaseBuffer(n);
      }
    }
    return text;
  }

 private:
  // Comparing with the bytes left, not adding to m_pos, keeps a huge n from wrapping around.
  // Failure is sticky: later reads give 0 and do not move, so a caller may check Ok once after a
  // run of reads.
  bool Need(size_t n) {
    if (m_bOk && n <= m_n - m_pos) return true;
    m_bOk = false;
    return false;
  }
  const BYTE* m_p;
  size_t m_n;
  size_t m_pos = 0;
  bool m_bOk = true;
};

const char* CGenDialogOrdinalClass(int nOrdinal) {
  switch (nOrdinal) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return "";
  }
}

bool CGenDialogIsDialog(HWND hWnd) {
  char szClass[16] = "";
  ::GetClassNameA(hWnd, szClass, sizeof(szClass));
  // The system's dialog boxes have this class name; MapDialogRect works only on them.
  return strcmp(szClass, "#32770") == 0;
}

}  // namespace

CGenDialog::CGenDialog() : CGenDialog(0, -1, NULL) {}

// The 10 given to the list is its allocation block size, not a limit on controls.
CGenDialog::CGenDialog(UINT nTemplate, int nPlaceholder, CWnd* pParent)
    : m_nWeight(0), m_bItalic(FALSE), m_nCharSet(0), m_nControlCount(0), m_bExtended(FALSE),
      m_ptOffset(0, 0), m_nPointSize(0), m_bHasFont(FALSE), m_nTemplate(nTemplate),
      m_nPlaceholder(nPlaceholder), m_pParent(pParent), m_bCreated(FALSE), m_nReserved(0),
      m_records(10) {}

CGenDialog::~CGenDialog() { RemoveRecords(); }

// The list holds untyped pointers, so the cast is needed for the strings in each record to be
// released.
void CGenDialog::RemoveRecords() {
  while (!m_records.IsEmpty()) delete static_cast<CGenDialogControl*>(m_records.RemoveHead());
}

CGenDialogControl* CGenDialog::GetRecord(int n) const {
  POSITION pos = m_records.FindIndex(n);
  return pos != NULL ? static_cast<CGenDialogControl*>(m_records.GetAt(pos)) : NULL;
}

void CGenDialog::MapToPixels(CRect& rect) const {
  HWND hParent = m_pParent != NULL ? m_pParent->GetSafeHwnd() : NULL;
  if (hParent != NULL && CGenDialogIsDialog(hParent)) {
    ::MapDialogRect(hParent, &rect);
    return;
  }
  // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
  // with an 8 by 16 base, (10, 10) becomes (20, 20).
  const LONG units = ::GetDialogBaseUnits();
  const int cx = LOWORD(units), cy = HIWORD(units);
  rect.SetRect(MulDiv(rect.left, cx, 4), MulDiv(rect.top, cy, 8), MulDiv(rect.right, cx, 4),
               MulDiv(rect.bottom, cy, 8));
}

BOOL CGenDialog::ParseTemplate(const BYTE* pData, size_t nSize) {
  RemoveRecords();
  CGenDialogReader r(pData, pData != NULL ? nSize : 0);
  r.Word();
  // The second word is 0xFFFF in an extended template; in a plain one it is the upper half of the
  // style.
  m_bExtended = r.Word() == 0xFFFF;
  DWORD dwStyle;
  if (m_bExtended) {
    r.DWord();  // help id
    r.DWord();  // extended style
    dwStyle = r.DWord();
  } else {
    // The main reader has already passed the plain style, so a second reader takes it again from
    // the first four bytes.
    CGenDialogReader head(pData, pData != NULL ? nSize : 0);
    dwStyle = head.DWord();
    r.DWord();  // extended style (the first four bytes were the style)
  }
  m_nControlCount = r.Word();
  r.Skip(8);  // x, y, cx, cy
  r.NameOrOrdinal(NULL);  // menu
  r.NameOrOrdinal(NULL);  // class
  r.NameOrOrdinal(NULL);  // title
  m_bHasFont = (dwStyle & DS_SETFONT) != 0;
  // The font fields exist only with this style bit; reading them without it would shift every
  // control that follows.
  if (m_bHasFont) {
    m_nPointSize = r.Word();
    if (m_bExtended) {
      m_nWeight = r.Word();
      m_bItalic = r.Byte();
      m_nCharSet = r.Byte();
    }
    m_strFaceName = r.NameOrOrdinal(NULL);
  }
  // The count comes from the template, so the loop also stops as soon as the bytes run out.
  for (int i = 0; i < m_nControlCount && r.Ok(); i++) {
    r.Align4();
    CGenDialogControl c;
    c.hWnd = NULL;
    if (m_bExtended) {
      c.nHelpID = (int)r.DWord();
      c.dwExStyle = r.DWord();
      c.dwStyle = r.DWord();
    } else {
      c.nHelpID = -1;
      c.dwStyle = r.DWord();
      c.dwExStyle = r.DWord();
    }
    // The casts keep negative coordinates: 0xFFFF becomes -1.
    const short x = (short)r.Word(), y = (short)r.Word(), cx = (short)r.Word(), cy = (short)r.Word();
    c.nID = m_bExtended ? (int)r.DWord() : (int)r.Word();
    int nOrdinal;
    c.strClass = r.NameOrOrdinal(&nOrdinal);
    if (nOrdinal >= 0) c.strClass = CGenDialogOrdinalClass(nOrdinal);
    // A text given as an ordinal leaves strText empty, since the number is not kept.
    c.strText = r.NameOrOrdinal(&nOrdinal);
    r.Skip(r.Word());  // creation data
    // Checked before storing, so a control cut short never becomes a record.
    if (!r.Ok()) break;
    c.rect.SetRect(x, y, x + cx, y + cy);
    MapToPixels(c.rect);
    // The offset is already in pixels, so it is added after the conversion from dialog units.
    c.rect.OffsetRect(m_ptOffset);
    m_records.AddTail(new CGenDialogControl(c));
  }
  if (!r.Ok()) {
    RemoveRecords();
    return FALSE;
  }
  return TRUE;
}

// A failure before ParseTemplate is reached leaves the existing records in place.
BOOL CGenDialog::LoadTemplate() {
  HINSTANCE hModule = AfxGetResourceHandle();
  if (hModule == NULL) return FALSE;
  HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(m_nTemplate), (LPCSTR)RT_DIALOG);
  if (hRes == NULL) return FALSE;
  HGLOBAL hData = ::LoadResource(hModule, hRes);
  const BYTE* pData = hData != NULL ? (const BYTE*)::LockResource(hData) : NULL;
  if (pData == NULL) return FALSE;
  m_ptOffset = CPoint(0, 0);
  HWND hParent = m_pParent != NULL ? m_pParent->GetSafeHwnd() : NULL;
  // Without a parent window, or with -1 as placeholder, the offset stays (0, 0).
  HWND hPlaceholder = (hParent != NULL && m_nPlaceholder != -1) ? ::GetDlgItem(hParent, m_nPlaceholder) : NULL;
  if (hPlaceholder != NULL) {
    CRect rc;
    ::GetWindowRect(hPlaceholder, &rc);
    POINT pt = {rc.left, rc.top};
    ::ScreenToClient(hParent, &pt);
    m_ptOffset = CPoint(pt.x, pt.y);
  }
  return ParseTemplate(pData, ::SizeofResource(hModule, hRes));
}

HWND CGenDialog::CreateOne(CGenDialogControl& c, HFONT hFont) {
  // The edge is added to a copy, so the record keeps the template's own extended style.
  DWORD dwExStyle = c.dwExStyle;
  if (c.strClass.CompareNoCase("EDIT") == 0 || c.strClass.CompareNoCase("LISTBOX") == 0 ||
      c.strClass.CompareNoCase("SysListView32") == 0 || c.strClass.CompareNoCase("SysTreeView32") == 0) {
    dwExStyle |= WS_EX_CLIENTEDGE;
  }
  // Controls named by a class id need a control container, which this library does not host:
  // they take the failure path and leave no window.
  if (c.strClass.Left(1) == "{") return NULL;
  // Loading the library registers its window classes, so it must come before the window is
  // created.
  if (c.strClass.Left(8).CompareNoCase("RICHEDIT") == 0) ::LoadLibraryA("riched20.dll");
  // WS_CHILD is forced because the menu argument is taken as a control id only for child windows.
  HWND hWnd = ::CreateWindowExA(dwExStyle, c.strClass, c.strText, c.dwStyle | WS_CHILD, c.rect.left,
                                c.rect.top, c.rect.Width(), c.rect.Height(), m_pParent->GetSafeHwnd(),
                                (HMENU)(INT_PTR)c.nID, AfxGetInstanceHandle(), NULL);
  if (hWnd != NULL && hFont != NULL) ::SendMessageA(hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
  return hWnd;
}

BOOL CGenDialog::CreateControls() {
  if (m_records.IsEmpty()) LoadTemplate();
  if (m_pParent == NULL || m_pParent->GetSafeHwnd() == NULL) return FALSE;
  HFONT hFont = (HFONT)::SendMessageA(m_pParent->GetSafeHwnd(), WM_GETFONT, 0, 0);
  for (POSITION pos = m_records.GetHeadPosition(); pos != NULL;) {
    CGenDialogControl& c = *static_cast<CGenDialogControl*>(m_records.GetNext(pos));
    // A repeated call creates only the controls that have no window yet.
    if (c.hWnd != NULL) continue;
    c.hWnd = CreateOne(c, hFont);
    // A failed control is reported and the loop goes on, so one failure does not stop the rest of
    // the group.
    if (c.hWnd == NULL) {
      CString msg;
      msg.Format("Can't create control: %s\n", (LPCSTR)c.strClass);
      AfxMessageBox(msg);
    }
  }
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CGenDialog::ShowControls(BOOL bShow) {
  if (!m_bCreated && !CreateControls()) return FALSE;
  for (POSITION pos = m_records.GetHeadPosition(); pos != NULL;) {
    CGenDialogControl& c = *static_cast<CGenDialogControl*>(m_records.GetNext(pos));
    // Skips controls that were never created and those whose window has since been destroyed.
    if (c.hWnd == NULL || !::IsWindow(c.hWnd)) continue;
    if (bShow) {
      ::SetWindowTextA(c.hWnd, c.strText);
      ::ShowWindow(c.hWnd, SW_SHOW);
    } else {
      // Hiding saves what the user typed into the record, and the next show writes it back. The
      // reported length may exceed the real one, so the string is cut to the count actually
      // copied.
      const int n = ::GetWindowTextLengthA(c.hWnd);
      char* pBuf = c.strText.GetBufferSetLength(n);
      const int got = ::GetWindowTextA(c.hWnd, pBuf, n + 1);
      c.strText.ReleaseBuffer(got);
      ::ShowWindow(c.hWnd, SW_HIDE);
    }
  }
  return TRUE;
}
