// Shared checks of the two saved-layout targets: a loaded state is either refused by its
// whole-state check or is a layout the frame can apply, and saving it again gives a state
// that loads to the same records.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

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

// The toolbar records of a state in order: bar id, title and button list.
inline std::vector<std::string> QvFuzzToolBarRecords(const SECDockState& state) {
  std::vector<std::string> records;
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    const SECControlBarInfo* p = state.GetInfo(i);
    if (p->m_pInfoEx == NULL || !p->m_pInfoEx->IsKindOf(RUNTIME_CLASS(SECCustomToolBarInfoEx))) continue;
    const SECCustomToolBarInfoEx* pEx = static_cast<const SECCustomToolBarInfoEx*>(p->m_pInfoEx);
    std::vector<BYTE> blob;
    pEx->m_btnInfo.WriteBlob(blob);
    records.push_back(std::to_string(p->m_nBarID) + "|" + (LPCSTR)pEx->m_strTitle + "|" +
                      std::string(blob.begin(), blob.end()));
  }
  return records;
}

// Damages the first non-empty "Buttons" value of a saved tree (one letter short, or a piece
// gone); FALSE when the tree holds none.
inline BOOL QvFuzzDamageTreeButtons(SECPersistentTreeNode& root) {
  SECPersistentTreeNode* pState = root.FindChild("DockState");
  for (int i = 0; pState != NULL && i <= SEC_DOCKSTATE_MAX_BARS; i++) {
    CString strName;
    strName.Format("Bar-%d", i);
    SECPersistentTreeNode* pBar = pState->FindChild(strName);
    SECPersistentTreeNode* pEx = pBar != NULL ? pBar->FindChild("ToolBarInfoEx") : NULL;
    if (pEx == NULL) continue;
    CString strValue;
    if (pEx->GetStringValue("Buttons", strValue) == SEC_PTN_OK && !strValue.IsEmpty()) {
      pEx->SetStringValue("Buttons", strValue.Left(strValue.GetLength() - 1));
      return TRUE;
    }
    if (pEx->FindValue("Buttons_BinVal0") != NULL) {
      pEx->RemoveValue("Buttons_BinVal0");
      return TRUE;
    }
  }
  return FALSE;
}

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
  // The tree form keeps every toolbar's title and buttons; a damaged button list in it
  // refuses the whole layout.
  for (int nPass = 0; nPass < 2; nPass++) {
    SECPersistentTreeNode root;
    if (root.Create("QvFuzz") != SEC_PTN_OK || !state.SaveToTree(&root)) {
      why = "an accepted layout cannot be saved as a tree";
      return QVFUZZ_FAILED;
    }
    if (nPass == 1 && !QvFuzzDamageTreeButtons(root)) break;
    SECDockState fromTree(&factory);
    const BOOL bAccepted = fromTree.LoadFromTree(&root) && fromTree.CheckState(strWhy);
    if (nPass == 1) {
      if (bAccepted) {
        why = "a tree with a damaged button list is accepted";
        return QVFUZZ_FAILED;
      }
      break;
    }
    if (!bAccepted) {
      why = "an accepted layout is refused once saved as a tree: " + std::string((LPCSTR)strWhy);
      return QVFUZZ_FAILED;
    }
    if (QvFuzzToolBarRecords(fromTree) != QvFuzzToolBarRecords(state)) {
      why = "a toolbar's title or buttons change through the tree form";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}
