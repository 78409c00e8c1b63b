// CQLotGanttObj.cpp - lot rows, job bars and their pieces.
#include "CQLotGanttObj.h"

CQResourceBarList::~CQResourceBarList() {
  for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i) delete m_pieces[i];
}

void CQResourceBarList::AddPiece(__time64_t tmStart, __time64_t tmEnd) {
  CQResourceBarPair* p = new CQResourceBarPair;
  p->m_tmStart = tmStart;
  p->m_tmEnd = tmEnd;
  // Pieces must arrive in time order, since no times are compared here: 8 to 10 followed by 13 to
  // 15 gives a bar from 8 to 15.
  if (m_pieces.GetSize() == 0) m_tmStart = tmStart;
  m_pieces.Add(p);
  m_tmEnd = tmEnd;
}

BOOL CQResourceBarList::PieceHolds(CPoint pt) const {
  for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i)
    if (::PtInRect(&m_pieces[i]->m_rc, pt)) return TRUE;
  return FALSE;
}

BOOL CQResourceBarList::PieceMeets(const CRect& rc, int nGrow) const {
  for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i) {
    CRect r(m_pieces[i]->m_rc);
    // Only the right and top edges move out: with nGrow 3, a piece from x 10 to 20 also meets a
    // rectangle that starts at 22.
    r.right += nGrow;
    r.top -= nGrow;
    CRect x;
    if (x.IntersectRect(&r, &rc)) return TRUE;
  }
  return FALSE;
}

CQLotGanttObj::CQLotGanttObj() { m_mapBars.InitHashTable(10); }

CQLotGanttObj::~CQLotGanttObj() {
  for (INT_PTR i = 0; i < m_bars.GetSize(); ++i) delete m_bars[i];
}

CString CQLotGanttObj::MakeKey(LPCSTR pszLotCode, int nLotNumber) {
  CString s;
  s.Format("%s$%d", pszLotCode, nLotNumber);
  return s;
}

void CQLotGanttObj::InsertBar(CQResourceBarList* pBar) {
  // Equal starts are passed over as well, so a bar starting at 9 put into 8, 9, 10 lands at index
  // 2.
  INT_PTR i = 0;
  while (i < m_bars.GetSize() && m_bars[i]->m_tmStart <= pBar->m_tmStart) ++i;
  m_bars.InsertAt(i, pBar);
  // The job code must be new to the row, because SetAt replaces an entry that has the same key.
  m_mapBars.SetAt(pBar->m_strJob, pBar);
}

CQResourceBarList* CQLotGanttObj::FindBar(LPCSTR pszJob) const {
  void* p = NULL;
  return m_mapBars.Lookup(pszJob, p) ? static_cast<CQResourceBarList*>(p) : NULL;
}

int CQLotGanttObj::IndexOf(const CQResourceBarList* pBar) const {
  for (INT_PTR i = 0; i < m_bars.GetSize(); ++i)
    if (m_bars[i] == pBar) return static_cast<int>(i);
  return -1;
}

void CQLotGanttObj::RemoveBar(CQResourceBarList* pBar) {
  const int i = IndexOf(pBar);
  if (i < 0) return;
  m_bars.RemoveAt(i);
  // The map entry is found by the bar's code, so m_strJob must not change while the bar is in the
  // row.
  m_mapBars.RemoveKey(pBar->m_strJob);
}

void CQLotGanttObj::MoveBarToFront(CQResourceBarList* pBar) {
  const int i = IndexOf(pBar);
  if (i < 0) return;
  // Only the list changes; the job map does not depend on position.
  m_bars.RemoveAt(i);
  m_bars.Add(pBar);
}

void CQLotGanttObj::MoveBarToBack(CQResourceBarList* pBar) {
  const int i = IndexOf(pBar);
  if (i < 0) return;
  m_bars.RemoveAt(i);
  m_bars.InsertAt(0, pBar);
}
