// SRGraphComponentProperties - the property sheet in which one chart component, or the style of
// a data group or data item, is edited. The sheet holds one instance of each page and shows the
// pages its kind asks for; the owner copies the object's values in (LoadComponent,
// LoadDataStyle), runs the sheet and, on OK only, copies them back (StoreComponent,
// StoreDataStyle).
//
// Invariants:
//   1. Pages in order: type and position, fill, border, shadow (not for a data style); then the
//      kind's pages (display; legend; label; a label block's two label pages; a data style's
//      style and interior pages); the font page last when asked for.
//   2. Copying in and back again without a change leaves the object as it was, except where a
//      stored value has no entry on the page (a data style's unknown kinds store 0; the font
//      flags keep only bold, italic, underline, strikeout and fit).
//   3. A radio group left without a choice keeps the stored value.
#pragma once
#include "SRGPropertyPages.h"

class SRGraphComponent;
class SRGraphStyle;

class SRGraphComponentProperties : public CPropertySheet {
  DECLARE_DYNAMIC(SRGraphComponentProperties)

 public:
  // nKind: a component's type code, or SRG_PROPERTIES_DATA_GROUP / _ITEM for a data style.
  SRGraphComponentProperties(CWnd* pParent, int nWithFont, int nKind);

  // The with-font flag the edit dialog uses for a component: a data display, title, legend or
  // label block, and a label unless it is a block's label without a font of its own.
  static int WithFontFor(SRGraphComponent* pComponent);

  void LoadComponent(SRGraphComponent* pComponent);
  void StoreComponent(SRGraphComponent* pComponent);
  void LoadDataStyle(const SRGraphStyle& style);
  void StoreDataStyle(SRGraphStyle& style);

  int GetKind() const { return m_nKind; }
  int GetWithFont() const { return m_nWithFont; }

  SRGCTypeAndPos m_typeAndPos;
  SRGCFillStyle m_fill;
  SRGCBorderStyle m_border;
  SRGCShadowStyle m_shadow;
  SRGCFontStyle m_font;
  SRGCDisplayStyle m_display;
  SRGCLegendEdit m_legend;
  SRGCLabelStyle m_label;
  SRGCLabelStyle m_label2;  // a label block's second label page: shown, neither filled nor read
  SRGObjStyle m_dataStyle;
  SRGInteriorEdit m_interior;

 private:
  void LoadFont(SRGraphComponent* pComponent);
  void StoreFont(SRGraphComponent* pComponent);
  void LoadKind(SRGraphComponent* pComponent);
  void StoreKind(SRGraphComponent* pComponent);

  int m_nWithFont;
  int m_nKind;
};
