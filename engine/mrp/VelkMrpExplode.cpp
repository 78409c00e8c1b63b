// VelkMrpExplode.cpp - one lot exploded through the product structure of its ordered item
// into work jobs: processes depth first from the final process down to the bought inputs,
// batch splits, quantities with the defect rate and rounding, parent and child links, the
// lot-Gantt bands, the main resource, and what confirmed jobs of earlier runs keep.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <algorithm>
#include <stdint.h>

namespace {
// Builds a lot's jobs from the top down. ExplodeStructure finds the rows that make an item, has
// CreateProcessJobs turn them into the jobs of one process, then calls itself for each input with
// those jobs as parents, because input quantities and links are taken from them. The job list and
// the process counter are shared by the whole walk. The quantity step leaves batch flags and batch
// sizes in members, and StoreLotJobs reads them afterwards: it may raise the lot quantity and walk
// again before it files the jobs under the lot key.
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// A lot may hold at most this many processes: a structure that loops back on itself stops here.
const int kMaxProcesses = 999;
// The largest lot multiple the batch quantities may ask for; beyond it the lot is left as is.
const long long kMaxBatchMultiple = 2147483647LL;
// More batch jobs than this for one process is taken for a wrong quantity.
const double kMaxBatchJobs = 100000.0;

// Link marks at position 13 of the job tag.
const int kTagOrder = 10;
// A digit used as bits: 1 is set on a parent tied one to one to its child job, 2 on the child. A
// job in the middle of such a chain therefore carries '3'.
const int kTagLink = 13;
const int kTagReserve = 15;

// A row with an empty edition or "*" fits any order; otherwise its edition must equal the RESERVE1
// text of the order.
bool RowMatchesOrder(const _composition* c, const _order* o) {
  return c->EDITIONCODE[0] == '\0' || strcmp(c->EDITIONCODE, "*") == 0 ||
         VELK_FIELD(*c, EDITIONCODE) == VELK_FIELD(*o, RESERVE1);
}

bool AnyRowMatches(const std::vector<CCompItemPair>& rows, const _order* o) {
  for (const CCompItemPair& p : rows)
    if (RowMatchesOrder(p.pComp, o)) return true;
  return false;
}

// The job tag: "*", the row's overlap text, mode and order, the link mark, the row's mark.
void MakeJobTag(_job& job, const _composition* c) {
  char* t = job.RESERVE1;
  // Positions are fixed: 0 the star, 1 to 8 the overlap text, 9 the mode, 10 to 12 the process
  // order, 13 the link mark, 15 the row's mark. Filling with blanks first keeps short texts from
  // shifting what follows, and leaves position 14 blank.
  memset(t, ' ', 16);
  t[0] = '*';
  size_t n = (size_t)VelkFieldLength(c->OVERLAPTIME2, (int)sizeof c->OVERLAPTIME2);
  // A longer text would run over the mode at position 9.
  if (n > 8) n = 8;
  memcpy(t + 1, c->OVERLAPTIME2, n);
  if (c->OVERLAPMODE[0] != '\0') t[9] = c->OVERLAPMODE[0];
  char num[16];
  snprintf(num, sizeof num, "%03d", job.PROCESSORDER % 1000);
  memcpy(t + kTagOrder, num, 3);
  t[kTagLink] = '0';
  t[kTagReserve] = c->RESERVE1[0] != '\0' ? c->RESERVE1[0] : '0';
  t[16] = '\0';
}

// Changes the low bit alone, so the '2' of a one-to-one child stays: '2' becomes '3' when set and
// '2' again when cleared. A character that is not a digit counts as 0.
void SetLinkBit(char* pTag, bool bSet) {
  int v = (pTag[kTagLink] >= '0' && pTag[kTagLink] <= '9') ? pTag[kTagLink] - '0' : 0;
  v = bSet ? (v | 1) : (v & ~1);
  pTag[kTagLink] = (char)('0' + v);
}

void CopyTimes(_job& to, const _job& from) {
  to.JOBSTART = from.JOBSTART;
  to.JOBEND = from.JOBEND;
  to.PRODUCTTIME = from.PRODUCTTIME;
  to.INTSTART = from.INTSTART;
  to.INTEND = from.INTEND;
  to.INTTIME = from.INTTIME;
  to.INTBSTART = from.INTBSTART;
  to.INTBEND = from.INTBEND;
  to.INTBTIME = from.INTBTIME;
}
}  // namespace

