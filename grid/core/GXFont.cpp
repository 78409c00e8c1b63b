/*
 * Packs a font description into two words, one of attribute bits and one with a face id, and turns
 * it into a LOGFONTA on demand. The setters and SetLogFont write the packed fields; GetLogFont
 * builds the LOGFONTA for a key and shares it through a reference-counted cache. That cache, the
 * face tables and the screen resolution sit in a per-thread GX_FONT_STATE made on first use, while
 * script names are shared by the process. A packed field must not change while the font still
 * holds a cache entry, because the entry is found again by its key.
 */
#include "GXFont.h"

#include "GXAppData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---- conversions ----------------------------------------------------------------------

unsigned AFXAPI GXPointsToQuarterPoints(double points) {
  // Cuts down to quarter points instead of rounding: 10.3 gives 41.2, is kept as 41 and reads back
  // as 10.25. The sign is dropped, and sizes beyond the ten-bit field stop at 1023, which is
  // 255.75 points.
  double q = std::fabs(points * 4);
  // A NaN also fails the range test below, so without this line it would reach the cast, whose
  // result is then undefined.
  if (!(q == q)) return 0;  // NaN
  if (q >= 1023) return 1023;
  return (unsigned)q;
}

double AFXAPI GXQuarterPointsToPoints(unsigned stored) { return stored * 0.25; }

unsigned AFXAPI GXTenthsToDegrees(LONG tenths) {
  LONGLONG t = tenths;
  // Wraps a negative angle to its positive equal: -900 gives 3599 - 899 = 2700, so 270 degrees.
  // The 64-bit copy lets the lowest LONG be negated without overflow.
  if (t < 0) t = 3599 - ((-t - 1) % 3600);
  // The stored field has nine bits: a turn beyond the first folds back into it.
  if (t > 3600) t %= 3600;
  // Parts of a degree are dropped. Exactly 3600 is not folded and gives 360, still clear of 511,
  // the "not set" orientation.
  return (unsigned)(t / 10);
}

LONG AFXAPI GXDegreesToTenths(unsigned degrees) { return (LONG)degrees * 10; }

unsigned AFXAPI GXWeightToStored(LONG weight) {
  // 15 is "not set": heavier weights stay the heaviest storable one.
  if (weight < 0) weight = 0;
  return (unsigned)std::min<LONG>(weight / 100, 14);
}

LONG AFXAPI GXWeightFromStored(unsigned stored) { return (LONG)stored * 100; }

// ---- GX_FONT_STATE --------------------------------------------------------------------

