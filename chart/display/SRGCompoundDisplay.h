// SRGCompoundDisplay.h - a data area with axes around it: four axis managers (bottom, top,
// left, right) whose data displays give their ranges to the scales of their own and the
// paired side, laid out along the edges of the interior, which shrinks by the room the
// scales, ticks and titles need.
//
// Invariants:
//   1. The children are the four axis managers in the order bottom, top, left, right; an
//      archive holding fewer (or other components there) lays out nothing and draws only
//      the frame.
//   2. The compound display owns the four position lists; scales fill them, tick marks and
//      grid lines read them.
//   3. After shrinking the interior never turns inside out: an overfull side meets in the
//      middle.
// Style words read: state word bit 29 (swap the displays' two ranges), flags word bit 30 (the
// style's depth is used; else 10) and bit 7 (fixed interior).
#pragma once

#include "SRGAxisManager.h"

class SRGCompoundDisplay : public SRGCompoundComponent {
  DECLARE_SERIAL(SRGCompoundDisplay)
public:
  enum { AXIS_BOTTOM, AXIS_TOP, AXIS_LEFT, AXIS_RIGHT };

  SRGCompoundDisplay();
  void Serialize(CArchive& ar) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void OnPreMeasure() override;
  void OnPreDraw() override;
  void OnPostMeasure() override;

  virtual void SetInterior(int nLeft, int nTop, int nRight, int nBottom, int bFixed);
  virtual double MirrorVerticalValue(double d) { return d; }
  virtual double MirrorHorizontalValue(double d) { return d; }
  virtual void SetMirrorHorizontal(int n) { m_nMirrorHorizontal = n; }
  virtual void SetMirrorVertical(int n) { m_nMirrorVertical = n; }
  virtual void SetHorizontalFollowsBottom(int n) { m_nHorizontalFollowsBottom = n; }
  virtual void SetVerticalFollowsLeft(int n) { m_nVerticalFollowsLeft = n; }
  virtual void SetHorizontalMirrorFactor(double d) { m_dHorizontalFactor = d; }
  virtual void SetVerticalMirrorFactor(double d) { m_dVerticalFactor = d; }
  virtual int GetMirrorHorizontal() { return m_nMirrorHorizontal; }
  virtual int GetMirrorVertical() { return m_nMirrorVertical; }
  virtual int GetHorizontalFollowsBottom() { return m_nHorizontalFollowsBottom; }
  virtual int GetVerticalFollowsLeft() { return m_nVerticalFollowsLeft; }
  virtual double GetHorizontalMirrorFactor() { return m_dHorizontalFactor; }
  virtual double GetVerticalMirrorFactor() { return m_dVerticalFactor; }
  virtual void SetAxisPositions(SRGAxisManager* pAxis, SRGPositionList* pList);
  virtual void SetBottomPositions(SRGPositionList* p) { SetAxisPositions(GetBottomAxis(), p); }
  virtual void SetTopPositions(SRGPositionList* p) { SetAxisPositions(GetTopAxis(), p); }
  virtual void SetLeftPositions(SRGPositionList* p) { SetAxisPositions(GetLeftAxis(), p); }
  virtual void SetRightPositions(SRGPositionList* p) { SetAxisPositions(GetRightAxis(), p); }
  virtual SRGAxisManager* GetBottomAxis() { return Axis(AXIS_BOTTOM); }
  virtual SRGAxisManager* GetTopAxis() { return Axis(AXIS_TOP); }
  virtual SRGAxisManager* GetLeftAxis() { return Axis(AXIS_LEFT); }
  virtual SRGAxisManager* GetRightAxis() { return Axis(AXIS_RIGHT); }
  virtual void SetBottomScale(SRGraphComponent* p) { Forward(AXIS_BOTTOM, p, &SRGAxisManager::SetScale); }
  virtual void SetTopScale(SRGraphComponent* p) { Forward(AXIS_TOP, p, &SRGAxisManager::SetScale); }
  virtual void SetLeftScale(SRGraphComponent* p) { Forward(AXIS_LEFT, p, &SRGAxisManager::SetScale); }
  virtual void SetRightScale(SRGraphComponent* p) { Forward(AXIS_RIGHT, p, &SRGAxisManager::SetScale); }
  virtual void SetRightGridLines(SRGraphComponent* p) { Forward(AXIS_RIGHT, p, &SRGAxisManager::SetGridLines); }
  virtual void SetBottomGridLines(SRGraphComponent* p) { Forward(AXIS_BOTTOM, p, &SRGAxisManager::SetGridLines); }
  virtual void SetTopGridLines(SRGraphComponent* p) { Forward(AXIS_TOP, p, &SRGAxisManager::SetGridLines); }
  virtual void SetBottomTickMarks(SRGraphComponent* p) { Forward(AXIS_BOTTOM, p, &SRGAxisManager::SetTickMarks); }
  virtual void SetTopTickMarks(SRGraphComponent* p) { Forward(AXIS_TOP, p, &SRGAxisManager::SetTickMarks); }
  virtual void SetLeftTickMarks(SRGraphComponent* p) { Forward(AXIS_LEFT, p, &SRGAxisManager::SetTickMarks); }
  virtual void SetRightTickMarks(SRGraphComponent* p) { Forward(AXIS_RIGHT, p, &SRGAxisManager::SetTickMarks); }
  virtual void SetBottomDisplay(SRGraphComponent* p) { Forward(AXIS_BOTTOM, p, &SRGAxisManager::SetDisplay); }
  virtual void SetTopDisplay(SRGraphComponent* p) { Forward(AXIS_TOP, p, &SRGAxisManager::SetDisplay); }
  virtual void SetLeftDisplay(SRGraphComponent* p) { Forward(AXIS_LEFT, p, &SRGAxisManager::SetDisplay); }
  virtual void SetRightDisplay(SRGraphComponent* p) { Forward(AXIS_RIGHT, p, &SRGAxisManager::SetDisplay); }
  virtual void SetBottomWatcher(SRGraphComponent* p) { Forward(AXIS_BOTTOM, p, &SRGAxisManager::SetWatcher); }
  virtual void SetTopWatcher(SRGraphComponent* p) { Forward(AXIS_TOP, p, &SRGAxisManager::SetWatcher); }
  virtual void SetLeftWatcher(SRGraphComponent* p) { Forward(AXIS_LEFT, p, &SRGAxisManager::SetWatcher); }
  virtual void SetRightWatcher(SRGraphComponent* p) { Forward(AXIS_RIGHT, p, &SRGAxisManager::SetWatcher); }
  virtual void SetPrimaryPairing(int n) { m_nPrimaryPairing = n; }
  virtual int GetPrimaryPairing() { return m_nPrimaryPairing; }
  void SetLeftGridLines(SRGraphComponent* p) { Forward(AXIS_LEFT, p, &SRGAxisManager::SetGridLines); }

