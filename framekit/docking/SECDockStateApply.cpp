// SECDockStateApply.cpp - collecting a frame's layout into a dock state and applying a
// checked state to a frame, with the bars re-created from their class names.
#include "SECDockState.h"

#include <algorithm>

#include "SECAutoHideBar.h"
#include "SECDialogBar.h"
#include "SECDockBar.h"
#include "SECDockContext.h"

namespace {
// The content of a floating mini frame: the bar itself or the first bar of its dock bar.
BOOL HoldsFrameBar(CControlBar* pBar) {
  // A SECFrameBar counts only while it floats; a docked one gives FALSE here and is then passed
  // over by GetState's class test or kept, like other bars.
  if (pBar->IsKindOf(RUNTIME_CLASS(SECFrameBar))) return pBar->IsFloating();
  if (!pBar->IsDockBar() || !static_cast<CDockBar*>(pBar)->m_bFloating) return FALSE;
  // Only the first child window is looked at. FromHandlePermanent returns just the C++ object
  // already attached to the handle, so the class test runs on the real bar and not on a temporary
  // CWnd; a child without such an object gives FALSE.
  CWnd* pFirst = pBar->GetWindow(GW_CHILD);
  return pFirst != NULL && CWnd::FromHandlePermanent(pFirst->m_hWnd) != NULL &&
         CWnd::FromHandlePermanent(pFirst->m_hWnd)->IsKindOf(RUNTIME_CLASS(SECFrameBar));
}

// An unpinned auto-hide bar's frame stays where unpinning put it, hidden until its tab
// slides it out.
BOOL HoldsUnpinnedBar(CDockBar* pDock) {
  for (INT_PTR i = 0; i < pDock->m_arrBars.GetSize(); i++) {
    // Row breaks and placeholders in the dock bar's array come back as NULL, and the class test
    // must come before the cast because other kinds of bar may dock here too.
    CControlBar* pBar = pDock->GetDockedControlBar((int)i);
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)) &&
        static_cast<SECControlBar*>(pBar)->IsAutoHiddenUnpinned())
      return TRUE;
  }
  return FALSE;
}


// ResolveBars calls this for each record it cannot give an MDI child frame, so two such records
// bring up two message boxes, one after the other.
void SayMDIFloatNotAvailable() {
  CString strText;
  if (!strText.LoadString(IDS_SEC_MDI_FLOAT_NA))
    strText = "Bars floating in MDI child windows are not available; they stay where they are.";
  ::OutputDebugStringA("docking layout: " + strText + "\n");
  AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
}
}  // namespace

SECDockState::PFNCREATEMDIFLOATFRAME SECDockState::s_pfnCreateMDIFloatFrame = NULL;

// ---- the bar's side of the exchange ----------------------------------------------------------------------
void SECControlBar::GetBarInfoEx(SECControlBarInfo* pInfo) {
  // The platform part is filled first and the library fields are added to the same record.
  // OnGetBarInfoEx comes last, so an override sees a complete record and may replace values such
  // as the type id.
  GetBarInfo(pInfo);
  pInfo->m_szMRUHorzDock = m_szHorz;
  pInfo->m_szMRUVertDock = m_szVert;
  pInfo->m_szMRUFloat = m_szFloat;
  pInfo->m_dwMRUDockingState = m_dwSavedAlign;
  pInfo->m_dwDockStyle = m_dwDockStyle;
  pInfo->m_fPctWidth = m_fPctWidth;
  pInfo->m_dwStyle = m_dwStyle;
  pInfo->m_dwExStyle = m_dwExStyle;
  pInfo->m_bAutoHide = m_bAutoHideAllowed;
  pInfo->m_bAutoHidePinned = m_bPinned;
  pInfo->m_dwLastAlignedDocking = m_dwLastSide;
  pInfo->m_dwTypeID = SEC_BARTYPE_NONE;  // bars of a toolbar manager get theirs from it
  // Without a dock context the record keeps the value it was constructed with.
  if (m_pDockContext != NULL) pInfo->m_bPrevFloating = static_cast<SECDockContext*>(m_pDockContext)->m_bFloatedBefore;
  pInfo->m_strClassName = GetRuntimeClass()->m_lpszClassName;
  GetWindowText(pInfo->m_strWindowName);
  OnGetBarInfoEx(pInfo);
}

