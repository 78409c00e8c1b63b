/*
 * Stores small typed values as a kind tag plus an eight-byte union, turns them into text or
 * numbers on request, and keeps them in a pointer array ordered by id for binary search. Text
 * comes out through one static string shared by the value classes, so a returned reference lasts
 * only until the next request. SetAttribute clones the caller's value, while SetAttributePtr takes
 * over the pointer it is given. Values do not write their own id to an archive; the map stores it
 * after each object and puts it back on loading.
 */
#include "GXUserAttribute.h"

#include "GXCollMap.h"

#include "GXAppData.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---- CGXAbstractUserAttribute ---------------------------------------------------------

IMPLEMENT_SERIAL(CGXAbstractUserAttribute, CObject, 0)

CString& CGXAbstractUserAttribute::SharedText() {
  static CString s;
  return s;
}

void CGXAbstractUserAttribute::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << GetValue();
  } else {
    CString s;
    ar >> s;
    SetValue(s);
  }
}

// The base class takes no text and ignores it, so its Serialize reads a stored string only to move
// past it.
CGXAbstractUserAttribute& CGXAbstractUserAttribute::SetValue(LPCSTR) { return *this; }
CGXAbstractUserAttribute& CGXAbstractUserAttribute::SetValue(const CString& s) { return SetValue((LPCSTR)s); }

const CString& CGXAbstractUserAttribute::GetValue() const {
  SharedText().Empty();
  return SharedText();
}

// The numeric getters of the base parse the virtual GetValue, so a derived class that overrides
// only the text still answers numbers. Text without a leading number gives 0.
LONG CGXAbstractUserAttribute::GetLongValue() const { return atol(GetValue()); }
DWORD CGXAbstractUserAttribute::GetDWordValue() const { return (DWORD)atol(GetValue()); }
double CGXAbstractUserAttribute::GetDoubleValue() const { return atof(GetValue()); }
// NULL means the class cannot be copied: SetAttribute then throws, and ChangeMap passes the value
// by.
CGXAbstractUserAttribute* CGXAbstractUserAttribute::Clone() const { return NULL; }

BOOL CGXAbstractUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const {
  if (m_nId != other.m_nId) return FALSE;
  // The copy is required. Both GetValue calls may answer the same shared string, and without it
  // that string would be compared with itself.
  CString mine = GetValue();
  return strcmp(mine, other.GetValue()) == 0;
}

BOOL CGXAbstractUserAttribute::IsEmpty() const { return GetValue().IsEmpty(); }

// ---- CGXUserAttribute -----------------------------------------------------------------

IMPLEMENT_SERIAL(CGXUserAttribute, CGXAbstractUserAttribute, 0)

CGXUserAttribute::CGXUserAttribute() : m_nKind(GX_UA_EMPTY) { memset(&m_value, 0, sizeof(m_value)); }

CGXUserAttribute::CGXUserAttribute(double d) : m_nKind(GX_UA_DOUBLE) {
  memset(&m_value, 0, sizeof(m_value));
  m_value.d = d;
}

// NULL or "" gives the short-text kind with no characters here, whereas SetValue("") gives the
// empty kind. IsEqual compares kinds, so the two results are not equal.
CGXUserAttribute::CGXUserAttribute(LPCSTR pszValue) : CGXUserAttribute() {
  if (pszValue == NULL || *pszValue == 0)
    m_nKind = GX_UA_SHORTTEXT;
  else
    SetValue(pszValue);
}

CGXUserAttribute::CGXUserAttribute(const CString& strValue) : CGXUserAttribute((LPCSTR)strValue) {}

// Delegating to the default constructor completes the object first, so the destructor runs if
// _strdup fails and the throw leaves this body. The base copy constructor is deleted, which is why
// the id is copied by hand.
CGXUserAttribute::CGXUserAttribute(const CGXUserAttribute& other) : CGXUserAttribute() {
  m_nId = other.m_nId;
  m_nKind = other.m_nKind;
  if (m_nKind == GX_UA_LONGTEXT) {
    m_value.psz = _strdup(other.m_value.psz ? other.m_value.psz : "");
    if (m_value.psz == NULL) AfxThrowMemoryException();
  } else {
    m_value = other.m_value;
  }
}

