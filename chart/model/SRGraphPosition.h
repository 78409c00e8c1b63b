// SRGraphPosition.h - data positions under a point of a chart, zoom records and the object
// stack the chart views keep them on.
//
// Invariants:
//   1. A position evaluates against the first display whose data rectangle, widened by 20
//      pixels on every side, holds the point; with none it has kind 0 and no results.
//   2. Every result sets its has-flag; a display that is not a data display gives none.
//   3. A stack owns what is left on it and destroys it with itself.
#pragma once

#include <afxwin.h>

#include "SRGraphStyle.h"

class SRGraph;
class SRGDisplayBase;
class SRGraphComponent;

// Flags of a position.
enum {
  SRG_POS_KIND_MASK = 0xF, SRG_POS_HAS_VALUE = 0x10, SRG_POS_HAS_X = 0x20, SRG_POS_HAS_GROUP = 0x40,
  SRG_POS_HAS_INDEX = 0x80, SRG_POS_HORIZONTAL = 0x10000, SRG_POS_TWO_AXES = 0x20000, SRG_POS_ANGULAR = 0x30000,
  SRG_POS_RADIAL = 0x40000
};

class SRGraphPosition : public CObject {
public:
  SRGraphPosition() = default;
  SRGraphPosition(SRGraph* pGraph, int x, int y, CWnd* pView);
  ~SRGraphPosition() override;

  virtual void SetPoint(int x, int y) { m_x = x; m_y = y; }
  virtual BOOL HasValue() { return (m_nFlags & SRG_POS_HAS_VALUE) != 0; }
  virtual BOOL HasX() { return (m_nFlags & SRG_POS_HAS_X) != 0; }
  virtual BOOL HasIndex() { return (m_nFlags & SRG_POS_HAS_INDEX) != 0; }
  virtual BOOL HasGroup() { return (m_nFlags & SRG_POS_HAS_GROUP) != 0; }
  virtual void EvaluateOther(SRGraphComponent* pDisplay) {}
  virtual void Evaluate(SRGraphComponent* pDisplay);
  virtual void EvaluateAt(int n);
  virtual int GetKind() { return m_nFlags & SRG_POS_KIND_MASK; }
  virtual int GetOrientation() { return m_nFlags & 0xF0000; }
  virtual void SetKind(int n) { m_nFlags = (m_nFlags & ~SRG_POS_KIND_MASK) | (n & SRG_POS_KIND_MASK); }
  virtual void SetGroup(int n) { m_nGroup = n; m_nFlags |= SRG_POS_HAS_GROUP; }
  virtual int GetGroup() { return m_nGroup; }
  virtual void SetIndex(int n) { m_nIndex = n; m_nFlags |= SRG_POS_HAS_INDEX; }
  virtual int GetIndex() { return m_nIndex; }
  virtual void SetX(double d) { m_dX = d; m_nFlags |= SRG_POS_HAS_X; }
  virtual void SetValue(double d) { m_dValue = d; m_nFlags |= SRG_POS_HAS_VALUE; }
  virtual double GetX() { return m_dX; }
  virtual double GetValue() { return m_dValue; }
  virtual CPtrList* GetDisplayList() { return GetKind() == 2 ? m_pList : NULL; }
  virtual SRGraphComponent* GetDisplay();

protected:
  void EvaluateRadar(SRGDisplayBase* d, const RECT& rc, bool bPolar);
  void EvaluateTwoAxes(SRGDisplayBase* d, const RECT& rc);

  int m_nGroup = 0;
  int m_nIndex = 0;
  double m_dValue = 0.0;
  double m_dX = 0.0;
  SRGraph* m_pGraph = NULL;
  int m_nFlags = 0;
  SRGraphComponent* m_pDisplay = NULL;
  CPtrList* m_pList = NULL;
  CWnd* m_pView = NULL;
  int m_x = 0, m_y = 0;
};

// One zoom step: what puts a display back as it was.
class SRGZoom : public CObject {
public:
  SRGZoom() = default;
  void Serialize(CArchive&) override {}
  CScale GetScaleA() const { return m_scaleA; }
  CScale GetScaleB() const { return m_scaleB; }

  CScale m_unused;
  CScale m_scaleA;
  CScale m_scaleB;
  int m_nDisplay = 0;
  SRGraph* m_pGraph = NULL;
  double m_dMinimum = 0.0, m_dMaximum = 0.0, m_dMinimum2 = 0.0, m_dMaximum2 = 0.0;
  double m_dSpare[2] = {0.0, 0.0};
  int m_nSpare[3] = {0, 0, 0};
  int m_nFirstGroup = -1, m_nLastGroup = -1, m_nFirstIndex = -1, m_nLastIndex = -1;
};

class CObStack : public CObList {
public:
  CObStack() : CObList(10) {}
  ~CObStack() override;
  void Push(CObject* p) { AddHead(p); }
  CObject* Pop() { return IsEmpty() ? NULL : RemoveHead(); }
};
