// SECDockState.cpp - the library's bar records in their three forms (profile, archive,
// persistent tree) and the dock state's load, save and check.
#include "SECDockState.h"

#include <math.h>
#include <stdlib.h>

#include "SECDockBar.h"

// Reads and writes a frame's docking layout as a list of bar records held by a dock state. The
// state handles what concerns the whole layout, which is the number of records, the screen size
// and the reason for a refusal, while each record stores its own fields and asks the state to
// scale its positions. Loading takes most values as they come, damaged ones included, so
// CheckState has to run after a load and before the layout is applied. A bar count out of range
// stops a profile or tree load before any record is read, and the reason is kept for CheckState to
// report.
IMPLEMENT_DYNCREATE(SECControlBarInfoEx, CObject)
IMPLEMENT_DYNAMIC(SECDockState, CDockState)

namespace {
// Range limits of a saved layout (invariant 1): window coordinates and sizes stay well
// inside what the window manager accepts.
const int kMaxCoord = 0x7FFF;
const int kMaxScreen = 0xFFFF;

// Gives the section of one record, so "Main" with index 2 becomes "Main-Bar2". The base class uses
// the same section name, so the library's values lie beside the base values of the same bar;
// changing the format would split them.
CString Section(LPCSTR lpszProfileName, int nIndex) {
  CString strSection;
  strSection.Format("%s-Bar%d", lpszProfileName, nIndex);
  return strSection;
}

// Profile helpers: integers as the profile gives them.
int ReadInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) {
  // GetProfileInt returns a UINT. The cast brings negative numbers back, so a stored 0xFFFFFFFF is
  // read as -1 and the range checks can see it.
  return (int)AfxGetApp()->GetProfileInt(lpszSection, lpszKey, nDefault);
}
// A value equal to nDefault is left out of the profile. The reader must therefore use the same
// default for that key, or a value that was left out comes back changed.
void WriteIntIf(LPCSTR lpszSection, LPCSTR lpszKey, int nValue, int nDefault) {
  if (nValue != nDefault) AfxGetApp()->WriteProfileInt(lpszSection, lpszKey, nValue);
}
// An empty text is not written; LoadState reads these keys with "" as the default and so gets the
// same result.
void WriteTextIf(LPCSTR lpszSection, LPCSTR lpszKey, const CString& strValue) {
  if (!strValue.IsEmpty()) AfxGetApp()->WriteProfileString(lpszSection, lpszKey, strValue);
}

// Zero is allowed and is what a new record holds, so a bar that never had a floating or docked
// size passes. The largest accepted side is 32767.
BOOL SizeInRange(CSize size) { return size.cx >= 0 && size.cy >= 0 && size.cx <= kMaxCoord && size.cy <= kMaxCoord; }
// The range is symmetric because monitors left of or above the primary one have negative
// coordinates. The marker -1 for "no position" lies inside it as well.
BOOL CoordInRange(int n) { return n >= -kMaxCoord && n <= kMaxCoord; }
BOOL PointInRange(CPoint pt) { return CoordInRange(pt.x) && CoordInRange(pt.y); }
// Tests the two corners only. A rectangle whose right edge lies left of its left edge passes.
BOOL RectInRange(const CRect& rect) { return PointInRange(rect.TopLeft()) && PointInRange(rect.BottomRight()); }
}  // namespace

// ---- record ----------------------------------------------------------------------------------------------
SECControlBarInfo::SECControlBarInfo(SECBarFactory* pFactory)
    : m_szMRUHorzDock(0, 0),
      m_szMRUVertDock(0, 0),
      m_szMRUFloat(0, 0),
      m_dwMRUDockingState(0),
      m_dwDockStyle(0),
      m_fPctWidth(0.0f),
      m_dwStyle(0),
      m_dwExStyle(0),
      m_bPrevFloating(FALSE),
      m_bMDIChild(FALSE),
      m_nResourceID(0),
      m_bAutoHide(FALSE),
      m_bAutoHidePinned(FALSE),
      m_dwLastAlignedDocking(0),
      m_pInfoEx(NULL),
      m_dwTypeID(0),
      m_pFactory(pFactory) {
  // WINDOWPLACEMENT is a plain struct without a constructor, so it has to be cleared by hand.
  memset(&m_wpMDIChild, 0, sizeof(m_wpMDIChild));
}

// The record owns its extension, so nothing else may delete it.
SECControlBarInfo::~SECControlBarInfo() { delete m_pInfoEx; }

