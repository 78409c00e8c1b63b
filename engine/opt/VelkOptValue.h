// VelkOptValue.h - the optimiser's individuals: a lot sequence with a resource choice for
// every job. Job genes (CDna) carry a JOB row copy and the ASSIGNRESOURCE rows chosen for it,
// lot genes (CDnaLot) the lot and the stretch of job genes that belongs to it; COptValueList
// is a sortable list of individuals (a population or the history).
//
// Design note
//   What it offers
//     The gene lists are vectors of values; a lot gene names its job genes by index (first
//     .. last inclusive), and the genes of a lot are always consecutive. Copying, the order
//     crossover of lots and the lot swap of the mutation work on these lists alone, so they
//     can be tested without an engine.
//   Invariants
//     V1. Every lot gene's first..last stretch lies inside the job-gene list, the stretches
//         follow one another in lot-gene order and together cover the whole list.
//     V2. A job gene never owns its JOB row: the copies live in the optimiser's lot-job map
//         for the whole run.
//     V3. A list never frees its individuals; their owners do (FreeAll).
//     V4. A job gene's ASSIGNRESOURCE rows are a list no one changes once it is set: copies of
//         the gene (a child made from its parent) share it, and a new choice gives the gene a
//         list of its own. An individual of a large plan is then copied and freed without a
//         heap block per job, and the worker threads read the lists while the optimiser's
//         thread copies and frees individuals (the count of owners is kept atomically).
#pragma once

#include <memory>
#include <string>
#include <vector>
#include "VelkPlan.h"

enum { OPT_FIGURES = 11, OPT_TERMS = 5 };
extern const double kOptTiny;  // 2.2250738585072014e-308: the marker of "no value"

struct CDna {
  _job* m_pJob = NULL;                       // JOB row copy (not owned)
  // The rows chosen, main resource first, then sub-resources (V4).
  const std::vector<_assignresource>& Rows() const { return m_rows ? *m_rows : NoRows(); }
  void SetResources(std::vector<_assignresource> rows) {
    m_rows = std::make_shared<const std::vector<_assignresource> >(std::move(rows));
  }
  void AddResource(const _assignresource& row) {
    std::vector<_assignresource> rows = Rows();
    rows.push_back(row);
    SetResources(std::move(rows));
  }
  bool SharesRowsWith(const CDna& other) const { return m_rows == other.m_rows; }
  bool IsResourceFixed() const;              // FIXEDFLAG not "U" with its bit 2 set

private:
  static const std::vector<_assignresource>& NoRows();
  std::shared_ptr<const std::vector<_assignresource> > m_rows;  // NULL: none chosen
};

struct CDnaLot {
  _lot* m_pLot = NULL;
  std::string m_strKey;                      // the lot key "%s$%03d"
  int m_nFirst = 0, m_nLast = -1;            // its job genes, inclusive
};

class COptValue {
public:
  virtual ~COptValue() {}
  std::vector<CDna> m_lstJobGenes;
  std::vector<CDnaLot> m_lstLotGenes;
  int m_bValid = 0;
  double m_dCompletion = 0;
  double m_Figure[OPT_FIGURES][2] = {};      // raw, normalised
  double m_dTerm[OPT_TERMS] = {};
  double m_dTotal = 0;
  double m_dShare = 0;
  double m_dCumShare = 0;
  // Appends a copy of the lot gene of src with its job genes (and their resource rows).
  void AppendLot(const COptValue& src, const CDnaLot& lot);
  void ReleaseGenes();
  // The figures, totals and shares of src; the genes stay.
  void CopyFigures(const COptValue& src);
};

// Deep copy: figures and genes of src into dst (dst's genes replaced).
void VelkOptCopyIndividual(const COptValue& src, COptValue& dst);

// Lot key and job key of the optimiser.
std::string VelkOptLotKey(const char* pszLot, int nLotNo);
std::string VelkOptJobKey(const _job& job);

// Sort keys: 0 validity, 1..5 term values, 6 total, 7 cumulative share.
int VelkCompareOptValues(const COptValue* a, const COptValue* b, const std::vector<int>& keys);

class COptValueList : public std::vector<COptValue*> {
public:
  // Ascending by the keys in order (an empty list is left alone).
  void Sort(const std::vector<int>& keys);
  // Bisection over [nFirst, nLast] of a list sorted ascending by the key: true with the hit
  // position (and every equal neighbour in m_matches), else false with the insertion point
  // (and the position before it in m_matches when there is one).
  bool FindRange(int nKey, int nFirst, int nLast, double dValue, int* pPosition);
  static int CompareKey(int nKey, const COptValue* pItem, double dValue);
  // Destroys every individual and empties the list.
  void FreeAll();
  std::vector<int> m_matches;
};

// Order crossover of lots (see the optimiser's design note): the children c0 and c1 (empty)
// of p0 and p1. nStart is the block's first position (a random index below n/2).
void VelkOptCrossover(const COptValue& p0, const COptValue& p1, COptValue& c0, COptValue& c1, int nStart);
// The lots at positions i and j exchange places with their job genes.
void VelkOptExchangeLots(COptValue& v, int i, int j);
// The same genes: lots in the same order over the same job genes, and the same resource rows
// byte for byte (an evaluation depends on nothing else of an individual).
bool VelkOptSameGenes(const COptValue& a, const COptValue& b);
// V1 holds and every lot key occurs once.
bool VelkOptIsWellFormed(const COptValue& v);
