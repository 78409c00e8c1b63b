// CQVelkSet.cpp - header, table files, growth and close shared by the two data sets.
#include "CQVelkSet.h"

#include <algorithm>
#include <vector>

#include "CQStoreSettings.h"
#include "QVFieldText.h"
#include "QVFolderFile.h"
#include "QVDbTransfer.h"
#include "QVMapFile.h"
#include "QVStoreRes.h"
#include "QVTableCatalog.h"

namespace {

// Keeps record tables in memory-mapped files, with each table's capacity, count and view address
// in a slot of a mapped header. InitTables names the tables, OpenHeaderFile maps the slots,
// PrepareSlots settles the capacities and OpenTablesBySize maps the records, in that order.
// ApplyTableSizes belongs between the header and PrepareSlots, since it needs the folder and
// changes the defaults PrepareSlots reads. Later, GrowTable swaps a table's view for a larger one
// and tells the observers.
const double kGrowthFactor = 1.1;

LONGLONG TableBytes(const CQShmTableBase& t, int nCapacity) {
  // Both factors are widened before the multiplication, so a product beyond the int range stays
  // exact: 3,000,000 records of 1,000 bytes give 3,000,000,000.
  return static_cast<LONGLONG>(nCapacity) * static_cast<LONGLONG>(t.m_nRecordSize);
}

int KiloBytes(LONGLONG llBytes) { return static_cast<int>(llBytes / 1024); }

void Unbind(CQShmTableBase& t) { t.BindBase(nullptr, nullptr, nullptr, nullptr); }

// Bytes of the file at the path; 0 when there is none.
LONGLONG FileBytes(LPCSTR pszPath) {
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(pszPath, GetFileExInfoStandard, &fa)) return 0;
  // The size comes in two 32-bit halves: 1 in the high half and 0 in the low one make
  // 4,294,967,296 bytes.
  return (static_cast<LONGLONG>(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
}

}  // namespace

CQVelkSet::CQVelkSet(LPCSTR pszHeaderKey, LPCSTR pszHeaderFile, int nHeaderSize)
    : m_pHeader(nullptr), m_hHeaderFile(nullptr), m_hHeaderMapping(nullptr), m_nHeaderSize(nHeaderSize),
      m_mapTables(10), m_dwProcessId(0), m_nTables(0), m_nObservers(0) {
  // The limit counts the terminator, so a name keeps at most 63 characters.
  lstrcpynA(m_szHeaderMapName, pszHeaderKey, HEADER_NAME_LEN);
  lstrcpynA(m_szHeaderFileName, pszHeaderFile, HEADER_NAME_LEN);
  memset(m_pTables, 0, sizeof(m_pTables));
  memset(m_pObservers, 0, sizeof(m_pObservers));
}

// The derived sets have closed their files by now; only the observers are told.
CQVelkSet::~CQVelkSet() {
  // Going from the last entry down, an observer that removes itself while being told shifts only
  // entries that have already been told.
  for (int i = m_nObservers - 1; i >= 0; --i) m_pObservers[i]->OnSetDestroyed();
  m_nObservers = 0;
}

void CQVelkSet::InitTables(CQShmTableBase* const* ppTables, int nTables, int nFirstRecordTable) {
  m_nTables = nTables;
  for (int i = 0; i < nTables; ++i) {
    const QVTableDef& def = QVGetRecordTable(nFirstRecordTable + i);
    CQShmTableBase& t = *ppTables[i];
    m_pTables[i] = &t;
    // The catalog says which of the two headers holds the slot. Offsets are kept instead of
    // addresses, because the header has no address until it is mapped.
    int nSlot = def.dataSet == QV_SET_VELKM ? QVMasterSlotOffset(def.slot) : QVPlanSlotOffset(def.slot);
    t.SetNames(def.name[0], def.name[1], def.name[2], def.fileName, def.key, nSlot, nSlot + QV_SLOT_CAPACITY_OFFSET,
               nSlot + QV_SLOT_COUNT_OFFSET);
    // First-stage tables stay out of the growth map, so GrowTable refuses their keys although
    // FindTable finds them.
    if (def.stage != QV_STAGE_FIRST) m_mapTables.SetAt(def.key, &t);
  }
}

CQShmTableBase* CQVelkSet::GetTable(int nSetType) const {
  return nSetType >= 0 && nSetType < m_nTables ? m_pTables[nSetType] : nullptr;
}

int CQVelkSet::GetSetType(const CQShmTableBase* pTable) const {
  for (int i = 0; i < m_nTables; ++i)
    if (m_pTables[i] == pTable) return i;
  return -1;
}

CQShmTableBase* CQVelkSet::FindTable(LPCSTR pszKey) const {
  for (int i = 0; i < m_nTables; ++i)
    if (pszKey && strcmp(m_pTables[i]->m_szKey, pszKey) == 0) return m_pTables[i];
  return nullptr;
}

// Needs a mapped header. The address belongs to the current view and may differ after the next
// open.
_velkslot* CQVelkSet::SlotOf(const CQShmTableBase& t) const {
  return reinterpret_cast<_velkslot*>(static_cast<char*>(m_pHeader) + t.m_nSlotOffset);
}

CString CQVelkSet::PathOf(LPCSTR pszFolder, LPCSTR pszFile) const {
  CString s;
  s.Format("%s\\%s", pszFolder, pszFile);
  return s;
}

int CQVelkSet::CreateSizedFile(int nResize, HANDLE& hFile, LPCSTR pszFolder, LPCSTR pszName, LONGLONG llBytes) {
  BOOL bNew = FALSE;
  hFile = QVOpenFolderFile(pszFolder, pszName, FILE_SHARE_READ | FILE_SHARE_WRITE, bNew);
  if (hFile == INVALID_HANDLE_VALUE) {
    hFile = nullptr;
    // The error code must be read before another system call can replace it. The callers choose
    // their message by the difference between -2 and -1.
    return GetLastError() == ERROR_CANT_ACCESS_FILE ? -2 : -1;
  }
  CString strPath;
  strPath.Format("%s\\%s", pszFolder, pszName);
  return QVSizeOpenedFile(nResize, hFile, bNew, strPath, llBytes);
}

void* CQVelkSet::MapFile(HANDLE& hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes) {
  int nGeneration = 0;
  // The generation number is dropped, which suits a mapping that is never replaced, such as the
  // header's. OpenTableFile calls QVMapFile itself because GrowOne needs the number later.
  return QVMapFile(hFile, hMapping, pszName, llBytes, nGeneration);
}

void CQVelkSet::CloseMapping(char cKind, void*& pView, HANDLE& hMapping, HANDLE& hFile) {
  QVCloseMapping(pView, hMapping, hFile);
  // CloseHeaderFile passes a local copy of the address, so the member has to be cleared here;
  // IsOpen answers FALSE from then on.
  if (cKind == 'H') m_pHeader = nullptr;
}

// ---- open ---------------------------------------------------------------------------------

int CQVelkSet::OpenHeaderFile(LPCSTR pszFolder, DWORD dwProcessId, UINT nFileMsg, UINT nMapMsg,
                              CString& strError) {
  // Table opens, growth and the free-space check build their paths from this folder, so the header
  // must be opened before any of them.
  m_strFolder = pszFolder;
  m_dwProcessId = dwProcessId;
  CString strPath = PathOf(pszFolder, m_szHeaderFileName);
  int nCreated = CreateSizedFile(0, m_hHeaderFile, pszFolder, m_szHeaderFileName, m_nHeaderSize);
  if (nCreated < 0) {
    strError.Format(LoadMessageText(nCreated == -2 ? IDS_QV_MAPFILE_NOT_OWN : nFileMsg), (LPCSTR)strPath);
    return -1;
  }
  // A header of another size was written by another build or is damaged: nothing in it can
  // be used, so it starts over like a new one.
  bool bZero = nCreated == 1;
  if (nCreated == 0 && QVGetFileSize(m_hHeaderFile) != m_nHeaderSize) {
    if (!QVSetFileSize(m_hHeaderFile, m_nHeaderSize)) {
      CloseHandle(m_hHeaderFile);
      m_hHeaderFile = nullptr;
      strError.Format(LoadMessageText(nFileMsg), (LPCSTR)strPath);
      return -1;
    }
    bZero = true;
  }
  char szName[128];
  QVFormatMapName(szName, sizeof(szName), dwProcessId, m_szHeaderMapName, 0);
  void* pView = MapFile(m_hHeaderFile, m_hHeaderMapping, szName, m_nHeaderSize);
  if (!pView) {
    strError.Format(LoadMessageText(nMapMsg), szName);
    // Only a file created by this call is deleted again; a header that existed before stays on the
    // disk.
    if (nCreated == 1) DeleteFileA(strPath);
    return -1;
  }
  // Zeroed slots have capacity 0, which PrepareSlots then raises to the default when the create
  // flag is set.
  if (bZero) memset(pView, 0, m_nHeaderSize);
  m_pHeader = pView;
  return 0;
}

void CQVelkSet::PrepareSlots(CQShmTableBase* const* ppTables, int nTables, BOOL bCreate) {
  for (int i = 0; i < nTables; ++i) {
    CQShmTableBase& t = *ppTables[i];
    _velkslot* pSlot = SlotOf(t);
    t.m_pCapacity = &pSlot->nCapacity;
    t.m_bRaise = 0;
    // Tested before the negative capacity is replaced by 0, which would hide it. The assignment
    // also clears the mark left by an earlier open.
    t.m_bDamaged = pSlot->nCapacity < 0 ? 1 : 0;
    if (pSlot->nCapacity < 0) pSlot->nCapacity = 0;
    // With a default of 800, a slot of 500 is raised to 800 and flagged, while a slot of 1,200
    // keeps its larger capacity.
    if (bCreate && pSlot->nCapacity < t.m_nDefaultCapacity) {
      t.m_bRaise = 1;
      pSlot->nCapacity = t.m_nDefaultCapacity;
    }
  }
}

// Brings slot, file and view into agreement: the slot sizes the file, a file that is too short
// cuts the slot back, and the table is bound last so that it sees only the corrected numbers.
int CQVelkSet::OpenTableFile(CQShmTableBase& t, UINT nFileMsg, UINT nMapMsg, CString& strError) {
  _velkslot* pSlot = SlotOf(t);
  LONGLONG llBytes = TableBytes(t, pSlot->nCapacity);
  CString strPath = PathOf(m_strFolder, t.m_szFileName);
  int nCreated = CreateSizedFile(t.m_bRaise, t.m_hFile, m_strFolder, t.m_szFileName, llBytes);
  if (nCreated == -2) {
    strError.Format(LoadMessageText(IDS_QV_MAPFILE_NOT_OWN), (LPCSTR)strPath);
    return -1;
  }
  if (nCreated < 0) {
    strError.Format(LoadMessageText(nFileMsg), (LPCSTR)strPath, KiloBytes(llBytes));
    return -1;
  }
  // An existing file shorter than its slot claims holds only the records that fit (V5).
  LONGLONG llFile = QVGetFileSize(t.m_hFile);
  if (llFile < llBytes) {
    // A file just created had no records to lose, so a short one is no damage.
    if (nCreated == 0) t.m_bDamaged = 1;
    // A slot of 100 records of 200 bytes asks for 20,000 bytes; a file of 15,050 cuts the capacity
    // to 75 and the wanted bytes to 15,000. A negative file size counts as 0.
    pSlot->nCapacity = static_cast<int>(std::max<LONGLONG>(llFile, 0) / t.m_nRecordSize);
    llBytes = TableBytes(t, pSlot->nCapacity);
  }
  char szName[128];
  QVFormatMapName(szName, sizeof(szName), m_dwProcessId, t.m_szKey, 0);
  int nGeneration = 0;
  // A file longer than the slot asks for is mapped at its own length: 30,000 bytes on disk against
  // 20,000 wanted map 30,000.
  void* pView = QVMapFile(t.m_hFile, t.m_hMapping, szName, std::max(llFile, llBytes), nGeneration);
  if (!pView) {
    strError.Format(LoadMessageText(nMapMsg), szName, KiloBytes(llBytes));
    return -1;
  }
  t.m_nMapGeneration = nGeneration;
  // A raised table counts as re-created even when its file existed, so that ResetLoadTimesIn
  // resets its update time. The test must come before the raise flag is cleared.
  if (t.m_bRaise || nCreated == 1) t.m_bRecreated = 1;
  t.m_bRaise = 0;
  pSlot->pRecords = pView;
  // Tested before the two corrections below, which would hide a bad count. The capacity is already
  // cut to the file, so a count of 90 with 75 places left marks damage and becomes 75.
  if (pSlot->nCount < 0 || pSlot->nCount > pSlot->nCapacity) t.m_bDamaged = 1;
  if (pSlot->nCount < 0) pSlot->nCount = 0;
  if (pSlot->nCount > pSlot->nCapacity) pSlot->nCount = pSlot->nCapacity;
  t.BindBase(pView, &pSlot->nCapacity, &pSlot->nCount, &pSlot->nModified);
  return 0;
}

int CQVelkSet::OpenTablesBySize(CQShmTableBase* const* ppTables, int nTables, UINT nFileMsg, UINT nMapMsg,
                                CString& strError) {
  // Largest first, so that the big files find their room while the disk is emptiest.
  CQShmTableBase* order[QV_VELKM_TABLES];
  // The sort works on a copy and leaves the caller's table order alone. The copy has room for
  // QV_VELKM_TABLES entries, so nTables must not exceed that.
  std::copy(ppTables, ppTables + nTables, order);
  std::stable_sort(order, order + nTables, [this](const CQShmTableBase* a, const CQShmTableBase* b) {
    // The slots must have been through PrepareSlots, because the raised capacities decide the
    // order. Tables of equal capacity keep the caller's order.
    return SlotOf(*a)->nCapacity > SlotOf(*b)->nCapacity;
  });
  // The first failure ends the loop; tables opened before it stay bound until CloseTables releases
  // them.
  for (int i = 0; i < nTables; ++i)
    if (OpenTableFile(*order[i], nFileMsg, nMapMsg, strError) != 0) return -1;
  return 0;
}

int CQVelkSet::ApplyTableSizes(CQShmTableBase* const* ppTables, int nTables, LPCSTR pszErrorPrefix,
                               CString& strError) {
  const CQStoreSettings& settings = QVStoreSettings();
  // Having no reader is no error: the tables simply keep their defaults. A reader that fails does
  // stop the call with -1.
  if (!settings.pfnReadTableSize) return 0;
  CQTableSizeRows rows;
  CString strRead;
  if (!settings.pfnReadTableSize(rows, strRead)) {
    strError = CString(pszErrorPrefix) + strRead;
    return -1;
  }
  std::vector<int> oldDefaults(static_cast<size_t>(nTables));
  for (int i = 0; i < nTables; ++i) {
    CQShmTableBase& t = *ppTables[i];
    // Saved before a row can change it, so that the free-space check can recognise a raised
    // default and put it back.
    oldDefaults[static_cast<size_t>(i)] = t.m_nDefaultCapacity;
    LPCSTR pszName = t.GetName(settings.nNamingMode);
    for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
      const _tablesize& row = rows[r];
      // A row with a count of 0 or less is passed over, and a later row of the same name can still
      // set the size. The first positive count ends the search, even when it is refused for its
      // bytes.
      if (row.RECORDCOUNT > 0 && QVFieldEquals(row.TABLENAME, pszName)) {
        if (TableBytes(t, row.RECORDCOUNT) <= QV_TABLESIZE_MAX_BYTES) {
          t.m_nDefaultCapacity = row.RECORDCOUNT;
        } else {
          // One row must not fill the disk: the table keeps its own size, and the load
          // still grows it to the rows the database holds.
          CString strLine;
          strLine.Format("table size [%s] %d refused: more than %lld bytes of map file; default %d kept", pszName,
                         row.RECORDCOUNT, QV_TABLESIZE_MAX_BYTES, t.m_nDefaultCapacity);
          if (settings.pfnWriteLog) settings.pfnWriteLog(strLine);
        }
        break;
      }
    }
  }
  // Runs once after all tables, because sizes that are acceptable one by one can still exceed the
  // disk together.
  RefuseSizesBeyondFreeSpace(ppTables, nTables, oldDefaults.data());
  return 0;
}

