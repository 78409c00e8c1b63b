// Archive forms of styles, fonts, brushes and pens.
#include "GXDocSerialize.h"

#include <memory>

#include "GXCollMap.h"
#include "GXCollMapDWordToString.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {

const WORD kStyleVersion = 6;
const WORD kFontVersion = 2;

// Stored-mask bits that differ from the in-memory include bits.
const int kStoredFloatCell = 21, kStoredFloodCell = 22;

BOOL StoredBit(DWORD dwMask, int nBit) { return (dwMask >> nBit) & 1; }

void WriteStyleFlag(CArchive& ar, BOOL b) { ar << (BYTE)(b ? 1 : 0); }
BOOL ReadFlag(CArchive& ar) {
  BYTE b = 0;
  ar >> b;
  return b;  // any non-zero byte is kept as that value
}
DWORD ReadStyleDWord(CArchive& ar) {
  DWORD dw = 0;
  ar >> dw;
  return dw;
}
BYTE ReadByte(CArchive& ar) {
  BYTE b = 0;
  ar >> b;
  return b;
}
WORD ReadStyleWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return w;
}

// A packed colour in the stored encoding: a system colour as 254 - index in the high byte
// with its present value below, anything else as the COLORREF it stands for.
DWORD EncodeColor(unsigned nKind, DWORD nValue) {
  if (nKind == 3) {
    const int idx = (int)(nValue & 0xFF);
    return ((DWORD)(254 - idx) << 24) | (GXGetSysData()->GetSysColor(idx) & 0xFFFFFF);
  }
  return (nValue & 0xFFFFFF) | ((DWORD)nKind << 24);
}

// The styles map a style record resolves its base style against: the caller's, else the
// archive's context object when that is a styles map.
const CGXStylesMap* StylesMapFor(CArchive& ar, const CGXStylesMap* pMap) {
  if (pMap != NULL) return pMap;
  CObject* p = ar.m_pContextObject;
  return p != NULL && p->IsKindOf(RUNTIME_CLASS(CGXStylesMap)) ? static_cast<const CGXStylesMap*>(p) : NULL;
}

}  // namespace

// ---- brush and pen --------------------------------------------------------------------

void CGXStyleSerializeImp::SerializeBrush(CGXBrush& brush, CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (DWORD)brush.GetStyle() << EncodeColor(brush.GetColorKind(), brush.GetColorValue())
       << (DWORD)brush.GetHatch() << (DWORD)brush.GetPattern()
       << EncodeColor(brush.GetBkColorKind(), brush.GetBkColorValue());
    return;
  }
  DWORD nStyle = ReadStyleDWord(ar), cr = ReadStyleDWord(ar), nHatch = ReadStyleDWord(ar), nPattern = ReadStyleDWord(ar);
  DWORD crBk = ReadStyleDWord(ar);
  CGXBrush b;
  b.SetPattern((int)(nPattern & 0x7F));
  b.SetColor(cr);
  b.SetHatch((int)(nHatch & 7));
  b.SetBkColor(crBk);
  b.SetStyle(nStyle & 3);  // last: setting a pattern makes a pattern brush
  // Patterns beyond those the drawing functions offer cannot be drawn: hollow instead.
  if (b.GetStyle() == GX_BRUSH_PATTERN && (nPattern & 0x7F) >= (DWORD)GX_PATTERN_COUNT) b.SetStyle(GX_BRUSH_HOLLOW);
  brush = b;
}

void CGXStyleSerializeImp::SerializePen(CGXBorderPen& pen, CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (DWORD)pen.GetStyle() << (WORD)pen.GetWidth() << (WORD)(pen.GetStyle() != 7 ? 1 : 0)
       << EncodeColor(pen.GetColorKind(), pen.GetColorValue());
    return;
  }
  DWORD nStyle = ReadStyleDWord(ar);
  WORD nWidth = ReadStyleWord(ar), wSet = ReadStyleWord(ar);
  DWORD cr = ReadStyleDWord(ar);
  CGXBorderPen p;
  p.Set(wSet == 0 ? 7 : (nStyle & 7), nWidth, cr);
  pen = p;
}

// ---- font -----------------------------------------------------------------------------

