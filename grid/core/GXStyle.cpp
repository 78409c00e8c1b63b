/*
 * Implements the formatting of a grid cell as a set of optional attributes, together with the
 * brush, pen and colour packing it relies on. Small attributes share bit fields, while pens, font
 * and user attributes are heap objects allocated when first needed. A bit in m_dwIncludeFlags
 * tells whether an attribute counts, so a setter stores the value and then raises its flag.
 * ChangeStyle combines two styles by mode, and LoadBaseStyle uses it to fill gaps from a chain of
 * base styles. Archiving, profile access and subset comparison are passed to objects registered in
 * the application data.
 */
#include "GXStyle.h"

#include "GXAppData.h"
#include "GXStylesMap.h"
#include "GXRes.h"

#include <bitset>
#include <cstring>

// ---- colours ---------------------------------------------------------------------------

void AFXAPI GXPackColor(COLORREF rgb, unsigned& nKind, DWORD& nValue) {
  // The high byte selects the form. Bytes 0x41 to 0xFE carry a system colour as 254 minus its
  // index, so 0xF9 gives kind 3 and index 5, COLOR_WINDOW.
  const unsigned hb = rgb >> 24;
  if (hb >= 0x41 && hb <= 0xFE) {
    nKind = 3;
    nValue = 254 - hb;
  } else {
    // Kind 3 means "system colour index"; a high byte outside the system range whose low bits
    // read 3 (0x03, 0xFF, ...) is kept as a plain RGB value rather than as a bogus index.
    nKind = hb & 3;
    if (nKind == 3) nKind = 0;
    nValue = rgb & 0xFFFFFF;
  }
}

COLORREF AFXAPI GXUnpackColor(unsigned nKind, DWORD nValue) {
  // A system colour is looked up at each call, so it follows changes of the system colours. The
  // result is plain RGB and no longer shows which index it came from.
  if (nKind == 3) return GXGetSysData()->GetSysColor((int)(nValue & 0xFF));
  return (nValue & 0xFFFFFF) | ((COLORREF)nKind << 24);
}

// ---- CGXBrush --------------------------------------------------------------------------

CGXBrush& CGXBrush::SetDefault() {
  // Bit 31 of this word and the upper 30 bits of the third word survive the reset, which is why
  // Set zeroes all the words first.
  m_w[0] &= 0x80000000u;
  m_w[1] = 0x3FFFFFFFu;  // white background, pattern 63
  m_w[2] &= ~3u;
  return *this;
}

CGXBrush& CGXBrush::Set(UINT nStyle, COLORREF cr, int nHatch) {
  m_w[0] = m_w[1] = m_w[2] = 0;
  SetDefault();
  SetStyle(nStyle);
  SetHatch(nHatch);
  return SetColor(cr);
}

CGXBrush& CGXBrush::SetColor(COLORREF cr) {
  unsigned kind;
  DWORD value;
  GXPackColor(cr, kind, value);
  // The colour kind sits in bits 3..4 and its 24-bit value in bits 7..30. Bits 5..6 between them
  // belong to the background kind and must be left alone.
  m_w[0] = (m_w[0] & ~((3u << 3) | (0xFFFFFFu << 7))) | (kind << 3) | (value << 7);
  return *this;
}

CGXBrush& CGXBrush::SetBkColor(COLORREF cr) {
  unsigned kind;
  DWORD value;
  GXPackColor(cr, kind, value);
  // The background is split over two words: its kind here, its value in the low 24 bits of the
  // next word, below the pattern number.
  m_w[0] = (m_w[0] & ~(3u << 5)) | (kind << 5);
  m_w[1] = (m_w[1] & ~0xFFFFFFu) | value;
  return *this;
}

CGXBrush& CGXBrush::SetPattern(int nPattern) {
  // The number keeps seven bits, so 128 would be stored as 0. Choosing a pattern also switches the
  // brush style.
  m_w[1] = (m_w[1] & ~(0x7Fu << 24)) | (((DWORD)nPattern & 0x7F) << 24);
  return SetStyle(GX_BRUSH_PATTERN);
}