// The template id is stored before the base call so that it is already in the record when
// OnGetBarInfoEx runs. CreateBar needs it to build the dialog again.
void SECDialogBar::GetBarInfoEx(SECControlBarInfo* pInfo) {
  pInfo->m_nResourceID = m_nTemplateID;
  SECControlBar::GetBarInfoEx(pInfo);
}

// Copies a record back into the bar. Sizes, share and styles go in before CControlBar::SetBarInfo,
// which may show the bar. ApplyRecords passes FALSE for bAutoHide and calls RestoreAutoHide itself
// in a later pass.
void SECControlBar::SetBarInfoEx(SECControlBarInfo* pInfo, CFrameWnd* pFrame, BOOL bAutoHide) {
  m_nMRUWidth = pInfo->m_nMRUWidth;
  m_szHorz = pInfo->m_szMRUHorzDock;
  m_szVert = pInfo->m_szMRUVertDock;
  m_szFloat = pInfo->m_szMRUFloat;
  m_dwSavedAlign = pInfo->m_dwMRUDockingState;
  m_dwDockStyle = pInfo->m_dwDockStyle;
  m_fPctWidth = pInfo->m_fPctWidth;
  // The side bits are the dock bar's, which placed the bar already.
  DWORD dwKeep = CBRS_ALIGN_ANY | CBRS_FLOATING;
  // For example, a record saved with CBRS_ALIGN_LEFT, applied to a bar now standing in the top
  // dock bar, keeps CBRS_ALIGN_TOP and takes the other style bits from the record.
  SetBarStyle((pInfo->m_dwStyle & ~dwKeep) | (GetBarStyle() & dwKeep));
  if (pInfo->m_bDocking && m_pDockContext != NULL)
    static_cast<SECDockContext*>(m_pDockContext)->m_bFloatedBefore = pInfo->m_bPrevFloating;
  if (pInfo->m_pInfoEx != NULL) OnSetBarInfoEx(pInfo, pFrame);
  // An unpinned bar stays hidden in its floating frame until its tab slides it out.
  BOOL bVisible = pInfo->m_bVisible;
  // The condition matches the path on which RestoreAutoHide calls MoveToAutoHideBar. The flag is
  // changed only for the SetBarInfo call and put back after it, because RestoreAutoHide reads it
  // and the record outlives this call.
  if (pInfo->m_bAutoHide && !pInfo->m_bAutoHidePinned && pInfo->m_dwLastAlignedDocking != 0) pInfo->m_bVisible = FALSE;
  CControlBar::SetBarInfo(pInfo, pFrame);  // dock-context state, position, visibility
  pInfo->m_bVisible = bVisible;
  if (bAutoHide) RestoreAutoHide(pInfo, pFrame);
}

void SECControlBar::RestoreAutoHide(SECControlBarInfo* pInfo, CFrameWnd* pFrame) {
  if (!pInfo->m_bAutoHide) return;
  m_bAutoHideAllowed = TRUE;
  AttachAutoHideBars();
  m_bPinned = pInfo->m_bAutoHidePinned;
  m_dwLastSide = pInfo->m_dwLastAlignedDocking;
  // Zero means no side has been recorded, so there is no edge to dock back to or hide at; the bar
  // only keeps its auto-hide setting and pin state.
  if (m_dwLastSide == 0) return;
  if (m_bPinned) DockBackFromAutoHideBar(pInfo->m_bVisible);
  else MoveToAutoHideBar(m_dwLastSide);
  pFrame->RecalcLayout();
}