// With separator "-", lot code A, lot number 1, process P, order 2 and job number 0 this gives
// "A-001-P-2-0000". Confirmed jobs are looked up by this text, so a change of format would cut new
// jobs off from the ones they should take over.
std::string CVelkMrp::MakeJobCode(const _lot* pLot, const char* pszProcess, int nOrder, int nJobNo) const {
  char code[256];
  const char* sep = (LPCSTR)m_strJobSep;
  snprintf(code, sizeof code, "%s%s%03d%s%s%s%d%s%04d", VELK_FIELD(*pLot, LOTCODE).c_str(), sep, pLot->LOTNUMBER, sep,
           pszProcess, sep, nOrder, sep, nJobNo);
  return code;
}

// Gives the common multiple of the batch quantities collected for a lot, or 0 when there is none
// to use. A single batch quantity is returned as it is, fractions included; with several, each is
// cut to a whole number first.
double CVelkMrp::BatchLotMultiple(const std::vector<std::pair<double, int> >& batches) {
  if (batches.empty()) return 0.0;
  if (batches.size() == 1) return batches[0].first > 0.0 ? batches[0].first : 0.0;
  // A quantity below 1 truncates to 0 and has no multiple: it is left out. The multiple is
  // kept in 64 bits and given up (0) past the cap instead of wrapping.
  long long x = 0;
  for (const auto& b : batches) {
    if (!(b.first >= 1.0) || b.first > (double)kMaxBatchMultiple) {
      if (b.first > (double)kMaxBatchMultiple) return 0.0;
      continue;
    }
    long long v = (long long)b.first;
    if (x == 0) {
      x = v;
      continue;
    }
    // Dividing by the common divisor before multiplying keeps the numbers small: 4 and 6 share 2,
    // so x becomes 4 / 2 * 6 = 12.
    long long g = GreatestCommonDivisor(x, v);
    long long m = x / g;
    // Testing against the cap divided by v detects the overflow before the product is formed.
    if (m > kMaxBatchMultiple / v) return 0.0;
    x = m * v;
  }
  return (double)x;
}