// Replaces the extension by one the factory makes for this record. The load methods call it only
// after the fields are filled, because the factory receives the record itself and may choose by
// its contents. Without a factory the pointer becomes NULL, which is why each use tests it first.
void SECControlBarInfo::CreateInfoEx() {
  delete m_pInfoEx;
  m_pInfoEx = m_pFactory != NULL ? m_pFactory->CreateInfoEx(this) : NULL;
}

// Stores the share as whole millionths, which keeps the text free of a decimal sign: 0.25 becomes
// "250000". The cast cuts off the rest, so a share below one millionth becomes "0".
CString SECControlBarInfo::PctToText(float fPct) {
  CString strText;
  strText.Format("%d", (int)(fPct * 1000000.0f));
  return strText;
}

// Reverses PctToText, so "250000" gives 0.25. Text that is no number gives 0 through atol, and a
// negative number is raised to 0. Nothing limits the upper end here: "1500000" gives 1.5, which
// CheckState refuses.
float SECControlBarInfo::PctFromText(const CString& strText) {
  long n = atol(strText);
  return n < 0 ? 0.0f : (float)((double)n / 1000000.0);
}

BOOL SECControlBarInfo::SaveState(LPCSTR lpszProfileName, int nIndex) {
  // When the base class declines to save the record, none of the library's values are written
  // either, and the index stays free for the caller.
  if (!CControlBarInfo::SaveState(lpszProfileName, nIndex)) return FALSE;
  CString s = Section(lpszProfileName, nIndex);
  CWinApp* pApp = AfxGetApp();
  WriteIntIf(s, "Style", (int)m_dwStyle, 0);
  WriteIntIf(s, "ExStyle", (int)m_dwExStyle, 0);
  WriteIntIf(s, "PrevFloating", m_bPrevFloating, 0);
  WriteIntIf(s, "MDIChild", m_bMDIChild, 0);
  // Written as raw bytes and only for an MDI child. LoadState accepts the block only if its length
  // equals the size of the struct.
  if (m_bMDIChild) pApp->WriteProfileBinary(s, "MDIChildWindowPlacement", (LPBYTE)&m_wpMDIChild, sizeof(m_wpMDIChild));
  if (m_fPctWidth != 0.0f) pApp->WriteProfileString(s, "PctWidth", PctToText(m_fPctWidth));
  WriteIntIf(s, "MRUFloatCX", m_szMRUFloat.cx, 0);
  WriteIntIf(s, "MRUFloatCY", m_szMRUFloat.cy, 0);
  WriteIntIf(s, "MRUHorzDockCX", m_szMRUHorzDock.cx, 0);
  WriteIntIf(s, "MRUHorzDockCY", m_szMRUHorzDock.cy, 0);
  WriteIntIf(s, "MRUVertDockCX", m_szMRUVertDock.cx, 0);
  WriteIntIf(s, "MRUVertDockCY", m_szMRUVertDock.cy, 0);
  WriteIntIf(s, "MRUDockingState", (int)m_dwMRUDockingState, 0);
  WriteIntIf(s, "DockingStyle", (int)m_dwDockStyle, 0);
  WriteIntIf(s, "TypeID", (int)m_dwTypeID, 0);
  WriteTextIf(s, "ClassName", m_strClassName);
  WriteTextIf(s, "WindowName", m_strWindowName);
  WriteIntIf(s, "ResourceID", (int)m_nResourceID, 0);
  WriteIntIf(s, "AutoHide", m_bAutoHide, 0);
  // The default here is 1, unlike the other flags, so only an unpinned bar leaves an entry. A
  // record fresh from the constructor holds FALSE and therefore writes 0.
  WriteIntIf(s, "AutoHidePinned", m_bAutoHidePinned, 1);
  WriteIntIf(s, "LastAlignedDocking", (int)m_dwLastAlignedDocking, 0);
  if (m_pInfoEx != NULL) m_pInfoEx->SaveState(s);
  return TRUE;
}

