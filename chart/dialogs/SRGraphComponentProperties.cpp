// SRGraphComponentProperties.cpp - the sheet's pages by kind and the two value copies.
#include "SRGraphComponentProperties.h"

#include <stdlib.h>

#include "SRGDisplayBase.h"
#include "SRGPropertyCodes.h"
#include "SRGraphComponent.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphTitle.h"

// Moves the values of a component, or of a data style, between the edited object and the member
// pages of a property sheet. The constructor picks the pages from the kind. A caller then loads,
// runs the sheet, and stores only after OK, using the same sheet object because the pages hold the
// values in between. Many settings are packed into bit fields of the style's words, so a store
// replaces its own bits and must leave the neighbouring ones alone. Each load routine has a store
// routine that must use the same masks and shifts.
IMPLEMENT_DYNAMIC(SRGraphComponentProperties, CPropertySheet)

namespace {

// The component as a class of the run-time class family, else NULL.
template <class T>
T* ComponentPropertiesAs(CObject* p, const CRuntimeClass* pClass) {
  // The class test has to come before the static_cast, which checks nothing at run time. Callers
  // take NULL to mean that the object lacks these fields, and skip the copy.
  return p != NULL && p->IsKindOf(pClass) ? static_cast<T*>(p) : NULL;
}

// A data range bound below 0 means no limit and is stored as -1.
inline int ComponentPropertiesBound(int n) { return n < 0 ? -1 : n; }

// Masking after the shift matters for bit 31: the word is signed, so the shift can fill with ones,
// and the & 1 still gives 0 or 1.
inline int ComponentPropertiesBit(int nWord, int nBit) { return (nWord >> nBit) & 1; }

// Changes the word in place and touches no other bit; any nonzero nOn counts as set.
inline void ComponentPropertiesSetBit(int& nWord, int nBit, int nOn) {
  nWord = nOn ? (nWord | (1 << nBit)) : (nWord & ~(1 << nBit));
}

// The display page's ten switches: flags-word bit and whether the check shows the bit inverted.
struct ComponentPropertiesSwitch {
  // Counted from 0 within the style's m_nFlagsWord.
  int nBit;
  bool bInverted;
};
// The position in this table is the index into m_display.m_nSwitch, so the order must match the
// page. With {13, true}, a clear bit 13 loads as 1, and storing 1 clears it again. An entry left
// out would be zero-filled and would drive bit 0.
const ComponentPropertiesSwitch kComponentPropertiesSwitches[SRGCDisplayStyle::kSwitchCount] = {
    {27, false}, {13, true}, {23, true}, {24, true}, {22, true},
    {16, true},  {15, true}, {14, true}, {12, true}, {8, false}};

const int kComponentPropertiesFontBits = SRG_FONT_BOLD | SRG_FONT_ITALIC | SRG_FONT_UNDERLINE |
                                         SRG_FONT_STRIKEOUT | SRG_FONT_FIT;

}  // namespace

SRGraphComponentProperties::SRGraphComponentProperties(CWnd* pParent, int nWithFont, int nKind)
    : CPropertySheet(IDS_SRG_PROPERTIES_CAPTION, pParent, 0), m_nWithFont(nWithFont), m_nKind(nKind) {
  // The two data kinds edit a bare style that has no rectangle or frame, so the four common pages
  // are left out for them.
  const bool bDataStyle = nKind == SRG_PROPERTIES_DATA_GROUP || nKind == SRG_PROPERTIES_DATA_ITEM;
  // AddPage keeps only a pointer; the pages are members and therefore live as long as the sheet.
  if (!bDataStyle) {
    AddPage(&m_typeAndPos);
    AddPage(&m_fill);
    AddPage(&m_border);
    AddPage(&m_shadow);
  }
  // Kinds without a case, such as a title, show just the common pages and perhaps the font page.
  switch (nKind) {
    case SRG_TYPE_DISPLAY: AddPage(&m_display); break;
    case SRG_TYPE_LEGEND: AddPage(&m_legend); break;
    case SRG_TYPE_LABEL: AddPage(&m_label); break;
    case SRG_TYPE_LABELBLOCK: AddPage(&m_label); AddPage(&m_label2); break;
    default: break;
  }
  if (bDataStyle) {
    m_dataStyle.m_bGroup = nKind == SRG_PROPERTIES_DATA_GROUP;
    AddPage(&m_dataStyle);
    AddPage(&m_interior);
  }
  // The same flag gates LoadFont and StoreFont, so font values are copied only when the page is
  // there to show them.
  if (nWithFont) AddPage(&m_font);
}