// ---- collecting ------------------------------------------------------------------------------------------
void SECDockState::GetState(CFrameWnd* pFrame) {
  // Records of an earlier collection go first, so the same state object can be filled again.
  Clear();
  m_strRefusal.Empty();
  GetScreenGeometry(m_rectDevice, m_rectClip);
  // The screen size is stored with the layout because positions are scaled against it on loading,
  // and CheckState refuses a state whose size is not positive.
  m_sizeDevice = m_rectDevice.Size();
  // Ids of the bars that got a record; the second loop checks dock-bar entries against it, which
  // is possible only after the whole list has been walked.
  CMap<UINT, UINT, BOOL, BOOL> recorded;
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd == NULL || HoldsFrameBar(pBar)) continue;
    BOOL bDockBar = pBar->IsKindOf(RUNTIME_CLASS(SECDockBar));
    if (!bDockBar && !pBar->IsKindOf(RUNTIME_CLASS(SECControlBar))) continue;
    SECControlBarInfo* pInfo = CreateBarInfo(m_pFactory);
    if (bDockBar) {
      SECDockBar* pDock = static_cast<SECDockBar*>(pBar);
      pDock->GetBarInfo(pInfo);
      pInfo->m_bMDIChild = pDock->m_bMDIChild;
      if (pDock->m_bMDIChild) {
        // The position of an MDI child is kept in its window placement instead;
        // RestoreMDIPlacements applies that.
        pInfo->m_pointPos = CPoint(0, 0);
        // Windows requires the length before GetWindowPlacement, and RestoreMDIPlacements tests
        // the same field before using the placement.
        pInfo->m_wpMDIChild.length = sizeof(WINDOWPLACEMENT);
        if (CFrameWnd* pChild = pDock->GetParentFrame()) pChild->GetWindowPlacement(&pInfo->m_wpMDIChild);
      }
    } else {
      static_cast<SECControlBar*>(pBar)->GetBarInfoEx(pInfo);
    }
    recorded.SetAt(pInfo->m_nBarID, TRUE);
    m_arrBarInfo.Add(pInfo);
  }
  // A dock bar names only bars of this layout: a bar the state does not keep (not one of
  // the library's) leaves its dock bar's entries, so that the saved state checks whole.
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    CPtrArray& entries = GetInfo(i)->m_arrBarID;
    // Walking backwards keeps the indexes still to be visited valid when RemoveAt closes a gap.
    for (INT_PTR k = entries.GetSize() - 1; k >= 0; k--) {
      UINT_PTR nEntry = (UINT_PTR)entries[k];
      BOOL b;
      // Zero entries are row breaks and stay. Only the low word is the bar id, so an entry 0x1E801
      // is looked up as 0xE801.
      if (nEntry != 0 && !recorded.Lookup((UINT)(nEntry & 0xFFFF), b)) entries.RemoveAt(k);
    }
  }
}

// ---- applying --------------------------------------------------------------------------------------------
BOOL SECDockState::SetState(CFrameWnd* pFrame) {
  CString strWhy;
  // The check comes before the first call that touches the frame, since the steps below create
  // windows and are not rolled back.
  if (pFrame == NULL || !CheckState(strWhy)) {
    Refuse(pFrame == NULL ? "no frame" : (LPCSTR)strWhy);
    return FALSE;
  }
  // The order matters: ResolveBars gives each remaining record a bar, ApplyRecords uses those
  // pointers without a null test, and the floating frames are placed once their bars are in them.
  ResolveBars(pFrame, pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
  ApplyRecords(pFrame);
  PlaceFloatingFrames();
  pFrame->RecalcLayout();
  if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
    RestoreMDIPlacements(pFrame);
    pFrame->DelayRecalcLayout();
  }
  return TRUE;
}

// Sets m_pBar in each record, and deletes and removes the records for which no bar is found or
// made. It runs backwards so that removing record 3 does not shift records 2 to 0, which are still
// to come.
void SECDockState::ResolveBars(CFrameWnd* pFrame, BOOL /*bMDIFrame*/) {
  for (INT_PTR i = m_arrBarInfo.GetSize() - 1; i >= 0; i--) {
    SECControlBarInfo* pInfo = GetInfo(i);
    pInfo->m_pBar = NULL;
    if (pInfo->m_bFloating && pInfo->m_bDockBar) {
      if (pInfo->m_bMDIChild) {
        CFrameWnd* pChild = s_pfnCreateMDIFloatFrame != NULL ? s_pfnCreateMDIFloatFrame(pFrame, pInfo) : NULL;
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
          pInfo->m_pBar = &static_cast<CMiniDockFrameWnd*>(pChild)->m_wndDockBar;
        } else if (pChild != NULL) {
          // An MDI child frame holds its floating dock bar as a child window.
          CWnd* pDock = CWnd::FromHandlePermanent(::GetDlgItem(pChild->m_hWnd, AFX_IDW_DOCKBAR_FLOAT));
          if (pDock != NULL && pDock->IsKindOf(RUNTIME_CLASS(CDockBar))) pInfo->m_pBar = static_cast<CDockBar*>(pDock);
        } else {
          // No MDI frame of the library to make it (or it could not): the record goes.
          SayMDIFloatNotAvailable();
        }
      } else {
        // Only the orientation is chosen here: top for a horizontal dock bar, left for a vertical
        // one. PlaceFloatingFrames sets the position later.
        CMiniDockFrameWnd* pDockFrame = pFrame->CreateFloatingFrame(pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
        if (pDockFrame != NULL) pInfo->m_pBar = &pDockFrame->m_wndDockBar;
      }
    } else if (!(pInfo->m_bDockBar && pInfo->m_nBarID == AFX_IDW_DOCKBAR_FLOAT)) {
      // A bar the frame already has is preferred, then the factory's, and only then a new one made
      // from the class name. Dock bars are not made from a class name.
      pInfo->m_pBar = pFrame->GetControlBar(pInfo->m_nBarID);
      if (pInfo->m_pBar == NULL && m_pFactory != NULL) pInfo->m_pBar = m_pFactory->FindOrCreateBar(pFrame, pInfo);
      if (pInfo->m_pBar == NULL && !pInfo->m_bDockBar)
        pInfo->m_pBar = static_cast<CControlBar*>(CreateBar(pInfo->m_strClassName, pFrame, pInfo));
    }
    if (pInfo->m_pBar == NULL) {
      delete pInfo;
      m_arrBarInfo.RemoveAt(i);
    }
  }
}