BOOL SECControlBarInfo::LoadState(LPCSTR lpszProfileName, int nIndex, CDockState* pDockState) {
  CString s = Section(lpszProfileName, nIndex);
  CWinApp* pApp = AfxGetApp();
  // Read before the base class loads, so that the stored x is at hand when the scaled one is
  // replaced below.
  int nRawX = ReadInt(s, "XPos", -1);
  BOOL bResult = CControlBarInfo::LoadState(lpszProfileName, nIndex, pDockState);
  // Only y keeps the layer's scaling; x comes back as stored and is kept on a monitor
  // when the floating frame is placed (invariant 2).
  m_pointPos.x = nRawX;
  m_dwStyle = (DWORD)ReadInt(s, "Style", 0);
  m_dwExStyle = (DWORD)ReadInt(s, "ExStyle", 0);
  m_bPrevFloating = ReadInt(s, "PrevFloating", 0);
  m_bMDIChild = ReadInt(s, "MDIChild", 0);
  memset(&m_wpMDIChild, 0, sizeof(m_wpMDIChild));
  if (m_bMDIChild) {
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (pApp->GetProfileBinary(s, "MDIChildWindowPlacement", &pData, &nBytes) && nBytes == sizeof(m_wpMDIChild))
      memcpy(&m_wpMDIChild, pData, sizeof(m_wpMDIChild));
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller, so it is freed
    // even when its length was wrong.
    delete[] pData;
  }
  // Sizes are kept as read: a negative one is a damaged profile, refused by CheckState.
  m_fPctWidth = PctFromText(pApp->GetProfileString(s, "PctWidth", "0"));
  m_szMRUFloat = CSize(ReadInt(s, "MRUFloatCX", 0), ReadInt(s, "MRUFloatCY", 0));
  m_szMRUHorzDock = CSize(ReadInt(s, "MRUHorzDockCX", 0), ReadInt(s, "MRUHorzDockCY", 0));
  m_szMRUVertDock = CSize(ReadInt(s, "MRUVertDockCX", 0), ReadInt(s, "MRUVertDockCY", 0));
  // The value already in the record serves as the default. In a new record that is 0, which
  // matches the value SaveState leaves out.
  m_dwMRUDockingState = (DWORD)ReadInt(s, "MRUDockingState", (int)m_dwMRUDockingState);
  m_dwDockStyle = (DWORD)ReadInt(s, "DockingStyle", (int)m_dwDockStyle);
  m_dwTypeID = (DWORD)ReadInt(s, "TypeID", 0);
  m_strClassName = pApp->GetProfileString(s, "ClassName", "");
  m_strWindowName = pApp->GetProfileString(s, "WindowName", "");
  m_nResourceID = (UINT)ReadInt(s, "ResourceID", (int)m_nResourceID);
  m_bAutoHide = ReadInt(s, "AutoHide", 0);
  m_bAutoHidePinned = ReadInt(s, "AutoHidePinned", 1);
  m_dwLastAlignedDocking = (DWORD)ReadInt(s, "LastAlignedDocking", 0);
  // Has to follow the reads above, since the factory may look at the type id, class name or
  // resource id. The extension then reads its own values from the same section.
  CreateInfoEx();
  if (m_pInfoEx != NULL) m_pInfoEx->LoadState(s);
  return bResult;
}

// The archive holds no keys, so both branches must name the same fields in the same order and
// widths; a change in one needs the same change in the other. The order is position, library
// fields, extension, bar ids.
void SECControlBarInfo::Serialize(CArchive& ar, SECDockState* pDockState) {
  SerializePosition(ar, pDockState);
  if (ar.IsStoring()) {
    ar << (DWORD)m_dwStyle << (DWORD)m_dwExStyle << (DWORD)m_bPrevFloating << (DWORD)m_bMDIChild;
    ar << PctToText(m_fPctWidth);
    ar << (LONG)m_szMRUFloat.cx << (LONG)m_szMRUFloat.cy << (LONG)m_szMRUHorzDock.cx << (LONG)m_szMRUHorzDock.cy
       << (LONG)m_szMRUVertDock.cx << (LONG)m_szMRUVertDock.cy;
    ar << (DWORD)m_dwMRUDockingState << (DWORD)m_dwDockStyle << (DWORD)m_dwTypeID;
  } else {
    // BOOL and size fields go through fixed DWORD and LONG variables, so the bytes read match
    // those written whatever the type of the member.
    DWORD dw[4];
    LONG l[6];
    CString strPct;
    ar >> dw[0] >> dw[1] >> dw[2] >> dw[3];
    m_dwStyle = dw[0];
    m_dwExStyle = dw[1];
    m_bPrevFloating = dw[2] != 0;
    m_bMDIChild = dw[3] != 0;
    ar >> strPct;
    m_fPctWidth = PctFromText(strPct);
    for (LONG& v : l) ar >> v;
    m_szMRUFloat = CSize(l[0], l[1]);
    m_szMRUHorzDock = CSize(l[2], l[3]);
    m_szMRUVertDock = CSize(l[4], l[5]);
    ar >> dw[0] >> dw[1] >> dw[2];
    m_dwMRUDockingState = dw[0];
    m_dwDockStyle = dw[1];
    m_dwTypeID = dw[2];
    // This method does not read the class name, window name or resource id. A factory that chooses
    // an extension for an archived record must go by the fields read so far, such as the type id.
    CreateInfoEx();
  }
  // No mark in the stream tells whether an extension follows. The factory must create one on
  // loading exactly when one was present on storing, or the bar ids after it are read from the
  // wrong place.
  if (m_pInfoEx != NULL) m_pInfoEx->SerializeEx(ar, pDockState);
  SerializeBarIDs(ar);
}

