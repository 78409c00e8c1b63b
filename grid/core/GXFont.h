// GXFont.h - the partial font of a cell style, face-name ids and the per-thread LOGFONT cache.
//
// Design note
//   A CGXFont sets any of face, size, weight, italic, underline, strike-out and orientation
//   and leaves the rest open, so that fonts of cell, row, column and base styles merge. It is
//   two packed words; the face is a face-name id into the thread's face table. The LOGFONT of
//   a font is built once per thread and shared by all equal fonts through a reference-counted
//   cache entry. GX_FONT_STATE is the per-thread state: enumerated faces, ids and the cache.
//   Invariants:
//   1. The same face name answers the same id within a thread; "Arial" is id 0 on every
//      thread; 1023 means "face not set" (also for the 1023rd new name and for names that do
//      not fit a face record).
//   2. A font holds at most one cache reference (attribute bit 0); every setter drops it, so a
//      changed font never reads a stale LOGFONT.
//   3. Equal fonts (same packed words but bit 0) share one cache entry; an entry lives while a
//      font references it.
//   4. Size is stored in quarter points 0..1023 (0 = not set), orientation in degrees 0..360
//      (511 = not set), weight / 100 (15 = not set).
#pragma once

#include <afx.h>

#include <unordered_map>
#include <vector>

// Conversions between interface units and the stored fields.
unsigned AFXAPI GXPointsToQuarterPoints(double points);
double AFXAPI GXQuarterPointsToPoints(unsigned stored);
unsigned AFXAPI GXTenthsToDegrees(LONG tenths);
LONG AFXAPI GXDegreesToTenths(unsigned degrees);
unsigned AFXAPI GXWeightToStored(LONG weight);
LONG AFXAPI GXWeightFromStored(unsigned stored);

const unsigned GX_FACE_NOT_SET = 1023;

struct GXFaceRecord {
  char szName[66];
  int nPlainLength;     // length of the face in "face (script)" names, else 0
  BYTE bPitchAndFamily;
  BYTE bCharSet;
  WORD wFlags;          // bits 0-9 id, 10-12 font type, 13 enumerated, 14 plain name
  unsigned GetId() const { return wFlags & 0x3FF; }
};

struct GXFontCacheEntry {
  volatile LONG nRefs;
  LOGFONTA lf;
  BOOL bBuilt;
};

class GX_FONT_STATE : public CNoTrackObject {
public:
  GX_FONT_STATE();
  ~GX_FONT_STATE() override;

  const GXFaceRecord* GetFaceRecord(unsigned nId) const;
  BYTE GetFaceCharSet(unsigned nId) const;
  unsigned GetFaceNameId(LPCSTR pszName);

  int m_nLogPixelsY, m_nLogPixelsX;
  std::unordered_map<ULONGLONG, GXFontCacheEntry> m_fontCache;
  std::vector<GXFaceRecord> m_enumFaces;       // sorted by name
  std::vector<GXFaceRecord*> m_addedFaces;     // sorted by name, owned
  std::vector<GXFaceRecord*> m_faceTable;      // by id, at most 1023

private:
  void EnumerateFaces();
  GXFaceRecord* FindFace(LPCSTR pszName);
  unsigned GiveId(GXFaceRecord* pRec);
};

GX_FONT_STATE* AFXAPI GXGetFontState();
unsigned AFXAPI GXGetFaceNameId(LPCSTR pszName);
LPCSTR AFXAPI GXGetFaceName(unsigned nId);
// Script name remembered for a character set during enumeration ("" when none).
LPCSTR AFXAPI GXGetScriptName(BYTE nCharSet);

class CGXFont : public CObject {
  DECLARE_SERIAL(CGXFont)
public:
  CGXFont();
  CGXFont(const CGXFont& font);
  explicit CGXFont(const LOGFONTA& lf);
  explicit CGXFont(LPCSTR pszDescription);
  ~CGXFont() override;
  void Serialize(CArchive& ar) override;

