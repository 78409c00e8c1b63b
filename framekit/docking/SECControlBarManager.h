// SECControlBarManager.h - the neutral control-bar manager a frame may own: it knows its
// frame and answers the saved layout's questions (a bar's type, an extension record, a bar
// for a record) with nothing. The toolbar manager (SECToolBarManager.h) derives from it.
#pragma once

#include "SECDockState.h"

class SECPersistentTreeNode;

class SECControlBarManager : public CObject, public SECBarFactory {
  DECLARE_DYNAMIC(SECControlBarManager)
public:
  explicit SECControlBarManager(CFrameWnd* pFrame = NULL) : m_pFrameWnd(pFrame) {}
  ~SECControlBarManager() override = default;

  virtual CFrameWnd* GetFrameWnd() const { return m_pFrameWnd; }
  virtual BOOL LoadState(SECPersistentTreeNode* pRoot) { return pRoot != NULL; }
  virtual void LoadState(LPCSTR) {}
  virtual BOOL SaveState(SECPersistentTreeNode* pRoot) { return pRoot != NULL; }
  virtual void SaveState(LPCSTR) {}
  virtual DWORD GetBarTypeID(CControlBar*) { return 0; }
  virtual SECControlBarInfoEx* CreateBarInfoEx(SECControlBarInfo*) { return NULL; }
  virtual CControlBar* CreateBar(SECControlBarInfo*) { return NULL; }

  // ---- the saved layout's questions
  SECControlBarInfoEx* CreateInfoEx(SECControlBarInfo* pInfo) override { return CreateBarInfoEx(pInfo); }
  CControlBar* FindOrCreateBar(CFrameWnd*, SECControlBarInfo* pInfo) override { return CreateBar(pInfo); }

protected:
  CFrameWnd* m_pFrameWnd;
};

// The manager of a frame as the saved layout's bar factory, or NULL.
inline SECBarFactory* SECGetBarFactory(CObject* pManager) {
  if (pManager == NULL || !pManager->IsKindOf(RUNTIME_CLASS(SECControlBarManager))) return NULL;
  return static_cast<SECControlBarManager*>(pManager);
}
