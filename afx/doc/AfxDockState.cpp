// AfxDockState.cpp - CDockState and CControlBarInfo (profile and archive forms, scaling),
// the bars' and dock bars' records, and the frame's bar-state load and save.
#include "afxext.h"

#include <algorithm>

// Carries a frame's docking layout between live windows and storage. On saving, the frame asks its
// bars and dock bars to fill records, which the state writes to profile sections or an archive. On
// loading, the state first learns the stored screen size, then reads records whose positions are
// scaled and clipped as they arrive. Applying a state matches records to windows, lets dock bars
// rebuild their bar arrays, then lets bars restore themselves, and last settles the floating
// frames. The state owns the records; their bar pointers are mere lookups, reset at each apply.
IMPLEMENT_SERIAL(CDockState, CObject, 0)

namespace {
// Counts read from a profile are bounded: a damaged value must not make the loader
// create or read millions of records.
const int kMaxRecords = 1024;

// Brings a profile count into 0..kMaxRecords: -3 gives 0, 12 stays 12 and 5000 gives 1024. Used
// for the number of bar sections and for the entries of one dock bar.
int ClampCount(int n) { return n < 0 ? 0 : std::min(n, kMaxRecords); }

// Neither stored form has a dock-bar flag, so both loaders derive m_bDockBar from the ID with this
// range test. It relies on the dock bar IDs lying between the top and the float ID.
inline BOOL IsDockBarID(UINT nID) { return nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_FLOAT; }
}  // namespace

// ---- CControlBarInfo ------------------------------------------------------------------------------
CControlBarInfo::CControlBarInfo()
    : m_nBarID(0), m_bVisible(TRUE), m_bFloating(FALSE), m_bHorz(TRUE), m_bDockBar(FALSE), m_pointPos(-1, -1),
      m_nMRUWidth(32767), m_bDocking(FALSE), m_uMRUDockID(0), m_rectMRUDockPos(0, 0, 0, 0), m_dwMRUFloatStyle(0),
      m_ptMRUFloatPos(0, 0), m_pBar(NULL) {}

// A bar array holding just its leading row mark gives one entry, hence the limit of 1 rather than
// 0. A hidden dock bar does not qualify, because its state differs from the defaults and has to be
// written.
BOOL CControlBarInfo::IsEmptyDockedDockBar() const {
  return m_bDockBar && m_bVisible && !m_bFloating && m_pointPos.x == -1 && m_pointPos.y == -1 &&
         m_arrBarID.GetSize() <= 1;
}