CGXUserAttribute::~CGXUserAttribute() { FreeText(); }

// Only the long-text kind owns memory; for the other kinds the same union bytes are plain data and
// must not reach free. Resetting the kind as well makes a second call harmless.
void CGXUserAttribute::FreeText() {
  if (m_nKind == GX_UA_LONGTEXT) free(m_value.psz);
  memset(&m_value, 0, sizeof(m_value));
  m_nKind = GX_UA_EMPTY;
}

// The old value is released before psz is read, so psz must be non-null and must not point into
// this value's own storage. bEmptyIsText picks the kind for "": short text when loading, the empty
// kind from SetValue.
void CGXUserAttribute::SetText(LPCSTR psz, bool bEmptyIsText) {
  FreeText();
  size_t n = strlen(psz);
  if (n == 0) {
    // Eight bytes still fit in place and nine go to the heap: "12345678" stays in the union,
    // "123456789" is duplicated.
    m_nKind = bEmptyIsText ? GX_UA_SHORTTEXT : GX_UA_EMPTY;
  } else if (n > sizeof(m_value.sz)) {
    m_value.psz = _strdup(psz);
    // The kind is still empty here, so a failed allocation leaves a valid empty value.
    if (m_value.psz == NULL) AfxThrowMemoryException();
    m_nKind = GX_UA_LONGTEXT;
  } else {
    // No terminator is written. Shorter texts end at the zeros left by FreeText, but a text of
    // eight bytes has none, so readers must limit the length.
    memcpy(m_value.sz, psz, n);
    m_nKind = GX_UA_SHORTTEXT;
  }
}

CGXAbstractUserAttribute& CGXUserAttribute::SetValue(LPCSTR pszValue) {
  if (pszValue == NULL) pszValue = "";
  if (*pszValue != 0) {
    // A number only when it reads back exactly as written: "12.50" stays a text.
    CGXAbstractNumberFormattingImp* pFmt = GXGetAppData()->m_pNumberFormattingImp;
    double d = 0;
    // With "12.5" the number prints back as "12.5" and is kept as a double. "007" would print as
    // "7", and a 14-digit number such as "12345678901234" prints in exponent form, so both stay
    // texts.
    if (pFmt != NULL && pFmt->ParseNumber(pszValue, d)) {
      char buf[64];
      _snprintf(buf, sizeof(buf), "%.13g", d);
      // _snprintf does not terminate the buffer when the output fills it.
      buf[sizeof(buf) - 1] = 0;
      if (strcmp(buf, pszValue) == 0) {
        // A long text must be freed before the double overwrites its pointer in the union.
        FreeText();
        m_value.d = d;
        m_nKind = GX_UA_DOUBLE;
        return *this;
      }
    }
  }
  SetText(pszValue, false);
  return *this;
}

const CString& CGXUserAttribute::GetValue() const {
  CString& s = SharedText();
  switch (m_nKind) {
    case GX_UA_EMPTY: s.Empty(); break;
    case GX_UA_DWORD: s.Format("%lu", (unsigned long)m_value.dw); break;
    case GX_UA_LONG: s.Format("%ld", (long)m_value.l); break;
    // strnlen stops after eight bytes because a full short text has no terminator.
    case GX_UA_SHORTTEXT: s = CString(m_value.sz, (int)strnlen(m_value.sz, sizeof(m_value.sz))); break;
    case GX_UA_LONGTEXT: s = m_value.psz ? m_value.psz : ""; break;
    // This is the format SetValue tests against, so a text accepted as a number is given back
    // unchanged.
    case GX_UA_DOUBLE: s.Format("%.13g", m_value.d); break;
    case GX_UA_BINARY: {
      DWORD w[2];
      memcpy(w, m_value.raw, sizeof(w));
      s.Format("%08lx%08lx", (unsigned long)w[0], (unsigned long)w[1]);
      break;
    }
    default: s = "Value?"; break;
  }
  return s;
}