void CGXBrush::GetBrushValues(LOGBRUSH& lb) const {
  lb.lbStyle = GetStyle();
  lb.lbColor = GetColor();
  lb.lbHatch = (ULONG_PTR)GetHatch();
  if (GetStyle() == GX_BRUSH_PATTERN) {
    // The drawing functions find the pattern bitmap by its number; past the table it is hollow.
    lb.lbHatch = (ULONG_PTR)GetPattern();
    if (GetPattern() >= GX_PATTERN_COUNT) lb.lbStyle = GX_BRUSH_HOLLOW;
  }
}

const LOGBRUSH& CGXBrush::GetLogBrush() const {
  // The result lives in one static buffer shared by all brushes, so the next call overwrites it.
  // Copy it, or use GetBrushValues, to hold two at once.
  static LOGBRUSH lb;
  GetBrushValues(lb);
  return lb;
}

// ---- CGXBorderPen ----------------------------------------------------------------------

CGXBorderPen& CGXBorderPen::SetDefault() {
  // Style 7 stands for a side that is not included, the same value SetIncluded stores when it
  // switches a pen off.
  m_w[0] = 7 | (1u << 3);
  m_w[1] = 0;
  return *this;
}

CGXBorderPen& CGXBorderPen::SetColor(COLORREF cr) {
  unsigned kind;
  DWORD value;
  GXPackColor(cr, kind, value);
  m_w[0] = (m_w[0] & ~(3u << 19)) | (kind << 19);
  m_w[1] = (m_w[1] & ~0xFFFFFFu) | value;
  return *this;
}

// Switching off overwrites the line style, so a dotted pen switched off and on again comes back
// solid. Switching on a pen that is already set keeps its style. Width and colour are not touched
// here.
CGXBorderPen& CGXBorderPen::SetIncluded(BOOL b) {
  if (!b)
    SetStyle(7);
  else if (!IsSet())
    SetStyle(PS_SOLID);
  return *this;
}

void CGXBorderPen::GetPenValues(LOGPEN& lp) const {
  lp.lopnStyle = GetStyle();
  lp.lopnWidth.x = GetWidth();
  lp.lopnWidth.y = 0;
  lp.lopnColor = GetColor();
}

const LOGPEN& CGXBorderPen::GetLogPen() const {
  static LOGPEN lp;
  GetPenValues(lp);
  return lp;
}

// Builds a brush that paints a broken line as a pattern. Styles 1 to 4 map to patterns 33..36 or
// 37..40 depending on bPatternSet, so PS_DOT (2) gives 34 or 38. A null pen yields the background
// brush itself. For other styles, PS_SOLID among them, it answers FALSE with brush unchanged, and
// the caller must draw the line another way.
BOOL CGXBorderPen::MakeBrush(CGXBrush& brush, const CGXBrush& bkBrush, BOOL bPatternSet, BOOL bBlackWhite) const {
  const UINT style = GetStyle();
  if (style == PS_NULL) {
    brush = bkBrush;
    return TRUE;
  }
  if (style < 1 || style > 4) return FALSE;
  brush.SetPattern((int)(bPatternSet ? 32 + style : 36 + style));
  if (bBlackWhite) {
    brush.SetColor(RGB(0, 0, 0));
    brush.SetBkColor(RGB(255, 255, 255));
  } else {
    brush.SetColor(GetColor());
    // A solid brush paints with its foreground colour, so that is the colour the gaps must show;
    // other brushes supply their background colour.
    brush.SetBkColor(bkBrush.GetStyle() != GX_BRUSH_SOLID ? bkBrush.GetBkColor() : bkBrush.GetColor());
  }
  return TRUE;
}

// ---- CGXStyle: lifetime ----------------------------------------------------------------

IMPLEMENT_SERIAL(CGXStyle, CObject, 0)

CGXStyle::CGXStyle()
    : m_dwIncludeFlags(0), m_nMaxLength(0), m_nControl(0), m_dwAttr(0), m_dwTextColor(0), m_dwFormat(0),
      m_pPens(NULL), m_pFont(NULL), m_pUserAttributes(NULL), m_pItemDataPtr(NULL) {
  m_interior.m_w[0] = m_interior.m_w[2] = 0;
  m_interior.m_w[1] = 0xFFFFFF;
}

