// Target "dockstate-archive": a saved docking layout read from an archive (versions 1 and
// 2). A damaged archive must end in an archive exception; one that loads is checked whole.
#include "FuzzDockState.h"
#include "QvFuzzArchive.h"

namespace {
void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  SECDockState state;
  state.m_dwVersion = 1;
  SECControlBarInfo* pDock = new SECControlBarInfo;
  pDock->m_nBarID = AFX_IDW_DOCKBAR_TOP;
  pDock->m_bDockBar = TRUE;
  for (UINT_PTR nEntry : {(UINT_PTR)0, (UINT_PTR)101, (UINT_PTR)(102 | AFX_DOCKSTATE_PLACEHOLDER), (UINT_PTR)0})
    pDock->m_arrBarID.Add((void*)nEntry);
  state.m_arrBarInfo.Add(pDock);
  SECControlBarInfo* pBar = new SECControlBarInfo;
  pBar->m_nBarID = 101;
  pBar->m_fPctWidth = 0.5f;
  pBar->m_bDocking = TRUE;
  pBar->m_szMRUHorzDock = CSize(300, 120);
  state.m_arrBarInfo.Add(pBar);
  QvFuzzStoreSeed(state, seeds);
  state.m_dwVersion = 2;
  QvFuzzStoreSeed(state, seeds);
  // A toolbar with its title and buttons (one with two bytes of its own data).
  SECControlBarInfo* pToolBar = new SECControlBarInfo;
  pToolBar->m_nBarID = 59397;
  pToolBar->m_dwTypeID = SEC_BARTYPE_TOOLBAR;
  SECCustomToolBarInfoEx* pEx = new SECCustomToolBarInfoEx;
  pEx->m_strTitle = "Plan";
  const BYTE buttons[] = {0xE9, 0x80, 0, 0, 2, 7, 8, 0, 0, 0, 0, 0, 0xEA, 0x80, 0, 0, 0};
  pEx->m_btnInfo.ReadBlob(buttons, sizeof buttons);
  pToolBar->m_pInfoEx = pEx;
  state.m_arrBarInfo.Add(pToolBar);
  QvFuzzStoreSeed(state, seeds);
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  QvFuzzToolBarFactory factory;
  SECDockState state(&factory);
  try {
    CMemFile file(const_cast<BYTE*>(data), (UINT)size);
    CArchive ar(&file, CArchive::load);
    state.Serialize(ar);
  } catch (CArchiveException* e) {
    e->Delete();  // the archive was refused
    return QVFUZZ_OK;
  } catch (CMemoryException* e) {
    e->Delete();
    return QVFUZZ_OK;
  }
  return QvFuzzCheckDockState(state, why);
}
}  // namespace

QVFUZZ_TARGET(dockstate_archive, "dockstate-archive", "framekit/tests/data/dockstate-archive", MakeSeeds, Run);