void CQVelkSet::RefuseSizesBeyondFreeSpace(CQShmTableBase* const* ppTables, int nTables, const int* pOldDefaults) {
  const LONGLONG llFree = QVGetFolderFreeBytes(m_strFolder);
  if (llFree < 0) return;  // unknown: the files' own sizing still refuses what the disk lacks (M4)
  // What the open will add to the disk: each table's file at its capacity, less the bytes a
  // file of that name already holds.
  std::vector<LONGLONG> need(static_cast<size_t>(nTables));
  LONGLONG llNeed = 0;
  for (int i = 0; i < nTables; ++i) {
    const CQShmTableBase& t = *ppTables[i];
    const LONGLONG llHave = FileBytes(PathOf(m_strFolder, t.m_szFileName));
    // A 30 MB file for a table of 50 MB adds 20 MB. A file already larger than needed adds 0,
    // since a negative amount would hide the need of another table.
    need[static_cast<size_t>(i)] = std::max<LONGLONG>(0, TableBytes(t, t.m_nDefaultCapacity) - llHave);
    llNeed += need[static_cast<size_t>(i)];
  }
  if (llNeed <= llFree) return;
  // The raised tables, largest first, go back to their former defaults until the rest fits.
  std::vector<int> raised;
  // Putting back a lowered default would increase the need, so only raised ones are candidates.
  for (int i = 0; i < nTables; ++i)
    if (ppTables[i]->m_nDefaultCapacity > pOldDefaults[i]) raised.push_back(i);
  std::stable_sort(raised.begin(), raised.end(), [&](int a, int b) {
    // Ranked by the bytes still to be added, not by capacity: a big table whose file already
    // exists frees little when it is put back.
    return need[static_cast<size_t>(a)] > need[static_cast<size_t>(b)];
  });
  const int nMode = QVStoreSettings().nNamingMode;
  CString strTables;
  // Kept for the log line, because llNeed shrinks in the loop.
  const LONGLONG llAsked = llNeed;
  for (int i : raised) {
    if (llNeed <= llFree) break;
    CQShmTableBase& t = *ppTables[i];
    const LONGLONG llBefore = need[static_cast<size_t>(i)];
    CString strOne;
    strOne.Format("%s[%s] %d", strTables.IsEmpty() ? "" : ", ", t.GetName(nMode), t.m_nDefaultCapacity);
    strTables += strOne;
    t.m_nDefaultCapacity = pOldDefaults[i];
    const LONGLONG llHave = FileBytes(PathOf(m_strFolder, t.m_szFileName));
    // The table still needs room for its former default, so only the difference is taken off. With
    // 100 MB free and 150 MB needed, a table falling from 60 to 5 leaves 95, and the loop ends.
    llNeed -= llBefore - std::max<LONGLONG>(0, TableBytes(t, t.m_nDefaultCapacity) - llHave);
  }
  // Empty when no row raised a default: the need then comes from sizes that this check does not
  // reduce.
  if (strTables.IsEmpty()) return;
  CString strLine;
  strLine.Format("table sizes %s refused: together %lld bytes of map files, the disk of [%s] has %lld bytes free; "
                 "defaults kept",
                 (LPCSTR)strTables, llAsked, (LPCSTR)m_strFolder, llFree);
  if (QVStoreSettings().pfnWriteLog) QVStoreSettings().pfnWriteLog(strLine);
}