namespace {

// Script names by character set, shared by all threads; the last enumeration wins.
char g_scriptNames[256][32];

// Counts the terminator, so a name fits only if its strlen is smaller than this. The operand of
// sizeof is not evaluated, so the null pointer is not followed.
const size_t kFaceNameRoom = sizeof(((GXFaceRecord*)0)->szName);

// The sort, the binary searches and the insertion of added faces all depend on this one byte
// order. It is case-sensitive: names that differ only in case are different faces.
bool FaceLess(const GXFaceRecord& a, const GXFaceRecord& b) { return strcmp(a.szName, b.szName) < 0; }

// Travels through the enumeration as lParam: the records gathered so far and the face that last
// got a plain record.
struct EnumContext {
  std::vector<GXFaceRecord> recs;
  char prevFace[LF_FACESIZE];
};

void AddRecord(EnumContext& ctx, LPCSTR pszName, int nPlain, const LOGFONTA& lf, DWORD nFontType) {
  // Blocks of 256 records, at most 256 blocks: further fonts are ignored.
  if (ctx.recs.size() >= 256 * 256 || strlen(pszName) >= kFaceNameRoom) return;
  GXFaceRecord r = {};
  lstrcpynA(r.szName, pszName, sizeof(r.szName));
  r.nPlainLength = nPlain;
  r.bPitchAndFamily = lf.lfPitchAndFamily;
  r.bCharSet = lf.lfCharSet;
  // The low ten bits hold the id, still unset here; bits 10 to 12 take the font type, bit 13 marks
  // an enumerated record and bit 14 a plain name without a script.
  r.wFlags = (WORD)(GX_FACE_NOT_SET | ((nFontType & 7) << 10) | (1 << 13) | (nPlain ? 0 : (1 << 14)));
  ctx.recs.push_back(r);
}

int CALLBACK EnumFaceProc(const LOGFONTA* plf, const TEXTMETRICA*, DWORD nFontType, LPARAM lParam) {
  EnumContext& ctx = *reinterpret_cast<EnumContext*>(lParam);
  const ENUMLOGFONTEXA* pelf = reinterpret_cast<const ENUMLOGFONTEXA*>(plf);
  const char* face = plf->lfFaceName;
  // The first script of a face adds the plain name, such as "Arial"; each script then adds a
  // second record, such as "Arial (Greek)" with plain length 5. The plain record takes the
  // character set of the script that came first.
  if (strcmp(face, ctx.prevFace) != 0) {
    AddRecord(ctx, face, 0, *plf, nFontType);
    lstrcpynA(ctx.prevFace, face, sizeof(ctx.prevFace));
  }
  char script[32];
  lstrcpynA(script, (const char*)pelf->elfScript, sizeof(script));
  lstrcpynA(g_scriptNames[plf->lfCharSet], script, sizeof(g_scriptNames[0]));
  CString name;
  name.Format("%s (%s)", face, script);
  AddRecord(ctx, name, (int)strlen(face), *plf, nFontType);
  return 1;
}

int CALLBACK EnumFamilyProc(const LOGFONTA* plf, const TEXTMETRICA* ptm, DWORD nFontType, LPARAM lParam) {
  return EnumFaceProc(plf, ptm, nFontType, lParam);
}

// GetData makes the state on a thread's first call, GetDataNA does not. Face ids index this
// thread's table, so the same number can mean another face in another thread.
CThreadLocal<GX_FONT_STATE> g_fontState;

}  // namespace

GX_FONT_STATE::GX_FONT_STATE() : m_nLogPixelsY(0), m_nLogPixelsX(0) {
  m_fontCache.reserve(1001);
  // Runs inside the creation of the thread's state, so nothing called from here may use
  // GXGetFontState: the state is not registered yet and a second one would be built.
  EnumerateFaces();
}

GX_FONT_STATE::~GX_FONT_STATE() {
  // Only added faces are allocated singly. Enumerated records live by value in m_enumFaces, and
  // m_faceTable merely points into both sets.
  for (GXFaceRecord* p : m_addedFaces) delete p;
}

void GX_FONT_STATE::EnumerateFaces() {
  HDC hIC = ::CreateICA("DISPLAY", NULL, NULL, NULL);
  if (hIC != NULL) {
    EnumContext ctx;
    ctx.prevFace[0] = 0;
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(hIC, &lf, (FONTENUMPROCA)EnumFaceProc, (LPARAM)&ctx, 0);
    // The older call is tried only if the first one yielded no record.
    if (ctx.recs.empty()) ::EnumFontFamiliesA(hIC, NULL, (FONTENUMPROCA)EnumFamilyProc, (LPARAM)&ctx);
    m_enumFaces.swap(ctx.recs);
    // Must happen before the first id is given: m_faceTable keeps pointers into this vector, so
    // sorting or growing it later would put other records behind known ids.
    std::sort(m_enumFaces.begin(), m_enumFaces.end(), FaceLess);
    m_nLogPixelsY = ::GetDeviceCaps(hIC, LOGPIXELSY);
    m_nLogPixelsX = ::GetDeviceCaps(hIC, LOGPIXELSX);
    ::DeleteDC(hIC);
  }
  // Without a resolution the conversions use the standard 96 DPI rather than divide by zero.
  if (m_nLogPixelsY <= 0) m_nLogPixelsY = 96;
  if (m_nLogPixelsX <= 0) m_nLogPixelsX = 96;
  // The face table is still empty, so this face gets id 0, whether it was enumerated or has to be
  // added.
  GetFaceNameId("Arial");
}