// Works in passes over the records. Dock bars come first because they put the bars in their rows,
// and SetBarInfoEx then keeps the side bits that this placing gave each bar.
void SECDockState::ApplyRecords(CFrameWnd* pFrame) {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = GetInfo(i);
    if (pInfo->m_pBar->IsDockBar()) pInfo->m_pBar->SetBarInfo(pInfo, pFrame);
  }
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = GetInfo(i);
    if (pInfo->m_pBar->IsDockBar()) continue;
    if (pInfo->m_pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)))
      static_cast<SECControlBar*>(pInfo->m_pBar)->SetBarInfoEx(pInfo, pFrame, FALSE);
    else pInfo->m_pBar->SetBarInfo(pInfo, pFrame);
  }
  // Auto-hiding lays the frame out; every bar has its sizes and shares by then, so that no
  // layout spreads a row by shares half restored.
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = GetInfo(i);
    if (!pInfo->m_pBar->IsDockBar() && pInfo->m_pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)))
      static_cast<SECControlBar*>(pInfo->m_pBar)->RestoreAutoHide(pInfo, pFrame);
  }
  // Floating frames the layout left empty go (their bars docked elsewhere).
  CPtrArray arrEmpty;
  // The frames are collected first and destroyed after the walk, because destroying one takes its
  // dock bar out of the list being walked.
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    if (pBar->IsDockBar() && static_cast<CDockBar*>(pBar)->m_bFloating && pBar->m_hWnd != NULL &&
        static_cast<CDockBar*>(pBar)->GetDockedCount() == 0)
      arrEmpty.Add(pBar->GetParentFrame());
  }
  for (INT_PTR i = 0; i < arrEmpty.GetSize(); i++)
    if (arrEmpty[i] != NULL) static_cast<CFrameWnd*>(arrEmpty[i])->DestroyWindow();
}

void SECDockState::PlaceFloatingFrames() {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = GetInfo(i);
    CControlBar* pBar = pInfo->m_pBar;
    if (pBar == NULL || pBar->m_hWnd == NULL) continue;
    if (!pBar->IsDockBar() && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)))
      static_cast<SECControlBar*>(pBar)->SetExBarStyle(pInfo->m_dwExStyle, FALSE);
    if (pInfo->m_bFloating && pBar->IsDockBar()) {
      CDockBar* pDock = static_cast<CDockBar*>(pBar);
      CFrameWnd* pDockFrame = pDock->GetParentFrame();
      if (pDockFrame == NULL || pDockFrame->m_hWnd == NULL || HoldsUnpinnedBar(pDock)) continue;
      // The stored point is the dock bar's corner, not the frame's. CalcWindowRect adds the
      // frame's borders and caption; the size of 10 by 10 is arbitrary, since only the top-left
      // corner is used.
      CRect rect(pInfo->m_pointPos, CSize(10, 10));
      pDockFrame->CalcWindowRect(&rect);
      CPoint pt = rect.TopLeft();
      CRect rectNow;
      pDockFrame->GetWindowRect(rectNow);
      SECKeepOnMonitor(pt, rectNow.Size());  // invariant 2
      pDockFrame->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // A frame whose bars are all hidden is moved but not shown. SW_SHOWNA shows it without
      // taking the activation from the main frame.
      if (pDock->GetDockedVisibleCount() > 0) {
        pDockFrame->RecalcLayout();
        pDockFrame->ShowWindow(SW_SHOWNA);
      }
    }
    if (!pBar->IsDockBar() && pBar->m_pDockBar != NULL && pBar->m_pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
      static_cast<SECDockBar*>(pBar->m_pDockBar)->QueuePending(pBar);
  }
}

