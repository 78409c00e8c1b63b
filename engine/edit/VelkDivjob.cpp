// VelkDivjob.cpp - division and undivision of a job on copies of JOB and ASSIGNRESOURCE
// (VelkDivjob.h): the parts' numbers, quantities and bands in the lot chart, the parent and
// child links to the neighbouring processes, and the write-back of both tables.
#include "VelkDivjob.h"
#include "VelkEditFrame.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <algorithm>
#include <float.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
// RESERVE1 holds a three-digit link number at positions 10 to 12 and one flag character at 13.
const size_t kLinkPos = 10, kFlagPos = 13;

// RESERVE1 holds text up to the link fields: NULs before them become blanks so the field
// still reads as one text.
void OpenLinkFields(_job& j) {
  for (size_t i = 0; i < kLinkPos; i++)
    if (j.RESERVE1[i] == '\0') j.RESERVE1[i] = ' ';
  // The flag is a digit character, so it must start at '0' for the bit operations on it to give
  // '1', '2' or '3'.
  if (j.RESERVE1[kFlagPos] == '\0') j.RESERVE1[kFlagPos] = '0';
  j.RESERVE1[sizeof j.RESERVE1 - 1] = '\0';
}

// Bit 1 marks a one-to-one link to the child process, bit 2 one to the parent. The bits are
// changed on the character itself: '0' with bit 2 gives '2', then bit 1 gives '3', and clearing
// bit 1 gives '2' again.
void SetLinkBit(_job& j, int nBit, bool bOn) {
  OpenLinkFields(j);
  char& c = j.RESERVE1[kFlagPos];
  c = (char)(bOn ? (c | nBit) : (c & ~nBit));
}

// RelinkNeighbours pairs the k-th part with the k-th part of a neighbouring process, so a lot must
// be in this order before its maps are built.
bool ByJobOrder(const _job& a, const _job& b) {
  return a.PROCESSORDER != b.PROCESSORDER ? a.PROCESSORDER < b.PROCESSORDER : a.JOBNUMBER < b.JOBNUMBER;
}

// Resource order: the first character of RESTYPE, then RESCODE (bytes).
bool ByResourceOrder(const _assignresource& a, const _assignresource& b) {
  // Compared as unsigned so that bytes above 127 sort after ASCII whether or not char is signed.
  if ((unsigned char)a.RESTYPE[0] != (unsigned char)b.RESTYPE[0])
    return (unsigned char)a.RESTYPE[0] < (unsigned char)b.RESTYPE[0];
  return EDIT_TEXT(a.RESCODE) < EDIT_TEXT(b.RESCODE);
}

// FIXEDFLAG with the internal fix of quantity (bits 1 and 8) added.
char DividedFixFlag(char c) { return "0123456789ABCDEF"[HexDigitValue(c) | 9]; }

// The log, run kind, category and operation of the division, put back afterwards.
struct CDivSettings {
  CVelkPlan& plan;
  int nLog, nRun, nCat, nOp;
  CDivSettings(CVelkPlan& p, int nOperation)
      : plan(p), nLog(p.m_bLog), nRun(p.m_nRunMode), nCat(p.m_nLogCategory), nOp(p.m_nOperation) {
    plan.m_bLog = 1;
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.m_nLogCategory = VELK_CAT_CHART;
    plan.m_nOperation = nOperation;
  }
  ~CDivSettings() {
    plan.m_bLog = nLog;
    plan.m_nRunMode = nRun;
    plan.m_nLogCategory = nCat;
    plan.m_nOperation = nOp;
  }
};
}  // namespace

// Reads up to three characters and stops at a NUL: "007" gives 7, and blanks or an unset field
// give 0.
int DivLinkNumber(const _job& j) {
  char buf[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 3 && j.RESERVE1[kLinkPos + i] != '\0'; i++) buf[i] = j.RESERVE1[kLinkPos + i];
  return atoi(buf);
}

// Three characters are written without a terminator, so n must lie in 0 to 999; 7 is stored as
// "007".
void SetDivLinkNumber(_job& j, int n) {
  OpenLinkFields(j);
  char buf[16];
  snprintf(buf, sizeof buf, "%03d", n);
  memcpy(j.RESERVE1 + kLinkPos, buf, 3);
}