BOOL CControlBarInfo::SaveState(LPCSTR lpszProfileName, int nIndex) {
  CWinApp* pApp = AfxGetApp();
  CString strSection;
  strSection.Format("%s-Bar%d", lpszProfileName, nIndex);
  // Values at their default are left out below, so a "Visible" of 0 surviving from an earlier save
  // would be read back as if it were current.
  pApp->WriteProfileString(strSection, NULL, NULL);  // the section starts empty
  // FALSE tells CDockState::SaveState to use the same index for the next record, which keeps the
  // section numbers free of gaps.
  if (IsEmptyDockedDockBar()) return FALSE;
  pApp->WriteProfileInt(strSection, "BarID", (int)m_nBarID);
  if (!m_bVisible) pApp->WriteProfileInt(strSection, "Visible", 0);
  // A record that does not float loads with m_bHorz TRUE whatever it held. SetDockState consults
  // the flag just for floating dock bars, to choose the alignment of the new frame.
  if (m_bFloating) {
    pApp->WriteProfileInt(strSection, "Horz", m_bHorz);
    pApp->WriteProfileInt(strSection, "Floating", TRUE);
  }
  // Each coordinate is tested alone. A position of (-1, 40) writes just "YPos", and the missing
  // "XPos" loads as -1 again.
  if (m_pointPos.x != -1) pApp->WriteProfileInt(strSection, "XPos", m_pointPos.x);
  if (m_pointPos.y != -1) pApp->WriteProfileInt(strSection, "YPos", m_pointPos.y);
  if (m_nMRUWidth != 32767) pApp->WriteProfileInt(strSection, "MRUWidth", (int)m_nMRUWidth);
  if (m_bDocking) {
    pApp->WriteProfileInt(strSection, "Docking", TRUE);
    pApp->WriteProfileInt(strSection, "MRUDockID", (int)m_uMRUDockID);
    pApp->WriteProfileInt(strSection, "MRUDockLeftPos", m_rectMRUDockPos.left);
    pApp->WriteProfileInt(strSection, "MRUDockTopPos", m_rectMRUDockPos.top);
    pApp->WriteProfileInt(strSection, "MRUDockRightPos", m_rectMRUDockPos.right);
    pApp->WriteProfileInt(strSection, "MRUDockBottomPos", m_rectMRUDockPos.bottom);
    pApp->WriteProfileInt(strSection, "MRUFloatStyle", (int)m_dwMRUFloatStyle);
    pApp->WriteProfileInt(strSection, "MRUFloatXPos", m_ptMRUFloatPos.x);
    pApp->WriteProfileInt(strSection, "MRUFloatYPos", m_ptMRUFloatPos.y);
  }
  // A single 0 entry needs no keys: CDockBar::SetBarInfo starts its array with a row mark anyway,
  // so an empty list and a lone 0 rebuild the same array.
  if (m_arrBarID.GetSize() > 1) {
    pApp->WriteProfileInt(strSection, "Bars", (int)m_arrBarID.GetSize());
    for (INT_PTR i = 0; i < m_arrBarID.GetSize(); i++) {
      CString strKey;
      strKey.Format("Bar#%d", (int)i);
      pApp->WriteProfileInt(strSection, strKey, (int)(UINT_PTR)m_arrBarID[i]);
    }
  }
  return TRUE;
}

// Fills the record from section nIndex, with defaults for missing keys. The state's screen size
// must be set beforehand, since positions are scaled here while reading. The result is FALSE when
// no bar ID was found, but the record is filled all the same.
BOOL CControlBarInfo::LoadState(LPCSTR lpszProfileName, int nIndex, CDockState* pDockState) {
  CWinApp* pApp = AfxGetApp();
  CString strSection;
  strSection.Format("%s-Bar%d", lpszProfileName, nIndex);
  m_nBarID = pApp->GetProfileInt(strSection, "BarID", 0);
  m_bDockBar = IsDockBarID(m_nBarID);
  m_bVisible = (BOOL)pApp->GetProfileInt(strSection, "Visible", TRUE);
  m_bHorz = (BOOL)pApp->GetProfileInt(strSection, "Horz", TRUE);
  m_bFloating = (BOOL)pApp->GetProfileInt(strSection, "Floating", FALSE);
  m_pointPos.x = (int)pApp->GetProfileInt(strSection, "XPos", -1);
  m_pointPos.y = (int)pApp->GetProfileInt(strSection, "YPos", -1);
  // (-1, -1) means "no position" and must not be scaled: going from 800 to 1600 pixels it would
  // become (-2, -2) and pass for a real place. Docked positions are relative to their dock bar, so
  // they are not clipped to the screen.
  if (m_pointPos.x != -1 || m_pointPos.y != -1) {
    pDockState->ScalePoint(m_pointPos);
    if (m_bFloating) pDockState->ClipPoint(m_pointPos);
  }
  m_nMRUWidth = pApp->GetProfileInt(strSection, "MRUWidth", 32767);
  m_bDocking = (BOOL)pApp->GetProfileInt(strSection, "Docking", 0);
  // Without a dock context the MRU members keep the values they had, which are the constructor's
  // for a new record.
  if (m_bDocking) {
    m_uMRUDockID = pApp->GetProfileInt(strSection, "MRUDockID", 0);
    m_rectMRUDockPos.left = (int)pApp->GetProfileInt(strSection, "MRUDockLeftPos", 0);
    m_rectMRUDockPos.top = (int)pApp->GetProfileInt(strSection, "MRUDockTopPos", 0);
    m_rectMRUDockPos.right = (int)pApp->GetProfileInt(strSection, "MRUDockRightPos", 0);
    m_rectMRUDockPos.bottom = (int)pApp->GetProfileInt(strSection, "MRUDockBottomPos", 0);
    pDockState->ScaleRectPos(m_rectMRUDockPos);
    m_dwMRUFloatStyle = pApp->GetProfileInt(strSection, "MRUFloatStyle", 0);
    m_ptMRUFloatPos.x = (int)pApp->GetProfileInt(strSection, "MRUFloatXPos", 0);
    m_ptMRUFloatPos.y = (int)pApp->GetProfileInt(strSection, "MRUFloatYPos", 0);
    pDockState->ScalePoint(m_ptMRUFloatPos);
    pDockState->ClipPoint(m_ptMRUFloatPos);
  }
  m_arrBarID.RemoveAll();
  // Entries whose "Bar#" key is missing read as 0, which is a row end, so a short list does no
  // more than close a row.
  int nBars = ClampCount((int)pApp->GetProfileInt(strSection, "Bars", 0));
  for (int i = 0; i < nBars; i++) {
    CString strKey;
    strKey.Format("Bar#%d", i);
    m_arrBarID.Add((void*)(UINT_PTR)pApp->GetProfileInt(strSection, strKey, 0));
  }
  return m_nBarID != 0;
}