// A DWORD is reinterpreted, so 0xFFFFFFFF gives -1. Empty and binary values give 0, and doubles
// lose their fraction toward zero: -2.7 gives -2.
LONG CGXUserAttribute::GetLongValue() const {
  switch (m_nKind) {
    case GX_UA_DWORD: return (LONG)m_value.dw;
    case GX_UA_LONG: return m_value.l;
    case GX_UA_SHORTTEXT:
    case GX_UA_LONGTEXT: return atol(GetValue());
    case GX_UA_DOUBLE:
      // Out-of-range doubles are held at the limits instead of an undefined conversion.
      if (!(m_value.d == m_value.d)) return 0;
      if (m_value.d >= 2147483647.0) return LONG_MAX;
      if (m_value.d <= -2147483648.0) return LONG_MIN;
      return (LONG)m_value.d;
    default: return 0;
  }
}

// Doubles need their own branch because GetLongValue would hold 3000000000.0 at 2147483647, while
// it fits a DWORD. Negative ones pass through LONG, so -1.0 gives 0xFFFFFFFF; NaN and values at or
// below the LONG minimum give 0x80000000.
DWORD CGXUserAttribute::GetDWordValue() const {
  if (m_nKind == GX_UA_DOUBLE) {
    if (!(m_value.d == m_value.d) || m_value.d <= -2147483648.0) return (DWORD)LONG_MIN;
    if (m_value.d >= 4294967295.0) return 0xFFFFFFFFu;
    return m_value.d < 0 ? (DWORD)(LONG)m_value.d : (DWORD)m_value.d;
  }
  return (DWORD)GetLongValue();
}

double CGXUserAttribute::GetDoubleValue() const {
  switch (m_nKind) {
    case GX_UA_DWORD: return m_value.dw;
    case GX_UA_LONG: return m_value.l;
    case GX_UA_SHORTTEXT:
    case GX_UA_LONGTEXT: return atof(GetValue());
    case GX_UA_DOUBLE: return m_value.d;
    default: return 0;
  }
}

CGXAbstractUserAttribute* CGXUserAttribute::Clone() const { return new CGXUserAttribute(*this); }

// The kinds must match before the contents are compared, so a LONG 5 and a double 5.0 are unequal
// even though both read as "5".
BOOL CGXUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const {
  const CGXUserAttribute* o = dynamic_cast<const CGXUserAttribute*>(&other);
  if (o == NULL || m_nId != o->m_nId || m_nKind != o->m_nKind) return FALSE;
  switch (m_nKind) {
    case GX_UA_EMPTY: return TRUE;
    case GX_UA_DWORD: return m_value.dw == o->m_value.dw;
    case GX_UA_LONG: return m_value.l == o->m_value.l;
    case GX_UA_SHORTTEXT:
    case GX_UA_LONGTEXT: {
      CString mine = GetValue();
      return strcmp(mine, o->GetValue()) == 0;
    }
    case GX_UA_DOUBLE: return m_value.d == o->m_value.d;
    case GX_UA_BINARY: return memcmp(m_value.raw, o->m_value.raw, sizeof(m_value.raw)) == 0;
    default: return FALSE;
  }
}

// The record is a kind byte followed by either a string or the eight union bytes. Texts go out as
// strings because a long text's union holds only a pointer, which means nothing in another run.
void CGXUserAttribute::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (BYTE)m_nKind;
    if (m_nKind == GX_UA_SHORTTEXT || m_nKind == GX_UA_LONGTEXT)
      ar << GetValue();
    else
      ar.Write(m_value.raw, sizeof(m_value.raw));
    return;
  }
  BYTE kind = 0;
  ar >> kind;
  FreeText();
  if (kind == GX_UA_SHORTTEXT || kind == GX_UA_LONGTEXT) {
    CString s;
    ar >> s;
    // The text is filed again by its length, so the stored kind only says that a string follows.
    // Passing true lets a stored empty text come back as a text.
    SetText(s, true);
  } else {
    BYTE raw[8];
    // CArchive::Read reports a short read through its count. The kind is set only after a full
    // read, so this throw leaves an empty value.
    if (ar.Read(raw, sizeof(raw)) != sizeof(raw)) AfxThrowArchiveException(CArchiveException::endOfFile);
    memcpy(m_value.raw, raw, sizeof(raw));
    m_nKind = kind;
  }
}

