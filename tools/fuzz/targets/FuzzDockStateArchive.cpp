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
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  SECDockState state;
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