// Returns the character code, not a number. Callers can still test the bits, because '0' has its
// low four bits clear.
int DivLinkFlags(const _job& j) { return j.RESERVE1[kFlagPos] == '\0' ? '0' : j.RESERVE1[kFlagPos]; }

void SetDivLinkFlags(_job& j, char c) {
  OpenLinkFields(j);
  j.RESERVE1[kFlagPos] = c;
}

// Groups value copies of the host rows: jobs by lot, resource rows by job code. The edit works on
// these copies, so a failure before the write-back leaves the host tables untouched.
Divjob::Divjob(CVelkPlan& plan) : m_plan(plan) {
  const _job* jobs = plan.Rows<_job>();
  for (int i = 0, n = plan.Count<_job>(); i < n; i++) {
    const std::string key = LotKey(EDIT_TEXT(jobs[i].LOTCODE), jobs[i].LOTNUMBER);
    auto it = m_mapLotJobs.find(key);
    if (it == m_mapLotJobs.end()) {
      // Remembers the order in which lots first appear, which the write-back uses for lots it did
      // not reach through the lot table.
      m_lotOrder.push_back(key);
      it = m_mapLotJobs.emplace(key, std::vector<_job>()).first;
    }
    it->second.push_back(jobs[i]);
  }
  const _assignresource* rows = plan.Rows<_assignresource>();
  for (int i = 0, n = plan.Count<_assignresource>(); i < n; i++) m_mapJobResources[EDIT_TEXT(rows[i].JOBCODE)].push_back(rows[i]);
}

std::string Divjob::LotKey(const std::string& lot, int nLot) {
  char buf[32];
  snprintf(buf, sizeof buf, "$%03d", nLot);
  return lot + buf;
}

// The key joins lot and process, for example "A$002$CUT$010" for lot A number 2, process CUT,
// order 10. It leaves out the job number, so the parts of a divided job share one key.
std::string Divjob::ProcessKey(const std::string& lot, int nLot, const std::string& process, int nOrder) {
  char buf[32];
  snprintf(buf, sizeof buf, "$%03d", nOrder);
  return LotKey(lot, nLot) + "$" + process + buf;
}

std::string Divjob::ProcessKeyOf(const _job& j) {
  return ProcessKey(EDIT_TEXT(j.LOTCODE), j.LOTNUMBER, EDIT_TEXT(j.PROCESSCODE), j.PROCESSORDER);
}

// Lot code up to the first separator, job number after the last, process order before it,
// lot number after the first; the process code lies between. An empty code gives empty
// codes and zero numbers.
bool Divjob::ParseCode(const std::string& code, CCodeParts& p) const {
  p = CCodeParts();
  if (code.empty()) return true;
  const char sep = m_plan.m_pParam != NULL ? m_plan.m_pParam->m_cJobSep : ':';
  const size_t a = code.find(sep), z = code.rfind(sep);
  if (a == std::string::npos || z == a) return false;
  // The last two separators are searched from the right, so a process code may itself contain the
  // separator. Fewer than four separators in the code are refused.
  const size_t y = code.rfind(sep, z - 1), b = code.find(sep, a + 1);
  if (y == std::string::npos || y <= a || b == std::string::npos || b >= y) return false;
  p.lot = code.substr(0, a);
  p.nLot = atoi(code.substr(a + 1, b - a - 1).c_str());
  p.process = code.substr(b + 1, y - b - 1);
  p.nOrder = atoi(code.substr(y + 1, z - y - 1).c_str());
  p.nJob = atoi(code.substr(z + 1).c_str());
  return true;
}

// The parse result is ignored on purpose of the key: an empty or malformed code gives "$000$$000",
// the key under which jobs without a parent gather.
std::string Divjob::ProcessKeyOfCode(const std::string& code) const {
  CCodeParts p;
  ParseCode(code, p);
  return ProcessKey(p.lot, p.nLot, p.process, p.nOrder);
}