// ---- CGXEllipseUserAttribute ----------------------------------------------------------

IMPLEMENT_SERIAL(CGXEllipseUserAttribute, CGXAbstractUserAttribute, 0)

const CString& CGXEllipseUserAttribute::GetValue() const {
  SharedText().Empty();
  return SharedText();
}

CGXAbstractUserAttribute* CGXEllipseUserAttribute::Clone() const {
  CGXEllipseUserAttribute* p = new CGXEllipseUserAttribute(*this);
  // The copy constructor carries only the ellipsis kind, so the id has to be set here.
  p->m_nId = m_nId;
  return p;
}

// The ids are not compared, unlike in the other value classes.
BOOL CGXEllipseUserAttribute::IsEqual(const CGXAbstractUserAttribute& other) const {
  const CGXEllipseUserAttribute* o = dynamic_cast<const CGXEllipseUserAttribute*>(&other);
  return o != NULL && o->m_nEllipse == m_nEllipse;
}

void CGXEllipseUserAttribute::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (WORD)m_nEllipse;
  } else {
    WORD w = 0;
    ar >> w;
    m_nEllipse = w;
  }
}

// ---- CGXUserAttributeMap --------------------------------------------------------------

IMPLEMENT_SERIAL(CGXUserAttributeMap, CObArray, 0)

CGXUserAttributeMap::~CGXUserAttributeMap() { Empty(); }

// CObArray does not own what it points to, so the values are deleted before RemoveAll drops the
// pointers.
void CGXUserAttributeMap::Empty() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAttributeAt(i);
  RemoveAll();
}

