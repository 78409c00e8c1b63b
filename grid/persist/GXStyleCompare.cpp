/*
 * Decides whether one style covers another. IsSubSet walks a table that pairs an attribute id with
 * a test function and skips attributes the other style leaves out. Borders and fonts consist of
 * parts that can be set singly, so they have containment tests instead of plain equality; user
 * attributes come last. The comparison keeps no state and works on const styles.
 */
#include "GXStyleCompare.h"

#include <cstring>

namespace {

typedef BOOL (*AttrEqual)(const CGXStyle& a, const CGXStyle& b);

struct AttrCheck {
  int attr;
  AttrEqual equal;
};

// The lambda captures nothing, so it converts to the plain function pointer AttrEqual. The
// expression must use the parameter names a and b.
#define GX_EQ(expr) [](const CGXStyle& a, const CGXStyle& b) -> BOOL { return (expr); }

// Sides not set in b are ignored: if b sets only its left side, a needs just an equal left side
// and may have others.
BOOL BordersContain(const CGXStyle& a, const CGXStyle& b) {
  if (!a.GetIncludeBorders()) return FALSE;
  const CGXBorderPen* pb = b.GetBordersPtr();
  if (pb == NULL) return TRUE;
  const CGXBorderPen* pa = a.GetBordersPtr();
  for (int i = 0; i < 4; ++i) {
    if (!pb[i].IsSet()) continue;
    if (pa == NULL || !pa[i].IsSet() || pa[i] != pb[i]) return FALSE;
  }
  return TRUE;
}

BOOL FontContains(const CGXStyle& a, const CGXStyle& b) {
  const CGXFont* fb = b.GetFontPtr();
  if (fb == NULL) return TRUE;
  const CGXFont* fa = a.GetFontPtr();
  // A missing font object in a is treated as an empty font, so both cases go through the same
  // subset test.
  return fa != NULL ? fa->IsSubSet(*fb) : CGXFont().IsSubSet(*fb);
}

// The order in which attributes are compared.
const AttrCheck kChecks[] = {
    {gxHorizontalAlignment, GX_EQ(a.GetHorizontalAlignment() == b.GetHorizontalAlignment())},
    {gxVerticalAlignment, GX_EQ(a.GetVerticalAlignment() == b.GetVerticalAlignment())},
    {gxReadOnly, GX_EQ(a.GetReadOnly() == b.GetReadOnly())},
    {gxFloatCell, GX_EQ(a.GetFloatCell() == b.GetFloatCell())},
    {gxFloodCell, GX_EQ(a.GetFloodCell() == b.GetFloodCell())},
    {gxMergeCell, GX_EQ(a.GetMergeCell() == b.GetMergeCell())},
    {gxDraw3dFrame, GX_EQ(a.GetDraw3dFrame() == b.GetDraw3dFrame())},
    {gxMaxLength, GX_EQ(a.GetMaxLength() == b.GetMaxLength())},
    {gxVerticalScrollbar, GX_EQ(a.GetVerticalScrollbar() == b.GetVerticalScrollbar())},
    {gxTextColor, GX_EQ(a.GetTextColorValue() == b.GetTextColorValue())},
    {gxWrapText, GX_EQ(a.GetWrapText() == b.GetWrapText())},
    {gxAutoSize, GX_EQ(a.GetAutoSize() == b.GetAutoSize())},
    {gxAllowEnter, GX_EQ(a.GetAllowEnter() == b.GetAllowEnter())},
    {gxEnabled, GX_EQ(a.GetEnabled() == b.GetEnabled())},
    {gxTriState, GX_EQ(a.GetTriState() == b.GetTriState())},
    {gxControl, GX_EQ(a.GetControl() == b.GetControl())},
    {gxInterior, GX_EQ(a.GetInterior() == b.GetInterior())},
    {gxBorders, BordersContain},
    {gxFont, FontContains},
    {gxValue, GX_EQ(strcmp(a.GetValue(), b.GetValue()) == 0)},
    {gxFormat, GX_EQ(a.GetFormat() == b.GetFormat())},
    {gxPlaces, GX_EQ(a.GetPlaces() == b.GetPlaces())},
    {gxBaseStyle, GX_EQ(a.GetBaseStyle() == b.GetBaseStyle())},
    {gxChoiceList, GX_EQ(strcmp(a.GetChoiceList(), b.GetChoiceList()) == 0)},
    {gxItemDataPtr, GX_EQ(a.GetItemDataPtr() == b.GetItemDataPtr())},
};

#undef GX_EQ

BOOL UserAttributesContain(const CGXStyle& style, const CGXStyle& other) {
  const CGXUserAttributeMap* po = other.GetUserAttributeMap();
  if (po == NULL || po->IsEmpty()) return TRUE;
  const CGXUserAttributeMap* ps = style.GetUserAttributeMap();
  // The other style has at least one user attribute here, so a style without a map cannot contain
  // it.
  if (ps == NULL) return FALSE;
  for (INT_PTR i = 0; i < po->GetSize(); ++i) {
    const CGXAbstractUserAttribute* b = po->GetAttributeAt(i);
    const CGXAbstractUserAttribute* a = ps->GetAttribute(b->GetId());
    if (a == NULL || !a->IsEqual(*b)) return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CGXStyleCompareSubsetImp::IsSubSet(const CGXStyle& style, const CGXStyle& other) {
  for (const AttrCheck& c : kChecks) {
    // The include flags are tested first, so values are compared only when both styles include the
    // attribute.
    if (!other.GetInclude(c.attr)) continue;
    if (!style.GetInclude(c.attr) || !c.equal(style, other)) return FALSE;
  }
  return UserAttributesContain(style, other);
}

void AFXAPI GXEnableStyleCompareSubset() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pStyleCompareSubsetImp == NULL) p->m_pStyleCompareSubsetImp = new CGXStyleCompareSubsetImp;
}