// Writes the layout ParseCode reads, with the lot number padded to three digits and the job number
// to four. The job number comes from the argument, not from j. A NUL separator is left out
// altogether.
std::string Divjob::MakeCode(const _job& j, int nJobNo) const {
  const char sep = m_plan.m_pParam != NULL ? m_plan.m_pParam->m_cJobSep : ':';
  const std::string s(sep != '\0' ? 1 : 0, sep);
  char buf[128];
  snprintf(buf, sizeof buf, "%s%s%03d%s%s%s%d%s%04d", EDIT_TEXT(j.LOTCODE).c_str(), s.c_str(), j.LOTNUMBER, s.c_str(),
           EDIT_TEXT(j.PROCESSCODE).c_str(), s.c_str(), j.PROCESSORDER, s.c_str(), nJobNo);
  return buf;
}

// procs maps a process to its jobs, leads maps a parent process to the first job of each child
// process. Both hold pointers into lot, so the vector must not grow, shrink or be sorted while the
// maps are in use.
void Divjob::BuildMaps(std::vector<_job>& lot, CProcessMap& procs, CProcessMap& leads) const {
  for (_job& j : lot) {
    procs[ProcessKeyOf(j)].push_back(&j);
    // Number 0 is an undivided job and 1 the first part, so a child process counts once here
    // however many parts it has.
    if (j.JOBNUMBER < 2) leads[ProcessKeyOfCode(EDIT_TEXT(j.PARENTJOBCODE))].push_back(&j);
  }
}

// Fewer than two quantities is not an error: it answers 0 and changes nothing. The quantity array
// is kept by pointer, so it must outlive the call. The tables are marked modified only after the
// write-back succeeded.
int Divjob::Divide(const char* pszJob, const double* pQty, int nQty) {
  if (nQty < 2 || pQty == NULL || pszJob == NULL) return 0;
  CDivSettings settings(m_plan, VELK_OP_DIVIDE);
  m_strJobCode = pszJob;
  m_pQty = pQty;
  m_nQty = nQty;
  if (DoDivide() != 0) return -1;
  m_plan.Slot<_job>()->nModified = 1;
  m_plan.Slot<_assignresource>()->nModified = 1;
  return 0;
}

int Divjob::UnDivide(const char* pszJob) {
  if (pszJob == NULL) return -1;
  CDivSettings settings(m_plan, VELK_OP_UNDIVIDE);
  m_strJobCode = pszJob;
  m_pQty = NULL;
  m_nQty = 0;
  if (DoUnDivide() != 0) return -1;
  m_plan.Slot<_job>()->nModified = 1;
  m_plan.Slot<_assignresource>()->nModified = 1;
  return 0;
}

