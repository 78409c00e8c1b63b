// SRGAxisManager.h - one side of a compound display (six fixed places for scale, tick marks,
// grid lines, limit watcher, data display and axis title, laid out along the axis line), and
// the limit watcher: grid lines that test chart values against an upper and a lower limit and
// draw a line at each limit.
//
// Invariants:
//   1. An axis manager's places are its first six children; an empty place holds a plain
//      placeholder component. A place is used only when its presence flag is set and the
//      component there is of the place's kind (an archive may say otherwise); a manager with
//      fewer than six children lays out and measures nothing.
//   2. A component set into a place belongs to the manager; the one it replaces is deleted.
//   3. A watcher maps values with its first value range; a range of no span draws no line.
// Style words written by SetDisplay: frame word bits 0-11 cleared, object word bits 4-7
// cleared, flags word bits 11, 12, 15, 16 set. Object word bits 8-11 of the watched data items
// are the selected look (3) or none (0).
#pragma once

#include "SRGCompoundComponent.h"
#include "SRGGridLines.h"

class SRGDecimalScale;
class SRGDisplayBase;
class SRGraphLabel;
class SRGDataWatcher;

enum { SRG_TYPE_AXIS_MANAGER = 53538 };

class SRGAxisManager : public SRGCompoundComponent {
  DECLARE_SERIAL(SRGAxisManager)
public:
  enum { PLACE_SCALE, PLACE_TICKS, PLACE_GRID, PLACE_WATCHER, PLACE_DISPLAY, PLACE_TITLE, PLACE_COUNT };

  SRGAxisManager();
  void Serialize(CArchive& ar) override;
  void OnPreMeasure() override { Layout(); }
  void OnPreDraw() override { Layout(); }
  void SetDataRange2(int nFirstIndex, int nLastIndex, int nFirstGroup, int nLastGroup) override;

  virtual SRGraphComponent* RemoveTickMarks(int bDelete) { return RemovePlace(PLACE_TICKS, bDelete); }
  virtual SRGraphComponent* RemoveGridLines(int bDelete) { return RemovePlace(PLACE_GRID, bDelete); }
  virtual SRGraphComponent* RemoveWatcher(int bDelete) { return RemovePlace(PLACE_WATCHER, bDelete); }
  virtual SRGraphComponent* RemoveScale(int bDelete) { return RemovePlace(PLACE_SCALE, bDelete); }
  virtual SRGraphComponent* RemoveDisplay(int bDelete) { return RemovePlace(PLACE_DISPLAY, bDelete); }
  virtual SRGraphComponent* RemoveTitle(int bDelete) { return RemovePlace(PLACE_TITLE, bDelete); }
  virtual SRGGridLines* GetGridLines();
  virtual void SetGridLines(SRGraphComponent* p) { SetPlace(PLACE_GRID, p); }
  virtual void SetUserValue(int n) { m_nUserValue = n; }
  virtual int GetUserValue() { return m_nUserValue; }
  virtual void SetLabelSide(int nSide);
  virtual void SetMinimum(double d);
  virtual void SetMaximum(double d);
  virtual SRGDataWatcher* GetWatcher();
  virtual SRGTickMarks* GetTickMarks();
  virtual SRGDecimalScale* GetScale();
  virtual SRGDisplayBase* GetDisplay();
  virtual SRGraphLabel* GetTitle();
  virtual int GetWidth();
  virtual int GetHeight();
  virtual void SetDisplay(SRGraphComponent* p);
  virtual void SetStart(int x, int y) { m_start = {x, y}; }
  virtual void SetEnd(int x, int y) { m_end = {x, y}; }
  virtual POINT GetStart() { return m_start; }
  virtual POINT GetEnd() { return m_end; }
  virtual void SetTickMarks(SRGraphComponent* p) { SetPlace(PLACE_TICKS, p); }
  virtual void SetScale(SRGraphComponent* p);
  virtual void SetWatcher(SRGraphComponent* p) { SetPlace(PLACE_WATCHER, p); }
  virtual void SetTitle(SRGraphComponent* p);