const GXFaceRecord* GX_FONT_STATE::GetFaceRecord(unsigned nId) const {
  // Ids are handed out below GX_FACE_NOT_SET, so that value lies past the table's end and yields
  // NULL like an unknown id.
  return nId < m_faceTable.size() ? m_faceTable[nId] : NULL;
}

BYTE GX_FONT_STATE::GetFaceCharSet(unsigned nId) const {
  const GXFaceRecord* p = GetFaceRecord(nId);
  return p ? p->bCharSet : 0;
}

GXFaceRecord* GX_FONT_STATE::FindFace(LPCSTR pszName) {
  GXFaceRecord key = {};
  lstrcpynA(key.szName, pszName, sizeof(key.szName));
  auto it = std::lower_bound(m_enumFaces.begin(), m_enumFaces.end(), key, FaceLess);
  if (it != m_enumFaces.end() && strcmp(it->szName, pszName) == 0) return &*it;
  auto jt = std::lower_bound(m_addedFaces.begin(), m_addedFaces.end(), pszName,
                             [](const GXFaceRecord* p, LPCSTR n) { return strcmp(p->szName, n) < 0; });
  if (jt != m_addedFaces.end() && strcmp((*jt)->szName, pszName) == 0) return *jt;
  return NULL;
}

unsigned GX_FONT_STATE::GiveId(GXFaceRecord* pRec) {
  // An id is given on first use and then stays with the record, so only faces that were asked for
  // use up the ten-bit range.
  if (pRec->GetId() != GX_FACE_NOT_SET) return pRec->GetId();
  if (m_faceTable.size() >= GX_FACE_NOT_SET) return GX_FACE_NOT_SET;
  unsigned id = (unsigned)m_faceTable.size();
  pRec->wFlags = (WORD)((pRec->wFlags & ~0x3FF) | id);
  m_faceTable.push_back(pRec);
  return id;
}

unsigned GX_FONT_STATE::GetFaceNameId(LPCSTR pszName) {
  // A name that does not fit a face record could only be stored cut, mixing it up with
  // another face; it counts as "face not set".
  if (pszName == NULL || *pszName == 0 || strlen(pszName) >= kFaceNameRoom) return GX_FACE_NOT_SET;
  GXFaceRecord* p = FindFace(pszName);
  if (p == NULL) {
    // Checked before allocating, so a full table does not gather records that could not get an id.
    if (m_faceTable.size() >= GX_FACE_NOT_SET) return GX_FACE_NOT_SET;
    p = new GXFaceRecord();
    lstrcpynA(p->szName, pszName, sizeof(p->szName));
    p->wFlags = GX_FACE_NOT_SET;
    // A face the enumeration did not list (an alias such as the dialog font) named with its
    // script keeps the plain face and the script's character set, so its text is drawn in
    // that character set and not under the whole name in the ANSI one.
    const char* open = strrchr(pszName, '(');
    const size_t n = strlen(pszName);
    // "MS Shell Dlg (Greek)" has its bracket at index 13 and length 20, so the script is "Greek"
    // and the plain length 12. At least one character must precede the blank.
    if (open != NULL && open > pszName + 1 && open[-1] == ' ' && pszName[n - 1] == ')') {
      const CString script(open + 1, (int)(pszName + n - 1 - (open + 1)));
      // Starts at 1 because the zeroed record already stands for set 0, ANSI. If several sets
      // share a script name, the lowest one is taken.
      for (int cs = 1; cs < 256; ++cs)
        if (cs != DEFAULT_CHARSET && g_scriptNames[cs][0] != 0 && script == g_scriptNames[cs]) {
          p->nPlainLength = (int)(open - 1 - pszName);
          p->bCharSet = (BYTE)cs;
          break;
        }
    }
    // Keeps the list sorted for FindFace. It holds pointers, so an insertion moves no record and
    // those in m_faceTable stay valid.
    auto at = std::lower_bound(m_addedFaces.begin(), m_addedFaces.end(), p,
                               [](const GXFaceRecord* a, const GXFaceRecord* b) { return FaceLess(*a, *b); });
    m_addedFaces.insert(at, p);
  }
  return GiveId(p);
}