void CControlBarInfo::Serialize(CArchive& ar, CDockState* pDockState) {
  SerializePosition(ar, pDockState);
  SerializeBarIDs(ar);
}

// The state's version decides whether the MRU fields are in the stream. CDockState::Serialize
// therefore sets m_dwVersion before it reads the first record. Reading must follow the order of
// the storing branch field by field.
void CControlBarInfo::SerializePosition(CArchive& ar, CDockState* pDockState) {
  if (ar.IsStoring()) {
    ar << (DWORD)m_nBarID << (DWORD)m_bVisible << (DWORD)m_bFloating << (DWORD)m_bHorz;
    ar << (LONG)m_pointPos.x << (LONG)m_pointPos.y;
    if (pDockState->GetVersion() > 1) {
      ar << (DWORD)m_nMRUWidth << (DWORD)m_bDocking;
      // The docking flag goes out ahead of its fields, so that the reader knows whether the eight
      // values after it are present or the dock-bar entries come next.
      if (m_bDocking) {
        ar << (DWORD)m_uMRUDockID << (LONG)m_rectMRUDockPos.left << (LONG)m_rectMRUDockPos.top
           << (LONG)m_rectMRUDockPos.right << (LONG)m_rectMRUDockPos.bottom << (DWORD)m_dwMRUFloatStyle
           << (LONG)m_ptMRUFloatPos.x << (LONG)m_ptMRUFloatPos.y;
      }
    }
    return;
  }
  DWORD dw;
  LONG l1, l2, l3, l4;
  ar >> dw;
  m_nBarID = dw;
  m_bDockBar = IsDockBarID(m_nBarID);
  ar >> dw;
  m_bVisible = dw != 0;
  ar >> dw;
  m_bFloating = dw != 0;
  ar >> dw;
  m_bHorz = dw != 0;
  ar >> l1 >> l2;
  m_pointPos = CPoint(l1, l2);
  // Same rule as in LoadState: the "no position" mark stays unscaled, and clipping is for floating
  // records.
  if (m_pointPos.x != -1 || m_pointPos.y != -1) {
    pDockState->ScalePoint(m_pointPos);
    if (m_bFloating) pDockState->ClipPoint(m_pointPos);
  }
  if (pDockState->GetVersion() > 1) {
    ar >> dw;
    m_nMRUWidth = dw;
    ar >> dw;
    m_bDocking = dw != 0;
    if (m_bDocking) {
      ar >> dw;
      m_uMRUDockID = dw;
      ar >> l1 >> l2 >> l3 >> l4;
      m_rectMRUDockPos = CRect(l1, l2, l3, l4);
      pDockState->ScaleRectPos(m_rectMRUDockPos);
      ar >> dw;
      m_dwMRUFloatStyle = dw;
      ar >> l1 >> l2;
      m_ptMRUFloatPos = CPoint(l1, l2);
      pDockState->ScalePoint(m_ptMRUFloatPos);
      pDockState->ClipPoint(m_ptMRUFloatPos);
    }
  }
}