  // The component at a place, whatever it is (NULL past the end of a short list).
  SRGraphComponent* PlaceAt(int nPlace);
  int HasPlace(int nPlace) const { return m_bPresent[nPlace]; }

protected:
  void Layout();
  // The component of a place when its flag is set and it is of the place's kind.
  SRGraphComponent* Present(int nPlace, CRuntimeClass* pClass);
  bool SetPlace(int nPlace, SRGraphComponent* p);
  SRGraphComponent* RemovePlace(int nPlace, int bDelete);
  SRGraphComponent* MakePlaceholder();
  // Tick length on the device of the drawing, by the print factor of the given direction.
  int TickRoom(bool bVerticalFactor);
  // The extent of the title's outline, measured on the drawing's DC.
  SIZE TitleExtent();

  int m_nUserValue = 0;
  int m_bPresent[PLACE_COUNT] = {0, 0, 0, 0, 0, 0};
  POINT m_end = {0, 0};
  POINT m_start = {0, 0};
};

class SRGDataWatcher : public SRGGridLines {
  DECLARE_SERIAL(SRGDataWatcher)
public:
  SRGDataWatcher();
  ~SRGDataWatcher() override;
  void Serialize(CArchive& ar) override;
  void GetVersionRecord(CScale& out) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void DrawForeground() override;
  void WriteKeyword(CStdioFile* pFile) override;

  virtual void ValueHook(double) {}
  virtual void ClearMark(int nIndex, int nGroup);
  virtual void OnValueAlarm(int nIndex, int nGroup) {}
  virtual void SetMode(int n) { m_nMode = n; }
  virtual int GetMode() { return m_nMode; }
  virtual void SetFollowDisplay(int n) { m_nFollowDisplay = n; }
  virtual int GetFollowDisplay() { return m_nFollowDisplay; }
  virtual void SetUpperLimit(double d) { m_dUpper = d; }
  virtual void SetLowerLimit(double d) { m_dLower = d; }
  virtual double GetUpperLimit() { return m_dUpper; }
  virtual double GetLowerLimit() { return m_dLower; }
  virtual void SetShowLimits(int n) { m_nShowLimits = n; }
  virtual int GetShowLimits() { return m_nShowLimits; }
  virtual void OnNoLimits() {}
  virtual void ResolveRange();
  virtual void MarkValue(int nIndex, int nGroup);
  virtual void OnAlarm() {}
  virtual void OnClear() {}
  virtual void Evaluate();
  virtual int TestAboveUpper() { return TestValues(0); }
  virtual int TestBelowLower() { return TestValues(1); }
  virtual int TestAverageAboveUpper() { return TestAverage(2); }
  virtual int TestAverageBelowLower() { return TestAverage(3); }
  virtual int TestInsideBand() { return TestValues(4); }
  virtual int TestOutsideBand() { return TestValues(5); }
  virtual int TestAverageInsideBand() { return TestAverage(6); }
  virtual int TestAverageOutsideBand() { return TestAverage(7); }
  virtual int TestOther() { return 1; }

  // The value range that maps limits to positions (maximum, minimum, empty flag).
  void SetValueRange(double dMax, double dMin, int nEmpty);
  // The positions of the limit lines for the current range and limits.
  void ComputeLimitPositions();

protected:
  // Visits the watched values (index, group, value) group by group.
  template <class Visit>
  void ForEachValue(Visit visit);
  // Whether a value (or the average) breaks the limit under a mode's condition.
  bool Breaks(int nMode, double v);
  int TestValues(int nMode);
  int TestAverage(int nMode);
  void SetMarkBits(int nIndex, int nGroup, int nBits);

  int m_nShowLimits = 1;
  int m_nFollowDisplay = 0;
  double m_dUpper = 1e80;
  double m_dLower = -1e80;
  int m_nMode = 0;
  SRGPositionList m_ownPositions;
  // The range ResolveRange found: first index and group, counts and steps.
  int m_nWatchFirstIndex = 0, m_nWatchFirstGroup = 0, m_nWatchIndexCount = 0, m_nWatchGroupCount = 0;
  int m_nWatchIndexStep = 1, m_nWatchGroupStep = 1;
};