// Replaces one job by m_nQty parts. The process may be divided already; its other parts then keep
// their numbers and rows but get new bands. The order is fixed: build the parts, relink the
// neighbours, swap the parts into the lot, hand out the rows, write back.
int Divjob::DoDivide() {
  CCodeParts c;
  const bool bParsed = ParseCode(m_strJobCode, c);
  auto lotIt = m_mapLotJobs.find(LotKey(c.lot, c.nLot));
  if (!bParsed || lotIt == m_mapLotJobs.end()) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_LOT, 0), c.lot.c_str(), c.nLot);
    return -1;
  }
  std::vector<_job>& lot = lotIt->second;
  std::stable_sort(lot.begin(), lot.end(), ByJobOrder);
  int n = 0;
  double sum = 0, minOffset = DBL_MAX;
  const _job* pTarget = NULL;
  for (const _job& j : lot) {
    if (j.PROCESSORDER != c.nOrder || EDIT_TEXT(j.PROCESSCODE) != c.process) continue;
    n++;
    sum += j.LOTGANTTHEIGHT;
    minOffset = std::min(minOffset, j.LOTGANTTOFFSET);
    if (j.JOBNUMBER == c.nJob) pTarget = &j;
  }
  if (pTarget == NULL) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_JOB, 0), m_strJobCode.c_str());
    return -1;
  }
  // Taken by value because pTarget points into the lot, whose jobs of this process are erased
  // below.
  const _job target = *pTarget;
  const std::string targetCode = EDIT_TEXT(target.JOBCODE);
  auto resIt = m_mapJobResources.find(targetCode);
  if (resIt == m_mapJobResources.end()) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_ASR, 0), m_strJobCode.c_str());
    return -1;
  }
  std::stable_sort(resIt->second.begin(), resIt->second.end(), ByResourceOrder);
  // The height of the whole process is shared evenly. Three parts of height 20 with one divided in
  // two make 60 / (2 + 3 - 1) = 15.
  const double band = sum / (double)(m_nQty + n - 1);
  auto sameProcess = [&](const _job& j) { return j.PROCESSORDER == target.PROCESSORDER && EDIT_TEXT(j.PROCESSCODE) == c.process; };
  std::vector<_job> parts;
  std::set<int> taken;
  for (const _job& j : lot) {
    if (!sameProcess(j) || j.JOBNUMBER == target.JOBNUMBER) continue;
    taken.insert(j.JOBNUMBER);
    if (n > 1) {
      _job o = j;
      o.LOTGANTTHEIGHT = band;
      o.LOTGANTTOFFSET = (double)(j.JOBNUMBER - 1) * band + minOffset;
      parts.push_back(o);
    }
  }
  // New parts take the lowest free numbers from 1 up. Dividing part 2 of 1, 2, 3 in two gives
  // numbers 2 and 4; with a band of 15 their offsets are 15 and 45 above the lowest one.
  for (int jn = 1, k = 0; k < m_nQty; jn++) {
    if (taken.count(jn) != 0) continue;
    _job p = target;
    p.QTY = m_pQty[k++];
    p.JOBNUMBER = jn;
    p.FIXEDFLAG[0] = DividedFixFlag(target.FIXEDFLAG[0]);
    p.FIXEDFLAG[1] = '\0';
    p.LOTGANTTHEIGHT = band;
    p.LOTGANTTOFFSET = (double)(jn - 1) * band + minOffset;
    // A new part has no placement yet. The flag "0" is also what makes DivideJob place it, while
    // parts still marked "1" are left where they are. JOBSTART stays as copied.
    p.JOBEND = 0;
    VelkCopyText(p.ASSIGNFLAG, sizeof p.ASSIGNFLAG, "0");
    VelkCopyText(p.JOBCODE, sizeof p.JOBCODE, MakeCode(p, jn).c_str());
    parts.push_back(p);
  }
  std::stable_sort(parts.begin(), parts.end(), ByJobOrder);
  CProcessMap procs, leads;
  BuildMaps(lot, procs, leads);
  _job relinkTarget = target;
  // Must run before the erase and insert below, since it edits the neighbouring jobs through
  // pointers into lot.
  if (RelinkNeighbours(relinkTarget, parts, procs, leads) != 0) return -1;
  lot.erase(std::remove_if(lot.begin(), lot.end(), sameProcess), lot.end());
  // Copied before the erase, which would destroy the vector. A lone job's code is dropped here; if
  // a part takes the same code again, it gets the rows back in the loop below.
  std::vector<_assignresource> rows = resIt->second;
  if (n == 1) m_mapJobResources.erase(targetCode);
  lot.insert(lot.end(), parts.begin(), parts.end());
  for (const _job& p : parts) {
    const std::string code = EDIT_TEXT(p.JOBCODE);
    for (_assignresource& r : rows) VelkCopyText(r.JOBCODE, sizeof r.JOBCODE, code.c_str());
    std::vector<_assignresource>& own = m_mapJobResources[code];
    // Parts that already have rows keep them; a code without rows gets a copy of the target's rows
    // under its own job code.
    if (own.empty()) own = rows;
  }
  return WriteBackTables();
}

