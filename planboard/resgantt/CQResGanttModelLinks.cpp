// CQResGanttModelLinks.cpp - the links between the bars of consecutive jobs: a visible bar on a
// main-resource row points at the bars of its job's parent (the following process) and child
// (the preceding process) when those jobs have a visible bar on a main-resource row. The index
// of those bars by job code is kept between builds, so that a partial build that kept the
// other rows' pointers relinks only the bars of the rows it rebuilt and the bars that pointed
// into rows it rebuilt or removed, or that named a job without a bar; one that looked the kept
// rows' pointers up again keeps the index (a kept bar stays filed under its row's key text as
// long as it keeps a job) and links every kept bar again, unless every kept bar's job still
// names the bars it links (then it relinks as one that kept the pointers). Each row keeps the rows
// its links point into and whether a bar of it waits for a job's bar: a kept row that points
// into no rebuilt or removed row and waits for nothing is not looked at.
#include "CQResGanttModel.h"

#include <string.h>

#include <algorithm>
#include <string_view>

#include "QVFieldText.h"

namespace {

const size_t kLinkCodeWidth = 47;

std::string_view LinkCode(const char* p) { return std::string_view(p, strnlen(p, kLinkCodeWidth)); }

// The code a bar is filed under: the key text its row's job index keeps for it (it lives as
// long as the row, and a row leaves the index before it is rebuilt or removed), else its job's.
std::string_view BarLinkCode(const CQResourceLst& bar) {
  return bar.m_pszJobKey != NULL ? std::string_view(bar.m_pszJobKey) : LinkCode(bar.m_pJob->JOBCODE);
}

bool LinkInGone(const std::vector<std::pair<UINT_PTR, UINT_PTR>>& gone, const void* p) {
  const UINT_PTR u = reinterpret_cast<UINT_PTR>(p);
  for (const auto& range : gone)
    if (u >= range.first && u < range.second) return true;
  return false;
}

bool LinkCandidate(const CQResourceLst& bar) { return !bar.m_bHidden && bar.m_pJob != NULL; }

}  // namespace

bool CQResGanttModel::IsLinkRow(const CQResGanttObj* pRow) {
  return pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] != 'S';
}

void CQResGanttModel::ForgetRowLinks(CQResGanttObj* pRow) {
  if (m_bLinkAll) return;  // the full pass makes the index anew
  m_linkGone.emplace_back(reinterpret_cast<UINT_PTR>(pRow->m_pBars),
                          reinterpret_cast<UINT_PTR>(pRow->m_pBars + pRow->m_nBarsAlloc));
  m_linkGoneRows.push_back(pRow);
  if (!pRow->m_bLinkRow) return;
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst* pBar = &pRow->m_pBars[b];
    if (!LinkCandidate(*pBar)) continue;
    // Without its key text the bar was filed by its job's code, which a record that may have
    // changed no longer proves.
    if (m_bRelinkKept && pBar->m_pszJobKey == NULL) {
      m_bLinkAll = TRUE;
      return;
    }
    auto it = m_linkIndex.find(BarLinkCode(*pBar));
    if (it != m_linkIndex.end() && it->second.pBar == pBar) {
      m_linkIndex.erase(it);
    } else {
      // The job has a bar on another main row as well: which one the index holds depends on
      // the row order, which only the full pass follows.
      m_bLinkAll = TRUE;
      return;
    }
  }
}

bool CQResGanttModel::LinksHoldInPlace(const CQResourceLst& bar) const {
  if (!LinkCandidate(bar)) return bar.m_pParent == NULL && bar.m_pChild == NULL;
  const char* codes[2] = {bar.m_pJob->PARENTJOBCODE, bar.m_pJob->CHILDJOBCODE};
  const CQResourceLst* linked[2] = {bar.m_pParent, bar.m_pChild};
  for (int k = 0; k < 2; ++k) {
    const bool bWanted = (bar.m_bLinkWanted >> k & 1) != 0;
    if (codes[k][0] == '\0') {
      if (linked[k] != NULL || bWanted) return false;
    } else if (linked[k] == NULL) {
      if (!bWanted) return false;  // a job with a bar waited for is linked again anyway
    } else if (LinkInGone(m_linkGone, linked[k]) || linked[k]->m_pszJobKey == NULL ||
               !QVFieldIsKey(codes[k], kLinkCodeWidth, linked[k]->m_pszJobKey)) {
      // A bar of a rebuilt row, or one filed by its job's record, is not read here.
      return false;
    }
  }
  return true;
}

void CQResGanttModel::LinkBar(CQResourceLst* pBar, CQResGanttObj* pRow) {
  pBar->m_pParent = pBar->m_pChild = NULL;
  pBar->m_bLinkWanted = 0;
  const char* codes[2] = {pBar->m_pJob->PARENTJOBCODE, pBar->m_pJob->CHILDJOBCODE};
  for (int k = 0; k < 2; ++k) {
    if (codes[k][0] == '\0') continue;  // no such job: an empty code links to nothing
    auto it = m_linkIndex.find(LinkCode(codes[k]));
    if (it == m_linkIndex.end()) {
      pBar->m_bLinkWanted |= static_cast<BYTE>(1 << k);
      pRow->m_bLinkWants = 1;
      continue;
    }
    (k == 0 ? pBar->m_pParent : pBar->m_pChild) = it->second.pBar;
    if (it->second.pRow != pRow) pRow->m_linkTargets.push_back(it->second.pRow);
  }
}