// ---- record: tree form -----------------------------------------------------------------------------------
BOOL SECControlBarInfo::SaveToTree(SECPersistentTreeNode* pParent, int nIndex) {
  if (pParent == NULL || IsEmptyDockedDockBar()) return FALSE;
  CString strName;
  strName.Format("Bar-%d", nIndex);
  SECPersistentTreeNode* pNode = pParent->AddChildNode(strName);
  if (pNode == NULL) return FALSE;
  WriteTreeStandard(pNode);
  WriteTreeExtended(pNode);
  if (m_pInfoEx != NULL) m_pInfoEx->SaveToTree(pNode);
  return TRUE;
}

void SECControlBarInfo::WriteTreeStandard(SECPersistentTreeNode* p) {
  p->SetIntValue("BarID", (int)m_nBarID);
  p->SetBoolValue("Visible", m_bVisible);
  p->SetBoolValue("Horz", m_bHorz);
  p->SetBoolValue("Floating", m_bFloating);
  p->SetIntValue("XPos", m_pointPos.x);
  p->SetIntValue("YPos", m_pointPos.y);
  p->SetIntValue("MRUWidth", (int)m_nMRUWidth);
  p->SetBoolValue("Docking", m_bDocking);
  p->SetIntValue("MRUDockID", (int)m_uMRUDockID);
  p->SetIntValue("MRUDockLeftPos", m_rectMRUDockPos.left);
  p->SetIntValue("MRUDockTopPos", m_rectMRUDockPos.top);
  p->SetIntValue("MRUDockRightPos", m_rectMRUDockPos.right);
  p->SetIntValue("MRUDockBottomPos", m_rectMRUDockPos.bottom);
  p->SetIntValue("MRUFloatStyle", (int)m_dwMRUFloatStyle);
  p->SetIntValue("MRUFloatXPos", m_ptMRUFloatPos.x);
  p->SetIntValue("MRUFloatYPos", m_ptMRUFloatPos.y);
  p->SetIntValue("Bars", (int)m_arrBarID.GetSize());
  for (INT_PTR i = 0; i < m_arrBarID.GetSize(); i++) {
    CString strKey;
    strKey.Format("Bar#%d", (int)i);
    // Entries are pointer-sized in memory but stored as 32 bits. ReadTreeStandard widens them
    // again.
    p->SetIntValue(strKey, (int)(UINT_PTR)m_arrBarID[i]);
  }
}

// Writes every field, defaults included, whereas the profile form leaves default values out. The
// placement block is therefore present for bars that are no MDI children too.
void SECControlBarInfo::WriteTreeExtended(SECPersistentTreeNode* p) {
  p->SetIntValue("Style", (int)m_dwStyle);
  p->SetIntValue("ExStyle", (int)m_dwExStyle);
  p->SetBoolValue("PrevFloating", m_bPrevFloating);
  p->SetBoolValue("MDIChild", m_bMDIChild);
  p->SetBinaryValue("MDIChildWindowPlacement", (const BYTE*)&m_wpMDIChild, sizeof(m_wpMDIChild));
  p->SetBoolValue("AutoHide", m_bAutoHide);
  p->SetBoolValue("AutoHidePinned", m_bAutoHidePinned);
  p->SetIntValue("LastAlignedDocking", (int)m_dwLastAlignedDocking);
  p->SetStringValue("PctWidth", PctToText(m_fPctWidth));
  p->SetIntValue("MRUFloatCX", m_szMRUFloat.cx);
  p->SetIntValue("MRUFloatCY", m_szMRUFloat.cy);
  p->SetIntValue("MRUHorzDockCX", m_szMRUHorzDock.cx);
  p->SetIntValue("MRUHorzDockCY", m_szMRUHorzDock.cy);
  p->SetIntValue("MRUVertDockCX", m_szMRUVertDock.cx);
  p->SetIntValue("MRUVertDockCY", m_szMRUVertDock.cy);
  p->SetIntValue("MRUDockingState", (int)m_dwMRUDockingState);
  p->SetIntValue("DockingStyle", (int)m_dwDockStyle);
  p->SetIntValue("TypeID", (int)m_dwTypeID);
  p->SetStringValue("ClassName", m_strClassName);
  p->SetStringValue("WindowName", m_strWindowName);
  p->SetIntValue("ResourceID", (int)m_nResourceID);
}