// Returns 0 when the branch is done, also for a bought input that adds no jobs, and -1 after
// logging an error. A null pRow means the ordered item itself; otherwise pRow is the row whose
// input is exploded and pSiblings are all inputs of the process above. Parents are passed as
// indexes into jobs because the vector may move its elements as it grows. dOffset and dHeight are
// the lot-Gantt band left for this branch.
int CVelkMrp::ExplodeStructure(std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents, _order* pOrder,
                               _lot* pLot, int* pCounter, int nDepth, const _composition* pRow,
                               const std::vector<CCompItemPair>* pSiblings, double dOffset, double dHeight) {
  std::string lot = VELK_FIELD(*pLot, LOTCODE);
  const std::vector<CCompItemPair>* procs = NULL;
  if (pRow == NULL) {
    std::string item = VELK_FIELD(*pOrder, ITEMCODE);
    auto it = m_mapCompByFinalOut.find(item + "$" + item);
    if (it == m_mapCompByFinalOut.end()) {
      LogMessage(IDS_VELK_NO_ORDER_STRUCTURE, lot.c_str(), item.c_str());
      return -1;
    }
    procs = &it->second;
  } else {
    std::string in = VELK_FIELD(*pRow, INITEMCODE);
    auto it = m_mapCompByFinalOut.find(VELK_FIELD(*pRow, FINALITEMCODE) + "$" + in);
    // Rows kept for this final item go first; if there are none, or none fits the order's edition,
    // the input's own structure is used. For final item F and input P the keys are "F$P", then
    // "P$P".
    if (it == m_mapCompByFinalOut.end() || !AnyRowMatches(it->second, pOrder))
      it = m_mapCompByFinalOut.find(in + "$" + in);
    if (it == m_mapCompByFinalOut.end()) return 0;  // bought
    procs = &it->second;
  }

  // Inputs made here first (in reverse list order), materials after them in list order.
  std::vector<CCompItemPair> made, materials;
  std::string lastIn;
  for (const CCompItemPair& p : *procs) {
    lastIn = VELK_FIELD(*p.pComp, INITEMCODE);
    if (!RowMatchesOrder(p.pComp, pOrder)) continue;
    if (p.pOutItem == NULL) {
      LogMessage(IDS_VELK_STRUCTURE_ITEM_MISSING, lot.c_str(), VELK_FIELD(*p.pComp, OUTITEMCODE).c_str());
      return -1;
    }
    auto in = m_mapItem.find(lastIn);
    if (in == m_mapItem.end()) {
      LogMessage(IDS_VELK_STRUCTURE_CHILD_MISSING, lot.c_str(), lastIn.c_str());
      return -1;
    }
    if (strcmp(in->second->ITEMTYPE, "M") == 0) materials.push_back(p);
    else made.push_back(p);
  }
  // Rows were found but none fits the edition. Unlike an input without any rows, this is an error
  // and not a bought item.
  if (made.empty() && materials.empty()) {
    LogMessage(IDS_VELK_EDITION_MISSING, lot.c_str(), lastIn.c_str(), VELK_FIELD(*pOrder, RESERVE1).c_str());
    return -1;
  }
  std::vector<CCompItemPair> inputs(made.rbegin(), made.rend());
  inputs.insert(inputs.end(), materials.begin(), materials.end());
  // Only made inputs share the band: with height 1 and two of them, the first gets 0 to 0.5 and
  // the second 0.5 to 1.
  size_t k = made.size();

  nDepth++;
  double child = k > 0 ? dHeight / (double)k : dHeight;
  // An output item marked "Y" in RESERVE4 ends the branch without jobs for it or anything below
  // it. The ordered item is exempt, as pRow is null there.
  if (pRow != NULL && strcmp(inputs[0].pOutItem->RESERVE4, "Y") == 0) return 0;
  std::vector<size_t> created;
  for (size_t i = 0; i < inputs.size(); i++) {
    // All inputs feed the same process, so its jobs are made once, before the first descent. Their
    // indexes then serve as parents for each input.
    if (i == 0) {
      size_t before = jobs.size();
      if (CreateProcessJobs(jobs, parents, pOrder, pLot, pCounter, nDepth, inputs, pRow, pSiblings, dOffset,
                            dHeight) < 0)
        return -1;
      for (size_t j = before; j < jobs.size(); j++) created.push_back(j);
    }
    // The counter runs across all branches and grows by one per process, so a structure that loops
    // ends here with an error instead of recursing without limit.
    if (*pCounter > kMaxProcesses) {
      LogMessage(IDS_VELK_STRUCTURE_CYCLE, lot.c_str(), VELK_FIELD(*inputs[i].pComp, FINALITEMCODE).c_str());
      return -1;
    }
    if (ExplodeStructure(jobs, created, pOrder, pLot, pCounter, nDepth, inputs[i].pComp, &inputs,
                         dOffset + (double)i * child, child) < 0)
      return -1;
  }
  return 0;
}