// Merges the named part with the parts numbered above it; lower ones stay. Of parts 1 to 4,
// undividing 2 leaves 1 and a part 2 with the quantities of 2, 3 and 4, while undividing 1 leaves
// one undivided job numbered 0.
int Divjob::DoUnDivide() {
  CCodeParts c;
  const bool bParsed = ParseCode(m_strJobCode, c);
  auto lotIt = m_mapLotJobs.find(LotKey(c.lot, c.nLot));
  if (!bParsed || lotIt == m_mapLotJobs.end()) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_UNDIV_NO_LOT, 0), c.lot.c_str(), c.nLot);
    return -1;
  }
  // An undivided job (number 0) has nothing to merge.
  if (c.nJob <= 0) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_UNDIV_NO_JOB, 0), m_strJobCode.c_str());
    return -1;
  }
  std::vector<_job>& lot = lotIt->second;
  std::stable_sort(lot.begin(), lot.end(), ByJobOrder);
  auto sameProcess = [&](const _job& j) { return j.PROCESSORDER == c.nOrder && EDIT_TEXT(j.PROCESSCODE) == c.process; };
  double sum = 0, minOffset = DBL_MAX, total = 0;
  for (const _job& j : lot)
    if (sameProcess(j)) {
      sum += j.LOTGANTTHEIGHT;
      minOffset = std::min(minOffset, j.LOTGANTTOFFSET);
    }
  // After the merge the numbers 1 to nJob remain, so the height is split by nJob: four parts of 15
  // undivided at 2 give bands of 30. The check above keeps the divisor positive.
  const double band = sum / (double)c.nJob;
  // Checked before anything changes: every part from the kept one on has its rows.
  bool bKept = false;
  for (const _job& j : lot) {
    if (!sameProcess(j) || j.JOBNUMBER < c.nJob) continue;
    if (m_mapJobResources.find(EDIT_TEXT(j.JOBCODE)) == m_mapJobResources.end()) {
      m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_UNDIV_NO_ASR, 0), m_strJobCode.c_str());
      return -1;
    }
    bKept = bKept || j.JOBNUMBER == c.nJob;
  }
  if (!bKept) {
    m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_UNDIV_NO_JOB, 0), m_strJobCode.c_str());
    return -1;
  }
  // Filled in by the loop below; the bKept check guarantees that the loop meets the named part.
  _job kept;
  std::vector<_job> rest;
  for (_job& j : lot) {
    if (!sameProcess(j)) {
      rest.push_back(j);
      continue;
    }
    if (j.JOBNUMBER < c.nJob) {
      j.LOTGANTTHEIGHT = band;
      j.LOTGANTTOFFSET = (double)(j.JOBNUMBER - 1) * band + minOffset;
      rest.push_back(j);
      continue;
    }
    total += j.QTY;
    if (j.JOBNUMBER == c.nJob) {
      kept = j;
      // The kept part stays in the lot for now so that the maps still find its process; the merged
      // job takes its place after relinking.
      rest.push_back(j);
    } else {
      m_mapJobResources.erase(EDIT_TEXT(j.JOBCODE));
    }
  }
  // Swapped before BuildMaps, so the map pointers refer to the final vector.
  lot.swap(rest);
  const std::string keptCode = EDIT_TEXT(kept.JOBCODE);
  std::vector<_assignresource> rows = m_mapJobResources[keptCode];
  std::stable_sort(rows.begin(), rows.end(), ByResourceOrder);
  _job merged = kept;
  merged.QTY = total;
  // Number 1 means no lower part is left, so the job becomes undivided. The job code is rebuilt
  // below with the new number, and UnDivideJob looks the job up as 0.
  if (merged.JOBNUMBER == 1) merged.JOBNUMBER = 0;
  // Sets bits 1 and 8 and drops any other bit the kept part had, unlike a division, which adds to
  // the old flag.
  VelkCopyText(merged.FIXEDFLAG, sizeof merged.FIXEDFLAG, "9");
  merged.LOTGANTTHEIGHT = band;
  merged.LOTGANTTOFFSET = merged.JOBNUMBER == 0 ? minOffset : (double)(merged.JOBNUMBER - 1) * band + minOffset;
  VelkCopyText(merged.JOBCODE, sizeof merged.JOBCODE, MakeCode(merged, merged.JOBNUMBER).c_str());
  CProcessMap procs, leads;
  BuildMaps(lot, procs, leads);
  std::vector<_job> q;
  // RelinkNeighbours needs the complete new set of jobs for the process: the merged job alone, or
  // the lower parts with the merged one in their sorted order.
  if (merged.JOBNUMBER == 0) {
    q.push_back(merged);
  } else {
    for (const _job& j : lot)
      if (sameProcess(j)) q.push_back(j.JOBNUMBER == kept.JOBNUMBER ? merged : j);
  }
  if (RelinkNeighbours(kept, q, procs, leads) != 0) return -1;
  lot.erase(std::remove_if(lot.begin(), lot.end(), sameProcess), lot.end());
  m_mapJobResources.erase(keptCode);
  lot.insert(lot.end(), q.begin(), q.end());
  const std::string mergedCode = EDIT_TEXT(merged.JOBCODE);
  for (_assignresource& r : rows) VelkCopyText(r.JOBCODE, sizeof r.JOBCODE, mergedCode.c_str());
  m_mapJobResources[mergedCode] = rows;
  return WriteBackTables();
}