void CQResGanttModel::SettleLinkTargets(CQResGanttObj* pRow) {
  std::vector<const CQResGanttObj*>& t = pRow->m_linkTargets;
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
}

void CQResGanttModel::LinkAllBars() {
  m_linkIndex.clear();
  size_t nBars = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) nBars += static_cast<size_t>(m_rows[i]->m_nBars);
  m_linkIndex.reserve(nBars);
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst& bar = pRow->m_pBars[b];
      bar.m_pChild = bar.m_pParent = NULL;
      bar.m_bLinkWanted = 0;
    }
    pRow->m_bLinkWants = 0;
    pRow->m_linkTargets.clear();
    pRow->m_bLinkRow = IsLinkRow(pRow) ? 1 : 0;
    if (!pRow->m_bLinkRow) continue;
    // A job with bars on several main rows is found at its last one.
    for (int b = 0; b < pRow->m_nBars; ++b)
      if (LinkCandidate(pRow->m_pBars[b]))
        m_linkIndex[BarLinkCode(pRow->m_pBars[b])] = QVLinkEntry{&pRow->m_pBars[b], pRow};
  }
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    if (!IsLinkRow(pRow)) continue;
    for (int b = 0; b < pRow->m_nBars; ++b)
      if (LinkCandidate(pRow->m_pBars[b])) LinkBar(&pRow->m_pBars[b], pRow);
    SettleLinkTargets(pRow);
  }
}

BOOL CQResGanttModel::LinkChangedBars() {
  auto isNew = [&](const CQResGanttObj* pRow) {
    return std::find(m_linkNewRows.begin(), m_linkNewRows.end(), pRow) != m_linkNewRows.end();
  };
  // A kept row that became or stopped being a main-resource row changes what its bars link.
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    if (!isNew(m_rows[i]) && (m_rows[i]->m_bLinkRow != 0) != IsLinkRow(m_rows[i])) return FALSE;
  for (CQResGanttObj* pRow : m_linkNewRows) pRow->m_bLinkRow = IsLinkRow(pRow) ? 1 : 0;
  // The rebuilt rows' bars enter the index; a code some other row's bar holds already needs
  // the row order, that is the full pass.
  for (CQResGanttObj* pRow : m_linkNewRows) {
    if (!pRow->m_bLinkRow) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (LinkCandidate(*pBar) && !m_linkIndex.emplace(BarLinkCode(*pBar), QVLinkEntry{pBar, pRow}).second)
        return FALSE;
    }
  }
  for (CQResGanttObj* pRow : m_linkNewRows) {
    pRow->m_bLinkWants = 0;
    pRow->m_linkTargets.clear();
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      pBar->m_pParent = pBar->m_pChild = NULL;
      pBar->m_bLinkWanted = 0;
      if (pRow->m_bLinkRow && LinkCandidate(*pBar)) LinkBar(pBar, pRow);
    }
    SettleLinkTargets(pRow);
  }
  // Kept bars that pointed into a rebuilt or removed row, or named a job without a bar: only
  // in rows that wait for a bar or point into such a row.
  std::vector<const CQResGanttObj*> gone(m_linkGoneRows);
  gone.insert(gone.end(), m_linkNewRows.begin(), m_linkNewRows.end());
  std::sort(gone.begin(), gone.end());
  auto pointsIntoGone = [&](const CQResGanttObj* pRow) {
    for (const CQResGanttObj* p : pRow->m_linkTargets)
      if (std::binary_search(gone.begin(), gone.end(), p)) return true;
    return false;
  };
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    if (!pRow->m_bLinkRow || isNew(pRow)) continue;
    if (m_bRelinkKept) {
      // The pointers were looked up again and some kept bar's links may have changed: every
      // bar is linked anew.
      pRow->m_bLinkWants = 0;
      pRow->m_linkTargets.clear();
      for (int b = 0; b < pRow->m_nBars; ++b) {
        CQResourceLst* pBar = &pRow->m_pBars[b];
        pBar->m_pParent = pBar->m_pChild = NULL;
        pBar->m_bLinkWanted = 0;
        if (LinkCandidate(*pBar)) LinkBar(pBar, pRow);
      }
      SettleLinkTargets(pRow);
      continue;
    }
    if (!pRow->m_bLinkWants && !pointsIntoGone(pRow)) continue;
    pRow->m_bLinkWants = 0;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (!LinkCandidate(*pBar)) continue;
      if (pBar->m_bLinkWanted != 0 || LinkInGone(m_linkGone, pBar->m_pParent) || LinkInGone(m_linkGone, pBar->m_pChild))
        LinkBar(pBar, pRow);
    }
    SettleLinkTargets(pRow);
  }
  return TRUE;
}

void CQResGanttModel::LinkBars() {
  if (m_bLinkAll || !LinkChangedBars()) LinkAllBars();
  m_linkGone.clear();
  m_linkGoneRows.clear();
  m_linkNewRows.clear();
}