void CVelkMrp::ComputeJobQuantities(const _job& job, _lot* pLot, const _item* pItem, const _composition* pRow,
                                    const std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents,
                                    double* pTotal, int* pSplit, std::vector<double>& qtys) {
  double r = pItem != NULL ? pItem->DEFECTIVEPRODUCTRATE : 0.0;
  double q;
  // The final process starts from the lot quantity: 100 pieces at a defect rate of 5 give 105. An
  // input process needs its required value per piece of the parents' sum: parents of 10, 10 and 5
  // with a required value of 2 and no defects give 50.
  if (pRow == NULL) {
    q = (1.0 + r / 100.0) * pLot->QTY;
  } else {
    double sum = 0.0;
    for (size_t p : parents) sum += jobs[p].m_job.QTY;
    q = pRow->REQUIREDVALUE * sum * (1.0 + r / 100.0);
  }
  if (pItem != NULL && pItem->ROUNDQTY > 0.0) q = RoundToMultiple(q, pItem->ROUNDQTY, 1);
  // Removes rounding noise, which would otherwise count as a tiny quantity to make.
  if (fabs(q) < 1e-6) q = 0.0;
  if (pRow == NULL && r > 0.0) {
    auto it = m_mapNewLot.find(LotKey(pLot->LOTCODE, pLot->LOTNUMBER));
    if (it != m_mapNewLot.end()) it->second->QTY = q;
  }
  double consolidated = 0.0;
  // In the consolidation pass a quantity found for this item, lot and process order replaces the
  // one computed above, and the batch split below works on it.
  if (m_nConsolidPass == 1 && FindConsolidatedQty(job.ITEMCODE, pLot, job.PROCESSORDER, &consolidated))
    q = consolidated;
  *pTotal = q;
  *pSplit = 0;
  qtys.clear();
  char batch = pItem != NULL ? pItem->BATCH[0] : '\0';
  double b = 0.0;
  if (batch != '\0') {
    if (batch == '0' || batch == '2') m_bBatchSplitMet = TRUE;
    if (batch == '1' || batch == '3') m_bBatchLcmMet = TRUE;
    auto it = m_mapBatchQty.find(VELK_FIELD(*pLot, LOTCODE) + VELK_FIELD(*pItem, ITEMCODE));
    // A batch quantity given for this lot and item overrides the one of the item. An item with an
    // empty BATCH keeps b at 0 and gets a single job.
    b = it != m_mapBatchQty.end() ? it->second->BATCHQTY : pItem->BATCHQTY;
  }
  if (b <= 0.0) {
    qtys.push_back(q);
  } else {
    // Modes '1' and '3' make full batches only, the other modes let the last job carry the rest.
    // For 25 pieces in batches of 10 that is 10, 10, 10 against 10, 10, 5.
    bool bWhole = batch == '1' || batch == '3';
    double n = trunc(q / b);
    if (n > (double)kMaxBatchJobs) {
      // An impossible quantity for the batch size: one job carries it rather than millions.
      qtys.push_back(q);
    } else {
      for (long long j = 0; j < (long long)n; j++) qtys.push_back(b);
      double rest = QtyRemainder(q, b);
      if (rest > 0.0) qtys.push_back(bWhole ? b : rest);
    }
    // A quantity of 0 yields neither a batch nor a rest, yet the process still needs one job for
    // its inputs to link to.
    if (qtys.empty()) qtys.push_back(0.0);
    *pSplit = qtys.size() > 1 ? 1 : 0;
    // StoreLotJobs derives the lot multiple from these entries, so only modes that make full
    // batches add one.
    if (bWhole) m_vecBatchLcm.push_back(std::make_pair(b, job.PROCESSORDER));
  }
  if (m_bPegging && m_bBatchExtract) {
    std::vector<double> kept;
    bool bFixed = false;
    // A single job has number 0 and split jobs count from 1, so a missing 0 is skipped and the
    // first gap after it ends the search.
    for (int no = 0;; no++) {
      auto it = m_mapConfirmedJob.find(MakeJobCode(pLot, job.PROCESSCODE, job.PROCESSORDER, no));
      if (it == m_mapConfirmedJob.end()) {
        if (no > 0) break;
        continue;
      }
      kept.push_back(it->second.QTY);
      char f = it->second.FIXEDFLAG[0];
      if (f != 'U' && IsQuantityFixed(f)) bFixed = true;
    }
    // One job with a fixed quantity is enough to keep the whole earlier split, including the
    // quantities of its unfixed jobs.
    if (bFixed) {
      qtys = kept;
      *pSplit = kept.size() == 1 ? 0 : 1;
    }
  }
}