// Needs a valid pDockState, because the positions are scaled through it. FALSE means the record
// has no bar id; the dock state keeps such a record all the same, and CheckState then refuses the
// layout for its id 0.
BOOL SECControlBarInfo::LoadFromTree(SECPersistentTreeNode* pNode, SECDockState* pDockState) {
  if (pNode == NULL) return FALSE;
  ReadTreeStandard(pNode, pDockState);
  ReadTreeExtended(pNode);
  CreateInfoEx();
  if (m_pInfoEx != NULL) m_pInfoEx->LoadFromTree(pNode);
  return m_nBarID != 0;
}

void SECControlBarInfo::ReadTreeStandard(SECPersistentTreeNode* p, SECDockState* pDockState) {
  p->GetIntValue("BarID", m_nBarID, 0u);
  // The tree has no value for this flag, so it is derived from the id: the ids from the top dock
  // bar to the floating one are dock bars. CheckState relies on it to choose the base class a
  // record must have.
  m_bDockBar = m_nBarID >= AFX_IDW_DOCKBAR_TOP && m_nBarID <= AFX_IDW_DOCKBAR_FLOAT;
  p->GetBoolValue("Visible", m_bVisible, TRUE);
  p->GetBoolValue("Horz", m_bHorz, TRUE);
  p->GetBoolValue("Floating", m_bFloating, FALSE);
  int x = -1, y = -1;
  p->GetIntValue("XPos", x, -1);
  p->GetIntValue("YPos", y, -1);
  m_pointPos = CPoint(x, y);
  // The pair (-1, -1) means that no position was stored and must stay as it is; scaling would turn
  // it into a real place. If just one of the two is -1, the point is scaled like any other.
  if (x != -1 || y != -1) {
    pDockState->ScalePoint(m_pointPos);
    // Only a floating bar is clipped to the screen, since a docked bar's position does not refer
    // to the desktop. With x put back below, clipping has a lasting effect on y alone.
    if (m_bFloating) pDockState->ClipPoint(m_pointPos);
    m_pointPos.x = x;  // as in the profile form (invariant 2)
  }
  // The default 32767 is the largest width CheckState accepts, so a node without this value still
  // passes.
  p->GetIntValue("MRUWidth", m_nMRUWidth, 32767u);
  p->GetBoolValue("Docking", m_bDocking, FALSE);
  p->GetIntValue("MRUDockID", m_uMRUDockID, 0u);
  int r[4] = {0, 0, 0, 0};
  p->GetIntValue("MRUDockLeftPos", r[0]);
  p->GetIntValue("MRUDockTopPos", r[1]);
  p->GetIntValue("MRUDockRightPos", r[2]);
  p->GetIntValue("MRUDockBottomPos", r[3]);
  m_rectMRUDockPos = CRect(r[0], r[1], r[2], r[3]);
  pDockState->ScaleRectPos(m_rectMRUDockPos);
  p->GetLongValue("MRUFloatStyle", m_dwMRUFloatStyle, 0ul);
  int fx = 0, fy = 0;
  p->GetIntValue("MRUFloatXPos", fx);
  p->GetIntValue("MRUFloatYPos", fy);
  m_ptMRUFloatPos = CPoint(fx, fy);
  pDockState->ScalePoint(m_ptMRUFloatPos);
  pDockState->ClipPoint(m_ptMRUFloatPos);
  int nBars = 0;
  p->GetIntValue("Bars", nBars);
  // Entries are appended below, so a record that is loaded twice would otherwise keep its old ones
  // in front.
  m_arrBarID.RemoveAll();
  // A count beyond the values the node holds is damaged; CheckState refuses the entries.
  nBars = nBars < 0 ? 0 : std::min(nBars, p->GetValueCount());
  for (int i = 0; i < nBars; i++) {
    CString strKey;
    strKey.Format("Bar#%d", i);
    int nEntry = 0;
    p->GetIntValue(strKey, nEntry);
    // The step through UINT prevents sign extension in a 64-bit build: a stored -1 becomes
    // 0xFFFFFFFF, not a value with all 64 bits set. CheckState examines the upper bits, so they
    // must not be made up here.
    m_arrBarID.Add((void*)(UINT_PTR)(UINT)nEntry);
  }
}

