// QVLotCodeChange.cpp - the lot code change over both sets (see QVLotCodeChange.h).
#include "QVLotCodeChange.h"

#include <stdio.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "QVFieldText.h"

namespace {

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, QVFieldLength(field));
}

template <class T>
void Mark(CQShmTable<T>& table) {
  if (table.m_pModified) *table.m_pModified = 1;
}

// Sets every field holding the old code to the new one; the number of rows changed.
template <class T, size_t N>
int RetargetAll(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszOld, LPCSTR pszNew) {
  int n = 0;
  for (int i = 0, c = table.GetCount(); i < c; ++i) {
    char(&f)[N] = table.GetAt(i)->*field;
    if (QVFieldEquals(f, pszOld) && QVFieldAssign(f, pszNew)) ++n;
  }
  return n;
}

// Old job code to new job code for the jobs of the lot; a job whose code is kept maps to itself.
typedef std::unordered_map<std::string, std::string> JobMap;

// Replaces every job code of the map in the field; the number of rows changed.
template <class T, size_t N>
int RemapJobs(CQShmTable<T>& table, char (T::*field)[N], const JobMap& map) {
  int n = 0;
  for (int i = 0, c = table.GetCount(); i < c; ++i) {
    char(&f)[N] = table.GetAt(i)->*field;
    if (QVFieldLength(f) == 0) continue;
    const JobMap::const_iterator it = map.find(Text(f));
    // Each field is looked up and written once, so a new code that equals another old code in the
    // map is not translated a second time.
    if (it != map.end() && QVFieldAssign(f, it->second.c_str())) ++n;
  }
  return n;
}

template <class T, size_t N>
bool AnyHolds(const CQShmTable<T>& table, char (T::*field)[N], LPCSTR psz) {
  for (int i = 0, c = table.GetCount(); i < c; ++i)
    if (QVFieldEquals(table.GetAt(i)->*field, psz)) return true;
  return false;
}

}  // namespace

// A missing parameter or an empty DATA field gives ":", and a longer separator is cut to
// QV_JOBSEP_MAX bytes.
CString QVJobSeparatorOf(const CQMapKeyM& masterKeys) {
  void* p = NULL;
  if (masterKeys.Lookup(QVM_SCHEDULEPARAM, "KP_JOBSEPSTR", p) && p != NULL) {
    const _scheduleparam* pParam = static_cast<const _scheduleparam*>(p);
    const size_t n = QVFieldLength(pParam->DATA);
    if (n > 0) return CString(pParam->DATA, static_cast<int>(n < QV_JOBSEP_MAX ? n : QV_JOBSEP_MAX));
  }
  return ":";
}

// Joins lot, lot number, process, process order and job number with the separator. Lot "L1",
// number 2, process "CUT", order 10 and job 7 with ":" give "L1:002:CUT:10:0007". The zero padding
// is a minimum width, so larger numbers print in full, while lot and process are cut at 32 bytes
// and the separator at 3. On FALSE strCode is left as it was.
BOOL QVFormatJobCode(CString& strCode, LPCSTR pszLot, LPCSTR pszSeparator, int nLotNumber, LPCSTR pszProcess,
                     int nProcessOrder, int nJobNumber, int nLimit) {
  char sz[160];
  const int n = snprintf(sz, sizeof(sz), "%.32s%.3s%03d%.3s%.32s%.3s%d%.3s%04d", pszLot ? pszLot : "",
                         pszSeparator ? pszSeparator : "", nLotNumber, pszSeparator ? pszSeparator : "",
                         pszProcess ? pszProcess : "", pszSeparator ? pszSeparator : "", nProcessOrder,
                         pszSeparator ? pszSeparator : "", nJobNumber);
  if (n < 0 || n >= static_cast<int>(sizeof(sz)) || n > nLimit) return FALSE;
  strCode = sz;
  return TRUE;
}