// jobs is the new set for target's process and is not yet in the lot; its links are written there,
// while the neighbours are changed in place through the maps. Parts are either paired one-to-one
// with a neighbour's parts, if the counts match and the user agrees, or both sides point at each
// other's first job. The parent side comes first because the child side passes on the link numbers
// set there.
int Divjob::RelinkNeighbours(_job& target, std::vector<_job>& jobs, CProcessMap& procs, CProcessMap& leads) {
  if (jobs.empty()) return -1;
  const std::string caption = m_plan.LoadMessage(IDS_VELK_DIV_CONFIRM, 1);
  auto ask = [&](UINT nId) {
    // No is the default button, and anything but Yes leads to the shared link.
    return AfxPromptMessageBox(NULL, m_plan.LoadMessage(nId, 0), caption.c_str(),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES;
  };
  // Parent side.
  const std::string kp = ProcessKeyOfCode(EDIT_TEXT(target.PARENTJOBCODE));
  auto leadIt = leads.find(kp);
  if (leadIt == leads.end()) return -1;
  // The number of child processes under this parent, the target's own included.
  const size_t c = leadIt->second.size();
  int minOrder = INT_MAX;
  for (const _job* l : leadIt->second) minOrder = std::min(minOrder, l->PROCESSORDER);
  auto parentIt = target.PARENTJOBCODE[0] != '\0' ? procs.find(kp) : procs.end();
  if (parentIt == procs.end()) {
    for (_job& j : jobs) {
      j.PARENTJOBCODE[0] = '\0';
      SetDivLinkFlags(j, '0');
      SetDivLinkNumber(j, j.PROCESSORDER);
    }
  } else {
    CJobRefs& jp = parentIt->second;
    // The user is asked only when this is the parent's single child process and both sides have
    // the same number of parts, at least two.
    const bool bYes = c == 1 && jp.size() > 1 && jp.size() == jobs.size() && ask(IDS_VELK_DIV_LINK_PARENT);
    for (size_t k = 0; k < jobs.size(); k++) {
      _job& j = jobs[k];
      if (bYes) {
        VelkCopyText(j.PARENTJOBCODE, sizeof j.PARENTJOBCODE, EDIT_TEXT(jp[k]->JOBCODE).c_str());
        SetDivLinkFlags(j, '2');
        // A pair shares one link number, which keeps the two jobs together when the write-back
        // sorts the lot.
        SetDivLinkNumber(j, DivLinkNumber(*jp[k]));
        VelkCopyText(jp[k]->CHILDJOBCODE, sizeof jp[k]->CHILDJOBCODE, EDIT_TEXT(j.JOBCODE).c_str());
        SetLinkBit(*jp[k], 1, true);
      } else {
        VelkCopyText(j.PARENTJOBCODE, sizeof j.PARENTJOBCODE, EDIT_TEXT(jp[0]->JOBCODE).c_str());
        SetDivLinkFlags(j, '0');
        SetDivLinkNumber(j, j.PROCESSORDER);
        // Done once, for the first job. If the parent process has several child processes, its
        // child code goes to the one with the lowest process order, so an edit of another branch
        // leaves it alone.
        if (k == 0 && (c == 1 || j.PROCESSORDER == minOrder))
          for (_job* p : jp) {
            VelkCopyText(p->CHILDJOBCODE, sizeof p->CHILDJOBCODE, EDIT_TEXT(jobs[0].JOBCODE).c_str());
            SetLinkBit(*p, 1, false);
          }
      }
    }
  }
  // Child side.
  auto childIt = leads.find(ProcessKeyOf(target));
  // No job names this process as its parent, so it ends the chain: child codes are emptied and no
  // numbers need passing on.
  if (childIt == leads.end()) {
    for (_job& j : jobs) {
      j.CHILDJOBCODE[0] = '\0';
      SetLinkBit(j, 1, false);
    }
    return 0;
  }
  CJobRefs& lc = childIt->second;
  const size_t nc = lc.size();
  int minChild = INT_MAX;
  for (const _job* l : lc) minChild = std::min(minChild, l->PROCESSORDER);
  bool bYes = false;
  for (size_t k = 0; k < jobs.size(); k++) {
    _job& j = jobs[k];
    for (_job* lead : lc) {
      auto jcIt = procs.find(ProcessKeyOf(*lead));
      if (jcIt == procs.end()) continue;
      CJobRefs& jc = jcIt->second;
      // Asked once, at the first job, and only with a single child process; the answer holds for
      // the remaining jobs.
      if (nc == 1 && k == 0 && jc.size() > 1 && jc.size() == jobs.size()) bYes = ask(IDS_VELK_DIV_LINK_CHILD);
      if (bYes && k < jc.size()) {
        VelkCopyText(j.CHILDJOBCODE, sizeof j.CHILDJOBCODE, EDIT_TEXT(jc[k]->JOBCODE).c_str());
        SetLinkBit(j, 1, true);
        VelkCopyText(jc[k]->PARENTJOBCODE, sizeof jc[k]->PARENTJOBCODE, EDIT_TEXT(j.JOBCODE).c_str());
        SetLinkBit(*jc[k], 2, true);
        SetDivLinkNumber(*jc[k], DivLinkNumber(j));
      } else {
        if (nc == 1) {
          VelkCopyText(j.CHILDJOBCODE, sizeof j.CHILDJOBCODE, EDIT_TEXT(jc[0]->JOBCODE).c_str());
        } else {
          // With several child processes the link goes to the first job of the one with the lowest
          // process order.
          for (_job* x : jc)
            if (x->PROCESSORDER == minChild && x->JOBNUMBER < 2) {
              VelkCopyText(j.CHILDJOBCODE, sizeof j.CHILDJOBCODE, EDIT_TEXT(x->JOBCODE).c_str());
              break;
            }
        }
        SetLinkBit(j, 1, false);
        // The way back is written once: the child jobs all name the first job as parent and fall
        // back to their own process order as link number.
        if (k == 0)
          for (_job* x : jc) {
            VelkCopyText(x->PARENTJOBCODE, sizeof x->PARENTJOBCODE, EDIT_TEXT(jobs[0].JOBCODE).c_str());
            SetLinkBit(*x, 2, false);
            SetDivLinkNumber(*x, x->PROCESSORDER);
          }
      }
    }
  }
  // Numbers are passed on along a single line of processes, so a branch ends the work here.
  if (nc > 1) return 0;
  return PropagateLinkNumbers(ProcessKeyOf(*lc[0]), procs, leads);
}

// Down the chain of single child processes from K: a part linked one-to-one hands its link
// number to its counterpart; otherwise the child process takes the next number.
int Divjob::PropagateLinkNumbers(const std::string& start, CProcessMap& procs, CProcessMap& leads) {
  std::set<std::string> visited;
  // The visited set ends the walk if the parent codes form a loop.
  for (std::string key = start; visited.insert(key).second;) {
    auto leadIt = leads.find(key);
    auto procIt = procs.find(key);
    if (leadIt == leads.end() || leadIt->second.size() != 1 || procIt == procs.end()) return 0;
    _job* child = leadIt->second[0];
    auto jcIt = procs.find(ProcessKeyOf(*child));
    if (jcIt == procs.end()) return 0;
    CJobRefs& j = procIt->second;
    CJobRefs& jc = jcIt->second;
    for (size_t k = 0; k < j.size(); k++) {
      // An unknown item in a child process fails the edit; the host tables are still unchanged at
      // this point.
      if (m_plan.FindItem(EDIT_TEXT(child->ITEMCODE).c_str()) == NULL) {
        m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_ITEM, 0), EDIT_TEXT(child->ITEMCODE).c_str());
        return -1;
      }
      // '1' and '3' have the low bit set, meaning a one-to-one link to the child.
      if ((DivLinkFlags(*j[k]) & 1) != 0) {
        if (k < jc.size()) SetDivLinkNumber(*jc[k], DivLinkNumber(*j[k]));
      } else if (k == 0) {
        // Without a pair at the first job the child jobs take one number together: 20 on the first
        // job gives 21 on each of them.
        for (_job* x : jc) SetDivLinkNumber(*x, DivLinkNumber(*j[0]) + 1);
      }
    }
    key = ProcessKeyOf(*child);
  }
  return 0;
}

