// SECDockState.h - the saved docking layout of a library frame: which bars exist, where
// each is docked or floating, its sizes per docking state, its share of the row, its styles
// and its auto-hide state. Kept in the application profile (sections "<name>-Summary" and
// "<name>-Bar<n>"), an archive, or a persistent tree; filled from a frame with GetState and
// applied with SetState.
//
// Design note
//   The layer's CDockState/CControlBarInfo keep the platform part (ids, positions, dock-bar
//   entries, screen scaling); SECControlBarInfo adds the library part after it in every
//   form. Profile keys of the library part, written only when they differ from the default:
//   "Style", "ExStyle", "PrevFloating", "MDIChild" (+ "MDIChildWindowPlacement"), "PctWidth"
//   (share x 1,000,000 as text), "MRUFloatCX/CY", "MRUHorzDockCX/CY", "MRUVertDockCX/CY",
//   "MRUDockingState", "DockingStyle", "TypeID", "ClassName", "WindowName", "ResourceID",
//   "AutoHide", "AutoHidePinned" (missing reads as pinned), "LastAlignedDocking".
//   Invariants:
//   1. A loaded state is checked whole before SetState changes anything (CheckState): at most
//      1,000 records, ids 1..0xFFFF, class names registered and derived from SECControlBar,
//      sizes, shares and positions in range, a positive screen size, dock-bar entries that
//      name bars of this state, type ids 0, 14946 or 14947, extension records that read
//      sound (a toolbar's button list within its data). A refused state is logged and the
//      frame keeps its layout; the next save replaces it.
//   2. Floating positions come back on a monitor: y scaled and clipped by the layer, x as
//      stored, and the placed floating frame keeps at least 10 pixels on the nearest monitor.
//   3. Records are owned by the state, extension records by their record.
//   4. A bar made while applying (from its class name) is added to the caller's created-bars
//      list when one is given; the caller deletes them.
#pragma once

#include <afxext.h>

#include "SECControlBar.h"
#include "SECPersistentTreeNode.h"

class SECDockState;
class SECControlBarInfo;

// Type ids a record may carry in its toolbar manager.
#define SEC_BARTYPE_NONE 0
#define SEC_BARTYPE_TOOLBAR 14946
#define SEC_BARTYPE_MENUBAR 14947
// The most records a saved layout may hold (invariant 1).
#define SEC_DOCKSTATE_MAX_BARS 1000

// The extra state of a bar with more to keep (the customisable toolbar's buttons).
class SECControlBarInfoEx : public CObject {
  DECLARE_DYNCREATE(SECControlBarInfoEx)
public:
  ~SECControlBarInfoEx() override = default;
  virtual void Serialize(CArchive&) {}
  virtual void SerializeEx(CArchive&, SECDockState*) {}
  virtual void LoadFromTree(SECPersistentTreeNode*) {}
  virtual void LoadState(LPCSTR /*lpszSection*/) {}
  virtual void SaveToTree(SECPersistentTreeNode*) {}
  virtual void SaveState(LPCSTR /*lpszSection*/) {}
  // FALSE when what was read is corrupt: the whole state is then refused.
  virtual BOOL IsValid() const { return TRUE; }
};

// Finds or makes bars and extension records for a dock state (the toolbar manager).
class SECBarFactory {
public:
  virtual ~SECBarFactory() = default;
  // The extension record for a loaded record, or NULL when it needs none.
  virtual SECControlBarInfoEx* CreateInfoEx(SECControlBarInfo* pInfo) = 0;
  // The bar a record names, found or made, or NULL.
  virtual CControlBar* FindOrCreateBar(CFrameWnd* pFrame, SECControlBarInfo* pInfo) = 0;
};

class SECControlBarInfo : public CControlBarInfo {
public:
  explicit SECControlBarInfo(SECBarFactory* pFactory = NULL);
  ~SECControlBarInfo() override;