// Works in two passes. The first only reads: it settles every new job code and makes every
// refusal, so a refused change leaves both sets untouched, with strWhy naming the code that
// stopped it. The second writes the tables, marks those that changed and rebuilds their indexes. A
// new refusal belongs in the first pass, since nothing here undoes a write.
int QVChangeLotCode(CQMapKeyM& masterKeys, CQMapKeyD& planKeys, LPCSTR pszOld, LPCSTR pszNew,
                    QVLotCodeChange* pChange) {
  QVLotCodeChange local;
  QVLotCodeChange& out = pChange ? *pChange : local;
  out = QVLotCodeChange();
  CQVelkm* pM = masterKeys.GetMasterSet();
  CQVelkd* pD = planKeys.GetPlanSet();
  // An empty old code is turned away because it would match rows that carry no lot and would count
  // as the prefix of any job code.
  if (!pM || !pD || !pszOld || !pszNew || !*pszOld) return QVLOT_NO_MATCH;
  const size_t nNew = strlen(pszNew);
  // The new code must be shorter than the field, which leaves room for the closing zero. Without
  // the test for equal codes, the lot's own rows would make the code look in use.
  if (nNew == 0 || nNew >= sizeof(_order::LOTCODE) || strcmp(pszOld, pszNew) == 0) {
    out.strWhy = pszNew;
    return QVLOT_BAD_CODE;
  }
  CQVelkm& m = *pM;
  CQVelkd& d = *pD;
  const CString strSep = QVJobSeparatorOf(masterKeys);
  const size_t nOld = strlen(pszOld);
  const int nLimit = static_cast<int>(sizeof(_job::JOBCODE)) - 1;

  // ---- first pass: read only ------------------------------------------------------------
  if (AnyHolds(m.m_order, &_order::LOTCODE, pszNew) || AnyHolds(m.m_lot, &_lot::LOTCODE, pszNew) ||
      AnyHolds(d.m_job, &_job::LOTCODE, pszNew)) {
    // Taking a code that an order, lot or job already carries would merge two lots, and their rows
    // could not be told apart afterwards.
    out.strWhy = pszNew;
    return QVLOT_IN_USE;
  }
  // Filled completely before anything is written, because the links, results and plans still refer
  // to jobs by their old codes.
  JobMap map;
  for (int i = 0, c = d.m_job.GetCount(); i < c; ++i) {
    const _job& j = *d.m_job.GetAt(i);
    if (!QVFieldEquals(j.LOTCODE, pszOld)) continue;
    const std::string strCode = Text(j.JOBCODE);
    CString strCanonical;
    const std::string strProcess = Text(j.PROCESSCODE);
    // A code is canonical when formatting the job's own columns under the old lot gives exactly
    // the stored text. Such a code is formatted anew: with "L1" changed to "LOT9",
    // "L1:002:CUT:10:0007" becomes "LOT9:002:CUT:10:0007".
    const bool bCanonical =
        QVFormatJobCode(strCanonical, pszOld, strSep, j.LOTNUMBER, strProcess.c_str(), j.PROCESSORDER, j.JOBNUMBER,
                        nLimit) &&
        strCode == static_cast<LPCSTR>(strCanonical);
    std::string strNewCode;
    if (bCanonical) {
      CString s;
      if (!QVFormatJobCode(s, pszNew, strSep, j.LOTNUMBER, strProcess.c_str(), j.PROCESSORDER, j.JOBNUMBER,
                           nLimit)) {
        out.strWhy = strCode.c_str();
        return QVLOT_CODE_TOO_LONG;
      }
      strNewCode = static_cast<LPCSTR>(s);
    } else if (strCode.compare(0, nOld, pszOld) == 0) {
      // For a code that only starts with the old lot code, the prefix alone is replaced: "L1-X"
      // becomes "LOT9-X".
      strNewCode = std::string(pszNew) + strCode.substr(nOld);  // the tail stays
      if (strNewCode.size() > static_cast<size_t>(nLimit)) {
        out.strWhy = strCode.c_str();
        return QVLOT_CODE_TOO_LONG;
      }
    } else {
      strNewCode = strCode;  // not named after the lot: kept
    }
    map[strCode] = strNewCode;
  }
  // A new code that another lot's job already has would make two jobs of one code.
  std::unordered_set<std::string> newCodes;
  // Kept codes are left out, as they bring no new name into the table.
  for (const auto& e : map)
    if (e.first != e.second) newCodes.insert(e.second);
  if (!newCodes.empty()) {
    for (int i = 0, c = d.m_job.GetCount(); i < c; ++i) {
      const _job& j = *d.m_job.GetAt(i);
      if (QVFieldEquals(j.LOTCODE, pszOld)) continue;
      const std::string strCode = Text(j.JOBCODE);
      if (newCodes.count(strCode)) {
        out.strWhy = strCode.c_str();
        return QVLOT_IN_USE;
      }
    }
  }

  // ---- second pass: write ---------------------------------------------------------------
  // ORDER: the order that carries the lot (its key).
  for (int i = 0, c = m.m_order.GetCount(); i < c; ++i) {
    _order& r = *m.m_order.GetAt(i);
    if (QVFieldEquals(r.LOTCODE, pszOld) && QVFieldAssign(r.LOTCODE, pszNew)) {
      out.nOrders = 1;
      Mark(m.m_order);
      // Rebuilt after the write, since the index takes its keys from the texts in the rows.
      masterKeys.RebuildOne(QVM_ORDER);
      break;
    }
  }
  // LOTSTARTCONSTRAIN: as the lot and as the preceding lot.
  out.nConstraints = RetargetAll(m.m_lotstartconstrain, &_lotstartconstrain::LOTCODE, pszOld, pszNew) +
                     RetargetAll(m.m_lotstartconstrain, &_lotstartconstrain::PREVLOTCODE, pszOld, pszNew);
  // The two passes are added up, so a row naming the lot in both fields counts twice.
  if (out.nConstraints > 0) {
    Mark(m.m_lotstartconstrain);
    masterKeys.RebuildOne(QVM_LOTSTARTCONSTRAIN);
  }
  out.nBatchQtys = RetargetAll(m.m_batchqty, &_batchqty::LOTCODE, pszOld, pszNew);
  if (out.nBatchQtys > 0) {
    Mark(m.m_batchqty);
    masterKeys.RebuildOne(QVM_BATCHQTY);
  }
  // JOB: the lot's jobs, then every parent and child reference to them.
  for (int i = 0, c = d.m_job.GetCount(); i < c; ++i) {
    _job& j = *d.m_job.GetAt(i);
    if (!QVFieldEquals(j.LOTCODE, pszOld)) continue;
    QVFieldAssign(j.LOTCODE, pszNew);
    // JOBCODE still holds the old code here, which is the key the map needs; the lot code written
    // above does not affect the lookup.
    const JobMap::const_iterator it = map.find(Text(j.JOBCODE));
    if (it != map.end()) QVFieldAssign(j.JOBCODE, it->second.c_str());
    ++out.nJobs;
  }
  // Walks the jobs of all lots, since a job of another lot may name one of these as its parent or
  // child.
  out.nJobLinks = RemapJobs(d.m_job, &_job::CHILDJOBCODE, map) + RemapJobs(d.m_job, &_job::PARENTJOBCODE, map);
  if (out.nJobs > 0 || out.nJobLinks > 0) Mark(d.m_job);
  // Results lie in the master set but refer to jobs by code, so they follow the map made from the
  // plan's jobs.
  out.nResults = RemapJobs(m.m_result, &_result::JOBCODE, map);
  if (out.nResults > 0) {
    Mark(m.m_result);
    masterKeys.RebuildOne(QVM_RESULT);
  }
  out.nLots = RetargetAll(m.m_lot, &_lot::LOTCODE, pszOld, pszNew);
  if (out.nLots > 0) {
    Mark(m.m_lot);
    masterKeys.RebuildOne(QVM_LOT);
  }
  // The remaining plan tables are only marked here. The plan indexes wait until all these writes
  // are done, so each is rebuilt at most once.
  out.nAssigned = RemapJobs(d.m_assignresource, &_assignresource::JOBCODE, map);
  if (out.nAssigned > 0) Mark(d.m_assignresource);
  out.nResourcePlans = RemapJobs(d.m_resourceplan, &_resourceplan::JOBCODE, map);
  if (out.nResourcePlans > 0) Mark(d.m_resourceplan);
  out.nItemPlans = RemapJobs(d.m_itemplan, &_itemplan::JOBCODE, map);
  if (out.nItemPlans > 0) Mark(d.m_itemplan);
  out.nStockAllocations = RetargetAll(d.m_stocksubinf, &_stocksubinf::LOTCODE, pszOld, pszNew);
  if (out.nStockAllocations > 0) Mark(d.m_stocksubinf);
  // The job index's print covers the codes and links just changed, the job-and-resource
  // index's keys the job codes.
  if (out.nJobs > 0 || out.nJobLinks > 0) planKeys.RebuildOne(0);
  // Job links play no part in this index's keys, so a change of links alone does not rebuild it.
  if (out.nJobs > 0 || out.nAssigned > 0) planKeys.RebuildOne(1);

  const int nAll = out.nOrders + out.nConstraints + out.nBatchQtys + out.nJobs + out.nJobLinks + out.nResults +
                   out.nLots + out.nAssigned + out.nResourcePlans + out.nItemPlans + out.nStockAllocations;
  // A sum of zero means no row was changed, and then no table was marked and no index rebuilt
  // either.
  return nAll > 0 ? QVLOT_CHANGED : QVLOT_NO_MATCH;
}