int SRGraphComponentProperties::WithFontFor(SRGraphComponent* c) {
  switch (c->GetTypeCode()) {
    case SRG_TYPE_DISPLAY: case SRG_TYPE_TITLE: case SRG_TYPE_LEGEND: case SRG_TYPE_LABELBLOCK: return 1;
    case SRG_TYPE_LABEL: {
      SRGraphLabel* l = ComponentPropertiesAs<SRGraphLabel>(c, RUNTIME_CLASS(SRGraphLabel));
      // Gives 0 only for a label in a block that has no style of its own. A free label gets 1, and
      // so does a block's label with its own style.
      return l != NULL && l->IsInBlock() && !l->GetOwnStyle() ? 0 : 1;
    }
    default: return 0;
  }
}

// ---- component ------------------------------------------------------------------------------

void SRGraphComponentProperties::LoadComponent(SRGraphComponent* c) {
  const SRGraphRect* r = c->GetRectObject();
  m_typeAndPos.m_dLeft = r->m_dLeft;
  m_typeAndPos.m_dTop = r->m_dTop;
  m_typeAndPos.m_dRight = r->m_dRight;
  m_typeAndPos.m_dBottom = r->m_dBottom;
  m_typeAndPos.m_nUnit = r->GetUnit();
  // The type code doubles as the string resource id of the kind's name.
  m_typeAndPos.m_strKind.LoadString(c->GetTypeCode());
  const SRGraphStyle& s = *c->GetStyle();
  m_typeAndPos.m_dDisplayAngle = s.m_dDisplayAngle;
  m_typeAndPos.m_dSecondAngle = s.m_dSecondAngle;
  m_typeAndPos.m_dRotation = s.m_dRotation;
  m_fill.m_nInterior = SRGInteriorKind(s);
  m_fill.m_crColour1 = s.m_crColour1;
  m_fill.m_crColour2 = s.m_crColour2;
  m_fill.m_dFillValue = s.m_dFillValue;
  m_fill.m_strImage = s.m_strImageName;
  m_border.m_nChoice = SRGBorderStyle(s);
  m_shadow.m_nChoice = SRGShadowStyle(s);
  if (m_nWithFont) LoadFont(c);
  LoadKind(c);
}

void SRGraphComponentProperties::StoreComponent(SRGraphComponent* c) {
  c->GetRectObject()->SetPosition(m_typeAndPos.m_dLeft, m_typeAndPos.m_dTop, m_typeAndPos.m_dRight,
                                  m_typeAndPos.m_dBottom);
  // A negative unit means that no choice was made, and the component then keeps its measurement.
  if (m_typeAndPos.m_nUnit >= 0) c->SetMeasurement(m_typeAndPos.m_nUnit);
  SRGraphStyle& s = *c->GetStyle();
  s.m_dDisplayAngle = m_typeAndPos.m_dDisplayAngle;
  s.m_dSecondAngle = m_typeAndPos.m_dSecondAngle;
  s.m_dRotation = m_typeAndPos.m_dRotation;
  // The frame word holds the border in bits 0-3, the shadow in bits 4-7 and the interior in bits
  // 8-11. Interior 3 stored into 0x0521 gives 0x0321, with shadow 2 and border 1 untouched.
  if (m_fill.m_nInterior >= 0) s.m_nFrameWord = (s.m_nFrameWord & ~0xF00) | ((m_fill.m_nInterior & 0xF) << 8);
  s.m_crColour1 = m_fill.m_crColour1;
  s.m_crColour2 = m_fill.m_crColour2;
  s.m_dFillValue = m_fill.m_dFillValue;
  c->SetImageName(m_fill.m_strImage);
  if (m_border.m_nChoice >= 0) s.m_nFrameWord = (s.m_nFrameWord & ~0xF) | (m_border.m_nChoice & 0xF);
  if (m_shadow.m_nChoice >= 0) s.m_nFrameWord = (s.m_nFrameWord & ~0xF0) | ((m_shadow.m_nChoice & 0xF) << 4);
  if (m_nWithFont) StoreFont(c);
  StoreKind(c);
  c->SetRecalc(1);
}

