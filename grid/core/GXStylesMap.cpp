/*
 * Keeps a registry of base styles under WORD ids, together with control names and user attribute
 * infos. Registration resolves a name or resource id to an id already given out, or takes the next
 * one, and then stores a clone of the style under it; lookups go from name or resource id to id,
 * and from id to style. The map owns what it stores, so the style and name pointers it hands out
 * are borrowed. Copying, archiving and profile access are delegated to implementation objects held
 * in the application data and depend on those being installed.
 */
#include "GXStylesMap.h"

#include "GXAppData.h"
#include "GXRes.h"

IMPLEMENT_SERIAL(CGXStylesMap, CObject, 0)

CGXStylesMap::CGXStylesMap(CRuntimeClass* pStyleClass)
    : m_wStyleStandard(0), m_wStyleColHeader(0), m_wStyleRowHeader(0),
      m_pStyleClass(pStyleClass ? pStyleClass : RUNTIME_CLASS(CGXStyle)), m_mwpIdInfo(10), m_mwpAttached(10),
      m_mwpResourceId(10), m_mswNameId(10), m_nLastId(0), m_mwpControlName(10), m_mwpUserAttrInfo(10),
      m_strMapName("Styles") {}

// The delegated constructor leaves an empty map with the other map's style class; the contents
// then arrive through the assignment operator, so without an installed copy implementation the new
// map stays empty.
CGXStylesMap::CGXStylesMap(const CGXStylesMap& other) : CGXStylesMap(other.m_pStyleClass) { *this = other; }

CGXStylesMap::~CGXStylesMap() { RemoveAll(); }

CGXStylesMap& CGXStylesMap::operator=(const CGXStylesMap& other) {
  if (this == &other) return *this;
  CGXAbstractGridParamCopyOperatorImp* p = GXGetAppData()->m_pParamCopyOperatorImp;
  if (p != NULL) p->CopyStylesMap(*this, other);
  return *this;
}

// Without an installed implementation nothing is read from or written to the archive and no
// message appears, unlike the profile methods, which report the missing feature.
void CGXStylesMap::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = GXGetAppData()->m_pDocSerializeImp;
  if (p != NULL) p->SerializeStylesMap(*this, ar);
}

BOOL CGXStylesMap::WriteProfile() const {
  CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp;
  if (p == NULL) {
    GXFeatureNotAvailable("grid profile");
    return FALSE;
  }
  p->WriteStylesMap(*this);
  // TRUE means that a writer was installed and called; it carries no result from the writer
  // itself.
  return TRUE;
}

BOOL CGXStylesMap::ReadProfile() {
  if (CGXAbstractGridProfileImp* p = GXGetAppData()->m_pGridProfileImp) return p->ReadStylesMap(*this);
  GXFeatureNotAvailable("grid profile");
  return FALSE;
}

// Builds the style from the runtime class given to the constructor, so a map can work with a class
// derived from CGXStyle. A class that cannot be created dynamically, or is no CGXStyle, ends in a
// not-supported exception. The caller owns the result.
CGXStyle* CGXStylesMap::CreateStyle() const {
  CObject* p = m_pStyleClass->CreateObject();
  if (p == NULL || !p->IsKindOf(RUNTIME_CLASS(CGXStyle))) {
    delete p;
    AfxThrowNotSupportedException();
  }
  return static_cast<CGXStyle*>(p);
}

void CGXStylesMap::StoreEntry(WORD nId, UINT nResourceId, LPCSTR pszName, const CGXStyle& style, BOOL bSystem) {
  // The clone is made before the old style is deleted, so the argument may be the very style
  // stored under this id, and a failing clone leaves the entry as it was.
  CGXStyle* pClone = style.Clone();
  void* pv = NULL;
  if (m_mwpIdInfo.Lookup(nId, pv)) {
    CGXStylesMapBaseStyleEntry* e = static_cast<CGXStylesMapBaseStyleEntry*>(pv);
    delete e->pStyle;
    // Only the style is replaced: the entry keeps its first name, resource id and system flag.
    // Pointers obtained earlier from LookupStyle for this id are no longer valid.
    e->pStyle = pClone;
    return;
  }
  m_mwpIdInfo.SetAt(nId, new CGXStylesMapBaseStyleEntry{nId, nResourceId, pszName, pClone, bSystem});
}

WORD CGXStylesMap::NextId() {
  // The last id is the "not found" answer of the name lookup and cannot be given out.
  if (m_nLastId == GX_STYLE_NOT_FOUND) AfxThrowNotSupportedException();
  // The member holds the next id to hand out, not the last one used; a new map starts with 0.
  return m_nLastId++;
}