void SECControlBarInfo::ReadTreeExtended(SECPersistentTreeNode* p) {
  p->GetLongValue("Style", m_dwStyle, 0ul);
  p->GetLongValue("ExStyle", m_dwExStyle, 0ul);
  p->GetBoolValue("PrevFloating", m_bPrevFloating, FALSE);
  p->GetBoolValue("MDIChild", m_bMDIChild, FALSE);
  memset(&m_wpMDIChild, 0, sizeof(m_wpMDIChild));
  BYTE* pData = NULL;
  UINT nBytes = 0;
  if (p->GetBinaryValue("MDIChildWindowPlacement", &pData, &nBytes) == SEC_PTN_OK && nBytes == sizeof(m_wpMDIChild))
    memcpy(&m_wpMDIChild, pData, sizeof(m_wpMDIChild));
  // The buffer belongs to the caller. If no value was found the pointer is still NULL or unused,
  // and delete[] accepts NULL.
  delete[] pData;
  p->GetBoolValue("AutoHide", m_bAutoHide, FALSE);
  p->GetBoolValue("AutoHidePinned", m_bAutoHidePinned, TRUE);
  p->GetLongValue("LastAlignedDocking", m_dwLastAlignedDocking, 0ul);
  CString strPct;
  p->GetStringValue("PctWidth", strPct, "0");
  m_fPctWidth = PctFromText(strPct);
  int v[6] = {0, 0, 0, 0, 0, 0};
  // The order of the keys must match the use of v below: two numbers each for floating, horizontal
  // and vertical, width before height.
  const char* keys[6] = {"MRUFloatCX",    "MRUFloatCY",    "MRUHorzDockCX",
                         "MRUHorzDockCY", "MRUVertDockCX", "MRUVertDockCY"};
  for (int i = 0; i < 6; i++) p->GetIntValue(keys[i], v[i]);
  m_szMRUFloat = CSize(v[0], v[1]);
  m_szMRUHorzDock = CSize(v[2], v[3]);
  m_szMRUVertDock = CSize(v[4], v[5]);
  p->GetLongValue("MRUDockingState", m_dwMRUDockingState, m_dwMRUDockingState);
  p->GetLongValue("DockingStyle", m_dwDockStyle, m_dwDockStyle);
  p->GetLongValue("TypeID", m_dwTypeID, 0ul);
  p->GetStringValue("ClassName", m_strClassName, "");
  p->GetStringValue("WindowName", m_strWindowName, "");
  p->GetIntValue("ResourceID", m_nResourceID, m_nResourceID);
}

// ---- dock state: forms -----------------------------------------------------------------------------------
SECDockState::SECDockState(SECBarFactory* pFactory) : m_pFactory(pFactory), m_pCreatedBars(NULL) {
  // The class name in front makes the call fixed, so the constructor does not depend on an
  // override in a derived class that is not built yet.
  SECDockState::GetScreenGeometry(m_rectDevice, m_rectClip);
}

SECDockState::~SECDockState() = default;

// The device rectangle carries only the size of the whole desktop and starts at 0, while the clip
// rectangle keeps the true origin. With a desktop from x = -1920 and 3840 wide, device runs from 0
// to 3840 and clip from -1920 plus the frame width to 1920 less a small icon's width. The margins
// leave room for the frame and caption at the top left and for an icon's size at the bottom right.
void SECDockState::GetScreenGeometry(CRect& rectDevice, CRect& rectClip) {
  int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  rectDevice.SetRect(0, 0, cx, cy);
  int cxFrame = ::GetSystemMetrics(SM_CXFRAME), cyFrame = ::GetSystemMetrics(SM_CYFRAME);
  rectClip.SetRect(x + cxFrame, y + ::GetSystemMetrics(SM_CYSMCAPTION) + cyFrame,
                   x + cx - ::GetSystemMetrics(SM_CXSMICON), y + cy - ::GetSystemMetrics(SM_CYSMICON) - cyFrame);
}

SECControlBarInfo* SECDockState::CreateBarInfo(SECBarFactory* pFactory) { return new SECControlBarInfo(pFactory); }

// Only records and logs the reason. The caller has to stop reading itself, and the text stays
// until the next load empties it.
void SECDockState::Refuse(LPCSTR lpszWhy) {
  m_strRefusal = lpszWhy;
  CString strLine;
  strLine.Format("docking layout refused, the frame keeps its layout: %s\n", lpszWhy);
  ::OutputDebugStringA(strLine);
}

