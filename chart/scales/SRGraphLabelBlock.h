// SRGraphLabelBlock.h - label blocks (a label that owns labels and lays them out together,
// hiding or pushing away each label that would cover an earlier one) and the numeric axis
// scales built on them: decimal and logarithmic.
//
// Invariants:
//   1. A block owns its labels; its labels answer for chart, window and drawing state with
//      the block's (see SRGraphLabel.h).
//   2. Every change of the label set or of their layout empties the bounds; a draw fills them.
//   3. Scales build their labels only while drawing; labels are reused by index and the
//      surplus is removed from the end.
//   4. Every step loop ends: a non-positive range or step gives no labels, a negative step in
//      percent mode counts as automatic.
//   5. The published positions lie on the axis line (the label offset taken back out).
#pragma once

#include <vector>

#include "SRGraphLabel.h"

// Overlap modes of the object word's bits 4-7: 10 pushes labels away, any other hides them.
const int SRG_OVERLAP_PUSH = 10;
// Scale type codes.
enum { SRG_TYPE_DECIMAL_SCALE = 53541, SRG_TYPE_INDEX_SCALE = 53543, SRG_TYPE_GROUP_SCALE = 53544,
       SRG_TYPE_DATE_SCALE = 53545 };

typedef std::vector<POINT> SRGPositionList;

class SRGraphLabelBlock : public SRGraphLabel {
  DECLARE_SERIAL(SRGraphLabelBlock)
public:
  SRGraphLabelBlock();
  ~SRGraphLabelBlock() override;
  void Serialize(CArchive& ar) override;
  void SetGraph(SRGraph* pGraph) override;
  // A block writes "labelblock", its labels and "endblock", which the template reader reads
  // back as the same block; the scales built on it write themselves as plain labels.
  void WriteTemplateLine(CStdioFile* pFile) override;
  void GetBoundingRect(RECT& out) override { out = m_rcBounds; }
  int FitFontSize() override { return (int)GetFontSize(); }
  void DrawForeground() override;
  void DrawFill() override {}
  void DrawBorder() override {}
  void DrawShadow() override {}

  virtual void ComputeLabelPositions(int dx, int dy);
  virtual void UpdateLabelPositions() { ComputeLabelPositions(0, 0); }
  virtual void BuildLabels() {}
  virtual int GetLabelCount() { return (int)m_labels.GetCount(); }
  virtual void RemoveLastLabel();
  virtual void RemoveAllLabels();
  virtual void SetPass(int nPass) { m_nDrawingPass = nPass; }
  virtual int GetPass() { return m_nDrawingPass; }
  virtual void SetLabelText(LPCSTR lpszText, int nIndex, int nKey);
  virtual SRGraphLabel* GetLabel(int nIndex);
  virtual SRGraphLabel* AddLabel(LPCSTR lpszText);
  virtual SRGraphLabel* AddLabelObject(SRGraphLabel* pLabel, int nOwnStyle);
  virtual void SetAllAnchors(int nAnchor);
  virtual void SetAllRotation(double dDegrees);
  virtual void SpreadLabels(int x1, int y1, int x2, int y2);
  virtual void SetAllDirections(double dx, double dy);
  virtual RECT GetBounds() { return m_rcBounds; }
  virtual void SetPositionList(SRGPositionList* pList);
  virtual void SetPositionsWanted(int n) { m_nPositionsWanted = n; }
  virtual SRGPositionList* GetPositionList() { return m_pPositions; }
  virtual void SetAvoidOverlap(int n) { m_nAvoidOverlap = n; }
  virtual int GetAvoidOverlap() { return m_nAvoidOverlap; }

  // The area no label may cover; the block owns it from then on (NULL removes it).
  void SetExclusionRegion(CRgn* pRegion);
  // Removes labels from the end until count remain.
  void TrimLabels(int nCount);

protected:
  void EmptyBounds() { ::SetRectEmpty(&m_rcBounds); }
  // Fits a label into the taken region (hide or push); false when it is hidden.
  bool PlaceAgainst(SRGraphLabel* pLabel, CRgn& taken);
  void AddToBounds(SRGraphLabel* pLabel);
  void DrawLeader(SRGraphLabel* pLabel, POINT p0);

  int m_nOwnsPositions = 0;
  int m_nAvoidOverlap = 1;
  RECT m_rcBounds = {0, 0, 0, 0};
  CObList m_labels{10};
  int m_nPositionsWanted = 0;
  SRGPositionList* m_pPositions = NULL;
  CRgn* m_pExclusion = NULL;
  POSITION m_posCursor = NULL;
  int m_nCursor = -1;
  int m_nBlockReserved = 0;
};

class SRGDecimalScale : public SRGraphLabelBlock {
  DECLARE_SERIAL(SRGDecimalScale)
public:
  SRGDecimalScale();
  void Serialize(CArchive& ar) override;
  void BuildLabels() override;

  virtual POINT GetExtraOffset() { return {0, 0}; }
  virtual POINT GetLabelOffset();
  virtual void SetStartPoint(int x, int y) { m_nStartX = x; m_nStartY = y; }
  virtual void SetEndPoint(int x, int y) { m_nEndX = x; m_nEndY = y; }
  virtual void SetStep(double d) { m_dStep = d; }
  virtual void SetHigh(double d) { m_dHigh = d; }
  virtual void SetLow(double d) { m_dLow = d; }
  virtual void SetFormat(LPCSTR lpszFormat) { m_strFormat = lpszFormat; }
  virtual void SetOtherSide(int n) { m_nOtherSide = n; }
  virtual void SetAscending() { m_nAscending = 1; }
  virtual void SetDescending() { m_nAscending = 0; }
  virtual POINT GetStartPoint() { return {m_nStartX, m_nStartY}; }
  virtual POINT GetEndPoint() { return {m_nEndX, m_nEndY}; }
  virtual double GetStep() { return m_dStep; }
  virtual double GetHigh() { return m_dHigh; }
  virtual double GetLow() { return m_dLow; }
  virtual CString GetFormat() { return m_strFormat; }
  virtual int GetOtherSide() { return m_nOtherSide; }
  virtual void OrientLabels();
  virtual void TidyNumberText(CString& strText);

  int IsAscending() const { return m_nAscending; }
  // The tick step for a value range, a minimum step and the bound's rounding error (the
  // scale's step rule; percent mode counts in whole steps).
  static double ChooseStep(double dRange, double dMinStep, double dEpsilon, double dGiven, BOOL bPercent);

protected:
  double AxisLength() const;
  double AxisAngle() const;
  BOOL IsPercentMode();
  // Selects the block's font into the chart's DC after rebuilding it; answers the old font.
  HGDIOBJ SelectScaleFont(HDC& hDC);
  // The label at index i, made when missing, with its text and position.
  SRGraphLabel* PlaceLabel(int i, LPCSTR lpszText, double x, double y);
  CString FormatValue(LPCSTR lpszFormat, double v);

  int m_nAscending = 1;
  int m_nStartX = 0, m_nStartY = 0;
  int m_nEndX = 0, m_nEndY = 0;
  double m_dLow = 0.0;
  double m_dHigh = 0.0;
  double m_dStep = 0.0;
  CString m_strFormat;
  int m_nOtherSide = 0;
};

class SRGLogScale : public SRGDecimalScale {
  DECLARE_SERIAL(SRGLogScale)
public:
  SRGLogScale();
  void BuildLabels() override;
};