void CQVelkSet::ResetLoadTimesIn(CQShmTableBase* const* ppTables, int nTables, CQShmTable<_updatestatus>* pStatus) {
  const int nMode = QVStoreSettings().nNamingMode;
  for (int i = 0; i < nTables; ++i) {
    CQShmTableBase& t = *ppTables[i];
    if (!t.m_bRecreated && !t.m_bDamaged) continue;
    // A cut table holds an unknown part of its rows: it counts as an incomplete load (X2 of
    // CQDBAccess.h), so the next load reads it again and no save writes it back.
    const __time64_t tStamp = t.m_bDamaged ? QV_LOAD_INCOMPLETE : 0;
    LPCSTR pszName = t.GetName(nMode);
    const int nRows = pStatus ? pStatus->GetCount() : 0;
    int r = 0;
    for (; r < nRows; ++r) {
      _updatestatus* pRow = pStatus->GetAt(r);
      if (QVFieldEquals(pRow->TABLENAME, pszName)) {
        pRow->UDATE = tStamp;  // written in place: the modified flag of UPDATESTATUS stays
        break;
      }
    }
    // Here r equals nRows when the search found no row. Only a damaged table gets one added, and
    // only while UPDATESTATUS has a free place, since this static method has no set through which
    // to grow it.
    if (r == nRows && t.m_bDamaged && pStatus && pStatus->GetCount() < pStatus->GetCapacity()) {
      _updatestatus rec = {};
      QVCopyField(rec.USERNAME, sizeof(rec.USERNAME), QVStoreSettings().strUser);
      QVCopyField(rec.TABLENAME, sizeof(rec.TABLENAME), pszName);
      rec.UDATE = tStamp;
      pStatus->Add(rec);
    }
    // The damaged mark stays, because GetDamagedTables reports from it; PrepareSlots sets it anew
    // at the next open.
    t.m_bRecreated = 0;
  }
}