void SECDockState::LoadState(LPCSTR lpszProfileName) {
  Clear();
  m_strRefusal.Empty();
  CString strSection;
  strSection.Format("%s-Summary", lpszProfileName);
  int nBars = ReadInt(strSection, "Bars", 0);
  // Tested before the base class runs, so a damaged count cannot make it create a huge number of
  // records. LoadState returns nothing, so the caller learns of the refusal through CheckState.
  if (nBars < 0 || nBars > SEC_DOCKSTATE_MAX_BARS) {
    CString strWhy;
    strWhy.Format("%d bar sections", nBars);
    Refuse(strWhy);
    return;
  }
  CDockState::LoadState(lpszProfileName);
}

void SECDockState::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) {
    m_strRefusal.Empty();
    // A version-1 layout carries no screen size: it is taken as this screen's.
    GetScreenGeometry(m_rectDevice, m_rectClip);
    m_sizeDevice = m_rectDevice.Size();
  }
  CDockState::Serialize(ar);
}

void SECDockState::SerializeBarInfo(CArchive& ar, CControlBarInfo* pInfo) {
  // Invariant 1: more records than a layout may hold end the reading.
  if (!ar.IsStoring() && m_arrBarInfo.GetSize() > SEC_DOCKSTATE_MAX_BARS)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // The cast is unchecked, so each record in this state must come from CreateBarInfo or be of a
  // class derived from SECControlBarInfo.
  static_cast<SECControlBarInfo*>(pInfo)->Serialize(ar, this);
}

BOOL SECDockState::SaveToTree(SECPersistentTreeNode* pParent) {
  if (pParent == NULL) return FALSE;
  SECPersistentTreeNode* pNode = pParent->AddChildNode("DockState");
  if (pNode == NULL) return FALSE;
  // Counts the nodes written, not the records. If the second of three records is an empty docked
  // dock bar, the nodes are Bar-0 and Bar-1 and "Bars" is 2, which is what the loading loop
  // expects.
  int nWritten = 0;
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
    if (GetInfo(i)->SaveToTree(pNode, nWritten)) nWritten++;
  CSize size = GetScreenSize();
  pNode->SetIntValue("Bars", nWritten);
  pNode->SetIntValue("ScreenCX", size.cx);
  pNode->SetIntValue("ScreenCY", size.cy);
  return TRUE;
}

BOOL SECDockState::LoadFromTree(SECPersistentTreeNode* pParent) {
  Clear();
  m_strRefusal.Empty();
  GetScreenGeometry(m_rectDevice, m_rectClip);
  SECPersistentTreeNode* pNode = pParent != NULL ? pParent->FindChild("DockState") : NULL;
  // A tree without a dock state leaves this state empty and sets no refusal. CheckState then
  // returns TRUE, so only this FALSE tells that nothing was loaded.
  if (pNode == NULL) return FALSE;
  int nBars = 0, cx = 0, cy = 0;
  pNode->GetIntValue("Bars", nBars);
  pNode->GetIntValue("ScreenCX", cx);
  pNode->GetIntValue("ScreenCY", cy);
  CSize size(cx, cy);
  // Kept exactly as stored, because CheckState judges the size later. A width of 0 is refused
  // there if the layout has any record.
  m_sizeDevice = size;
  if (nBars < 0 || nBars > SEC_DOCKSTATE_MAX_BARS) {
    CString strWhy;
    strWhy.Format("%d bar nodes", nBars);
    Refuse(strWhy);
    return FALSE;
  }
  // Must come before the loop, because each record scales its positions while it is being read.
  SetScreenSize(size);
  for (int i = 0; i < nBars; i++) {
    CString strName;
    strName.Format("Bar-%d", i);
    SECPersistentTreeNode* pChild = pNode->FindChild(strName);
    // A missing node is skipped and the others are still read. If a dock bar lists the lost bar,
    // CheckState refuses the layout because the entry names no record.
    if (pChild == NULL) continue;
    SECControlBarInfo* pInfo = CreateBarInfo(m_pFactory);
    // The list takes the record before it is filled, so an exception during reading does not leave
    // it without an owner.
    m_arrBarInfo.Add(pInfo);
    pInfo->LoadFromTree(pChild, this);
  }
  return TRUE;
}