  CGXFont& operator=(const CGXFont& font);
  CGXFont& operator=(const LOGFONTA& lf) { return SetLogFont(lf); }
  bool operator==(const CGXFont& f) const { return GetKey() == f.GetKey(); }

  void ReleaseFontData();
  CGXFont& SetEmpty();
  CGXFont& SetDefault();

  CGXFont& SetWeight(LONG nWeight);
  CGXFont& SetBold(BOOL b) { return SetWeight(b ? FW_BOLD : FW_NORMAL); }
  CGXFont& SetSize(double points);
  CGXFont& SetItalic(BOOL b);
  CGXFont& SetUnderline(BOOL b);
  CGXFont& SetStrikeOut(BOOL b);
  CGXFont& SetIncludeUnderline(BOOL b);
  CGXFont& SetIncludeStrikeOut(BOOL b);
  CGXFont& SetIncludeItalic(BOOL b);
  CGXFont& SetIncludeWeight(BOOL b);
  CGXFont& SetIncludeSize(BOOL b);
  CGXFont& SetIncludeOrientation(BOOL b);
  CGXFont& SetIncludeFaceName(BOOL b);
  CGXFont& SetOrientation(LONG nTenths);
  CGXFont& SetFaceNameId(unsigned nId);
  CGXFont& SetFaceName(LPCSTR pszName);
  CGXFont& SetLogFont(const LOGFONTA& lf);

  BOOL GetIncludeWeight() const { return StoredWeight() != 15; }
  BOOL GetIncludeItalic() const { return (m_dwAttr & 0x2) != 0; }
  BOOL GetIncludeUnderline() const { return (m_dwAttr & 0x4) != 0; }
  BOOL GetIncludeStrikeOut() const { return (m_dwAttr & 0x8) != 0; }
  BOOL GetIncludeSize() const { return StoredSize() != 0; }
  BOOL GetIncludeOrientation() const { return StoredOrientation() != 511; }
  BOOL GetIncludeFaceName() const { return GetFaceNameId() != GX_FACE_NOT_SET; }

  LONG GetWeight() const { return GXWeightFromStored(StoredWeight()); }
  BOOL GetBold() const { return GetWeight() >= FW_BOLD; }
  double GetSize() const { return GXQuarterPointsToPoints(StoredSize()); }
  BOOL GetItalic() const { return (m_dwAttr >> 18) & 1; }
  BOOL GetUnderline() const { return (m_dwAttr >> 19) & 1; }
  BOOL GetStrikeOut() const { return (m_dwAttr >> 20) & 1; }
  LONG GetOrientation() const { return GXDegreesToTenths(StoredOrientation()); }
  unsigned GetFaceNameId() const { return m_dwFace & 0x3FF; }
  LPCSTR GetFaceName() const { return GXGetFaceName(GetFaceNameId()); }

  unsigned StoredWeight() const { return (m_dwAttr >> 4) & 0xF; }
  unsigned StoredSize() const { return (m_dwAttr >> 8) & 0x3FF; }
  unsigned StoredOrientation() const { return (m_dwAttr >> 21) & 0x1FF; }

  const LOGFONTA& GetLogFont();
  void GetLogFontScaled(LOGFONTA& lf, int nZoom);

  CGXFont& ChangeFont(const CGXFont& font, int mt);
  BOOL IsSubSet(const CGXFont& font) const;

  void GetDescription(CString& str) const;
  CString GetDescription() const { CString s; GetDescription(s); return s; }
  void SetDescription(LPCSTR psz);

  void WriteProfile(LPCSTR pszSection, LPCSTR pszKey) const;

  // The 63-bit cache key: both words without the reference bit.
  ULONGLONG GetKey() const { return ((ULONGLONG)(m_dwAttr >> 1) << 32) | m_dwFace; }
  BOOL HasFontData() const { return (m_dwAttr & 1) != 0; }

  DWORD m_dwAttr;
  DWORD m_dwFace;

private:
  void SetField(int shift, unsigned width, unsigned v);
  void BuildLogFont(LOGFONTA& lf) const;
};