WORD CGXStylesMap::RegisterStyle(LPCSTR pszName, const CGXStyle& style, BOOL bSystem) {
  void* pv = NULL;
  WORD nId;
  // A known name keeps its id, so styles that refer to that id pick up the new definition.
  if (m_mswNameId.Lookup(pszName, pv)) {
    nId = (WORD)(UINT_PTR)pv;
  } else {
    nId = NextId();
    m_mswNameId.SetAt(pszName, (void*)(UINT_PTR)nId);
  }
  StoreEntry(nId, 0, pszName, style, bSystem);
  return nId;
}

WORD CGXStylesMap::RegisterStyle(UINT nResourceId, const CGXStyle& style, BOOL bSystem) {
  CString name;
  // If the string table has no such string, the number forms the name: resource 500 becomes
  // "UA500".
  if (!name.LoadString(nResourceId)) name.Format("UA%u", nResourceId);
  void* pv = NULL;
  WORD nId;
  if (m_mwpResourceId.Lookup((WORD)nResourceId, pv)) {
    nId = (WORD)(UINT_PTR)pv;
  } else {
    nId = NextId();
    m_mwpResourceId.SetAt((WORD)nResourceId, (void*)(UINT_PTR)nId);
  }
  m_mswNameId.SetAt(name, (void*)(UINT_PTR)nId);
  StoreEntry(nId, nResourceId, name, style, bSystem);
  return nId;
}

// On failure pStyle is left untouched, so callers must test the result.
BOOL CGXStylesMap::LookupStyle(WORD nId, CGXStyle*& pStyle) const {
  void* pv = NULL;
  if (!m_mwpIdInfo.Lookup(nId, pv)) return FALSE;
  pStyle = static_cast<CGXStylesMapBaseStyleEntry*>(pv)->pStyle;
  return TRUE;
}

WORD CGXStylesMap::GetBaseStyleId(UINT nResourceId) const {
  void* pv = NULL;
  // An unknown resource id gives 0, which is also the first id handed out; the answer alone does
  // not tell the two apart.
  return m_mwpResourceId.Lookup((WORD)nResourceId, pv) ? (WORD)(UINT_PTR)pv : 0;
}

WORD CGXStylesMap::GetBaseStyleIdFromName(LPCSTR pszName) const {
  // An unknown name must not turn into the standard style (id 0): a misspelt base style in a
  // profile would otherwise silently become "Standard".
  void* pv = NULL;
  return m_mswNameId.Lookup(pszName, pv) ? (WORD)(UINT_PTR)pv : GX_STYLE_NOT_FOUND;
}

LPCSTR CGXStylesMap::GetStyleName(WORD nId, UINT& nResourceId) const {
  void* pv = NULL;
  if (!m_mwpIdInfo.Lookup(nId, pv)) {
    nResourceId = 0;
    return NULL;
  }
  const CGXStylesMapBaseStyleEntry* e = static_cast<const CGXStylesMapBaseStyleEntry*>(pv);
  nResourceId = e->nResourceId;
  // Points into the entry's own string, so it must not be used after the entry is removed.
  return e->strName;
}

POSITION CGXStylesMap::GetStartPosition() const { return m_mswNameId.GetStartPosition(); }

// Walks the name table, so the order is that of the hash map, and an id reachable under two names
// is reported twice.
void CGXStylesMap::GetNextStyle(POSITION& pos, WORD& nId, CString& strName, UINT& nResourceId,
                                const CGXStyle*& pStyle) const {
  void* pv = NULL;
  m_mswNameId.GetNextAssoc(pos, strName, pv);
  nId = (WORD)(UINT_PTR)pv;
  nResourceId = 0;
  pStyle = NULL;
  void* pe = NULL;
  if (m_mwpIdInfo.Lookup(nId, pe)) {
    nResourceId = static_cast<CGXStylesMapBaseStyleEntry*>(pe)->nResourceId;
    pStyle = static_cast<CGXStylesMapBaseStyleEntry*>(pe)->pStyle;
  }
}

// One work style serves for all three registrations, which is possible because StoreEntry keeps
// clones. Standard is registered first and so gets id 0 in a new map.
void CGXStylesMap::CreateStandardStyles() {
  CGXStyle* w = CreateStyle();
  try {
    w->SetDefault();
    CGXFont font;
    font.SetDefault();
    font.SetSize(8);
    w->SetFont(font, gxOverride);
    m_wStyleStandard = RegisterStyle(GX_IDS_STYLE_STANDARD, *w, TRUE);

    w->Free();
    w->SetFont(CGXFont().SetWeight(FW_BOLD), gxOverride);
    // Encodes a system colour in the high byte: COLOR_BTNFACE is 15, so 254 - 15 = 239 gives
    // 0xEF000000, which is read back as system colour 254 - 239 = 15. The cast applies before the
    // shift, keeping it unsigned.
    w->SetInterior(CGXBrush(GX_BRUSH_SOLID, (COLORREF)(254 - COLOR_BTNFACE) << 24, 0));
    w->SetHorizontalAlignment(DT_CENTER);
    w->SetVerticalAlignment(DT_VCENTER);
    w->SetControl(GX_IDS_CTRL_HEADER);
    m_wStyleColHeader = RegisterStyle(GX_IDS_STYLE_COLHEADER, *w, TRUE);

    w->Free();
    w->SetControl(GX_IDS_CTRL_HEADER);
    w->SetInterior(CGXBrush(GX_BRUSH_SOLID, (COLORREF)(254 - COLOR_BTNFACE) << 24, 0));
    m_wStyleRowHeader = RegisterStyle(GX_IDS_STYLE_ROWHEADER, *w, TRUE);
  } catch (...) {
    delete w;
    throw;
  }
  delete w;
}