void CControlBarInfo::SerializeBarIDs(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (LONG)m_arrBarID.GetSize();
    for (INT_PTR i = 0; i < m_arrBarID.GetSize(); i++) ar << (DWORD)(UINT_PTR)m_arrBarID[i];
    return;
  }
  LONG nCount;
  ar >> nCount;
  // A bad count raises an exception instead of being clamped as in the profile form. Clamping
  // would leave entries unread, and the next record would start in the middle of them. 65536 is
  // accepted, 65537 is not. The check comes before the old entries are dropped.
  if (nCount < 0 || nCount > 0x10000) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  m_arrBarID.RemoveAll();
  for (LONG i = 0; i < nCount; i++) {
    DWORD dw;
    ar >> dw;  // raises endOfFile when the data ends before the count says
    m_arrBarID.Add((void*)(UINT_PTR)dw);
  }
}

// ---- CDockState -----------------------------------------------------------------------------------------
CDockState::CDockState() : m_dwVersion(2), m_bScaling(FALSE), m_sizeDevice(0, 0) {
  // A virtual call from a constructor cannot reach a derived class. LoadState and Serialize ask
  // for the geometry again through the virtual call, and there an override takes effect.
  CDockState::GetScreenGeometry(m_rectDevice, m_rectClip);
}

CDockState::~CDockState() { Clear(); }

// The records are deleted through the base pointer, which works for derived ones from NewBarInfo
// because the destructor is virtual. The bars they point to are not touched.
void CDockState::Clear() {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
  m_arrBarInfo.RemoveAll();
}

// The bottom edge is inset by the same caption and frame height as the top. With a 1920x1080
// screen, a 4 pixel frame and a 16 pixel caption, the clip rectangle is (4, 20, 1916, 1060).
void CDockState::GetScreenGeometry(CRect& rectDevice, CRect& rectClip) {
  int cx = ::GetSystemMetrics(SM_CXSCREEN);
  int cy = ::GetSystemMetrics(SM_CYSCREEN);
  rectDevice.SetRect(0, 0, cx, cy);
  int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
  int cyTop = ::GetSystemMetrics(SM_CYSMCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
  rectClip.SetRect(cxFrame, cyTop, cx - cxFrame, cy - cyTop);
}

// Returns the current screen, not the stored m_sizeDevice. Loaded positions have already been
// scaled to the current screen, so a layout saved again must carry this size, or it would be
// scaled twice.
CSize CDockState::GetScreenSize() { return m_rectDevice.Size(); }

// Takes the size saved with a layout. It compares against m_rectDevice, so the geometry must be
// fetched first. A zero or negative size, as when the profile keys are missing, turns scaling off
// and also keeps ScalePoint from dividing by zero.
void CDockState::SetScreenSize(CSize& size) {
  m_sizeDevice = size;
  m_bScaling = size.cx > 0 && size.cy > 0 && size != m_rectDevice.Size();
}

// Multiplies by the current size and divides by the stored one, rounding to nearest. From 800x600
// to 1600x1200, (100, 50) becomes (200, 100).
void CDockState::ScalePoint(CPoint& pt) {
  if (!m_bScaling) return;
  CSize sizeDevice = m_rectDevice.Size();
  pt.x = ::MulDiv(pt.x, sizeDevice.cx, m_sizeDevice.cx);
  pt.y = ::MulDiv(pt.y, sizeDevice.cy, m_sizeDevice.cy);
}

// Moves the rectangle without resizing it, since a bar does not grow with the screen. From 800x600
// to 1600x1200, (100, 50, 300, 80) becomes (200, 100, 400, 130), still 200 by 30.
void CDockState::ScaleRectPos(CRect& rect) {
  if (!m_bScaling) return;
  CPoint pt = rect.TopLeft();
  ScalePoint(pt);
  rect.OffsetRect(pt - rect.TopLeft());
}

// Each coordinate is pulled to the nearest edge on its own. With a clip rectangle of (4, 20, 1916,
// 1060), (2500, -10) becomes (1916, 20).
void CDockState::ClipPoint(CPoint& pt) {
  // A floating window keeps a grip on the screen (invariant 2); a point on no monitor
  // starts at the clip rectangle's corner.
  if (pt.x < m_rectClip.left) pt.x = m_rectClip.left;
  if (pt.x > m_rectClip.right) pt.x = m_rectClip.right;
  if (pt.y < m_rectClip.top) pt.y = m_rectClip.top;
  if (pt.y > m_rectClip.bottom) pt.y = m_rectClip.bottom;
  if (::MonitorFromPoint(pt, MONITOR_DEFAULTTONULL) == NULL) pt = m_rectClip.TopLeft();
}

void CDockState::SaveState(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  int nWritten = 0;
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    // The index advances just for records that were written: of three records with the second
    // skipped, the third goes to section 1 and the count is 2. Sections left over from a longer
    // earlier save lie beyond the count and are not read.
    if (pInfo->SaveState(lpszProfileName, nWritten)) nWritten++;
  }
  CString strSection;
  strSection.Format("%s-Summary", lpszProfileName);
  pApp->WriteProfileInt(strSection, "Bars", nWritten);
  CSize size = GetScreenSize();
  pApp->WriteProfileInt(strSection, "ScreenCX", size.cx);
  pApp->WriteProfileInt(strSection, "ScreenCY", size.cy);
}