void CGXStyleSerializeImp::SerializeFont(CGXFont& font, CArchive& ar) {
  if (ar.IsStoring()) {
    DWORD m = 0;
    if (font.GetIncludeItalic()) m |= 1 | (font.GetItalic() ? 8 : 0);
    if (font.GetIncludeUnderline()) m |= 2 | (font.GetUnderline() ? 16 : 0);
    if (font.GetIncludeStrikeOut()) m |= 4 | (font.GetStrikeOut() ? 32 : 0);
    if (font.GetIncludeWeight()) m |= 1 << 6;
    if (font.GetIncludeSize()) m |= 1 << 7;
    if (font.GetIncludeOrientation()) m |= 1 << 8;
    const GXFaceRecord* pFace = font.GetIncludeFaceName() ? GXGetFontState()->GetFaceRecord(font.GetFaceNameId()) : NULL;
    if (pFace != NULL) m |= 1 << 9;
    ar << kFontVersion << m;
    if (m & (1 << 6)) ar << (WORD)font.GetWeight();
    if (m & (1 << 7)) ar << (WORD)(font.StoredSize() * 10 / 4);  // fraction dropped
    if (m & (1 << 8)) ar << (WORD)font.GetOrientation();
    if (pFace != NULL) ar << CString(pFace->szName) << pFace->bCharSet << pFace->bPitchAndFamily;
    return;
  }
  WORD wVersion = ReadStyleWord(ar);
  if (wVersion > kFontVersion) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  if (wVersion < 2) {
    LoadFontV1(font, ar);
    return;
  }
  DWORD m = ReadStyleDWord(ar);
  CGXFont f;
  if (m & 1) f.SetItalic((m & 8) != 0);
  if (m & 2) f.SetUnderline((m & 16) != 0);
  if (m & 4) f.SetStrikeOut((m & 32) != 0);
  if (m & (1 << 6)) f.SetWeight(ReadStyleWord(ar));
  // Tenths of a point to the nearest quarter point: the size written back is the same.
  if (m & (1 << 7)) f.SetSize((unsigned)(ReadStyleWord(ar) / 2.5 + 0.5) / 4.0);
  if (m & (1 << 8)) f.SetOrientation((short)ReadStyleWord(ar));
  if (m & (1 << 9)) {
    CString face;
    ar >> face;
    BYTE nCharSet = ReadByte(ar), nPitch = ReadByte(ar);
    GX_FONT_STATE* pState = GXGetFontState();
    unsigned nId = pState->GetFaceNameId(face);
    // A face this display did not enumerate keeps the character set and pitch it was
    // stored with, so that it is written back as it came.
    GXFaceRecord* pRec = const_cast<GXFaceRecord*>(pState->GetFaceRecord(nId));
    if (pRec != NULL && (pRec->wFlags & (1u << 13)) == 0) {
      pRec->bCharSet = nCharSet;
      pRec->bPitchAndFamily = nPitch;
    }
    f.SetFaceNameId(nId);
  }
  font = f;
}

void CGXStyleSerializeImp::LoadFontV1(CGXFont& font, CArchive& ar) {
  LONG nHeight = 0, nWeight = 0;
  ar >> nHeight >> nWeight;
  BYTE bItalic = ReadByte(ar), bUnderline = ReadByte(ar), bStrike = ReadByte(ar);
  CString face;
  ar >> face;
  if (face.GetLength() > 32) face = face.Left(32);
  DWORD m = ReadStyleDWord(ar);
  CGXFont f;
  if (m & 1) f.SetWeight(nWeight);
  if (m & 2) f.SetItalic(bItalic != 0);
  if (m & 4) f.SetUnderline(bUnderline != 0);
  if (m & 8) f.SetStrikeOut(bStrike != 0);
  if ((m & 16) && nHeight != 0) {
    const int dpi = GXGetFontState()->m_nLogPixelsY > 0 ? GXGetFontState()->m_nLogPixelsY : 96;
    f.SetSize((nHeight < 0 ? -nHeight : nHeight) * 72.0 / dpi);
  }
  if (m & 32) f.SetFaceName(face);
  // Without its own bit the orientation of an old record is 0, not "not set".
  f.SetOrientation((m & 64) ? (LONG)ReadStyleDWord(ar) : 0);
  font = f;
}

// ---- style ----------------------------------------------------------------------------

void CGXStyleSerializeImp::SerializeStyle(CGXStyle& style, CArchive& ar, const CGXStylesMap* pStylesMap) {
  const CGXStylesMap* pMap = StylesMapFor(ar, pStylesMap);
  if (ar.IsStoring())
    StoreStyle(style, ar, pMap);
  else
    LoadStyle(style, ar, pMap);
}