void SRGraphComponentProperties::LoadFont(SRGraphComponent* c) {
  SRGraphTitle* t = ComponentPropertiesAs<SRGraphTitle>(c, RUNTIME_CLASS(SRGraphTitle));
  // A component not derived from SRGraphTitle has no font here, and the page keeps the values it
  // had.
  if (t == NULL) return;
  m_font.m_strFace = t->GetFaceName();
  // The sign of the point size is kept apart from its magnitude: -12 loads as 12 with sign choice
  // 1, and StoreFont turns that back into -12.
  m_font.m_nSize = abs(t->GetPointSize());
  m_font.m_nSizeSign = t->GetPointSize() < 0 ? 1 : 0;
  m_font.m_crText = t->GetTextColour();
  const int f = t->GetFontFlags();
  m_font.m_nBold = (f & SRG_FONT_BOLD) != 0;
  m_font.m_nItalic = (f & SRG_FONT_ITALIC) != 0;
  m_font.m_nUnderline = (f & SRG_FONT_UNDERLINE) != 0;
  m_font.m_nStrikeout = (f & SRG_FONT_STRIKEOUT) != 0;
  m_font.m_nFit = (f & SRG_FONT_FIT) != 0;
  m_font.m_nJustification = t->GetJustification();
}

void SRGraphComponentProperties::StoreFont(SRGraphComponent* c) {
  SRGraphTitle* t = ComponentPropertiesAs<SRGraphTitle>(c, RUNTIME_CLASS(SRGraphTitle));
  if (t == NULL) return;
  const int nSize = m_font.m_nSizeSign == 1 ? -m_font.m_nSize : m_font.m_nSize;
  const int nFlags = (m_font.m_nBold ? SRG_FONT_BOLD : 0) | (m_font.m_nItalic ? SRG_FONT_ITALIC : 0) |
                     (m_font.m_nUnderline ? SRG_FONT_UNDERLINE : 0) |
                     (m_font.m_nStrikeout ? SRG_FONT_STRIKEOUT : 0) | (m_font.m_nFit ? SRG_FONT_FIT : 0);
  t->SetTextColour(m_font.m_crText);
  // Below 0 no radio button was chosen, so the stored justification stays.
  if (m_font.m_nJustification >= 0) t->SetJustification(m_font.m_nJustification);
  // Marks the font dirty: it is rebuilt when the component next draws.
  t->SetFont(nSize, nFlags & kComponentPropertiesFontBits, m_font.m_strFace);
}