// The default constructor runs first because CopyFrom overwrites the pointers without freeing them
// and needs them to be NULL.
CGXStyle::CGXStyle(const CGXStyle& style) : CGXStyle() { CopyFrom(style); }

CGXStyle::~CGXStyle() { Free(); }

// Creates an object of the same runtime class, so a derived style normally clones as its own type.
// The caller owns the result.
CGXStyle* CGXStyle::Clone() const {
  // A style class without dynamic creation still clones, as its base.
  CObject* pObj = GetRuntimeClass()->CreateObject();
  CGXStyle* p = pObj != NULL && pObj->IsKindOf(RUNTIME_CLASS(CGXStyle)) ? static_cast<CGXStyle*>(pObj) : NULL;
  if (p == NULL) {
    delete pObj;
    p = new CGXStyle;
  }
  *p = *this;
  return p;
}

void CGXStyle::Free() {
  delete[] m_pPens;
  m_pPens = NULL;
  delete m_pFont;
  m_pFont = NULL;
  delete m_pUserAttributes;
  m_pUserAttributes = NULL;
  // Only the pointer is cleared: the item data is not owned by the style, and CopyFrom shares it
  // between copies.
  m_pItemDataPtr = NULL;
  m_strValue.Empty();
  m_strChoiceList.Empty();
  m_dwIncludeFlags = 0;
}

// Expects a target that is new or has just been through Free. Pens, font and user attributes are
// duplicated, so neither style depends on the other's lifetime.
void CGXStyle::CopyFrom(const CGXStyle& s) {
  m_dwIncludeFlags = s.m_dwIncludeFlags;
  m_nMaxLength = s.m_nMaxLength;
  m_interior = s.m_interior;
  m_nControl = s.m_nControl;
  m_dwAttr = s.m_dwAttr;
  m_dwTextColor = s.m_dwTextColor;
  m_dwFormat = s.m_dwFormat;
  m_pItemDataPtr = s.m_pItemDataPtr;
  m_strValue = s.GetIncludeValue() ? s.m_strValue : CString();
  m_strChoiceList = s.GetIncludeChoiceList() ? s.m_strChoiceList : CString();
  if (s.m_pPens != NULL) {
    m_pPens = new CGXBorderPen[4];
    memcpy(m_pPens, s.m_pPens, 4 * sizeof(CGXBorderPen));
  }
  if (s.m_pFont != NULL) m_pFont = new CGXFont(*s.m_pFont);
  if (s.m_pUserAttributes != NULL && !s.m_pUserAttributes->IsEmpty()) {
    m_pUserAttributes = new CGXUserAttributeMap;
    m_pUserAttributes->ChangeMap(*s.m_pUserAttributes, gxCopy);
  }
}

CGXStyle& CGXStyle::operator=(const CGXStyle& style) {
  if (this == &style) return *this;
  Free();
  // A source with no included attributes leaves the target empty. Its old numeric words may
  // remain, but no flag makes them count.
  if (style.m_dwIncludeFlags != 0) CopyFrom(style);
  return *this;
}

CGXStyle& CGXStyle::SetInclude(int nAttr, BOOL b) {
  if (b)
    m_dwIncludeFlags |= 1u << nAttr;
  else
    m_dwIncludeFlags &= ~(1u << nAttr);
  // Excluding the value also discards its text. The other attributes keep their stored data and
  // show it again if their flag is raised later.
  if (nAttr == gxValue && !b) m_strValue.Empty();
  return *this;
}

// Bits 21 and 22 change places between memory and the stored form, so flags of 0x200000 are
// answered as 0x400000. Bits above 25 are dropped. SetStoredIncludeMask applies the same exchange
// and so restores the original flags.
DWORD CGXStyle::GetStoredIncludeMask() const {
  DWORD m = m_dwIncludeFlags & 0x03FFFFFF & ~((1u << 21) | (1u << 22));
  if (m_dwIncludeFlags & (1u << 21)) m |= 1u << 22;
  if (m_dwIncludeFlags & (1u << 22)) m |= 1u << 21;
  return m;
}