// The order matters: the geometry comes first, then the stored size that is compared with it, then
// the records that scale themselves by both. A profile without a summary gives an empty state.
void CDockState::LoadState(LPCSTR lpszProfileName) {
  Clear();
  GetScreenGeometry(m_rectDevice, m_rectClip);
  CWinApp* pApp = AfxGetApp();
  CString strSection;
  strSection.Format("%s-Summary", lpszProfileName);
  int nBars = ClampCount((int)pApp->GetProfileInt(strSection, "Bars", 0));
  CSize size((int)pApp->GetProfileInt(strSection, "ScreenCX", 0), (int)pApp->GetProfileInt(strSection, "ScreenCY", 0));
  SetScreenSize(size);
  for (int i = 0; i < nBars; i++) {
    CControlBarInfo* pInfo = NewBarInfo();
    // Added before it is loaded, so that the state already owns the record and Clear will delete
    // it.
    m_arrBarInfo.Add(pInfo);
    pInfo->LoadState(lpszProfileName, i, this);
  }
}

void CDockState::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (DWORD)m_dwVersion;
    if (m_dwVersion > 1) {
      CSize size = GetScreenSize();
      ar << (LONG)size.cx << (LONG)size.cy;
    }
    ar << (WORD)m_arrBarInfo.GetSize();
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
      SerializeBarInfo(ar, static_cast<CControlBarInfo*>(m_arrBarInfo[i]));
    return;
  }
  Clear();
  GetScreenGeometry(m_rectDevice, m_rectClip);
  m_bScaling = FALSE;  // a version-1 layout carries no screen size: nothing to scale
  DWORD dwVersion;
  ar >> dwVersion;
  // An unknown version is refused before any field that depends on it is read. The previous
  // records are already gone by then.
  if (dwVersion != 1 && dwVersion != 2) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  m_dwVersion = dwVersion;
  if (m_dwVersion > 1) {
    LONG cx, cy;
    ar >> cx >> cy;
    CSize size(cx, cy);
    SetScreenSize(size);
  }
  WORD nCount;
  ar >> nCount;
  for (WORD i = 0; i < nCount; i++) {
    CControlBarInfo* pInfo = NewBarInfo();
    m_arrBarInfo.Add(pInfo);  // owned from here, even when its reading fails
    SerializeBarInfo(ar, pInfo);
  }
  // Records are complete in memory whichever version was read, so a later store uses version 2,
  // with screen size and MRU fields.
  m_dwVersion = 2;
}