// Both tables are built whole first (DV1): every enabled lot's jobs in link order with their
// rows in resource order, then the rows of disabled or unknown lots as they were (DV2).
int Divjob::WriteBackTables() {
  std::vector<_job> jobs;
  std::vector<_assignresource> rows;
  std::set<std::string> written;
  const _lot* lots = m_plan.Rows<_lot>();
  for (int i = 0, n = m_plan.Count<_lot>(); i < n; i++) {
    const _lot& l = lots[i];
    if (l.ENABLEDLOT[0] == 'N') continue;
    const std::string key = LotKey(EDIT_TEXT(l.LOTCODE), l.LOTNUMBER);
    auto it = m_mapLotJobs.find(key);
    // An enabled lot without any job refuses the whole write-back, not just that lot.
    if (it == m_mapLotJobs.end()) {
      m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_LOT_JOBS, 0), EDIT_TEXT(l.LOTCODE).c_str(), l.LOTNUMBER);
      return -1;
    }
    // Two lot rows with the same code and number would otherwise write their jobs twice.
    if (!written.insert(key).second) continue;
    std::vector<_job> list = it->second;
    // Jobs with the same link number stand with the higher job number first, so parts 1, 2, 3 come
    // out as 3, 2, 1 unless the list is reversed below.
    std::stable_sort(list.begin(), list.end(), [](const _job& a, const _job& b) {
      const int la = DivLinkNumber(a), lb = DivLinkNumber(b);
      if (la != lb) return la < lb;
      if (a.JOBNUMBER != b.JOBNUMBER) return a.JOBNUMBER > b.JOBNUMBER;
      return a.PROCESSORDER < b.PROCESSORDER;
    });
    // The lot's letter decides which end process order 1 stands at. Orders 1, 2, 3 are reversed to
    // 3, 2, 1 for an F lot and stay as they are for a B lot.
    if (!list.empty() && ((l.LOTTYPE[0] == 'F' && list[0].PROCESSORDER == 1) || (l.LOTTYPE[0] == 'B' && list[0].PROCESSORDER != 1)))
      std::reverse(list.begin(), list.end());
    for (const _job& j : list) {
      auto r = m_mapJobResources.find(EDIT_TEXT(j.JOBCODE));
      if (r == m_mapJobResources.end()) {
        m_plan.WriteLog(m_plan.LoadMessage(IDS_VELK_DIV_NO_JOB_ASR, 0), EDIT_TEXT(j.JOBCODE).c_str());
        return -1;
      }
      jobs.push_back(j);
      std::vector<_assignresource> own = r->second;
      std::stable_sort(own.begin(), own.end(), ByResourceOrder);
      rows.insert(rows.end(), own.begin(), own.end());
    }
  }
  for (const std::string& key : m_lotOrder) {
    if (written.count(key) != 0) continue;
    for (const _job& j : m_mapLotJobs[key]) {
      jobs.push_back(j);
      auto r = m_mapJobResources.find(EDIT_TEXT(j.JOBCODE));
      // Here a job without resource rows is accepted, unlike in the enabled lots above.
      if (r != m_mapJobResources.end()) rows.insert(rows.end(), r->second.begin(), r->second.end());
    }
  }
  _velkslot* sj = m_plan.Slot<_job>();
  _velkslot* sa = m_plan.Slot<_assignresource>();
  if (sj == NULL || sa == NULL) return -1;
  // Growth may change the slot, so it is fetched again and its capacity checked before use. No
  // record is copied until both tables have room.
  if ((int)jobs.size() > sj->nCapacity &&
      (m_plan.RequestTableGrowth("JOB", (int)jobs.size()) != 0 || (sj = m_plan.Slot<_job>())->nCapacity < (int)jobs.size()))
    return -1;
  if ((int)rows.size() > sa->nCapacity &&
      (m_plan.RequestTableGrowth("ASSIGNRESOURCE", (int)rows.size()) != 0 ||
       (sa = m_plan.Slot<_assignresource>())->nCapacity < (int)rows.size()))
    return -1;
  // Records are copied as raw bytes; the empty case is skipped because data() of an empty vector
  // may be null.
  if (!jobs.empty()) memcpy(sj->pRecords, jobs.data(), jobs.size() * sizeof(_job));
  if (!rows.empty()) memcpy(sa->pRecords, rows.data(), rows.size() * sizeof(_assignresource));
  sj->nCount = (int)jobs.size();
  sa->nCount = (int)rows.size();
  return 0;
}