CGXStyle& CGXStyle::SetStoredIncludeMask(DWORD dwMask) {
  DWORD m = dwMask & 0x03FFFFFF & ~((1u << 21) | (1u << 22));
  if (dwMask & (1u << 21)) m |= 1u << 22;
  if (dwMask & (1u << 22)) m |= 1u << 21;
  if (!(m & (1u << gxValue))) m_strValue.Empty();
  // Replaces the whole set of flags instead of adding to it, so attributes absent from the mask
  // become excluded.
  m_dwIncludeFlags = m;
  return *this;
}

// ---- CGXStyle: attributes --------------------------------------------------------------

CGXStyle& CGXStyle::SetHorizontalAlignment(DWORD dt) {
  // The DT_ constants are reduced to a two-bit code: 1 for centre, 2 for right, and 0 for anything
  // else, which reads back as left.
  SetAttrBits(14, 2, dt == DT_CENTER ? 1 : dt == DT_RIGHT ? 2 : 0);
  return SetInclude(gxHorizontalAlignment, TRUE);
}

DWORD CGXStyle::GetHorizontalAlignment() const {
  switch (GetAttrBits(14, 2)) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

CGXStyle& CGXStyle::SetVerticalAlignment(DWORD dt) {
  SetAttrBits(16, 2, dt == DT_VCENTER ? 1 : dt == DT_BOTTOM ? 2 : 0);
  return SetInclude(gxVerticalAlignment, TRUE);
}

DWORD CGXStyle::GetVerticalAlignment() const {
  switch (GetAttrBits(16, 2)) {
    case 1: return DT_VCENTER;
    case 2: return DT_BOTTOM;
    default: return DT_TOP;
  }
}

CGXStyle& CGXStyle::SetTextColor(COLORREF cr) {
  unsigned kind;
  DWORD value;
  GXPackColor(cr, kind, value);
  SetAttrBits(18, 2, kind);
  // The top byte of m_dwTextColor holds the base style id, so only the low 24 bits may change
  // here.
  m_dwTextColor = (m_dwTextColor & 0xFF000000u) | value;
  return SetInclude(gxTextColor, TRUE);
}

COLORREF CGXStyle::GetTextColor() const { return GXUnpackColor(GetAttrBits(18, 2), m_dwTextColor & 0xFFFFFF); }

DWORD CGXStyle::GetTextColorValue() const {
  const unsigned kind = GetAttrBits(18, 2);
  const DWORD value = m_dwTextColor & 0xFFFFFF;
  // Keeps the system index that GetTextColor loses. Index 8 gives a top byte of 246 above the
  // current RGB, and passing the result to SetTextColor yields index 8 again.
  if (kind == 3) return (GetTextColor() & 0xFFFFFF) | ((DWORD)(254 - (value & 0xFF)) << 24);
  return value | ((DWORD)kind << 24);
}

CGXStyle& CGXStyle::SetBaseStyle(WORD nId) {
  // The id has eight bits in the style; a larger one would silently name another base style.
  if (nId > 0xFF) AfxThrowInvalidArgException();
  m_dwTextColor = (m_dwTextColor & 0xFFFFFF) | ((DWORD)nId << 24);
  return SetInclude(gxBaseStyle, TRUE);
}

CGXStyle& CGXStyle::SetValue(LPCSTR psz) {
  // A NULL pointer stores an empty text, and the value still counts as included.
  m_strValue = psz ? psz : "";
  SetValueType(GX_VT_STRING);
  return SetInclude(gxValue, TRUE);
}

namespace {
CString FormatNumber(const char* fmt, ...) {
  CString s;
  va_list args;
  va_start(args, fmt);
  s.FormatV(fmt, args);
  va_end(args);
  return s;
}
}  // namespace

// The numeric overloads store text through the string overload, which marks the value as a string.
// The numeric type must therefore be set afterwards.
CGXStyle& CGXStyle::SetValue(long l) { SetValue(FormatNumber("%ld", l)); return SetValueType(GX_VT_NUMERIC); }
CGXStyle& CGXStyle::SetValue(unsigned long ul) { SetValue(FormatNumber("%lu", ul)); return SetValueType(GX_VT_NUMERIC); }
CGXStyle& CGXStyle::SetValue(WORD w) { SetValue(FormatNumber("%u", (unsigned)w)); return SetValueType(GX_VT_NUMERIC); }
// Thirteen significant digits are kept, so one third is stored as 0.3333333333333.
CGXStyle& CGXStyle::SetValue(double d) { SetValue(FormatNumber("%.13g", d)); return SetValueType(GX_VT_NUMERIC); }

CGXStyle& CGXStyle::SetIncludeValue(BOOL b) { return SetInclude(gxValue, b); }

CGXStyle& CGXStyle::SetFont(const CGXFont& font, int mt) {
  if (mt == gxExclude) {
    // Excluding takes away parts of an existing font only; it never creates one and leaves the
    // font's include flag as it was.
    if (GetIncludeFont() && m_pFont != NULL) m_pFont->ChangeFont(font, gxExclude);
    return *this;
  }
  if (m_pFont == NULL)
    m_pFont = new CGXFont(font);
  else
    m_pFont->ChangeFont(font, mt);
  return SetInclude(gxFont, TRUE);
}

CGXStyle& CGXStyle::SetBorders(int nSide, const CGXBorderPen& pen) {
  ENSURE(nSide >= gxBorderAll && nSide <= gxBorderBottom);
  if (m_pPens == NULL) m_pPens = new CGXBorderPen[4];
  // A negative side means all four. Otherwise the side is the index into the pen array, which is
  // why ENSURE checks the range first.
  if (nSide < 0) {
    for (int i = 0; i < 4; ++i) m_pPens[i] = pen;
  } else {
    m_pPens[nSide] = pen;
  }
  return SetInclude(gxBorders, TRUE);
}

CGXStyle& CGXStyle::SetIncludeBorders(int nSide, BOOL b) {
  ENSURE(nSide >= gxBorderAll && nSide <= gxBorderBottom);
  if (m_pPens == NULL) m_pPens = new CGXBorderPen[4];
  if (nSide < 0) {
    for (int i = 0; i < 4; ++i) m_pPens[i].SetIncluded(b);
    return SetInclude(gxBorders, b);
  }
  m_pPens[nSide].SetIncluded(b);
  BOOL any = FALSE;
  // The borders flag covers all four sides, so it is recomputed from the pens: it stays on while
  // one side is still set and drops with the last.
  for (int i = 0; i < 4; ++i) any |= m_pPens[i].IsSet();
  return SetInclude(gxBorders, any);
}

CGXStyle& CGXStyle::SetAllBorders(const CGXBorderPen* pPens) {
  if (pPens == NULL) {
    delete[] m_pPens;
    m_pPens = NULL;
    return SetInclude(gxBorders, FALSE);
  }
  if (m_pPens == NULL) m_pPens = new CGXBorderPen[4];
  // The argument must point to four pens, in the order of the side numbers.
  for (int i = 0; i < 4; ++i) m_pPens[i] = pPens[i];
  return SetInclude(gxBorders, TRUE);
}

CGXBorderPen CGXStyle::GetBorders(int nSide) const {
  ENSURE(nSide >= gxBorderLeft && nSide <= gxBorderBottom);
  return m_pPens ? m_pPens[nSide] : CGXBorderPen();
}

BOOL CGXStyle::IsBorderIncluded(int nSide) const {
  ENSURE(nSide >= gxBorderLeft && nSide <= gxBorderBottom);
  return GetIncludeBorders() && m_pPens != NULL && m_pPens[nSide].IsSet();
}

CGXStyle& CGXStyle::SetUserAttributePtr(WORD nId, CGXAbstractUserAttribute* pValue) {
  if (m_pUserAttributes == NULL) m_pUserAttributes = new CGXUserAttributeMap;
  // The pointer is handed over to the map: both SetUserAttribute overloads pass a fresh object and
  // do not delete it.
  m_pUserAttributes->SetAttributePtr(nId, pValue);
  return SetInclude(gxUserAttributes, TRUE);
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nId, const CGXAbstractUserAttribute& value) {
  CGXAbstractUserAttribute* p = value.Clone();
  // Thrown before the style is touched, so an attribute that cannot be cloned leaves it unchanged.
  if (p == NULL) AfxThrowNotSupportedException();
  return SetUserAttributePtr(nId, p);
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nId, LPCSTR pszValue) {
  CGXUserAttribute* p = new CGXUserAttribute;
  p->SetValue(pszValue);
  return SetUserAttributePtr(nId, p);
}

CGXStyle& CGXStyle::SetUserAttributes(const CGXUserAttributeMap* pMap) {
  if (pMap == NULL || pMap->IsEmpty()) {
    delete m_pUserAttributes;
    m_pUserAttributes = NULL;
    return SetInclude(gxUserAttributes, FALSE);
  }
  // Passing the style's own map would make the copy read from the map it is changing.
  if (pMap == m_pUserAttributes) return *this;
  if (m_pUserAttributes == NULL) m_pUserAttributes = new CGXUserAttributeMap;
  m_pUserAttributes->ChangeMap(*pMap, gxCopy);
  return SetInclude(gxUserAttributes, TRUE);
}

BOOL CGXStyle::HasUserAttribute(WORD nId) const {
  return m_pUserAttributes != NULL && m_pUserAttributes->GetAttribute(nId) != NULL;
}

const CGXAbstractUserAttribute& CGXStyle::GetUserAttribute(WORD nId) const {
  static CGXUserAttribute empty;
  const CGXAbstractUserAttribute* p = m_pUserAttributes ? m_pUserAttributes->GetAttribute(nId) : NULL;
  // A missing attribute answers a shared empty object, so the result alone does not tell missing
  // from empty; HasUserAttribute does.
  return p ? *p : empty;
}

// ---- CGXStyle: standard set, merging and base styles ------------------------------------

namespace {
// The inverse of the test in GXPackColor: index 5 becomes 0xF9000000, which packs back to system
// index 5.
inline COLORREF SysColorRef(int nIndex) { return (COLORREF)(254 - nIndex) << 24; }
}  // namespace

// Builds the complete standard style that others can be based on. The window colours go in as
// system indexes, so they follow the system settings. Borders, user attributes and a base style
// are left out.
CGXStyle& CGXStyle::SetDefault() {
  Free();
  SetHorizontalAlignment(DT_LEFT);
  SetVerticalAlignment(DT_TOP);
  SetReadOnly(FALSE);
  SetControl(GX_IDS_CTRL_EDIT);
  SetInterior(CGXBrush(GX_BRUSH_SOLID, SysColorRef(COLOR_WINDOW), 0));
  SetDraw3dFrame(0);
  SetVerticalScrollbar(FALSE);
  SetMaxLength(0);
  SetTextColor(SysColorRef(COLOR_WINDOWTEXT));
  SetWrapText(TRUE);
  SetEnabled(TRUE);
  SetAllowEnter(FALSE);
  SetTriState(FALSE);
  SetAutoSize(FALSE);
  CGXFont font;
  font.SetDefault();
  SetFont(font);
  SetValue("");
  SetChoiceList("");
  SetItemDataPtr(NULL);
  SetMergeCell(0);
  SetFloodCell(TRUE);
  SetFloatCell(TRUE);
  SetFormat(0);
  SetPlaces(13);
  return *this;
}

void CGXStyle::ExcludeAttributes(const CGXStyle& s) {
  // These three consist of parts, so clearing their flags outright would also remove parts that s
  // does not name. They are handled one part at a time below.
  const DWORD special = (1u << gxBorders) | (1u << gxFont) | (1u << gxUserAttributes);
  const DWORD plain = s.m_dwIncludeFlags & ~special;
  if (plain & (1u << gxValue)) m_strValue.Empty();
  m_dwIncludeFlags &= ~plain;
  if (s.GetIncludeBorders() && GetIncludeBorders() && s.m_pPens != NULL) {
    for (int i = 0; i < 4; ++i)
      if (s.m_pPens[i].IsSet()) SetIncludeBorders(i, FALSE);
  }
  if (s.GetIncludeFont() && GetIncludeFont() && s.m_pFont != NULL && m_pFont != NULL)
    m_pFont->ChangeFont(*s.m_pFont, gxExclude);
  if (s.m_pUserAttributes != NULL && m_pUserAttributes != NULL && !s.m_pUserAttributes->IsEmpty())
    m_pUserAttributes->ChangeMap(*s.m_pUserAttributes, gxExclude);
}

void CGXStyle::MergeAttributes(const CGXStyle& s, bool bOverride) {
  // An attribute is taken when s includes it and either overriding is asked for or this style
  // lacks it.
  auto take = [&](int attr) { return s.GetInclude(attr) && (bOverride || !GetInclude(attr)); };
  struct Bits { int attr, shift; unsigned width; };
  static const Bits kBits[] = {
      {gxHorizontalAlignment, 14, 2}, {gxVerticalAlignment, 16, 2}, {gxReadOnly, 2, 1},
      {gxFloatCell, 10, 1}, {gxFloodCell, 9, 1}, {gxMergeCell, 11, 3}, {gxDraw3dFrame, 0, 2}};
  for (const Bits& b : kBits)
    if (take(b.attr)) { SetAttrBits(b.shift, b.width, s.GetAttrBits(b.shift, b.width)); SetInclude(b.attr, TRUE); }
  if (take(gxMaxLength)) SetMaxLength(s.m_nMaxLength);
  if (take(gxVerticalScrollbar)) SetVerticalScrollbar(s.GetVerticalScrollbar());
  if (take(gxTextColor)) {
    // Copies the packed kind and value directly. Going through GetTextColor would turn a system
    // colour into fixed RGB.
    SetAttrBits(18, 2, s.GetAttrBits(18, 2));
    m_dwTextColor = (m_dwTextColor & 0xFF000000u) | (s.m_dwTextColor & 0xFFFFFF);
    SetInclude(gxTextColor, TRUE);
  }
  static const Bits kFlags[] = {{gxWrapText, 4, 1}, {gxAutoSize, 8, 1}, {gxAllowEnter, 5, 1},
                                {gxEnabled, 6, 1}, {gxTriState, 7, 1}};
  for (const Bits& b : kFlags)
    if (take(b.attr)) { SetAttrBits(b.shift, b.width, s.GetAttrBits(b.shift, b.width)); SetInclude(b.attr, TRUE); }
  if (take(gxControl)) SetControl(s.m_nControl);
  if (take(gxInterior)) SetInterior(s.m_interior);
  if (s.GetIncludeBorders() && s.m_pPens != NULL) {
    if (m_pPens == NULL) m_pPens = new CGXBorderPen[4];
    for (int i = 0; i < 4; ++i)
      if (s.m_pPens[i].IsSet() && (bOverride || !m_pPens[i].IsSet() || !GetIncludeBorders())) m_pPens[i] = s.m_pPens[i];
    // The flag is raised only after the loop, because the loop reads it: pens left over from
    // excluded borders must not block the incoming ones.
    SetInclude(gxBorders, TRUE);
  }
  if (s.GetIncludeFont() && s.m_pFont != NULL) {
    if (GetIncludeFont() && m_pFont != NULL) {
      // Fonts merge part by part; without overriding, only the parts missing here are filled in. A
      // leftover font that is not included is replaced as a whole instead.
      m_pFont->ChangeFont(*s.m_pFont, bOverride ? gxOverride : gxApplyNew);
    } else {
      delete m_pFont;
      m_pFont = new CGXFont(*s.m_pFont);
      SetInclude(gxFont, TRUE);
    }
  }
  if (take(gxValue)) {
    m_strValue = s.m_strValue;
    // The type travels with the text, or a merged number would be treated as whatever type this
    // style had before.
    SetValueType(s.GetValueType());
    SetInclude(gxValue, TRUE);
  }
  if (take(gxFormat)) SetFormat(s.GetFormat());
  if (take(gxPlaces)) SetPlaces(s.GetPlaces());
  if (take(gxBaseStyle)) {
    m_dwTextColor = (m_dwTextColor & 0xFFFFFF) | (s.m_dwTextColor & 0xFF000000u);
    SetInclude(gxBaseStyle, TRUE);
  }
  if (take(gxChoiceList)) SetChoiceList(s.m_strChoiceList);
  if (s.m_pUserAttributes != NULL && !s.m_pUserAttributes->IsEmpty()) {
    if (m_pUserAttributes == NULL) m_pUserAttributes = new CGXUserAttributeMap;
    m_pUserAttributes->ChangeMap(*s.m_pUserAttributes, bOverride ? gxOverride : gxApplyNew);
    SetInclude(gxUserAttributes, TRUE);
  }
  if (take(gxItemDataPtr)) SetItemDataPtr(s.m_pItemDataPtr);
}

void CGXStyle::ChangeStyle(const CGXStyle& s, int mt) {
  if (this == &s) return;
  if (mt == gxExclude) {
    if (s.m_dwIncludeFlags != 0) ExcludeAttributes(s);
    return;
  }
  // An empty target has nothing to protect, so each mode except gxExclude amounts to a copy.
  // Testing gxCopy before the empty-source check below lets copying an empty style clear this one.
  if (mt == gxCopy || m_dwIncludeFlags == 0) {
    *this = s;
    return;
  }
  if (s.m_dwIncludeFlags == 0) return;
  MergeAttributes(s, mt == gxOverride);
}

void CGXStyle::LoadBaseStyle(const CGXStylesMap& stylesMap) {
  // Base-style ids have eight bits; each is merged at most once, so a cycle in the chain of a
  // damaged or hand-edited map ends instead of looping for ever.
  std::bitset<256> visited;
  const CGXStyle* pCur = this;
  while (pCur->GetIncludeBaseStyle()) {
    const WORD id = pCur->GetBaseStyle();
    if (visited.test(id)) break;
    visited.set(id);
    CGXStyle* pBase = NULL;
    if (!stylesMap.LookupStyle(id, pBase) || pBase == NULL || pBase == this) break;
    // Existing attributes win, so the nearest base has priority. If base 3 sets red text and its
    // own base 1 sets blue text and wrapping, the result is red and wrapped.
    ChangeStyle(*pBase, gxApplyNew);
    // The chain continues from the base just merged, because this style keeps its own base id and
    // would lead to the same base again.
    pCur = pBase;
  }
}

BOOL CGXStyle::IsSubSet(const CGXStyle& other) const {
  CGXAbstractStyleCompareSubsetImp* p = GXGetAppData()->m_pStyleCompareSubsetImp;
  // Without a registered comparer the answer is FALSE, so callers treat the style as not being a
  // subset.
  return p != NULL && p->IsSubSet(*this, other);
}

void CGXStyle::Serialize(CArchive& ar) { Serialize(ar, NULL); }

void CGXStyle::Serialize(CArchive& ar, const CGXStylesMap* pStylesMap) {
  // Without the style archive nothing is read or written: the application has not enabled it.
  CGXAbstractStyleSerializeImp* p = GXGetAppData()->m_pStyleSerializeImp;
  if (p != NULL) p->SerializeStyle(*this, ar, pStylesMap);
}

void CGXStyle::WriteProfile(LPCSTR pszSection, const CGXStylesMap* pStylesMap) const {
  // Unlike Serialize, which does nothing when its object is absent, profile access reports the
  // missing feature.
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp)
    p->WriteStyle(*this, pszSection, pStylesMap);
  else
    GXFeatureNotAvailable("grid profile");
}

BOOL CGXStyle::ReadProfile(LPCSTR pszSection, const CGXStylesMap* pStylesMap) {
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp) return p->ReadStyle(*this, pszSection, pStylesMap);
  GXFeatureNotAvailable("grid profile");
  return FALSE;
}