CString CQVelkSet::GetDamagedTables() const {
  CString strNames;
  const int nMode = QVStoreSettings().nNamingMode;
  for (int i = 0; i < m_nTables; ++i)
    if (m_pTables[i]->m_bDamaged) strNames += CString(strNames.IsEmpty() ? "" : ", ") + m_pTables[i]->GetName(nMode);
  return strNames;
}

// ---- growth -------------------------------------------------------------------------------

int CQVelkSet::GrowTable(LPCSTR pszKey, int nWanted, CString& strError) {
  void* p = nullptr;
  if (!pszKey || !m_mapTables.Lookup(pszKey, p)) {
    strError.Format("Search of memory map[%s] failed.", pszKey ? pszKey : "");
    return -1;
  }
  CQShmTableBase& t = *static_cast<CQShmTableBase*>(p);
  // A request that already fits returns before any mapping is touched, so record addresses stay
  // valid and the observers hear nothing.
  if (t.GetCapacity() >= nWanted) return 0;
  if (!m_pHeader || !t.m_hFile || !t.m_pRecords) {
    // The set is closed or the table never opened: there is no map to grow.
    strError.Format("Search of memory map[%s] failed.", pszKey);
    return -1;
  }
  return GrowOne(t, nWanted, strError);
}

int CQVelkSet::GrowOne(CQShmTableBase& t, int nWanted, CString& strError) {
  double dCapacity = nWanted * kGrowthFactor;
  // 1,000 wanted records give 1,100, and 5 give 5.5, cut to 5. The cap comes first because
  // converting a double beyond the int range is undefined.
  int nCapacity = dCapacity >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dCapacity);
  if (nCapacity < nWanted) nCapacity = nWanted;
  const LONGLONG llBytes = TableBytes(t, nCapacity);

  // The file grows while the old view stays mapped and usable (V2).
  if (QVGetFileSize(t.m_hFile) < llBytes && !QVSetFileSize(t.m_hFile, llBytes)) {
    CString strPath = PathOf(m_strFolder, t.m_szFileName);
    strError.Format("Creation of temporary file[%s] failed.[%lld]KB", (LPCSTR)strPath, llBytes / 1024);
    return -1;
  }
  // A fresh name: the table's current mapping keeps its name and its smaller size until it
  // is released below.
  char szBase[128];
  QVFormatMapName(szBase, sizeof(szBase), m_dwProcessId, t.m_szKey, 0);
  int nGeneration = t.m_nMapGeneration;
  HANDLE hMapping = nullptr;
  void* pView = QVMapFileFresh(t.m_hFile, hMapping, szBase, llBytes, nGeneration);
  if (!pView) {
    char szName[128];
    QVFormatMapName(szName, sizeof(szName), m_dwProcessId, t.m_szKey, t.m_nMapGeneration + 1);
    strError.Format("Creation of memory map[%s] failed.[%lld]KB", szName, llBytes / 1024);
    return -1;
  }
  // No step from here on returns an error. The old view is released only now that the new one
  // exists, and its address is saved before BindBase replaces it.
  void* pOld = t.m_pRecords;
  FlushViewOfFile(pOld, 0);
  UnmapViewOfFile(pOld);
  CloseHandle(t.m_hMapping);
  t.m_hMapping = hMapping;
  t.m_nMapGeneration = nGeneration;

  _velkslot* pSlot = SlotOf(t);
  // The slot's count is left alone: the same file lies behind both views, so records keep their
  // indexes and only their addresses change.
  pSlot->pRecords = pView;
  pSlot->nCapacity = nCapacity;
  t.BindBase(pView, &pSlot->nCapacity, &pSlot->nCount, &pSlot->nModified);

  const int nSetType = GetSetType(&t);
  // Told only after the table is bound to the new view, because an index rebuilt earlier would
  // take its addresses from the released one.
  for (int i = 0; i < m_nObservers; ++i) m_pObservers[i]->OnTableMoved(nSetType);
  return 0;
}