void CVelkMrp::RegisterBatchCandidate(const _item* pItem, _lot* pLot, const _job& job, double dTotal) {
  // Lots marked by fixed jobs or results stay out of consolidation, unless pegging runs together
  // with batch extraction.
  std::string lot = VELK_FIELD(*pLot, LOTCODE);
  if (!(m_bPegging && m_bBatchExtract) && (HasLotMark(lot.c_str(), "JOB") || HasLotMark(lot.c_str(), "RESULT")))
    return;
  auto it = m_mapNewLot.find(LotKey(pLot->LOTCODE, pLot->LOTNUMBER));
  if (it == m_mapNewLot.end()) return;
  m_mapQtyLot[VELK_FIELD(*pItem, ITEMCODE)].push_back(CQtyLotPtr(it->second, job, dTotal));
}

// The confirmed job of an earlier run for this code: the same code, or else the first
// fixed one among the split numbers of the same process.
static const _job* FindConfirmed(const std::map<std::string, _job>& confirmed, const std::string& code,
                                 const CVelkMrp& mrp, const _lot* pLot, const _job& job) {
  auto it = confirmed.find(code);
  if (it != confirmed.end()) return &it->second;
  // The exact code fails when the split has changed: a process once cut into jobs 1 to 3 and now
  // made as job 0 still finds the first fixed one of them. Here too a missing number 0 does not
  // end the search.
  for (int no = 0;; no++) {
    it = confirmed.find(mrp.MakeJobCode(pLot, job.PROCESSCODE, job.PROCESSORDER, no));
    if (it == confirmed.end()) {
      if (no > 0) return NULL;
      continue;
    }
    char f = it->second.FIXEDFLAG[0];
    // Any of the three low bits counts as fixed here, whereas the exact match above is returned
    // whatever its flag is.
    if (f != 'U' && (HexDigitValue(f) & 7) != 0) return &it->second;
  }
}