GX_FONT_STATE* AFXAPI GXGetFontState() { return g_fontState.GetData(); }
unsigned AFXAPI GXGetFaceNameId(LPCSTR pszName) { return GXGetFontState()->GetFaceNameId(pszName); }

LPCSTR AFXAPI GXGetFaceName(unsigned nId) {
  const GXFaceRecord* p = GXGetFontState()->GetFaceRecord(nId);
  return p ? p->szName : NULL;
}

LPCSTR AFXAPI GXGetScriptName(BYTE nCharSet) { return g_scriptNames[nCharSet]; }

// ---- CGXFont --------------------------------------------------------------------------

IMPLEMENT_SERIAL(CGXFont, CObject, 0)

namespace {
// Bit 0 says that a cache entry is held, bits 1 to 3 that italic, underline and strikeout are set.
// Weight starts at bit 4, size at 8, the three style values at 18 to 20 and orientation at 21.
const DWORD kEmptyAttr = 0x3FE000F0;  // weight 15, size 0, orientation 511, nothing set
}

CGXFont::CGXFont() : m_dwAttr(kEmptyAttr), m_dwFace(GX_FACE_NOT_SET) {}

// The members need their empty values first, since the assignment reads the key and the hold bit
// of this object.
CGXFont::CGXFont(const CGXFont& font) : m_dwAttr(kEmptyAttr), m_dwFace(GX_FACE_NOT_SET) { *this = font; }

CGXFont::CGXFont(const LOGFONTA& lf) : m_dwAttr(kEmptyAttr), m_dwFace(GX_FACE_NOT_SET) { SetLogFont(lf); }

CGXFont::CGXFont(LPCSTR pszDescription) : m_dwAttr(kEmptyAttr), m_dwFace(GX_FACE_NOT_SET) {
  SetDescription(pszDescription);
}

CGXFont::~CGXFont() { ReleaseFontData(); }

void CGXFont::Serialize(CArchive& ar) {
  CGXAbstractStyleSerializeImp* p = GXGetAppData()->m_pStyleSerializeImp;
  // Without a registered serializer nothing is read or written, and the font stays as it is.
  if (p != NULL) p->SerializeFont(*this, ar);
}

namespace {

void ReleaseEntry(ULONGLONG key) {
  // At thread exit the state may be gone already; then there is nothing left to release.
  GX_FONT_STATE* pState = g_fontState.GetDataNA();
  if (pState == NULL) return;
  auto it = pState->m_fontCache.find(key);
  if (it == pState->m_fontCache.end()) return;
  if (::InterlockedDecrement(&it->second.nRefs) <= 0) pState->m_fontCache.erase(it);
}

}  // namespace

CGXFont& CGXFont::operator=(const CGXFont& font) {
  if (this == &font || (GetKey() == font.GetKey() && HasFontData() == font.HasFontData())) return *this;
  ReleaseFontData();
  // The hold bit is not copied: it stands for a counted reference, which this font must take
  // itself below. If this thread has no such entry, the font goes without one until GetLogFont is
  // called.
  m_dwAttr = font.m_dwAttr & ~1u;
  m_dwFace = font.m_dwFace;
  if (font.HasFontData()) {
    GX_FONT_STATE* pState = GXGetFontState();
    auto it = pState->m_fontCache.find(GetKey());
    if (it != pState->m_fontCache.end()) {
      ::InterlockedIncrement(&it->second.nRefs);
      m_dwAttr |= 1;
    }
  }
  return *this;
}

void CGXFont::ReleaseFontData() {
  if (!HasFontData()) return;
  // The key must still be the one the entry was taken under, and it must not depend on bit 0,
  // which is set after the lookup in GetLogFont.
  ReleaseEntry(GetKey());
  m_dwAttr &= ~1u;
}

void CGXFont::SetField(int shift, unsigned width, unsigned v) {
  // Releasing comes first, since the new value changes the key and the old entry could no longer
  // be found. For shift 4 and width 4 the mask is 0xF0.
  ReleaseFontData();
  const DWORD mask = ((1u << width) - 1) << shift;
  m_dwAttr = (m_dwAttr & ~mask) | ((v << shift) & mask);
}