  virtual BOOL LoadFromTree(SECPersistentTreeNode* pNode, SECDockState* pDockState);
  BOOL LoadState(LPCSTR lpszProfileName, int nIndex, CDockState* pDockState) override;
  virtual BOOL SaveToTree(SECPersistentTreeNode* pParent, int nIndex);
  BOOL SaveState(LPCSTR lpszProfileName, int nIndex) override;
  virtual void ReadTreeStandard(SECPersistentTreeNode* pNode, SECDockState* pDockState);
  virtual void ReadTreeExtended(SECPersistentTreeNode* pNode);
  virtual void WriteTreeStandard(SECPersistentTreeNode* pNode);
  virtual void WriteTreeExtended(SECPersistentTreeNode* pNode);
  void Serialize(CArchive& ar, SECDockState* pDockState);

  // The share as the stored text form ("%d" of share x 1,000,000) and back.
  static CString PctToText(float fPct);
  static float PctFromText(const CString& strText);

  CSize m_szMRUHorzDock, m_szMRUVertDock, m_szMRUFloat;
  DWORD m_dwMRUDockingState;
  DWORD m_dwDockStyle;
  float m_fPctWidth;
  DWORD m_dwStyle;
  DWORD m_dwExStyle;
  BOOL m_bPrevFloating;
  BOOL m_bMDIChild;
  WINDOWPLACEMENT m_wpMDIChild;
  CString m_strClassName;
  CString m_strWindowName;
  UINT m_nResourceID;
  BOOL m_bAutoHide;
  BOOL m_bAutoHidePinned;
  DWORD m_dwLastAlignedDocking;
  SECControlBarInfoEx* m_pInfoEx;  // owned
  DWORD m_dwTypeID;
  SECBarFactory* m_pFactory;

private:
  void CreateInfoEx();
};

class SECDockState : public CDockState {
  DECLARE_DYNAMIC(SECDockState)
public:
  explicit SECDockState(SECBarFactory* pFactory = NULL);
  ~SECDockState() override;

  void Serialize(CArchive& ar) override;
  virtual BOOL SaveToTree(SECPersistentTreeNode* pParent);
  virtual BOOL LoadFromTree(SECPersistentTreeNode* pNode);
  void LoadState(LPCSTR lpszProfileName) override;
  virtual void GetState(CFrameWnd* pFrame);
  // FALSE, with the frame untouched, when the state is refused (invariant 1).
  virtual BOOL SetState(CFrameWnd* pFrame);
  virtual SECControlBarInfo* CreateBarInfo(SECBarFactory* pFactory);
  CControlBarInfo* NewBarInfo() override { return CreateBarInfo(m_pFactory); }
  void SerializeBarInfo(CArchive& ar, CControlBarInfo* pInfo) override;
  virtual void ResolveBars(CFrameWnd* pFrame, BOOL bMDIFrame);
  virtual void PlaceFloatingFrames();
  virtual void RestoreMDIPlacements(CFrameWnd* pFrame);
  virtual CControlBar* CreateBar(LPCSTR lpszClassName, CFrameWnd* pFrame, SECControlBarInfo* pInfo);
  virtual CRuntimeClass* FindBarClass(LPCSTR lpszClassName);

  // Invariant 1; strWhy names the first fault found.
  BOOL CheckState(CString& strWhy) const;
  // Why the last load or apply was refused (empty when it was not).
  const CString& GetRefusal() const { return m_strRefusal; }
  SECControlBarInfo* GetInfo(INT_PTR i) const { return static_cast<SECControlBarInfo*>(m_arrBarInfo[i]); }
  // The virtual screen and the clip rectangle inside it (several monitors respected).
  void GetScreenGeometry(CRect& rectDevice, CRect& rectClip) override;

  SECBarFactory* m_pFactory;
  CPtrList* m_pCreatedBars;  // invariant 4; not owned

  // Makes the floating MDI child frame of a record that floated in an MDI child window; the
  // MDI frames register it. Unset, such a record is dropped and the user told it is not
  // available.
  typedef CFrameWnd* (*PFNCREATEMDIFLOATFRAME)(CFrameWnd* pFrame, SECControlBarInfo* pInfo);
  static PFNCREATEMDIFLOATFRAME s_pfnCreateMDIFloatFrame;

protected:
  CString m_strRefusal;
  void Refuse(LPCSTR lpszWhy);
  void ApplyRecords(CFrameWnd* pFrame);
};
