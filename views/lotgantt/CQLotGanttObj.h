// CQLotGanttObj.h - the in-memory picture of the lot Gantt chart: one row per production lot
// (CQLotGanttObj, keyed "LOTCODE$LOTNUMBER"), one bar per job of that lot
// (CQResourceBarList), one piece per manufacturing interval of the job's time line
// (CQResourceBarPair). The model (CQLotGanttModel) builds them from the RESOURCEPLAN time
// lines; they are never written back.
//
// Invariants:
//   B1. A row owns its bars and a bar owns its pieces; the row's job map holds exactly the
//       bars of its bar list, each under its job's code.
//   B2. Every bar has at least one piece; its start is the first piece's start and its end
//       the last piece's end.
//   B3. Rectangles, drawn and overlap flags and row indexes are those of the last paint.
//   B4. Record pointers (order, lot, job, result, resource, assignment) are valid from one
//       build to the next only; a partial build looks every kept one up again by the codes
//       the row and bar keep.
#pragma once

#include <afxtempl.h>

#include "QVRecords.h"

// One manufacturing interval of a bar.
struct CQResourceBarPair {
  __time64_t m_tmEnd = 0;
  __time64_t m_tmStart = 0;
  RECT m_rc = {0, 0, 0, 0};
};

// The bar of one job in a lot row.
class CQResourceBarList {
public:
  CQResourceBarList() {}
  ~CQResourceBarList();
  CQResourceBarList(const CQResourceBarList&) = delete;
  CQResourceBarList& operator=(const CQResourceBarList&) = delete;

  // Appends a piece; the bar's end follows it (its start is set by the first piece).
  void AddPiece(__time64_t tmStart, __time64_t tmEnd);
  int PieceCount() const { return static_cast<int>(m_pieces.GetSize()); }
  CQResourceBarPair* Piece(int i) const { return m_pieces[i]; }
  LPCSTR JobCode() const { return m_strJob; }
  LPCSTR ResCode() const { return m_szRes; }
  // TRUE when a drawn piece (widened by nGrow pixels right and up) holds / meets the point or
  // rectangle.
  BOOL PieceHolds(CPoint pt) const;
  BOOL PieceMeets(const CRect& rc, int nGrow) const;

  CTypedPtrArray<CPtrArray, CQResourceBarPair*> m_pieces;
  _job* m_pJob = NULL;
  _result* m_pResult = NULL;
  CString m_strText;  // bar text
  CString m_strTip;   // tooltip text, made when first needed
  _resource* m_pResource = NULL;
  COLORREF m_crColor = 0;
  __time64_t m_tmEnd = 0;
  __time64_t m_tmStart = 0;
  RECT m_rc = {0, 0, 0, 0};
  float m_fOffset = 0;  // vertical offset in stack units
  BYTE m_bSelected = 0;
  BYTE m_bDrawn = 0;
  BYTE m_bOverlap = 0;
  _assignresource* m_pAssign = NULL;
  int m_nRow = -1;  // index of the row in the model's row array (last paint)
  // The codes the pointers were found by (a partial build looks them up again).
  CString m_strJob;
  char m_szRes[17] = {};
};

// One lot row.
class CQLotGanttObj {
public:
  CQLotGanttObj();
  ~CQLotGanttObj();
  CQLotGanttObj(const CQLotGanttObj&) = delete;
  CQLotGanttObj& operator=(const CQLotGanttObj&) = delete;

  // Inserts a bar before the first bar starting later; equal starts keep arrival order.
  void InsertBar(CQResourceBarList* pBar);
  CQResourceBarList* FindBar(LPCSTR pszJob) const;
  // Takes a bar out of the list and the map (not deleted).
  void RemoveBar(CQResourceBarList* pBar);
  // Moves a bar to the end (front, drawn last) or the start (back) of the list.
  void MoveBarToFront(CQResourceBarList* pBar);
  void MoveBarToBack(CQResourceBarList* pBar);
  int BarCount() const { return static_cast<int>(m_bars.GetSize()); }
  CQResourceBarList* Bar(int i) const { return m_bars[i]; }
  int IndexOf(const CQResourceBarList* pBar) const;
  LPCSTR Key() const { return m_strKey; }
  static CString MakeKey(LPCSTR pszLotCode, int nLotNumber);

  int m_bShown = 1;
  int m_nGridRow = -1;
  _order* m_pOrder = NULL;
  _lot* m_pLot = NULL;
  RECT m_rcEstMark = {0, 0, 0, 0};                       // earliest-start mark ("早"), last paint
  RECT m_rcDueMark = {0, 0, 0, 0};                       // due-date mark ("納"), last paint
  CMapStringToPtr m_mapBars;                             // JOBCODE -> bar
  CTypedPtrArray<CPtrArray, CQResourceBarList*> m_bars;  // drawing order
  CString m_strTitle[5];
  CString m_strColText[5];  // alignment letter + text
  double m_dStack = 0;
  // The lot the row stands for.
  CString m_strKey;
  CString m_strLotCode;
  int m_nLotNumber = 0;
  // The first and last of the row's entries in the model's piece index (-1: none).
  int m_nFirstAt = -1;
  int m_nLastAt = -1;
  // The row's place in the model's row list.
  int m_nRowAt = -1;
};