// Runs after SetState's layout, and replaces the position PlaceFloatingFrames gave these frames
// from their stored point. A record whose placement length does not match is left alone.
void SECDockState::RestoreMDIPlacements(CFrameWnd* /*pFrame*/) {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = GetInfo(i);
    if (!pInfo->m_bMDIChild || pInfo->m_pBar == NULL || !pInfo->m_pBar->IsDockBar()) continue;
    CFrameWnd* pChild = pInfo->m_pBar->GetParentFrame();
    if (pChild != NULL && pInfo->m_wpMDIChild.length == sizeof(WINDOWPLACEMENT))
      pChild->SetWindowPlacement(&pInfo->m_wpMDIChild);
  }
}

CRuntimeClass* SECDockState::FindBarClass(LPCSTR lpszClassName) {
  if (lpszClassName == NULL || *lpszClassName == '\0') return NULL;
  CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
  // A class declared only with DECLARE_DYNAMIC has no create function, so CreateObject could not
  // make a bar from it.
  if (pClass == NULL || pClass->m_pfnCreateObject == NULL) return NULL;
  return pClass;
}

// Makes a bar from its class name and record and returns it with its window created, or NULL when
// the class does not fit or creation fails. ResolveBars then drops the record.
CControlBar* SECDockState::CreateBar(LPCSTR lpszClassName, CFrameWnd* pFrame, SECControlBarInfo* pInfo) {
  CRuntimeClass* pClass = FindBarClass(lpszClassName);
  // CheckState let only library bars through; the class is asked again here because a
  // derived state may call this on its own.
  if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(SECControlBar))) return NULL;
  SECControlBar* pBar = static_cast<SECControlBar*>(pClass->CreateObject());
  if (pBar == NULL) return NULL;
  BOOL bCreated;
  // Masking with CBRS_ALL drops window bits such as WS_VISIBLE, so the bar starts hidden;
  // SetBarInfoEx brings back its visibility from the record.
  DWORD dwStyle = (pInfo->m_dwStyle & CBRS_ALL) | WS_CHILD;
  // A dialog bar is built from its template resource and takes no window name; the saved caption
  // is set for both kinds further down.
  if (pBar->IsKindOf(RUNTIME_CLASS(SECDialogBar)))
    bCreated = static_cast<SECDialogBar*>(pBar)->Create(pFrame, pInfo->m_nResourceID, dwStyle, pInfo->m_dwExStyle,
                                                        pInfo->m_nBarID);
  else bCreated = pBar->Create(pFrame, pInfo->m_strWindowName, dwStyle, pInfo->m_dwExStyle, pInfo->m_nBarID, NULL);
  if (!bCreated) {
    // No list or window owns the object yet, so it must be deleted here.
    delete pBar;
    return NULL;
  }
  // The created-bars list's owner deletes them; without a list the bar deletes itself
  // with its window.
  if (m_pCreatedBars != NULL) m_pCreatedBars->AddTail(pBar);
  else pBar->m_bAutoDelete = TRUE;
  pBar->SetWindowText(pInfo->m_strWindowName);
  // All sides are allowed only for now: SetBarInfoEx later overwrites the dock style with the one
  // in the record.
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}

// When set, this function supplies the work area instead of the monitor query in SECKeepOnMonitor;
// if it returns FALSE, the point stays unchanged.
PFNSECWORKAREA g_pfnSECWorkArea = NULL;

void SECKeepOnMonitor(CPoint& pt, CSize size) {
  CRect work;
  if (g_pfnSECWorkArea != NULL) {
    if (!g_pfnSECWorkArea(pt, work)) return;
  } else {
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoA(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) return;
    work = mi.rcWork;
  }
  // With a work area from 0 to 1920 and a frame 200 wide, x = 2500 becomes 1910, leaving 10 pixels
  // at the right edge. At x = -500 the right side would be at -300, so x becomes 0 - 200 + 10 =
  // -190 and 10 pixels show at the left.
  pt.x = std::min<LONG>(pt.x, work.right - 10);
  if (pt.x + size.cx < work.left + 10) pt.x = work.left - size.cx + 10;
  // The same rule vertically: with a work area from 0 to 1040, y = 1500 becomes 1030.
  pt.y = std::min<LONG>(pt.y, work.bottom - 10);
  if (pt.y + size.cy < work.top + 10) pt.y = work.top - size.cy + 10;
}