// ---- records of bars and dock bars ---------------------------------------------------------------------
void CControlBar::GetBarInfo(CControlBarInfo* pInfo) {
  pInfo->m_nBarID = (UINT)GetDlgCtrlID();
  pInfo->m_pBar = this;
  pInfo->m_bVisible = IsVisible();
  pInfo->m_nMRUWidth = m_nMRUWidth;
  pInfo->m_bDockBar = FALSE;
  pInfo->m_bFloating = FALSE;  // only dock bars float
  pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  // A position is kept just for a bar in a docked dock bar, in that dock bar's client coordinates,
  // so it stays valid when the frame moves. For a floating bar, the record of the floating dock
  // bar holds the place.
  if (m_pDockBar != NULL && !m_pDockBar->m_bFloating) {
    CRect rect;
    GetWindowRect(&rect);
    m_pDockBar->ScreenToClient(&rect);
    pInfo->m_pointPos = rect.TopLeft();
  } else {
    pInfo->m_pointPos = CPoint(-1, -1);
  }
  pInfo->m_bDocking = m_pDockContext != NULL;
  if (m_pDockContext != NULL) {
    pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
    pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
    pInfo->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
    pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
  }
}

// Runs after the dock bars have rebuilt their arrays, because the move below depends on which dock
// bar now holds this one. The recorded MRU values are dropped when the bar has no dock context to
// receive them.
void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*) {
  m_nMRUWidth = pInfo->m_nMRUWidth;
  if (pInfo->m_bDocking && m_pDockContext != NULL) {
    m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
    m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
    m_pDockContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
    m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
  }
  UINT nFlags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | (pInfo->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  // The recorded point is relative to a docked dock bar, so it means nothing for a bar that floats
  // or has no dock bar. Such a bar is shown or hidden where it is.
  if ((pInfo->m_pointPos.x == -1 && pInfo->m_pointPos.y == -1) || m_pDockBar == NULL || m_pDockBar->m_bFloating)
    nFlags |= SWP_NOMOVE;
  // A delayed show or hide still pending would later override the visibility just restored.
  m_nStateFlags &= ~(delayHide | delayShow);
  SetWindowPos(NULL, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo) {
  pInfo->m_nBarID = (UINT)GetDlgCtrlID();
  pInfo->m_pBar = this;
  pInfo->m_bDockBar = TRUE;
  pInfo->m_bFloating = m_bFloating;
  pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  pInfo->m_nMRUWidth = m_nMRUWidth;
  pInfo->m_bDocking = FALSE;
  if (m_bFloating) {
    // A floating dock bar is where its frame is, and as visible as that frame.
    CFrameWnd* pFrame = GetParentFrame();
    CRect rect;
    pFrame->GetWindowRect(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    pInfo->m_bVisible = pFrame->IsWindowVisible() || GetDockedVisibleCount() > 0;
  } else {
    pInfo->m_pointPos = CPoint(-1, -1);
    pInfo->m_bVisible = (GetStyle() & WS_VISIBLE) != 0;
  }
  pInfo->m_arrBarID.RemoveAll();
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    void* p = m_arrBars[i];
    // Turns one array slot into a storable entry. A placeholder slot holds a bare ID in place of a
    // pointer: 0xE800 is recorded as 0x1E800, while a live bar with that ID is recorded as 0xE800.
    // A bar without a window becomes 0.
    UINT_PTR nEntry;
    if (p == NULL) nEntry = 0;
    else if (IsPlaceHolder(p)) nEntry = (UINT_PTR)p | AFX_DOCKSTATE_PLACEHOLDER;
    else {
      CControlBar* pBar = static_cast<CControlBar*>(p);
      nEntry = pBar->m_hWnd != NULL ? (UINT_PTR)pBar->GetDlgCtrlID() : 0;
    }
    pInfo->m_arrBarID.Add((void*)nEntry);
  }
}

namespace {
// Takes pBar out of the array of its current dock bar without any layout or frame
// change (the dock state rebuilds every array it names).
void DetachQuietly(CControlBar* pBar, CDockBar* pNew) {
  CDockBar* pOld = pBar->m_pDockBar;
  // When the bar already belongs to the dock bar being rebuilt there is nothing to remove, as
  // SetBarInfo has emptied that array.
  if (pOld == NULL || pOld == pNew) return;
  int nPos = pOld->FindBar(pBar);
  // Slot 0 is the leading row mark, so a real bar is found at 1 or higher.
  if (nPos > 0) {
    pOld->m_arrBars.RemoveAt(nPos);
    // Taking out the sole bar of a row leaves two row marks side by side. Removing A from [NULL,
    // A, NULL, B, NULL] gives [NULL, NULL, B, NULL], and dropping one mark gives [NULL, B, NULL].
    if (nPos < pOld->m_arrBars.GetSize() && pOld->m_arrBars[nPos - 1] == NULL && pOld->m_arrBars[nPos] == NULL)
      pOld->m_arrBars.RemoveAt(nPos);
  }
  pBar->m_pDockBar = NULL;
}
}  // namespace

// Rebuilds the array from the record's entries. The old array is copied first, so that bars the
// record does not name can be found again at the end.
void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) {
  CPtrArray arrOld;
  arrOld.Copy(m_arrBars);
  m_arrBars.RemoveAll();
  m_arrBars.Add(NULL);
  for (INT_PTR i = 0; i < pInfo->m_arrBarID.GetSize(); i++) {
    UINT_PTR nEntry = (UINT_PTR)pInfo->m_arrBarID[i];
    if (nEntry == 0) {
      // Repeated row ends collapse into one: the entries 0, A, 0, 0, B, 0 give [NULL, A, NULL, B,
      // NULL].
      if (m_arrBars[m_arrBars.GetSize() - 1] != NULL) m_arrBars.Add(NULL);  // invariant 2
      continue;
    }
    // The low 16 bits are the ID with the placeholder bit removed: 0x1E800 gives 0xE800.
    UINT nID = (UINT)(nEntry & 0xFFFF);
    CControlBar* pBar = (nEntry & AFX_DOCKSTATE_PLACEHOLDER) ? NULL : pFrameWnd->GetControlBar(nID);
    // An ID that names a dock bar, or a bar already placed in this array, must not be inserted as
    // a live bar, since a dock bar cannot hold another and a bar has one place.
    if (pBar == NULL || pBar->IsDockBar() || FindBar(pBar) > 0) {
      // A bar that does not exist (yet), or one floated away: its place is kept.
      if (FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)nID)) < 0) m_arrBars.Add((void*)(UINT_PTR)nID);
      continue;
    }
    DetachQuietly(pBar, this);
    m_arrBars.Add(pBar);
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->m_pDockBar = this;
    // The bar gives up the alignment of its former place and takes this dock bar's, and its
    // floating style follows whether this dock bar floats.
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY | (m_bFloating ? CBRS_FLOATING : 0);
    pBar->SetBarStyle(dwStyle);
  }
  // Bars that were here and are named nowhere in the record stay, in a last row.
  BOOL bRowOpen = FALSE;
  for (INT_PTR i = 0; i < arrOld.GetSize(); i++) {
    void* p = arrOld[i];
    if (p == NULL || IsPlaceHolder(p)) continue;
    CControlBar* pBar = static_cast<CControlBar*>(p);
    // Skips bars that another dock bar has taken over meanwhile, which shows in their m_pDockBar,
    // and those the record has already placed.
    if (pBar->m_pDockBar != this || FindBar(pBar) > 0) continue;
    m_arrBars.Add(pBar);
    bRowOpen = TRUE;
  }
  // The array has to end with a row mark. An empty one keeps its single leading NULL.
  if (bRowOpen || m_arrBars[m_arrBars.GetSize() - 1] != NULL) m_arrBars.Add(NULL);
  // A floating dock bar puts its frame where it was.
  if (m_bFloating && (pInfo->m_pointPos.x != -1 || pInfo->m_pointPos.y != -1)) {
    CFrameWnd* pFrame = GetParentFrame();
    pFrame->SetWindowPos(NULL, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A docked dock bar is shown or hidden here. For a floating one, SetDockState decides later
  // through its frame, once the bars have their own visibility.
  if (!m_bFloating) {
    if (pInfo->m_bVisible) ShowWindow(SW_SHOWNA);
    else ShowWindow(SW_HIDE);
  }
}

// ---- the frame's layout state ------------------------------------------------------------------------
void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    // A bar without a window has no ID or position to record.
    if (pBar->m_hWnd == NULL) continue;
    CControlBarInfo* pInfo = new CControlBarInfo;
    pBar->GetBarInfo(pInfo);
    state.m_arrBarInfo.Add(pInfo);
  }
}