CGXFont& CGXFont::SetEmpty() {
  ReleaseFontData();
  m_dwAttr = kEmptyAttr;
  m_dwFace = GX_FACE_NOT_SET;
  return *this;
}

CGXFont& CGXFont::SetWeight(LONG nWeight) { SetField(4, 4, GXWeightToStored(nWeight)); return *this; }
CGXFont& CGXFont::SetSize(double points) { SetField(8, 10, GXPointsToQuarterPoints(points)); return *this; }
// The flag is part of the description too, so it is added only after SetField has let go of the
// cache entry.
CGXFont& CGXFont::SetItalic(BOOL b) { SetField(18, 1, b ? 1 : 0); m_dwAttr |= 0x2; return *this; }
CGXFont& CGXFont::SetUnderline(BOOL b) { SetField(19, 1, b ? 1 : 0); m_dwAttr |= 0x4; return *this; }
CGXFont& CGXFont::SetStrikeOut(BOOL b) { SetField(20, 1, b ? 1 : 0); m_dwAttr |= 0x8; return *this; }
CGXFont& CGXFont::SetIncludeItalic(BOOL b) { SetField(1, 1, b ? 1 : 0); return *this; }
CGXFont& CGXFont::SetIncludeUnderline(BOOL b) { SetField(2, 1, b ? 1 : 0); return *this; }
CGXFont& CGXFont::SetIncludeStrikeOut(BOOL b) { SetField(3, 1, b ? 1 : 0); return *this; }
// Weight, size, orientation and face have no flag of their own; a reserved value means "not set".
// TRUE therefore changes nothing, as there is no value to bring back.
CGXFont& CGXFont::SetIncludeWeight(BOOL b) { if (!b) SetField(4, 4, 15); return *this; }
CGXFont& CGXFont::SetIncludeSize(BOOL b) { if (!b) SetField(8, 10, 0); return *this; }
CGXFont& CGXFont::SetIncludeOrientation(BOOL b) { if (!b) SetField(21, 9, 511); return *this; }
CGXFont& CGXFont::SetIncludeFaceName(BOOL b) { if (!b) SetFaceNameId(GX_FACE_NOT_SET); return *this; }
CGXFont& CGXFont::SetOrientation(LONG nTenths) { SetField(21, 9, GXTenthsToDegrees(nTenths)); return *this; }

CGXFont& CGXFont::SetFaceNameId(unsigned nId) {
  ReleaseFontData();
  m_dwFace = (m_dwFace & ~0x3FFu) | (nId & 0x3FF);
  return *this;
}

CGXFont& CGXFont::SetFaceName(LPCSTR pszName) { return SetFaceNameId(GXGetFaceNameId(pszName)); }

CGXFont& CGXFont::SetLogFont(const LOGFONTA& lf) {
  ReleaseFontData();
  GX_FONT_STATE* pState = GXGetFontState();
  char face[LF_FACESIZE + 1];
  // A LOGFONT's face array may be full to its last byte; this copy stops at 31 characters and adds
  // the terminator.
  lstrcpynA(face, lf.lfFaceName, LF_FACESIZE);
  LPCSTR script = GXGetScriptName(lf.lfCharSet);
  CString name(face);
  // A character set without a remembered script keeps the plain face rather than "face ()".
  if (lf.lfCharSet != ANSI_CHARSET && lf.lfCharSet != DEFAULT_CHARSET && face[0] && script[0])
    name.Format("%s (%s)", face, script);
  SetFaceNameId(pState->GetFaceNameId(name));
  unsigned q = 0;
  if (lf.lfHeight != 0) {
    LONG h = lf.lfHeight == LONG_MIN ? LONG_MAX : labs(lf.lfHeight);
    // 288 is 72 points per inch times 4 quarters. At 96 DPI a height of -11 gives 11 * 288 / 96 =
    // 33 quarters, or 8.25 points. Height 0 leaves the size unset, and the sign is not kept.
    q = GXPointsToQuarterPoints(::MulDiv(h, 288, pState->m_nLogPixelsY) / 4.0);
  }
  SetField(8, 10, q);
  SetWeight(lf.lfWeight);
  SetField(21, 9, GXTenthsToDegrees(lf.lfOrientation));
  SetStrikeOut(lf.lfStrikeOut != 0);
  SetUnderline(lf.lfUnderline != 0);
  SetItalic(lf.lfItalic != 0);
  return *this;
}