// The control id doubles as the string resource id of its name. A second call for the same id does
// nothing; a missing string raises a resource exception before anything is stored.
void CGXStylesMap::AddControl(WORD nControlId) {
  void* pv = NULL;
  if (m_mwpControlName.Lookup(nControlId, pv)) return;
  CString name;
  if (!name.LoadString(nControlId)) AfxThrowResourceException();
  m_mwpControlName.SetAt(nControlId, new CString(name));
}

LPCSTR CGXStylesMap::GetControlName(WORD nControlId) const {
  void* pv = NULL;
  return m_mwpControlName.Lookup(nControlId, pv) ? (LPCSTR)*static_cast<CString*>(pv) : NULL;
}

// The first registration wins, whereas RegisterStyle replaces the style. A null pStyle stores the
// style just as CreateStyle made it.
void CGXStylesMap::AddUserAttribute(WORD nId, const CGXStyle* pStyle) {
  void* pv = NULL;
  if (m_mwpUserAttrInfo.Lookup(nId, pv)) return;
  CString name;
  if (!name.LoadString(nId)) AfxThrowResourceException();
  CGXStyle* s = CreateStyle();
  if (pStyle != NULL) *s = *pStyle;
  m_mwpUserAttrInfo.SetAt(nId, new CGXStylesMapUserAttributeEntry{nId, name, s});
}

const CGXStylesMapUserAttributeEntry* CGXStylesMap::GetUserAttributeInfo(WORD nId) const {
  void* pv = NULL;
  return m_mwpUserAttrInfo.Lookup(nId, pv) ? static_cast<const CGXStylesMapUserAttributeEntry*>(pv) : NULL;
}

// Clones the style so that two maps never delete the same object; the caller owns the new entry.
CGXStylesMapBaseStyleEntry* CGXStylesMap::CopyBaseStyleInfo(const CGXStylesMapBaseStyleEntry& e) const {
  return new CGXStylesMapBaseStyleEntry{e.nId, e.nResourceId, e.strName, e.pStyle ? e.pStyle->Clone() : NULL, e.bSystem};
}

CGXStylesMapUserAttributeEntry* CGXStylesMap::CopyUserAttributeInfo(const CGXStylesMapUserAttributeEntry& e) const {
  return new CGXStylesMapUserAttributeEntry{e.nId, e.strName, e.pStyle ? e.pStyle->Clone() : NULL};
}

// Control names and user attribute infos stay; only RemoveAll drops those too.
void CGXStylesMap::RemoveAllStyles() {
  for (POSITION pos = m_mwpIdInfo.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_mwpIdInfo.GetNextAssoc(pos, id, pv);
    CGXStylesMapBaseStyleEntry* e = static_cast<CGXStylesMapBaseStyleEntry*>(pv);
    delete e->pStyle;
    delete e;
  }
  m_mwpIdInfo.RemoveAll();
  m_mswNameId.RemoveAll();
  // Attached objects belong to the map as well; the MFC map frees only its own nodes, so they are
  // deleted here first.
  for (POSITION pos = m_mwpAttached.GetStartPosition(); pos != NULL;) {
    WORD id;
    CObject* p;
    m_mwpAttached.GetNextAssoc(pos, id, p);
    delete p;
  }
  m_mwpAttached.RemoveAll();
  m_nLastId = 0;
}

void CGXStylesMap::RemoveAllControls() {
  for (POSITION pos = m_mwpControlName.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_mwpControlName.GetNextAssoc(pos, id, pv);
    delete static_cast<CString*>(pv);
  }
  m_mwpControlName.RemoveAll();
}

void CGXStylesMap::RemoveAll() {
  RemoveAllStyles();
  RemoveAllControls();
  for (POSITION pos = m_mwpUserAttrInfo.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_mwpUserAttrInfo.GetNextAssoc(pos, id, pv);
    CGXStylesMapUserAttributeEntry* e = static_cast<CGXStylesMapUserAttributeEntry*>(pv);
    delete e->pStyle;
    delete e;
  }
  m_mwpUserAttrInfo.RemoveAll();
}
