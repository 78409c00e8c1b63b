// SRGCompoundComponent.h - a chart component made of other components: it owns its children,
// passes the chart on to them, finds them by type code and draws them in one or two passes (a
// layout pass in which they measure themselves and an output pass in which they draw), with
// hooks that derived components fill.
//
// Invariants:
//   1. A child belongs to exactly one compound, carries the compound-owned flag and the
//      compound's chart; the compound deletes it.
//   2. Children draw in list order with the compound's pass; draw-last children are skipped
//      in the output pass unless the redraw is deferred, and then drawn once more on top.
//   3. The interior is the rectangle inside border and margins, recomputed on every draw
//      unless the fixed-interior flag (flags word bit 7) holds it.
//   4. Loading refuses compounds nested deeper than a chart ever builds them.
#pragma once

#include "SRGraphComponent.h"

const int SRG_FLAG_DRAW_LAST = 1 << 0;
const int SRG_FLAG_FIXED_INTERIOR = 1 << 7;

class SRGCompoundComponent : public SRGraphComponent {
  DECLARE_SERIAL(SRGCompoundComponent)
public:
  SRGCompoundComponent();
  ~SRGCompoundComponent() override;
  void Serialize(CArchive& ar) override;
  void SetGraph(SRGraph* pGraph) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  int IsCompound() override { return 1; }
  void DrawForeground() override;
  SRGraphComponent* FindChild(int nOrdinal, int nType, int& nCounter) override;

  virtual void InvalidateChildren();
  virtual void SetDeferredRedraw(int n) { m_nDeferredRedraw = n; }
  virtual int GetDeferredRedraw() { return m_nDeferredRedraw; }
  virtual CObList* GetChildren() { return &m_children; }
  virtual void AddChild(SRGraphComponent* pChild);
  virtual int GetOverlay() { return m_nOverlay; }
  virtual int GetOverlayAfterChildren() { return m_nOverlayAfterChildren; }
  virtual void SetOverlay(int n) { m_nOverlay = n; }
  virtual void SetOverlayAfterChildren(int n) { m_nOverlayAfterChildren = n; }
  virtual void SetOwnFrame(int n) { m_nOwnFrame = n; }
  virtual int GetOwnFrame() { return m_nOwnFrame; }
  virtual int GetFrameHook() { return m_nFrameHook; }
  virtual void SetTwoPass(int n) { m_nTwoPass = n; }
  virtual int GetTwoPass() { return m_nTwoPass; }
  virtual void DrawDeferredChildren();
  virtual void OnPreMeasure() {}
  virtual void OnPreDraw() {}
  virtual void OnPostMeasure() {}
  virtual void OnPostDraw() {}
  virtual void OnDrawFrame() {}
  virtual void OnDrawOverlay() {}

  void SetFrameHook(int n) { m_nFrameHook = n; }
  const RECT& GetInterior() const { return m_rcInterior; }

protected:
  void ComputeInterior(CDC* pDC);
  void DrawChild(SRGraphComponent* pChild);
  bool IsFixedInterior() const { return (m_style.m_nFlagsWord & SRG_FLAG_FIXED_INTERIOR) != 0; }

  CObList m_children{10};
  int m_nDeferredRedraw = 0;
  int m_nTwoPass = 0;
  int m_nOverlay = 0;
  int m_nOverlayAfterChildren = 0;
  int m_nFrameHook = 0;
  int m_nOwnFrame = 0;
  RECT m_rcInterior = {0, 0, 0, 0};
};
