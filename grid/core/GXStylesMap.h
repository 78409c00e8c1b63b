// GXStylesMap.h - named base styles, registered control names and registered user attributes.
//
// Design note
//   A styles map holds the base styles of a grid by id and by name (among them "Standard",
//   "Column Header" and "Row Header"), the display names of the registered cell controls and
//   the registered user attributes with the default style each is edited with. A grid's
//   parameter object owns one; several grids may share it.
//   Invariants:
//   1. Base-style ids are given in order from 0 and never reused until RemoveAllStyles.
//   2. Registering an existing name or string-table id replaces only the entry's style; id,
//      name and system flag stay.
//   3. The map owns every entry and its style; LookupStyle lends the style.
//   4. GetBaseStyleIdFromName tells an unknown name apart from the standard style: it answers
//      GX_STYLE_NOT_FOUND, never an id that exists.
//   5. A control or user attribute without a string-table text raises CResourceException and
//      leaves the map as it was.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GXStyle.h"

const WORD GX_STYLE_NOT_FOUND = 0xFFFF;

struct CGXStylesMapBaseStyleEntry {
  WORD nId;
  UINT nResourceId;
  CString strName;
  CGXStyle* pStyle;
  BOOL bSystem;
};

struct CGXStylesMapUserAttributeEntry {
  WORD nId;
  CString strName;
  CGXStyle* pStyle;
};

class CGXStylesMap : public CObject {
  DECLARE_SERIAL(CGXStylesMap)
public:
  explicit CGXStylesMap(CRuntimeClass* pStyleClass = NULL);
  CGXStylesMap(const CGXStylesMap& other);
  ~CGXStylesMap() override;
  void Serialize(CArchive& ar) override;
  virtual BOOL WriteProfile() const;
  virtual BOOL ReadProfile();

  CGXStylesMap& operator=(const CGXStylesMap& other);

  void CreateStandardStyles();
  WORD RegisterStyle(LPCSTR pszName, const CGXStyle& style, BOOL bSystem = FALSE);
  WORD RegisterStyle(UINT nResourceId, const CGXStyle& style, BOOL bSystem = FALSE);
  BOOL LookupStyle(WORD nId, CGXStyle*& pStyle) const;
  WORD GetBaseStyleId(UINT nResourceId) const;
  WORD GetBaseStyleIdFromName(LPCSTR pszName) const;
  LPCSTR GetStyleName(WORD nId, UINT& nResourceId) const;
  POSITION GetStartPosition() const;
  void GetNextStyle(POSITION& pos, WORD& nId, CString& strName, UINT& nResourceId, const CGXStyle*& pStyle) const;

  void AddControl(WORD nControlId);
  LPCSTR GetControlName(WORD nControlId) const;
  void AddUserAttribute(WORD nId, const CGXStyle* pStyle = NULL);
  const CGXStylesMapUserAttributeEntry* GetUserAttributeInfo(WORD nId) const;
  CGXStylesMapBaseStyleEntry* CopyBaseStyleInfo(const CGXStylesMapBaseStyleEntry& entry) const;
  CGXStylesMapUserAttributeEntry* CopyUserAttributeInfo(const CGXStylesMapUserAttributeEntry& entry) const;

  void RemoveAllStyles();
  void RemoveAllControls();
  void RemoveAll();

  CGXStyle* CreateStyle() const;

  WORD m_wStyleStandard;
  WORD m_wStyleColHeader;
  WORD m_wStyleRowHeader;
  CRuntimeClass* m_pStyleClass;
  CMapWordToPtr m_mwpIdInfo;          // id -> CGXStylesMapBaseStyleEntry*
  CMapWordToOb m_mwpAttached;         // attached objects, owned
  CMapWordToPtr m_mwpResourceId;      // string-table id (low 16 bits) -> base-style id
  CMapStringToPtr m_mswNameId;        // name -> base-style id
  WORD m_nLastId;
  CMapWordToPtr m_mwpControlName;     // control id -> CString*
  CMapWordToPtr m_mwpUserAttrInfo;    // attribute id -> CGXStylesMapUserAttributeEntry*
  CString m_strMapName;

private:
  WORD NextId();
  void StoreEntry(WORD nId, UINT nResourceId, LPCSTR pszName, const CGXStyle& style, BOOL bSystem);
};