void CFrameWnd::SetDockState(const CDockState& state) {
  // 1. Every record finds its bar; floating dock bars get new floating frames.
  CPtrArray arrNewFloating;
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    pInfo->m_pBar = NULL;
    // Floating dock bars are not matched to existing ones: each record gets a new frame, and old
    // frames that lose their bars to it are destroyed in step 3.
    if (pInfo->m_bFloating && pInfo->m_bDockBar) {
      CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
      pInfo->m_pBar = &pDockFrame->m_wndDockBar;
      arrNewFloating.Add(pInfo->m_pBar);
    } else if (!(pInfo->m_bDockBar && pInfo->m_nBarID == AFX_IDW_DOCKBAR_FLOAT)) {
      // A record with the floating ID but no floating flag is not looked up. Its m_pBar stays NULL
      // and both passes below skip it.
      pInfo->m_pBar = GetControlBar(pInfo->m_nBarID);
    }
  }
  // 2. Dock bars take their bars; bars take their own state.
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    if (pInfo->m_pBar != NULL && pInfo->m_pBar->IsDockBar()) pInfo->m_pBar->SetBarInfo(pInfo, this);
  }
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    if (pInfo->m_pBar != NULL && !pInfo->m_pBar->IsDockBar()) pInfo->m_pBar->SetBarInfo(pInfo, this);
  }
  // 3. Floating frames: the old ones left empty go, the others are shown or hidden with
  //    their bars.
  CPtrArray arrFloating;
  // The floating dock bars are collected first, so that destroying a frame below cannot disturb a
  // walk over the frame's own bar list.
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->IsDockBar() && static_cast<CDockBar*>(pBar)->m_bFloating && pBar->m_hWnd != NULL) arrFloating.Add(pBar);
  }
  for (INT_PTR i = 0; i < arrFloating.GetSize(); i++) {
    CDockBar* pDockBar = static_cast<CDockBar*>(arrFloating[i]);
    CFrameWnd* pFrame = pDockBar->GetParentFrame();
    if (pFrame == NULL) continue;
    if (pDockBar->GetDockedCount() == 0) {
      pFrame->DestroyWindow();
    } else if (pDockBar->GetDockedVisibleCount() > 0) {
      // The frame is laid out before it is shown, so it appears with its restored bars already in
      // place.
      pFrame->RecalcLayout();
      pFrame->ShowWindow(SW_SHOWNA);
    } else {
      pFrame->ShowWindow(SW_HIDE);
    }
  }
  RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

// The bars should exist before this call, as records find them by ID. A docked ID without a bar
// becomes a placeholder in its dock bar. The local state frees its records on return.
void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  CDockState state;
  state.LoadState(lpszProfileName);
  SetDockState(state);
}