// The search relies on ascending ids and non-null entries. It gives -1 when the id is absent; on
// an empty map hi starts at -1 and the loop is skipped.
INT_PTR CGXUserAttributeMap::FindAttribute(WORD nId) const {
  INT_PTR lo = 0, hi = GetSize() - 1;
  while (lo <= hi) {
    INT_PTR mid = (lo + hi) / 2;
    WORD id = GetAttributeAt(mid)->GetId();
    if (id == nId) return mid;
    if (id < nId)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

const CGXAbstractUserAttribute* CGXUserAttributeMap::GetAttribute(WORD nId) const {
  INT_PTR i = FindAttribute(nId);
  return i < 0 ? NULL : GetAttributeAt(i);
}

// The sort must be stable: Serialize keeps the last of several equal ids, which works only if they
// stay in reading order.
void CGXUserAttributeMap::SortById() {
  std::vector<CGXAbstractUserAttribute*> v;
  v.reserve(GetSize());
  for (INT_PTR i = 0; i < GetSize(); ++i) v.push_back(GetAttributeAt(i));
  std::stable_sort(v.begin(), v.end(),
                   [](const CGXAbstractUserAttribute* a, const CGXAbstractUserAttribute* b) { return a->GetId() < b->GetId(); });
  for (INT_PTR i = 0; i < GetSize(); ++i) SetAt(i, v[i]);
}

// The map owns pValue from here on and may delete it later, so it must come from new.
void CGXUserAttributeMap::SetAttributePtr(WORD nId, CGXAbstractUserAttribute* pValue) {
  if (pValue == NULL) AfxThrowInvalidArgException();
  pValue->m_nId = nId;
  INT_PTR i = FindAttribute(nId);
  if (i >= 0) {
    CObject* old = GetAt(i);
    SetAt(i, pValue);
    // Filing a pointer again under the id it already has must not delete it.
    if (old != pValue) delete old;
    return;
  }
  // Inserting at the sorted place keeps the map sorted without a full sort per value.
  INT_PTR lo = 0, hi = GetSize();
  // Finds the first position whose id is not below nId. With ids 10, 20, 40 and a new 30, mid 1
  // moves lo to 2, mid 2 moves hi to 2, and the value goes in between 20 and 40.
  while (lo < hi) {
    INT_PTR mid = (lo + hi) / 2;
    if (GetAttributeAt(mid)->GetId() < nId)
      lo = mid + 1;
    else
      hi = mid;
  }
  InsertAt(lo, pValue);
}

void CGXUserAttributeMap::SetAttribute(WORD nId, const CGXAbstractUserAttribute& value) {
  CGXAbstractUserAttribute* p = value.Clone();
  if (p == NULL) AfxThrowNotSupportedException();
  SetAttributePtr(nId, p);
}

void CGXUserAttributeMap::DeleteAttribute(WORD nId) {
  INT_PTR i = FindAttribute(nId);
  if (i < 0) return;
  delete GetAttributeAt(i);
  RemoveAt(i);
}

// mt chooses how the maps combine. If this map has ids 1, 2 and other has 2, 3, mt 1 adds only 3,
// mt 2 leaves other's 2 and 3, mt 3 leaves just 1, and other modes keep 1 while taking 2 and 3
// from other. The self check matters because mt 2 would empty its own source.
void CGXUserAttributeMap::ChangeMap(const CGXUserAttributeMap& other, int mt) {
  if (this == &other) return;
  if (mt == 2) Empty();
  if (mt == 3) {
    for (INT_PTR i = 0; i < other.GetSize(); ++i) DeleteAttribute(other.GetAttributeAt(i)->GetId());
    return;
  }
  INT_PTR nOld = GetSize();
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const CGXAbstractUserAttribute* src = other.GetAttributeAt(i);
    INT_PTR at = FindAttribute(src->GetId());
    if (at >= 0 && mt == 1) continue;
    CGXAbstractUserAttribute* p = src->Clone();
    if (p == NULL) continue;  // a value class that cannot be copied is not carried over
    p->m_nId = src->GetId();
    if (at >= 0) {
      delete GetAttributeAt(at);
      SetAt(at, p);
    } else {
      Add(p);  // collected after the sorted part; sorted once below
    }
  }
  if (GetSize() != nOld) SortById();
}

void CGXUserAttributeMap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count field is 16 bits: a larger map cannot be stored without losing entries.
    if (GetSize() > 0xFFFF) AfxThrowArchiveException(CArchiveException::genericException);
    ar << (WORD)GetSize();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
      ar.WriteObject(GetAttributeAt(i));
      ar << GetAttributeAt(i)->GetId();
    }
    return;
  }
  Empty();
  WORD n = 0;
  ar >> n;
  for (WORD i = 0; i < n; ++i) {
    CGXAbstractUserAttribute* p =
        static_cast<CGXAbstractUserAttribute*>(GXReadOwnedObject(ar, RUNTIME_CLASS(CGXAbstractUserAttribute)));
    WORD id = 0;
    try {
      ar >> id;
    } catch (...) {
      // The object is not in the map yet, so nothing else would delete it if reading the id fails.
      delete p;
      throw;
    }
    // A null object is dropped only after its id is read, which keeps the archive in step for the
    // next entry.
    if (p == NULL) continue;
    p->m_nId = id;
    Add(p);
  }
  // A well-formed map is stored sorted, so this changes nothing; a damaged one is put in id
  // order and a repeated id keeps its last value, as filing them one by one would.
  SortById();
  // Compacts in place, j being the next free slot. For ids 3, 3, 7 the first is deleted, the
  // second moves to slot 0 and the third to slot 1. j never passes i, so no unread entry is
  // overwritten, and SetSize cuts off only pointers already moved or deleted.
  INT_PTR j = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (i + 1 < GetSize() && GetAttributeAt(i + 1)->GetId() == GetAttributeAt(i)->GetId()) {
      delete GetAttributeAt(i);
      continue;
    }
    SetAt(j++, GetAt(i));
  }
  SetSize(j);
}

// Writes one text entry per value, id 12 under the key "UA12". The kind is not written, and
// without an application object nothing happens.
void CGXUserAttributeMap::WriteProfile(LPCSTR pszSection) const {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    CString name;
    name.Format("UA%lu", (unsigned long)GetAttributeAt(i)->GetId());
    CString value = GetAttributeAt(i)->GetValue();
    pApp->WriteProfileString(pszSection, name, value);
  }
}
