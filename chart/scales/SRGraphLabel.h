// SRGraphLabel.h - the chart's free text label: one multi-line text per annotation key,
// placed at a point with one of nine anchors, turned by any angle, optionally framed by an
// outline shape that is filled, bordered and shadowed.
//
// Invariants:
//   1. The pixel position is derived: every operation that needs it recomputes it from x, y,
//      the measurement unit and the chart.
//   2. The shape points are rebuilt by every ComputeShape; the array is replaced only when the
//      shape's point count changes.
//   3. Inside a block a label answers for its chart, window, drawing state and text colour
//      with the block's, and for its style and font too unless it keeps its own style.
//   4. Positive angles turn counter-clockwise on the screen.
#pragma once

#include "SRGraphAnnotation.h"
#include "SRGraphTitle.h"

class SRGraphLabelBlock;

// Anchor codes: which point of the text block sits at the anchor position.
enum {
  SRG_ANCHOR_LEFT = 0, SRG_ANCHOR_TOPLEFT = 1, SRG_ANCHOR_TOP = 2, SRG_ANCHOR_TOPRIGHT = 3, SRG_ANCHOR_RIGHT = 4,
  SRG_ANCHOR_BOTTOMRIGHT = 5, SRG_ANCHOR_BOTTOM = 6, SRG_ANCHOR_BOTTOMLEFT = 7, SRG_ANCHOR_CENTRE = 8
};

class SRGraphLabel : public SRGraphTitle {
  DECLARE_SERIAL(SRGraphLabel)
public:
  SRGraphLabel();
  ~SRGraphLabel() override;
  void Serialize(CArchive& ar) override;
  void Refresh() override {}
  double GetMarginY() override { return m_dMarginY; }
  double GetMarginX() override { return m_dMarginX; }
  double GetSpacing() override { return m_dSpacing; }
  void GetBoundingRect(RECT& out) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  int ReadText(LPCSTR lpszText) override;
  void WriteKeyword(CStdioFile* pFile) override;
  void WriteOwnText(CStdioFile* pFile) override;
  int IsDrawing() override;
  void DrawFill() override;
  void DrawBorder() override;
  void DrawForeground() override;
  void DrawShadow() override;
  void RebuildFont() override;
  void SetLogFont(LOGFONTA* pLogFont) override;
  int FitFontSize() override;
  void SetFontSize(double dSize) override;
  COLORREF GetTextColour() override;
  using SRGraphTitle::SetText;

  virtual int GetDefaultFontSize() { return 12; }
  virtual void FreeShape();
  virtual void ApplyDataStyle(const SRGraphStyle* pStyle);
  virtual double GetFontSize();
  virtual void SetX(double x);
  virtual void SetY(double y);
  virtual void SetPosition(double x, double y);
  virtual CString GetText(int nKey);
  virtual SRGraph* GetChart();
  virtual SIZE GetShapeSize();
  virtual CWnd* GetWindow();
  virtual void SetDirection(int nCode);
  virtual CRgn* CreateShapeRegion();
  virtual int ComputeShape(POINT* pOut, int nCount);
  virtual POINT GetTextOrigin();
  virtual POINT GetPixelPosition();
  virtual void SetRightAngle(int nCode);
  virtual HFONT GetFont();
  virtual SRGraphStyle* GetStyle();
  virtual void SetText(LPCSTR lpszText);
  virtual void SetTextForKey(int nKey, LPCSTR lpszText);
  virtual void LabelHook() {}
  virtual void DrawOtherLabelBorder() {}
  virtual void DrawOtherLabelShadow() {}

  void SetPixelPosition(int x, int y);
  void SetRotation(double dDegrees);
  void SetDirectionAngle(double dDegrees);
  double GetRotation() { return GetStyle()->m_dRotation; }
  void SetAnchor(int n) { m_nAnchor = n; }
  int GetAnchor() const { return m_nAnchor; }
  double GetX() const { return m_x; }
  double GetY() const { return m_y; }
  double GetDirectionX() const { return m_dDirectionX; }
  double GetDirectionY() const { return m_dDirectionY; }
  void SetDirectionVector(double dx, double dy) {
    m_dDirectionX = dx;
    m_dDirectionY = dy;
    m_nDirectionOrthogonal = 0;
  }
  int GetDirectionOrthogonal() const { return m_nDirectionOrthogonal; }
  int GetRightAngleFlag() const { return m_nRightAngle; }
  int IsInBlock() const { return m_nInBlock; }
  int GetOwnStyle() const { return m_nOwnStyle; }
  // Joins a block (the block calls it).
  void JoinBlock(SRGraphLabelBlock* pBlock, int nOwnStyle);
  POINT* GetShapePoints() { return m_pShapePoints; }
  int GetShapePointCount() const { return m_nShapePointCount; }
  // The current text: the text under the component's annotation key.
  CString CurrentText() { return GetText(GetAnnotationKey()); }
  SRGraphAnnotationList* GetTextList() { return &m_texts; }

protected:
  // The DC the label measures on and the HDC of its attributes.
  HDC MeasureHDC();
  double AngleRadians() { return GetStyle()->m_dRotation / 180.0 * 3.1415926; }
  void OutputLabelLine(HDC hDC, int x, int y, LPCSTR lpszText, int nLength);

  POINT* m_pShapePoints = NULL;
  int m_nShapePointCount = 0;
  double m_y = 0.0;
  double m_x = 0.0;
  int m_nDirectionOrthogonal = 1;
  int m_nRightAngle = 1;
  int m_nLabelReserved = 0;
  double m_dDirectionX = 1.0;
  double m_dDirectionY = 0.0;
  int m_nAnchor = SRG_ANCHOR_TOPLEFT;
  SRGraphLabelBlock* m_pBlock = NULL;
  int m_nInBlock = 0;
  int m_nOwnStyle = 1;
  int m_nPixelX = 0;
  int m_nPixelY = 0;
  SRGraphAnnotationList m_texts;
};
