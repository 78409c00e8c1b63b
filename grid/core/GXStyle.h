// GXStyle.h - the cell style with its interior brush and border pens.
//
// Design note
//   CGXStyle describes how a cell, row, column, the table or a named base style looks and
//   behaves. Every one of its 26 attributes is optional (an include bit each), so partial
//   styles merge: ChangeStyle by modify type (0 override, 1 apply new, 2 copy, 3 exclude) and
//   LoadBaseStyle along the chain of base styles of a styles map. CGXBrush (three words) and
//   CGXBorderPen (two words) are the packed interior and border side.
//   Invariants:
//   1. Getters answer the stored value whether or not the attribute is included; only the
//      include bit says whether it counts. Clearing the value's bit also empties the value.
//   2. A colour from 0x41000000 to 0xFEFFFFFF is system colour 254 - high byte, stored as kind
//      3 and read back through the thread's colour cache; other colours keep 24 bits and a kind.
//   3. The style owns its borders, font and user attributes; copies are deep.
//   4. LoadBaseStyle visits each base-style id at most once, so a cycle of base styles ends.
//   5. The stored include mask is the memory mask with bits 21 and 22 exchanged and bits 26-31
//      dropped; it round-trips.
#pragma once

#include <afx.h>

#include "GXFont.h"
#include "GXUserAttribute.h"

class CGXStylesMap;

// Packs a COLORREF into a 2-bit kind and a 24-bit value, and back.
void AFXAPI GXPackColor(COLORREF rgb, unsigned& nKind, DWORD& nValue);
COLORREF AFXAPI GXUnpackColor(unsigned nKind, DWORD nValue);

class CGXBrush {
public:
  CGXBrush() : m_w{0, 0, 0} { SetDefault(); }
  explicit CGXBrush(LPCSTR pszDescription) : m_w{0, 0, 0} { SetDefault(); SetDescription(pszDescription); }
  CGXBrush(UINT nStyle, COLORREF cr, int nHatch) : m_w{0, 0, 0} { Set(nStyle, cr, nHatch); }

  CGXBrush& SetDefault();
  CGXBrush& Set(UINT nStyle, COLORREF cr, int nHatch);
  CGXBrush& SetStyle(UINT nStyle) { m_w[2] = (m_w[2] & ~3u) | (nStyle & 3); return *this; }
  CGXBrush& SetHatch(int nHatch) { m_w[0] = (m_w[0] & ~7u) | (nHatch & 7); return *this; }
  CGXBrush& SetColor(COLORREF cr);
  CGXBrush& SetBkColor(COLORREF cr);
  CGXBrush& SetPattern(int nPattern);

  UINT GetStyle() const { return m_w[2] & 3; }
  int GetHatch() const { return m_w[0] & 7; }
  int GetPattern() const { return (m_w[1] >> 24) & 0x7F; }
  COLORREF GetColor() const { return GXUnpackColor(GetColorKind(), GetColorValue()); }
  COLORREF GetBkColor() const { return GXUnpackColor(GetBkColorKind(), GetBkColorValue()); }
  unsigned GetColorKind() const { return (m_w[0] >> 3) & 3; }
  unsigned GetBkColorKind() const { return (m_w[0] >> 5) & 3; }
  DWORD GetColorValue() const { return (m_w[0] >> 7) & 0xFFFFFF; }
  DWORD GetBkColorValue() const { return m_w[1] & 0xFFFFFF; }

  const LOGBRUSH& GetLogBrush() const;
  void GetBrushValues(LOGBRUSH& lb) const;

  void GetDescription(CString& str) const;
  CString GetDescription() const { CString s; GetDescription(s); return s; }
  void SetDescription(LPCSTR psz);

  bool operator==(const CGXBrush& b) const { return memcmp(m_w, b.m_w, sizeof(m_w)) == 0; }
  bool operator!=(const CGXBrush& b) const { return !(*this == b); }

  DWORD m_w[3];
};
static_assert(sizeof(CGXBrush) == 12, "brush: three 32-bit words");

// Brush styles of the packed interior.
enum { GX_BRUSH_SOLID = 0, GX_BRUSH_HOLLOW = 1, GX_BRUSH_HATCHED = 2, GX_BRUSH_PATTERN = 3 };
// Patterns of the drawing functions: numbers 0 to 40.
const int GX_PATTERN_COUNT = 41;

class CGXBorderPen {
public:
  CGXBorderPen() : m_w{0, 0} { SetDefault(); }
  CGXBorderPen(UINT nStyle, int nWidth, COLORREF cr) { SetDefault(); Set(nStyle, nWidth, cr); }
  explicit CGXBorderPen(LPCSTR pszDescription) { SetDefault(); SetDescription(pszDescription); }