// ---- close, files -------------------------------------------------------------------------

void CQVelkSet::CloseTables(CQShmTableBase* const* ppTables, int nTables) {
  for (int i = 0; i < nTables; ++i) {
    CQShmTableBase& t = *ppTables[i];
    // CloseMapping gets a copy of the address; the table's own pointer is cleared by Unbind below.
    void* pView = t.m_pRecords;
    CloseMapping('D', pView, t.m_hMapping, t.m_hFile);
    t.m_nMapGeneration = 0;
    t.m_bRaise = 0;
    Unbind(t);  // V4: a closed table reads empty instead of reaching into a released view
  }
}

// Belongs after CloseTables, because bound tables point at capacities and counts inside the header
// view that is released here.
void CQVelkSet::CloseHeaderFile() {
  void* pView = m_pHeader;
  CloseMapping('H', pView, m_hHeaderMapping, m_hHeaderFile);
}

void CQVelkSet::NotifyClosed() {
  // The observers stay registered, so a set opened again tells the same ones. None may remove
  // itself during this loop, since the shift would make it skip the next.
  for (int i = 0; i < m_nObservers; ++i) m_pObservers[i]->OnSetClosed();
}

void CQVelkSet::DeleteFiles(LPCSTR pszFolder) const {
  // A name in the folder that is a link to a file elsewhere is left alone (F1).
  QVDeleteFolderFile(pszFolder, m_szHeaderFileName);
  for (int i = 0; i < m_nTables; ++i) QVDeleteFolderFile(pszFolder, m_pTables[i]->m_szFileName);
}