// Makes the jobs of one process and appends them to jobs. The first input row supplies the process
// fields and the output item. Jobs of the process above must already be in the list, since both
// the quantity and the links are read from them, and the links are written back into them.
int CVelkMrp::CreateProcessJobs(std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents, _order* pOrder,
                                _lot* pLot, int* pCounter, int nDepth, const std::vector<CCompItemPair>& inputs,
                                const _composition* pRow, const std::vector<CCompItemPair>* pSiblings,
                                double dOffset, double dHeight) {
  const _composition* f = inputs[0].pComp;
  const _item* pItem = inputs[0].pOutItem;
  _job job;
  memset(&job, 0, sizeof job);
  VelkCopyText(job.LOTCODE, sizeof job.LOTCODE, pLot->LOTCODE);
  job.LOTNUMBER = pLot->LOTNUMBER;
  VelkCopyText(job.PROCESSCODE, sizeof job.PROCESSCODE, f->PROCESSCODE);
  job.PROCESSLEVEL = nDepth;
  job.PROCESSORDER = ++*pCounter;
  VelkCopyText(job.ITEMCODE, sizeof job.ITEMCODE, f->OUTITEMCODE);
  VelkCopyText(job.OVERLAPMETHOD, sizeof job.OVERLAPMETHOD, f->OVERLAPMETHOD);
  job.OVERLAPTIME = f->OVERLAPTIME;
  MakeJobTag(job, f);

  double total = 0.0;
  int split = 0;
  std::vector<double> qtys;
  ComputeJobQuantities(job, pLot, pItem, pRow, jobs, parents, &total, &split, qtys);
  size_t n = qtys.size();
  if (n < 1) return 0;

  // One-to-one links: a single made input below a batch-split parent of as many jobs.
  bool bOneToOne = false;
  // Both processes must have the same number of jobs, so that job j can be paired with parent j.
  // Counting the inputs that are not materials makes sure no second made input competes for the
  // parent's single child field.
  if (pRow != NULL && pSiblings != NULL && n != 1 && parents.size() == n && pItem != NULL &&
      (pItem->BATCH[0] == '2' || pItem->BATCH[0] == '3')) {
    int made = 0;
    for (const CCompItemPair& s : *pSiblings) {
      auto in = m_mapItem.find(VELK_FIELD(*s.pComp, INITEMCODE));
      if (in != m_mapItem.end() && strcmp(in->second->ITEMTYPE, "M") != 0) made++;
    }
    bOneToOne = made == 1;
  }

  // Split jobs divide the band evenly: two jobs in a band from 0.5 with height 0.5 start at 0.5
  // and 0.75, each 0.25 high.
  double share = dHeight / (double)n;
  for (size_t j = 0; j < n; j++) {
    _job w = job;
    // A job that stands alone gets number 0, split jobs get 1, 2 and so on.
    w.JOBNUMBER = split + (int)j;
    w.QTY = qtys[j];
    w.LOTGANTTOFFSET = dOffset + (double)j * share;
    w.LOTGANTTHEIGHT = share;
    VelkCopyText(w.FIXEDFLAG, sizeof w.FIXEDFLAG, "U");
    std::string code = MakeJobCode(pLot, w.PROCESSCODE, w.PROCESSORDER, w.JOBNUMBER);
    VelkCopyText(w.JOBCODE, sizeof w.JOBCODE, code.c_str());

    const _job* pKept = FindConfirmed(m_mapConfirmedJob, code, *this, pLot, w);
    bool bKeptFixed = pKept != NULL && pKept->FIXEDFLAG[0] != 'U';
    if (pKept != NULL) {
      VelkCopyText(w.FIXEDFLAG, sizeof w.FIXEDFLAG, pKept->FIXEDFLAG);
      // The flag is taken over in any case, but the times only if the flag fixes them; otherwise
      // they stay zero from the memset.
      if (bKeptFixed && IsTimeFixed(pKept->FIXEDFLAG[0])) CopyTimes(w, *pKept);
    }

    if (pRow != NULL && !parents.empty()) {
      if (bOneToOne) {
        _job& parent = jobs[parents[j]].m_job;
        VelkCopyText(w.PARENTJOBCODE, sizeof w.PARENTJOBCODE, parent.JOBCODE);
        w.RESERVE1[kTagLink] = '2';
        // The child takes the parent's process order into its tag, so jobs tied one to one down a
        // chain all show the order of the topmost one.
        memcpy(w.RESERVE1 + kTagOrder, parent.RESERVE1 + kTagOrder, 3);
        VelkCopyText(parent.CHILDJOBCODE, sizeof parent.CHILDJOBCODE, w.JOBCODE);
        SetLinkBit(parent.RESERVE1, true);
      } else {
        // Without pairing, all jobs of this process name the first parent job, while the first of
        // them becomes the child of each parent.
        VelkCopyText(w.PARENTJOBCODE, sizeof w.PARENTJOBCODE, jobs[parents[0]].m_job.JOBCODE);
        if (j == 0) {
          for (size_t p : parents) {
            _job& parent = jobs[p].m_job;
            // The first input that creates jobs claims the parents; later inputs find the field
            // filled and leave it.
            if (parent.CHILDJOBCODE[0] != '\0') continue;
            VelkCopyText(parent.CHILDJOBCODE, sizeof parent.CHILDJOBCODE, w.JOBCODE);
            SetLinkBit(parent.RESERVE1, false);
          }
        }
      }
    }

    // Number 0 or 1 is the first job of the process, so the process is registered once, with its
    // total and not the batch quantity. The consolidation pass registers nothing.
    if ((w.JOBNUMBER == 0 || w.JOBNUMBER == 1) && pItem != NULL && pItem->BATCH[0] != '\0' && m_nConsolidPass == 0 &&
        strcmp(pOrder->NOBATCH, "Y") != 0)
      RegisterBatchCandidate(pItem, pLot, w, total);

    CMrpJob work(w);
    work.m_lstInputs = inputs;
    if (bKeptFixed && IsResourceFixed(pKept->FIXEDFLAG[0])) {
      auto asr = m_mapConfirmedAsr.find(VELK_FIELD(*pKept, JOBCODE));
      if (asr != m_mapConfirmedAsr.end())
        for (_assignresource a : asr->second) {
          // The kept job may have been found under another split number, so its resource rows are
          // renamed to the new job code.
          VelkCopyText(a.JOBCODE, sizeof a.JOBCODE, w.JOBCODE);
          work.m_lstAsr.push_back(a);
        }
    } else {
      auto abi = m_mapAbilityListByItem.find(VELK_FIELD(w, ITEMCODE));
      if (abi == m_mapAbilityListByItem.end() || abi->second->empty()) {
        LogMessage(IDS_VELK_NO_ABILITY_FOR_JOB, w.JOBCODE, VELK_FIELD(w, ITEMCODE).c_str(),
                   pItem != NULL ? VELK_FIELD(*pItem, ITEMGROUPCODE).c_str() : "");
        return -1;
      }
      const CAbilityResPair* pMain = NULL;
      for (const CAbilityResPair& p : *abi->second)
        if (strcmp(p.pResource->RESTYPE, "S") != 0) {
          // The list is sorted by resource code, so the main resource is the lowest code whose
          // type is not "S".
          pMain = &p;
          break;
        }
      if (pMain == NULL) {
        LogMessage(IDS_VELK_NO_MAIN_ABILITY, w.JOBCODE, VELK_FIELD(w, ITEMCODE).c_str());
        return -1;
      }
      _assignresource a;
      MakeAssignResourceRow(&a, w.JOBCODE, pMain->pAbility, pMain->pResource);
      work.m_lstAsr.push_back(a);
    }
    jobs.push_back(work);
  }
  return 0;
}