void CGXFont::BuildLogFont(LOGFONTA& lf) const {
  memset(&lf, 0, sizeof(lf));
  GX_FONT_STATE* pState = GXGetFontState();
  if (GetIncludeItalic()) lf.lfItalic = (BYTE)GetItalic();
  if (GetIncludeUnderline()) lf.lfUnderline = (BYTE)GetUnderline();
  if (GetIncludeStrikeOut()) lf.lfStrikeOut = (BYTE)GetStrikeOut();
  // Reverses SetLogFont: 33 quarters at 96 DPI give 11, negated because GDI reads a negative
  // height as character height. Attributes that are not set stay zero.
  if (GetIncludeSize()) lf.lfHeight = -::MulDiv((int)StoredSize(), pState->m_nLogPixelsY, 288);
  if (GetIncludeWeight()) lf.lfWeight = GetWeight();
  if (GetIncludeOrientation()) lf.lfEscapement = lf.lfOrientation = GetOrientation();
  const GXFaceRecord* rec = GetIncludeFaceName() ? pState->GetFaceRecord(GetFaceNameId()) : NULL;
  if (rec != NULL) {
    // GDI takes face and character set separately, so the " (script)" tail is cut off here and
    // lfCharSet carries it instead.
    int n = rec->nPlainLength > 0 ? rec->nPlainLength : (int)strlen(rec->szName);
    lstrcpynA(lf.lfFaceName, rec->szName, std::min(n, LF_FACESIZE - 1) + 1);
    lf.lfPitchAndFamily = rec->bPitchAndFamily;
    if (GetIncludeOrientation() && StoredOrientation() > 0) lf.lfPitchAndFamily |= 4;
    lf.lfCharSet = rec->bCharSet;
  }
}

const LOGFONTA& CGXFont::GetLogFont() {
  GX_FONT_STATE* pState = GXGetFontState();
  // Fonts with equal keys share this entry. The returned reference holds only as long as this font
  // keeps its hold: a setter releases it, and the last release erases the entry.
  GXFontCacheEntry& e = pState->m_fontCache[GetKey()];
  if (!HasFontData()) {
    ::InterlockedIncrement(&e.nRefs);
    m_dwAttr |= 1;
  }
  if (!e.bBuilt) {
    BuildLogFont(e.lf);
    e.bBuilt = TRUE;
  }
  return e.lf;
}

void CGXFont::GetLogFontScaled(LOGFONTA& lf, int nZoom) {
  lf = GetLogFont();
  // Scales the caller's copy, so the shared entry stays unzoomed: -12 at 150 becomes -18.
  lf.lfHeight = ::MulDiv(lf.lfHeight, nZoom, 100);
}