void CGXStyleSerializeImp::StoreStyle(const CGXStyle& s, CArchive& ar, const CGXStylesMap* pMap) {
  DWORD m = s.GetStoredIncludeMask();
  // The font goes as the style's own object: a temporary could share its address with an
  // earlier one and be written as a reference to it. A style without a font object has none.
  if (s.GetFontPtr() == NULL) m &= ~(1u << 9);
  ar << kStyleVersion << m;
  if (StoredBit(m, 0)) ar << (DWORD)s.GetHorizontalAlignment();
  if (StoredBit(m, 1)) ar << (DWORD)s.GetVerticalAlignment();
  if (StoredBit(m, 2)) WriteStyleFlag(ar, s.GetReadOnly());
  if (StoredBit(m, 3)) ar << (DWORD)s.GetControl();
  if (StoredBit(m, 4)) {
    CGXBrush b = s.GetInterior();
    SerializeBrush(b, ar);
  }
  // The text colour goes as its present RGB value, also for a system colour.
  if (StoredBit(m, 5)) ar << (DWORD)s.GetTextColor();
  if (StoredBit(m, 6)) WriteStyleFlag(ar, s.GetWrapText());
  if (StoredBit(m, 7)) WriteStyleFlag(ar, s.GetAllowEnter());
  if (StoredBit(m, 9)) ar.WriteObject(s.GetFontPtr());
  if (StoredBit(m, 10)) ar << s.GetValue();
  if (StoredBit(m, 11)) ar << s.GetChoiceList();
  if (StoredBit(m, 12)) WriteStyleFlag(ar, s.GetVerticalScrollbar());
  if (StoredBit(m, 13)) ar << (WORD)s.GetMaxLength();
  if (StoredBit(m, 15)) WriteStyleFlag(ar, s.GetEnabled());
  if (StoredBit(m, 16)) WriteStyleFlag(ar, s.GetTriState());
  if (StoredBit(m, 17)) ar << (BYTE)s.GetDraw3dFrame();
  if (StoredBit(m, 19)) WriteStyleFlag(ar, s.GetAutoSize());
  if (StoredBit(m, 8)) {
    ar << (WORD)1;
    for (int side = 0; side < 4; ++side) {
      if (!s.IsBorderIncluded(side)) {
        ar << (WORD)0;
        continue;
      }
      ar << (WORD)1 << s.GetBorders(side).GetDescription();
    }
  } else {
    ar << (WORD)0;
  }
  if (StoredBit(m, 14)) {
    UINT nResId = 0;
    LPCSTR pszName = pMap != NULL ? pMap->GetStyleName(s.GetBaseStyle(), nResId) : NULL;
    ar << (DWORD)nResId;
    if (nResId == 0) ar << CString(pszName ? pszName : "");
  }
  const CGXUserAttributeMap* pUA = s.GetIncludeUserAttributes() ? s.GetUserAttributeMap() : NULL;
  ar.WriteObject(pUA);
  if (StoredBit(m, kStoredFloatCell)) WriteStyleFlag(ar, s.GetFloatCell());
  if (StoredBit(m, kStoredFloodCell)) WriteStyleFlag(ar, s.GetFloodCell());
  if (StoredBit(m, 23)) ar << (BYTE)s.GetMergeCell();
  if (StoredBit(m, 20)) ar << (DWORD)(UINT_PTR)s.GetItemDataPtr();
  if (StoredBit(m, 24)) ar << (BYTE)s.GetFormat();
  if (StoredBit(m, 25)) ar << (BYTE)s.GetPlaces();
  if (StoredBit(m, 10)) ar << (BYTE)s.GetValueType();
}