  CGXBorderPen& SetDefault();
  CGXBorderPen& Set(UINT nStyle, int nWidth, COLORREF cr) { SetStyle(nStyle); SetWidth(nWidth); return SetColor(cr); }
  CGXBorderPen& SetStyle(UINT nStyle) { m_w[0] = (m_w[0] & ~7u) | (nStyle & 7); return *this; }
  CGXBorderPen& SetWidth(int nWidth) { m_w[0] = (m_w[0] & ~(0xFFFFu << 3)) | (((DWORD)nWidth & 0xFFFF) << 3); return *this; }
  CGXBorderPen& SetColor(COLORREF cr);
  CGXBorderPen& SetIncluded(BOOL b);

  UINT GetStyle() const { return m_w[0] & 7; }
  int GetWidth() const { return (m_w[0] >> 3) & 0xFFFF; }
  unsigned GetColorKind() const { return (m_w[0] >> 19) & 3; }
  DWORD GetColorValue() const { return m_w[1] & 0xFFFFFF; }
  COLORREF GetColor() const { return GXUnpackColor(GetColorKind(), GetColorValue()); }
  BOOL IsSet() const { return GetStyle() != 7; }

  const LOGPEN& GetLogPen() const;
  void GetPenValues(LOGPEN& lp) const;
  BOOL MakeBrush(CGXBrush& brush, const CGXBrush& bkBrush, BOOL bPatternSet, BOOL bBlackWhite) const;

  void GetDescription(CString& str) const;
  CString GetDescription() const { CString s; GetDescription(s); return s; }
  void SetDescription(LPCSTR psz);

  bool operator==(const CGXBorderPen& p) const { return m_w[0] == p.m_w[0] && m_w[1] == p.m_w[1]; }
  bool operator!=(const CGXBorderPen& p) const { return !(*this == p); }

  DWORD m_w[2];
};
static_assert(sizeof(CGXBorderPen) == 8, "border pen: two 32-bit words");

// Include bits of the style's attributes (also the order of the profile keywords).
enum GXStyleAttribute {
  gxHorizontalAlignment = 0, gxVerticalAlignment, gxReadOnly, gxControl, gxInterior, gxTextColor,
  gxWrapText, gxAllowEnter, gxBorders, gxFont, gxValue, gxChoiceList, gxVerticalScrollbar,
  gxMaxLength, gxBaseStyle, gxEnabled, gxTriState, gxDraw3dFrame, gxUserAttributes, gxAutoSize,
  gxItemDataPtr, gxFloodCell, gxFloatCell, gxMergeCell, gxFormat, gxPlaces, gxAttributeCount
};

enum GXBorderSide { gxBorderLeft = 0, gxBorderRight = 1, gxBorderTop = 2, gxBorderBottom = 3, gxBorderAll = -1 };
enum GXModifyType { gxOverride = 0, gxApplyNew = 1, gxCopy = 2, gxExclude = 3, gxRemove = 4 };
enum GXValueType { GX_VT_STRING = 0, GX_VT_NUMERIC = 1, GX_VT_EXPRESSION = 2, GX_VT_ERROR = 3 };

class CGXStyle : public CObject {
  DECLARE_SERIAL(CGXStyle)
public:
  CGXStyle();
  CGXStyle(const CGXStyle& style);
  ~CGXStyle() override;
  void Serialize(CArchive& ar) override;

  virtual CGXStyle* Clone() const;
  virtual CGXStyle& SetValue(LPCSTR psz);
  virtual CGXStyle& operator=(const CGXStyle& style);
  virtual CGXStyle& SetDefault();
  virtual BOOL IsSubSet(const CGXStyle& other) const;
  virtual void Serialize(CArchive& ar, const CGXStylesMap* pStylesMap);
  virtual void WriteProfile(LPCSTR pszSection, const CGXStylesMap* pStylesMap) const;
  virtual BOOL ReadProfile(LPCSTR pszSection, const CGXStylesMap* pStylesMap);
  virtual void LoadBaseStyle(const CGXStylesMap& stylesMap);
  virtual void ChangeStyle(const CGXStyle& style, int mt);
  virtual void Free();