void SRGraphComponentProperties::LoadKind(SRGraphComponent* c) {
  const SRGraphStyle& s = *c->GetStyle();
  int range[4];
  c->GetDataRange(range);  // first index, last index, first group, last group
  switch (c->GetTypeCode()) {
    case SRG_TYPE_DISPLAY:
      // Type and family are kept at their place in the word, not shifted down, so StoreKind can
      // merge them directly. Style word 0x02030145 gives type 0x00030000 and family 0x02000000;
      // the low 16 bits are not shown here.
      m_display.m_nGraphType = s.m_nStyleWord & 0x00FF0000;
      m_display.m_nGraphFamily = (int)(s.m_nStyleWord & 0xFF000000u);
      m_display.m_nObjectBits = s.m_nObjectWord & 0xF0;
      m_display.m_nFirstIndex = range[0];
      m_display.m_nLastIndex = range[1];
      m_display.m_nFirstGroup = range[2];
      m_display.m_nLastGroup = range[3];
      for (int i = 0; i < SRGCDisplayStyle::kSwitchCount; i++) {
        const ComponentPropertiesSwitch& sw = kComponentPropertiesSwitches[i];
        // The exclusive or flips the bit for inverted switches only; StoreKind applies the same
        // flip in the other direction.
        m_display.m_nSwitch[i] = ComponentPropertiesBit(s.m_nFlagsWord, sw.nBit) ^ (sw.bInverted ? 1 : 0);
      }
      break;
    case SRG_TYPE_LEGEND:
      m_legend.m_nLegendKind = s.m_nStateWord & 0xFF;
      m_legend.m_nKeyStyle = s.m_nObjectWord & 0xF000;
      m_legend.m_nFirstIndex = range[0];
      m_legend.m_nLastIndex = range[1];
      m_legend.m_nFirstGroup = range[2];
      m_legend.m_nLastGroup = range[3];
      break;
    case SRG_TYPE_LABEL:
      if (SRGraphLabel* l = ComponentPropertiesAs<SRGraphLabel>(c, RUNTIME_CLASS(SRGraphLabel))) {
        m_label.m_dRotation = l->GetRotation();
        m_label.m_dX = l->GetX();
        m_label.m_dY = l->GetY();
        m_label.m_nAnchor = l->GetAnchor();
      }
      break;
    default: break;
  }
}

void SRGraphComponentProperties::StoreKind(SRGraphComponent* c) {
  SRGraphStyle& s = *c->GetStyle();
  switch (c->GetTypeCode()) {
    case SRG_TYPE_DISPLAY: {
      // Keeps the low 16 bits, where StoreDataStyle packs decoration, fill and line. The work is
      // done unsigned because the family reaches the sign bit.
      s.m_nStyleWord = (int)(((unsigned)s.m_nStyleWord & 0x0000FFFFu) | ((unsigned)m_display.m_nGraphType & 0x00FF0000u) |
                             ((unsigned)m_display.m_nGraphFamily & 0xFF000000u));
      s.m_nChanged = 1;
      s.m_nObjectWord = (s.m_nObjectWord & ~0xF0) | (m_display.m_nObjectBits & 0xF0);
      // Any negative bound becomes -1, so -5 is stored as no limit, while 0 remains a real index.
      c->SetDataRange(ComponentPropertiesBound(m_display.m_nFirstIndex), ComponentPropertiesBound(m_display.m_nLastIndex),
                     ComponentPropertiesBound(m_display.m_nFirstGroup), ComponentPropertiesBound(m_display.m_nLastGroup));
      const int nOldLog = ComponentPropertiesBit(s.m_nFlagsWord, 27);
      for (int i = 0; i < SRGCDisplayStyle::kSwitchCount; i++) {
        const ComponentPropertiesSwitch& sw = kComponentPropertiesSwitches[i];
        ComponentPropertiesSetBit(s.m_nFlagsWord, sw.nBit, (m_display.m_nSwitch[i] != 0) ^ sw.bInverted);
      }
      if (ComponentPropertiesBit(s.m_nFlagsWord, 27) != nOldLog) s.m_nChanged = 1;
      // Comes after the graph type, range and switches have been written, so the labels are reset
      // against the new settings.
      if (SRGDisplayBase* d = ComponentPropertiesAs<SRGDisplayBase>(c, RUNTIME_CLASS(SRGDisplayBase))) d->ResetLabels();
      break;
    }
    case SRG_TYPE_LEGEND:
      s.m_nStateWord = (s.m_nStateWord & ~0xFF) | (m_legend.m_nLegendKind & 0xFF);
      s.m_nObjectWord = (s.m_nObjectWord & ~0xF000) | (m_legend.m_nKeyStyle & 0xF000);
      c->SetDataRange(ComponentPropertiesBound(m_legend.m_nFirstIndex), ComponentPropertiesBound(m_legend.m_nLastIndex),
                     ComponentPropertiesBound(m_legend.m_nFirstGroup), ComponentPropertiesBound(m_legend.m_nLastGroup));
      break;
    case SRG_TYPE_LABEL:
      if (SRGraphLabel* l = ComponentPropertiesAs<SRGraphLabel>(c, RUNTIME_CLASS(SRGraphLabel))) {
        if (m_label.m_nAnchor >= 0) l->SetAnchor(m_label.m_nAnchor);
        l->SetRotation(m_label.m_dRotation);
        l->SetX(m_label.m_dX);
        l->SetY(m_label.m_dY);
      }
      break;
    default: break;
  }
}