void CGXStyleSerializeImp::LoadStyle(CGXStyle& s, CArchive& ar, const CGXStylesMap* pMap) {
  const WORD wVersionWord = ReadStyleWord(ar);
  const WORD wVersion = wVersionWord & 0x7FFF;
  if (wVersion > kStyleVersion) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  CGXAbstractSerializeVX5CompatibleImp* pOld = GXGetAppData()->m_pVX5CompatibleImp;
  if (wVersion < 5 && pOld == NULL) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  const DWORD m = ReadStyleDWord(ar);
  // The style's own attributes go with the mask: what the record does not set is not kept.
  s.Free();
  s.SetStoredIncludeMask(m);
  const BOOL bValueIncluded = s.GetIncludeValue();
  if (StoredBit(m, 0)) s.SetHorizontalAlignment(ReadStyleDWord(ar));
  if (StoredBit(m, 1)) s.SetVerticalAlignment(ReadStyleDWord(ar));
  if (StoredBit(m, 2)) s.SetReadOnly(ReadFlag(ar));
  if (StoredBit(m, 3)) s.SetControl((WORD)ReadStyleDWord(ar));
  if (StoredBit(m, 4)) {
    CGXBrush b;
    SerializeBrush(b, ar);
    s.SetInterior(b);
  }
  if (StoredBit(m, 5)) s.SetTextColor(ReadStyleDWord(ar));
  if (StoredBit(m, 6)) s.SetWrapText(ReadFlag(ar));
  if (StoredBit(m, 7)) s.SetAllowEnter(ReadFlag(ar));
  if (StoredBit(m, 9)) {
    std::unique_ptr<CObject> f(GXReadOwnedObject(ar, RUNTIME_CLASS(CGXFont)));
    if (f) s.SetFont(*static_cast<CGXFont*>(f.get()), gxCopy);
  }
  if (StoredBit(m, 10)) {
    CString v;
    ar >> v;
    s.SetValue(v);
  }
  if (StoredBit(m, 11)) {
    CString v;
    ar >> v;
    s.SetChoiceList(v);
  }
  if (StoredBit(m, 12)) s.SetVerticalScrollbar(ReadFlag(ar));
  if (StoredBit(m, 13)) s.SetMaxLength(ReadStyleWord(ar));
  if (StoredBit(m, 15)) s.SetEnabled(ReadFlag(ar));
  if (StoredBit(m, 16)) s.SetTriState(ReadFlag(ar));
  if (StoredBit(m, 17)) s.SetDraw3dFrame(ReadByte(ar) & 3);
  if (StoredBit(m, 19)) s.SetAutoSize(ReadFlag(ar));
  // The borders word is there whatever the mask says.
  if (ReadStyleWord(ar) != 0) {
    for (int side = 0; side < 4; ++side) {
      if (ReadStyleWord(ar) == 0) continue;
      CString text;
      ar >> text;
      s.SetBorders(side, CGXBorderPen(text));
    }
  }
  if (StoredBit(m, 14)) {
    DWORD nResId = ReadStyleDWord(ar);
    CString name;
    if (nResId == 0) ar >> name;
    if (pMap != NULL) {
      void* pv = NULL;
      WORD nBase = GX_STYLE_NOT_FOUND;
      if (nResId != 0 && pMap->m_mwpResourceId.Lookup((WORD)nResId, pv))
        nBase = (WORD)(UINT_PTR)pv;
      else if (nResId == 0 && !name.IsEmpty())
        nBase = pMap->GetBaseStyleIdFromName(name);
      // A base style the map does not know is left unset rather than becoming "Standard".
      if (nBase <= 0xFF)
        s.SetBaseStyle(nBase);
      else
        s.SetInclude(gxBaseStyle, FALSE);
    }
  }
  if (wVersion >= 5) {
    std::unique_ptr<CObject> ua(GXReadOwnedObject(ar, RUNTIME_CLASS(CGXUserAttributeMap)));
    s.SetUserAttributes(static_cast<CGXUserAttributeMap*>(ua.get()));
  } else {
    pOld->ReadOldUserAttributes(s, ar);
  }
  if (wVersion >= 2) {
    if (StoredBit(m, kStoredFloatCell)) s.SetFloatCell(ReadFlag(ar));
    if (StoredBit(m, kStoredFloodCell)) s.SetFloodCell(ReadFlag(ar));
    if (StoredBit(m, 23)) s.SetMergeCell(ReadByte(ar) & 7);
  }
  if (wVersion >= 3 && StoredBit(m, 20)) {
    DWORD dw = ReadStyleDWord(ar);
    if (wVersionWord & 0x8000) ReadStyleDWord(ar);  // an 8-byte item keeps its first 4 bytes
    s.SetItemDataPtr((void*)(UINT_PTR)dw);
  }
  if (wVersion >= 6) {
    if (StoredBit(m, 24)) s.SetFormat(ReadByte(ar));
    if (StoredBit(m, 25)) s.SetPlaces(ReadByte(ar));
    if (bValueIncluded) s.SetValueType(ReadByte(ar) & 7);
  } else if (wVersion >= 4) {
    if (StoredBit(m, 24)) {
      s.SetFormat(ReadByte(ar));
      s.SetPlaces(ReadByte(ar));
    }
    if (bValueIncluded) s.SetValueType(ReadByte(ar) & 7);
  }
}

// ---- older user attributes ------------------------------------------------------------

void CGXSerializeVX5CompatibleImp::ReadOldUserAttributes(CGXStyle& style, CArchive& ar) {
  std::unique_ptr<CObject> p(GXReadOwnedObject(ar, RUNTIME_CLASS(CGXCollMapDWordToString)));
  if (!p) {
    style.SetUserAttributes(NULL);
    return;
  }
  CGXCollMapDWordToString* pOld = static_cast<CGXCollMapDWordToString*>(p.get());
  style.SetUserAttributes(NULL);
  for (POSITION pos = pOld->GetStartPosition(); pos != NULL;) {
    DWORD id;
    CString text;
    pOld->GetNextAssoc(pos, id, text);
    // Filing one by one sorts the entries and makes a number of a text that reads as one.
    style.SetUserAttribute((WORD)id, text);
  }
}

// ---- creators -------------------------------------------------------------------------

void AFXAPI GXEnableStyleSerialize() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pStyleSerializeImp == NULL) p->m_pStyleSerializeImp = new CGXStyleSerializeImp;
}

void AFXAPI GXEnableVX5CompatibleSerialize() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pVX5CompatibleImp == NULL) p->m_pVX5CompatibleImp = new CGXSerializeVX5CompatibleImp;
}