  // Include bits.
  BOOL GetInclude(int nAttr) const { return (m_dwIncludeFlags >> nAttr) & 1; }
  CGXStyle& SetInclude(int nAttr, BOOL b);
  DWORD GetIncludeMask() const { return m_dwIncludeFlags; }
  DWORD GetStoredIncludeMask() const;
  CGXStyle& SetStoredIncludeMask(DWORD dwMask);

#define GX_STYLE_BOOL(Name, bit, attr)                                                          \
  CGXStyle& Set##Name(BOOL b) { SetAttrBits(bit, 1, b ? 1 : 0); return SetInclude(attr, TRUE); } \
  BOOL Get##Name() const { return GetAttrBits(bit, 1); }                                        \
  BOOL GetInclude##Name() const { return GetInclude(attr); }                                    \
  CGXStyle& SetInclude##Name(BOOL b) { return SetInclude(attr, b); }
  GX_STYLE_BOOL(ReadOnly, 2, gxReadOnly)
  GX_STYLE_BOOL(VerticalScrollbar, 3, gxVerticalScrollbar)
  GX_STYLE_BOOL(WrapText, 4, gxWrapText)
  GX_STYLE_BOOL(AllowEnter, 5, gxAllowEnter)
  GX_STYLE_BOOL(Enabled, 6, gxEnabled)
  GX_STYLE_BOOL(TriState, 7, gxTriState)
  GX_STYLE_BOOL(AutoSize, 8, gxAutoSize)
  GX_STYLE_BOOL(FloodCell, 9, gxFloodCell)
  GX_STYLE_BOOL(FloatCell, 10, gxFloatCell)
#undef GX_STYLE_BOOL

  CGXStyle& SetDraw3dFrame(int n) { SetAttrBits(0, 2, (unsigned)n); return SetInclude(gxDraw3dFrame, TRUE); }
  int GetDraw3dFrame() const { return (int)GetAttrBits(0, 2); }
  BOOL GetIncludeDraw3dFrame() const { return GetInclude(gxDraw3dFrame); }
  CGXStyle& SetMergeCell(int n) { SetAttrBits(11, 3, (unsigned)n); return SetInclude(gxMergeCell, TRUE); }
  int GetMergeCell() const { return (int)GetAttrBits(11, 3); }
  BOOL GetIncludeMergeCell() const { return GetInclude(gxMergeCell); }

  CGXStyle& SetHorizontalAlignment(DWORD dt);
  DWORD GetHorizontalAlignment() const;
  BOOL GetIncludeHorizontalAlignment() const { return GetInclude(gxHorizontalAlignment); }
  CGXStyle& SetVerticalAlignment(DWORD dt);
  DWORD GetVerticalAlignment() const;
  BOOL GetIncludeVerticalAlignment() const { return GetInclude(gxVerticalAlignment); }

  CGXStyle& SetControl(WORD nId) { m_nControl = nId; return SetInclude(gxControl, TRUE); }
  WORD GetControl() const { return m_nControl; }
  BOOL GetIncludeControl() const { return GetInclude(gxControl); }
  CGXStyle& SetMaxLength(WORD n) { m_nMaxLength = n; return SetInclude(gxMaxLength, TRUE); }
  WORD GetMaxLength() const { return m_nMaxLength; }
  BOOL GetIncludeMaxLength() const { return GetInclude(gxMaxLength); }

  CGXStyle& SetInterior(const CGXBrush& brush) { m_interior = brush; return SetInclude(gxInterior, TRUE); }
  CGXStyle& SetInterior(COLORREF cr) { return SetInterior(CGXBrush(GX_BRUSH_SOLID, cr, 0)); }
  const CGXBrush& GetInterior() const { return m_interior; }
  BOOL GetIncludeInterior() const { return GetInclude(gxInterior); }

  CGXStyle& SetTextColor(COLORREF cr);
  COLORREF GetTextColor() const;
  DWORD GetTextColorValue() const;
  BOOL GetIncludeTextColor() const { return GetInclude(gxTextColor); }

  CGXStyle& SetBaseStyle(WORD nId);
  WORD GetBaseStyle() const { return (WORD)(m_dwTextColor >> 24); }
  BOOL GetIncludeBaseStyle() const { return GetInclude(gxBaseStyle); }

  CGXStyle& SetFormat(unsigned n) { m_dwFormat = (m_dwFormat & ~0x1Fu) | (n & 0x1F); return SetInclude(gxFormat, TRUE); }
  unsigned GetFormat() const { return m_dwFormat & 0x1F; }
  BOOL GetIncludeFormat() const { return GetInclude(gxFormat); }
  CGXStyle& SetPlaces(unsigned n) { m_dwFormat = (m_dwFormat & ~0x1E0u) | ((n & 0xF) << 5); return SetInclude(gxPlaces, TRUE); }
  unsigned GetPlaces() const { return (m_dwFormat >> 5) & 0xF; }
  BOOL GetIncludePlaces() const { return GetInclude(gxPlaces); }