// One absent file makes the whole set count as absent. Only the names are tested; sizes and slot
// values are checked by the open.
BOOL CQVelkSet::FilesExist(LPCSTR pszFolder) const {
  if (GetFileAttributesA(PathOf(pszFolder, m_szHeaderFileName)) == INVALID_FILE_ATTRIBUTES) return FALSE;
  for (int i = 0; i < m_nTables; ++i)
    if (GetFileAttributesA(PathOf(pszFolder, m_pTables[i]->m_szFileName)) == INVALID_FILE_ATTRIBUTES) return FALSE;
  return TRUE;
}

void CQVelkSet::AddObserver(CQTableObserver* pObserver) {
  for (int i = 0; i < m_nObservers; ++i)
    if (m_pObservers[i] == pObserver) return;
  // A null pointer, or a new observer when all MAX_OBSERVERS places are taken, is dropped without
  // a message, so the caller gets no sign that it will not be told.
  if (pObserver && m_nObservers < MAX_OBSERVERS) m_pObservers[m_nObservers++] = pObserver;
}

void CQVelkSet::RemoveObserver(CQTableObserver* pObserver) {
  for (int i = 0; i < m_nObservers; ++i)
    if (m_pObservers[i] == pObserver) {
      // Later entries move down one place, so the notifying loops meet no gap: A, B, C without A
      // becomes B, C.
      for (int j = i + 1; j < m_nObservers; ++j) m_pObservers[j - 1] = m_pObservers[j];
      m_pObservers[--m_nObservers] = nullptr;
      return;
    }
}
