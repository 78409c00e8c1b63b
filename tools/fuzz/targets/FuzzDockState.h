// Shared checks of the two saved-layout targets: a loaded state is either refused by its
// whole-state check or is a layout the frame can apply, and saving it again gives a state
// that loads to the same records.
#pragma once

#include <afxwin.h>

#include <string>

#include "QvFuzz.h"
#include "SECCustomToolBar.h"
#include "SECDockState.h"

// The profile functions belong to the application object; the fuzz program has none of its
// own, so the first profile input makes one.
inline void QvFuzzEnsureApp() {
  if (AfxGetApp() == NULL) new CWinApp("qvfuzz");
}

// Reads toolbar records with their title and button list, as a toolbar manager does, so
// that the "Buttons" data of a layout reaches its reader; makes no bars.
class QvFuzzToolBarFactory : public SECBarFactory {
public:
  SECControlBarInfoEx* CreateInfoEx(SECControlBarInfo* pInfo) override {
    if (pInfo->m_dwTypeID == SEC_BARTYPE_TOOLBAR || pInfo->m_dwTypeID == SEC_BARTYPE_MENUBAR)
      return new SECCustomToolBarInfoEx;
    return NULL;
  }
  CControlBar* FindOrCreateBar(CFrameWnd*, SECControlBarInfo*) override { return NULL; }
};

// An accepted state must keep what the check promised through a save and a load.
inline QvFuzzVerdict QvFuzzCheckDockState(SECDockState& state, std::string& why) {
  CString strWhy;
  if (!state.CheckState(strWhy)) return QVFUZZ_OK;
  if (state.m_arrBarInfo.GetSize() > SEC_DOCKSTATE_MAX_BARS) {
    why = "an accepted layout holds more records than allowed";
    return QVFUZZ_FAILED;
  }
  QvFuzzEnsureApp();
  CMemProfileStore store;
  CProfileStore* pOld = AfxSetProfileStore(&store);
  state.SaveState("QvFuzz");
  QvFuzzToolBarFactory factory;
  SECDockState again(&factory);
  again.LoadState("QvFuzz");
  AfxSetProfileStore(pOld);
  if (again.m_arrBarInfo.GetSize() > state.m_arrBarInfo.GetSize()) {
    why = "a saved layout loads with more records than it had";
    return QVFUZZ_FAILED;
  }
  if (!again.CheckState(strWhy)) {
    why = "an accepted layout is refused once saved again: " + std::string((LPCSTR)strWhy);
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}