  // The graph type and family a display is drawn with inside a compound display.
  static void AdaptGraphKind(int& nType, int& nFamily);
  // Whether a display of that kind is drawn with depth.
  static bool HasDepth(int nType, int nFamily);

protected:
  SRGAxisManager* Axis(int nSide);
  // Whether the four children are axis managers.
  bool HasAllAxes();
  void Forward(int nSide, SRGraphComponent* p, void (SRGAxisManager::*pfnSet)(SRGraphComponent*));
  void PlaceTitles();
  void LayoutDisplay(int nSide);
  // Gives an axis a range and what comes with it from the display; the own and the paired
  // axis also hand it to their watcher.
  void GiveRange(int nSide, const CScale& range, SRGDisplayBase* d, bool bWatcher);
  // Repeats an axis's range on the opposite side when mirroring says so.
  void Repeat(int nSide, const CScale& range, SRGDisplayBase* d);
  void SetAxisLine(int nSide, bool bDepth);
  void DepthOffsets(int& dx, int& dy);

  int m_nVerticalFollowsLeft = 1;
  int m_nHorizontalFollowsBottom = 1;
  int m_nPrimaryPairing = 1;
  SRGPositionList m_positions[4];
  int m_nMirrorHorizontal = 0;
  int m_nMirrorVertical = 0;
  double m_dHorizontalFactor = 0.0;
  double m_dVerticalFactor = 0.0;
};