  // Value and choice list.
  CGXStyle& SetValue(const CString& s) { return SetValue((LPCSTR)s); }
  CGXStyle& SetValue(long l);
  CGXStyle& SetValue(unsigned long ul);
  CGXStyle& SetValue(WORD w);
  CGXStyle& SetValue(double d);
  CGXStyle& SetValue(int n) { return SetValue((long)n); }
  const CString& GetValue() const { return m_strValue; }
  BOOL GetIncludeValue() const { return GetInclude(gxValue); }
  CGXStyle& SetIncludeValue(BOOL b);
  unsigned GetValueType() const { return GetAttrBits(20, 3); }
  CGXStyle& SetValueType(unsigned n) { SetAttrBits(20, 3, n); return *this; }
  CGXStyle& SetChoiceList(LPCSTR psz) { m_strChoiceList = psz; return SetInclude(gxChoiceList, TRUE); }
  // Shares the list's characters with the caller's string (no copy): the forms hand one list
  // to every cell of a column.
  CGXStyle& SetChoiceList(const CString& str) { m_strChoiceList = str; return SetInclude(gxChoiceList, TRUE); }
  const CString& GetChoiceList() const { return m_strChoiceList; }
  BOOL GetIncludeChoiceList() const { return GetInclude(gxChoiceList); }

  // Font.
  CGXStyle& SetFont(const CGXFont& font, int mt = gxOverride);
  const CGXFont* GetFontPtr() const { return m_pFont; }
  CGXFont GetFont() const { return m_pFont ? *m_pFont : CGXFont(); }
  BOOL GetIncludeFont() const { return GetInclude(gxFont); }

  // Borders.
  CGXStyle& SetBorders(int nSide, const CGXBorderPen& pen);
  CGXStyle& SetIncludeBorders(int nSide, BOOL b);
  CGXStyle& SetAllBorders(const CGXBorderPen* pPens);
  // Sides are 0 to 3 (left, right, top, bottom); another side raises CInvalidArgException.
  CGXBorderPen GetBorders(int nSide) const;
  const CGXBorderPen* GetBordersPtr() const { return m_pPens; }
  BOOL IsBorderIncluded(int nSide) const;
  BOOL GetIncludeBorders() const { return GetInclude(gxBorders); }

  // User attributes.
  CGXStyle& SetUserAttributePtr(WORD nId, CGXAbstractUserAttribute* pValue);
  CGXStyle& SetUserAttribute(WORD nId, const CGXAbstractUserAttribute& value);
  CGXStyle& SetUserAttribute(WORD nId, LPCSTR pszValue);
  CGXStyle& SetUserAttributes(const CGXUserAttributeMap* pMap);
  BOOL HasUserAttribute(WORD nId) const;
  const CGXAbstractUserAttribute& GetUserAttribute(WORD nId) const;
  const CGXUserAttributeMap* GetUserAttributeMap() const { return m_pUserAttributes; }
  BOOL GetIncludeUserAttributes() const { return GetInclude(gxUserAttributes); }

  CGXStyle& SetItemDataPtr(void* p) { m_pItemDataPtr = p; return SetInclude(gxItemDataPtr, TRUE); }
  void* GetItemDataPtr() const { return m_pItemDataPtr; }
  BOOL GetIncludeItemDataPtr() const { return GetInclude(gxItemDataPtr); }

protected:
  unsigned GetAttrBits(int shift, unsigned width) const { return (m_dwAttr >> shift) & ((1u << width) - 1); }
  void SetAttrBits(int shift, unsigned width, unsigned v) {
    const DWORD mask = ((1u << width) - 1) << shift;
    m_dwAttr = (m_dwAttr & ~mask) | ((v << shift) & mask);
  }
  void CopyFrom(const CGXStyle& s);
  void MergeAttributes(const CGXStyle& s, bool bOverride);
  void ExcludeAttributes(const CGXStyle& s);

  DWORD m_dwIncludeFlags;
  WORD m_nMaxLength;
  CGXBrush m_interior;
  WORD m_nControl;
  DWORD m_dwAttr;
  DWORD m_dwTextColor;  // bits 0-23 colour value, 24-31 base style id
  DWORD m_dwFormat;     // bits 0-4 format, 5-8 places
  CGXBorderPen* m_pPens;
  CGXFont* m_pFont;
  CString m_strValue;
  CString m_strChoiceList;
  CGXUserAttributeMap* m_pUserAttributes;
  void* m_pItemDataPtr;
};