CGXFont& CGXFont::ChangeFont(const CGXFont& f, int mt) {
  if (mt == 2) return *this = f;
  const ULONGLONG oldKey = GetKey();
  const bool held = HasFontData() != 0;
  // Works on copies, so f may be this very font: its fields are read unchanged until the end.
  DWORD a = m_dwAttr, face = m_dwFace;
  auto field = [](DWORD w, int shift, unsigned width) { return (w >> shift) & ((1u << width) - 1); };
  auto put = [](DWORD& w, int shift, unsigned width, unsigned v) {
    const DWORD mask = ((1u << width) - 1) << shift;
    w = (w & ~mask) | ((v << shift) & mask);
  };
  // Mode 3 unsets here whatever f sets, even if the values differ. Otherwise mode 0 lets f win and
  // the remaining modes only fill gaps: with weight 7 here and 4 in f, mode 0 gives 4 and the
  // others keep 7.
  if (mt == 3) {
    if (f.GetIncludeWeight()) put(a, 4, 4, 15);
    if (f.GetIncludeItalic()) a &= ~0x2u;
    if (f.GetIncludeUnderline()) a &= ~0x4u;
    if (f.GetIncludeStrikeOut()) a &= ~0x8u;
    if (f.GetIncludeSize()) put(a, 8, 10, 0);
    if (f.GetIncludeOrientation()) put(a, 21, 9, 511);
    if (f.GetIncludeFaceName()) face = (face & ~0x3FFu) | GX_FACE_NOT_SET;
  } else {
    const bool over = mt == 0;
    if (f.GetIncludeWeight() && (over || field(a, 4, 4) == 15)) put(a, 4, 4, f.StoredWeight());
    if (f.GetIncludeItalic() && (over || !(a & 0x2))) { put(a, 18, 1, f.GetItalic()); a |= 0x2; }
    if (f.GetIncludeUnderline() && (over || !(a & 0x4))) { put(a, 19, 1, f.GetUnderline()); a |= 0x4; }
    if (f.GetIncludeStrikeOut() && (over || !(a & 0x8))) { put(a, 20, 1, f.GetStrikeOut()); a |= 0x8; }
    if (f.GetIncludeSize() && (over || field(a, 8, 10) == 0)) put(a, 8, 10, f.StoredSize());
    if (f.GetIncludeOrientation() && (over || field(a, 21, 9) == 511)) put(a, 21, 9, f.StoredOrientation());
    if (f.GetIncludeFaceName() && (over || (face & 0x3FF) == GX_FACE_NOT_SET))
      face = (face & ~0x3FFu) | f.GetFaceNameId();
  }
  m_dwAttr = a;
  m_dwFace = face;
  // The members already form the new key, so the hold must be released under the old one. With an
  // unchanged key the entry still fits and is kept.
  if (held && GetKey() != oldKey) {
    ReleaseEntry(oldKey);
    m_dwAttr &= ~1u;
  }
  return *this;
}

// TRUE if each attribute set in f is set here with the same value; extra attributes here do not
// matter, and an empty f always passes.
BOOL CGXFont::IsSubSet(const CGXFont& f) const {
  if (f.GetIncludeWeight() && (!GetIncludeWeight() || GetWeight() != f.GetWeight())) return FALSE;
  if (f.GetIncludeItalic() && (!GetIncludeItalic() || GetItalic() != f.GetItalic())) return FALSE;
  if (f.GetIncludeUnderline() && (!GetIncludeUnderline() || GetUnderline() != f.GetUnderline())) return FALSE;
  if (f.GetIncludeStrikeOut() && (!GetIncludeStrikeOut() || GetStrikeOut() != f.GetStrikeOut())) return FALSE;
  if (f.GetIncludeSize() && (!GetIncludeSize() || GetSize() != f.GetSize())) return FALSE;
  if (f.GetIncludeOrientation() && (!GetIncludeOrientation() || GetOrientation() != f.GetOrientation()))
    return FALSE;
  if (f.GetIncludeFaceName() && GetFaceNameId() != f.GetFaceNameId()) return FALSE;
  return TRUE;
}

CGXFont& CGXFont::SetDefault() {
  LOGFONTA lf = {};
  lstrcpyA(lf.lfFaceName, "Arial");
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  if (::GetSystemMetrics(SM_DBCSENABLED)) {
    HGDIOBJ h = ::GetStockObject(DEFAULT_GUI_FONT);
    if (h == NULL) h = ::GetStockObject(SYSTEM_FONT);
    if (h != NULL) ::GetObjectA(h, sizeof(lf), &lf);
  }
  // Must follow GetObjectA, which overwrites the whole structure. The height is in pixels, so the
  // stored size varies with the resolution: 8.25 points at 96 DPI, but 26 quarters or 6.5 points
  // at 120.
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfItalic = lf.lfUnderline = 0;
  return SetLogFont(lf);
}

void CGXFont::WriteProfile(LPCSTR pszSection, LPCSTR pszKey) const {
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp)
    p->WriteFont(*this, pszSection, pszKey);
  else
    GXFeatureNotAvailable("grid profile");
}