// Files the exploded jobs under the lot key and empties the list and the batch entries for the
// next lot. If batch sizes may change the lot quantity and full batches were met, the lot is first
// raised to a common multiple and exploded again. Returns -1, with no jobs filed, when that second
// explosion fails.
int CVelkMrp::StoreLotJobs(std::vector<CMrpJob>& jobs, _order* pOrder, _lot* pLot) {
  std::string key = LotKey(pLot->LOTCODE, pLot->LOTNUMBER);
  if (!m_bBatchLotQtyMod) {
    std::stable_sort(jobs.begin(), jobs.end());
  } else if (m_bBatchLcmMet) {
    double x = BatchLotMultiple(m_vecBatchLcm);
    if (x > 0.0) {
      // The smallest multiple not below the lot quantity, and at least one batch.
      double c = ceil(pLot->QTY / x - 1e-9);
      if (c < 1.0) c = 1.0;
      double q = x * c;
      pLot->QTY = q;
      jobs.clear();
      // The second explosion collects the entries and flags anew, so those of the first must go
      // before it starts.
      m_vecBatchLcm.clear();
      m_bBatchSplitMet = FALSE;
      m_bBatchLcmMet = FALSE;
      // Starting again from 0 gives the processes the same order numbers, and so the same job
      // codes, as in the first explosion.
      int counter = 0;
      std::vector<size_t> none;
      if (ExplodeStructure(jobs, none, pOrder, pLot, &counter, 0, NULL, NULL, 0.0, 1.0) < 0) {
        jobs.clear();
        m_vecBatchLcm.clear();
        return -1;
      }
      auto it = m_mapNewLot.find(key);
      // Written after the explosion, because the final process may have stored its quantity with
      // the defect rate in this lot.
      if (it != m_mapNewLot.end()) it->second->QTY = q;
    }
  }
  std::vector<CMrpJob>& dst = m_mapNewJobs[key];
  dst.insert(dst.end(), jobs.begin(), jobs.end());
  jobs.clear();
  m_vecBatchLcm.clear();
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