// ---- data style -----------------------------------------------------------------------------

void SRGraphComponentProperties::LoadDataStyle(const SRGraphStyle& s) {
  // The same code functions translate on loading and on storing, so for a known kind each must
  // undo itself, or an unchanged round trip would alter the style.
  m_dataStyle.m_nDecoration = SRGPropertyCodes::DecorationCode(SRGDecoration(s));
  m_dataStyle.m_nLineKind = SRGPropertyCodes::LineCode(SRGLineKind(s));
  m_dataStyle.m_crLine = s.m_crLine;
  m_dataStyle.m_nLineWidth = s.m_nLineWidth;
  m_dataStyle.m_nExplicitSizes = ComponentPropertiesBit(s.m_nFlagsWord, 30);
  m_dataStyle.m_dMarkerHeight = s.m_dMarkerHeight;
  m_dataStyle.m_dDepth = s.m_dDepth;
  m_dataStyle.m_dMarkerWidth = s.m_dMarkerWidth;
  m_interior.m_nFillKind = SRGPropertyCodes::FillCode(SRGDataFillKind(s));
  m_interior.m_crColour1 = s.m_crColour1;
  m_interior.m_crColour2 = s.m_crColour2;
  m_interior.m_dFillValue = s.m_dFillValue;
  m_interior.m_strImage = s.m_strImageName;
  m_interior.m_strTag = s.m_strTag;
  m_interior.m_nPlacement = ComponentPropertiesBit(s.m_nFrameWord, 31);
}

void SRGraphComponentProperties::StoreDataStyle(SRGraphStyle& s) {
  const int nDecoration = SRGPropertyCodes::DecorationCode(m_dataStyle.m_nDecoration);
  const int nLine = SRGPropertyCodes::LineCode(m_dataStyle.m_nLineKind);
  const int nFill = SRGPropertyCodes::FillCode(m_interior.m_nFillKind);
  // Decoration goes to bits 8-15, fill to 4-7 and line to 0-3: codes 2, 3 and 1 give 0x0231.
  // Nothing is masked here, so a fill or line code above 15 would spill into its neighbour.
  s.m_nStyleWord = (s.m_nStyleWord & ~0xFFFF) | (nDecoration << 8) | (nFill << 4) | nLine;
  s.m_crLine = m_dataStyle.m_crLine;
  s.m_nLineWidth = m_dataStyle.m_nLineWidth;
  ComponentPropertiesSetBit(s.m_nFlagsWord, 30, m_dataStyle.m_nExplicitSizes != 0);
  s.m_dMarkerHeight = m_dataStyle.m_dMarkerHeight;
  s.m_dDepth = m_dataStyle.m_dDepth;
  s.m_dMarkerWidth = m_dataStyle.m_dMarkerWidth;
  s.m_crColour1 = m_interior.m_crColour1;
  s.m_crColour2 = m_interior.m_crColour2;
  s.m_dFillValue = m_interior.m_dFillValue;
  // A new image name means the cached picture no longer belongs to the style.
  if (s.m_strImageName != m_interior.m_strImage) s.m_nStateWord &= ~SRG_STATE_IMAGE_READY;
  // Must follow the comparison above; copied earlier, the names would always match and the old
  // picture would still count as ready.
  s.m_strImageName = m_interior.m_strImage;
  s.m_strTag = m_interior.m_strTag;
  ComponentPropertiesSetBit(s.m_nFrameWord, 31, m_interior.m_nPlacement != 0);
}