// ---- dock state: the whole-state check (invariant 1) -----------------------------------------------------
BOOL SECDockState::CheckState(CString& strWhy) const {
  // Must be the first test. A refused count leaves the list empty, and an empty list passes below.
  if (!m_strRefusal.IsEmpty()) {
    strWhy = m_strRefusal;
    return FALSE;
  }
  INT_PTR nCount = m_arrBarInfo.GetSize();
  if (nCount > SEC_DOCKSTATE_MAX_BARS) {
    strWhy.Format("%d records", (int)nCount);
    return FALSE;
  }
  // An empty layout is valid and needs no screen size, so this comes before the size test.
  if (nCount == 0) return TRUE;
  if (m_sizeDevice.cx <= 0 || m_sizeDevice.cy <= 0 || m_sizeDevice.cx > kMaxScreen || m_sizeDevice.cy > kMaxScreen) {
    strWhy.Format("screen size %d x %d", (int)m_sizeDevice.cx, (int)m_sizeDevice.cy);
    return FALSE;
  }
  CMap<UINT, UINT, BOOL, BOOL> ids;
  // All ids are gathered before any record is checked, because a dock bar may list a bar whose
  // record comes later.
  for (INT_PTR i = 0; i < nCount; i++) ids.SetAt(GetInfo(i)->m_nBarID, TRUE);
  for (INT_PTR i = 0; i < nCount; i++) {
    const SECControlBarInfo* p = GetInfo(i);
    // Prepares the start of the message for this record. In the returns below, += appends the
    // reason and the comma operator then yields FALSE.
    strWhy.Format("record %d (bar %u): ", (int)i, p->m_nBarID);
    if (p->m_nBarID < 1 || p->m_nBarID > 0xFFFF) return strWhy += "id out of range", FALSE;
    // An empty name passes, as the archive form does not read one. Otherwise the class must be
    // registered with the runtime and be a dock bar or a library bar, depending on the kind of
    // record, so a layout cannot name a class of another kind.
    if (!p->m_strClassName.IsEmpty()) {
      CRuntimeClass* pClass = CRuntimeClass::FromName(p->m_strClassName);
      CRuntimeClass* pBase = p->m_bDockBar ? RUNTIME_CLASS(CDockBar) : RUNTIME_CLASS(SECControlBar);
      if (pClass == NULL || !pClass->IsDerivedFrom(pBase)) return strWhy += "unknown class " + p->m_strClassName, FALSE;
    }
    if (!SizeInRange(p->m_szMRUFloat) || !SizeInRange(p->m_szMRUHorzDock) || !SizeInRange(p->m_szMRUVertDock))
      return strWhy += "size out of range", FALSE;
    // Written as a negated range so that a NaN is refused too: each comparison with it is false.
    if (!(p->m_fPctWidth >= 0.0f && p->m_fPctWidth <= 1.0f)) return strWhy += "share out of range", FALSE;
    if (!PointInRange(p->m_pointPos) || !PointInRange(p->m_ptMRUFloatPos) || !RectInRange(p->m_rectMRUDockPos) ||
        p->m_nMRUWidth > (UINT)kMaxCoord)
      return strWhy += "position out of range", FALSE;
    if (p->m_dwTypeID != SEC_BARTYPE_NONE && p->m_dwTypeID != SEC_BARTYPE_TOOLBAR &&
        p->m_dwTypeID != SEC_BARTYPE_MENUBAR)
      return strWhy += "unknown type id", FALSE;
    if (p->m_pInfoEx != NULL && !p->m_pInfoEx->IsValid()) return strWhy += "corrupt extension record", FALSE;
    // The side matters only for auto-hide bars and is not tested for others. Zero means that no
    // side was recorded and is accepted.
    if (p->m_bAutoHide && p->m_dwLastAlignedDocking != 0 && p->m_dwLastAlignedDocking != CBRS_ALIGN_LEFT &&
        p->m_dwLastAlignedDocking != CBRS_ALIGN_TOP && p->m_dwLastAlignedDocking != CBRS_ALIGN_RIGHT &&
        p->m_dwLastAlignedDocking != CBRS_ALIGN_BOTTOM)
      return strWhy += "unknown side", FALSE;
    for (INT_PTR k = 0; k < p->m_arrBarID.GetSize(); k++) {
      UINT_PTR nEntry = (UINT_PTR)p->m_arrBarID[k];
      BOOL bKnown;
      // A zero entry separates the rows of a dock bar and names no bar.
      if (nEntry == 0) continue;
      // The low 16 bits are the bar id and must belong to a record of this layout; above them only
      // the placeholder bits may be set. An entry 0x0000E801 thus needs a record with id 0xE801.
      if ((nEntry & ~(UINT_PTR)(AFX_DOCKSTATE_PLACEHOLDER | 0xFFFF)) != 0 ||
          !ids.Lookup((UINT)(nEntry & 0xFFFF), bKnown))
        return strWhy += "dock-bar entry names no bar of this layout", FALSE;
    }
  }
  // The text still holds the prefix of the last record, so it is cleared to give no reason on
  // success.
  strWhy.Empty();
  return TRUE;
}
