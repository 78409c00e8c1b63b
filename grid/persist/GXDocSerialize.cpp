// Archive forms of styles maps, cell data, properties and parameter objects, and the stored
// layouts.
#include "GXDocSerialize.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "GXCollMap.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXPrintDevice.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

namespace {

// Newest record versions, written on every store. Loading accepts any version up to these, and a
// higher one is thrown as badSchema.
const WORD kStylesMapVersion = 2;
const WORD kPropertiesVersion = 4;
const WORD kParamVersion = 11;

void WriteFlag(CArchive& ar, BOOL b) { ar << (BYTE)(b ? 1 : 0); }
// One call serves both directions, so the order of the calls is the record layout. Loading keeps
// the byte as read: a stored 2 gives 2, and the next store writes it as 1.
void Flag(CArchive& ar, BOOL& b) {
  if (ar.IsStoring()) {
    WriteFlag(ar, b);
  } else {
    BYTE v = 0;
    ar >> v;
    b = v;
  }
}
// WORD items kept in wider members.
template <class T>
void Word(CArchive& ar, T& v) {
  // Only the low 16 bits travel, so a member must lie in 0 to 65535 to survive. An int of -1 is
  // stored as 65535 and comes back as 65535.
  if (ar.IsStoring()) {
    ar << (WORD)v;
  } else {
    WORD w = 0;
    ar >> w;
    v = (T)w;
  }
}
template <class T>
void DWord(CArchive& ar, T& v) {
  // All 32 bits travel, so an int of -1 is stored as 0xFFFFFFFF and comes back as -1.
  if (ar.IsStoring()) {
    ar << (DWORD)v;
  } else {
    DWORD dw = 0;
    ar >> dw;
    v = (T)dw;
  }
}
WORD ReadWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return w;
}
DWORD ReadDWord(CArchive& ar) {
  DWORD dw = 0;
  ar >> dw;
  return dw;
}
void CheckVersionOne(CArchive& ar) {
  // Accepts exactly 1; 0 is refused as well as anything newer.
  if (ReadWord(ar) != 1) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
}

// Sets the archive's context object for the lifetime of the guard (invariant 4).
class CContextGuard {
public:
  CContextGuard(CArchive& ar, CObject* p) : m_ar(ar), m_pOld(ar.m_pContextObject) { ar.m_pContextObject = p; }
  // Runs during an exception too, so a failed read or write inside the scope still puts the
  // previous context back.
  ~CContextGuard() { m_ar.m_pContextObject = m_pOld; }

private:
  CArchive& m_ar;
  CObject* m_pOld;
};

// Entries of a CMapWordToPtr in key order, so stored maps come out the same every time.
std::vector<std::pair<WORD, void*>> SortedEntries(const CMapWordToPtr& map) {
  // The hash map walks its entries in bucket order, which depends on its table size. Keys are
  // unique, so sorting by key alone gives one fixed order. The pointers still belong to the map.
  std::vector<std::pair<WORD, void*>> v;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    map.GetNextAssoc(pos, id, pv);
    v.push_back(std::make_pair(id, pv));
  }
  std::sort(v.begin(), v.end(), [](const std::pair<WORD, void*>& a, const std::pair<WORD, void*>& b) {
    return a.first < b.first;
  });
  return v;
}

// A system colour goes with its present value.
DWORD CurrentColorCode(DWORD cr) {
  // The high byte marks a system colour when it is 0x41 to 0xFE, and its index is 254 minus that
  // byte. For 0xF9 the index is 254 - 249 = 5; the result keeps 0xF9 on top and takes its low 24
  // bits from the present colour 5. Other codes pass unchanged.
  const DWORD hb = cr >> 24;
  if (hb < 0x41 || hb > 0xFE) return cr;
  return (hb << 24) | (GXGetSysData()->GetSysColor((int)(254 - hb)) & 0xFFFFFF);
}

CString ResourceName(UINT nId, LPCSTR pszFormat) {
  CString s;
  // Without a string resource the name is made from the id, so 7 with "UA%u" becomes "UA7".
  if (!s.LoadString(nId)) s.Format(pszFormat, nId);
  return s;
}

}  // namespace

// ---- styles map -----------------------------------------------------------------------

void CGXGridDocSerializeImp::SerializeStylesMap(CGXStylesMap& map, CArchive& ar) {
  if (ar.IsStoring())
    StoreStylesMap(map, ar);
  else
    LoadStylesMap(map, ar);
}

// Writes version, map name, controls, name index, base styles, last id and user attributes, each
// list behind a 16-bit count. LoadStylesMap reads in exactly this order, so a change here needs a
// matching one there and a new version number.
void CGXGridDocSerializeImp::StoreStylesMap(CGXStylesMap& map, CArchive& ar) {
  ar << kStylesMapVersion << map.m_strMapName;
  auto controls = SortedEntries(map.m_mwpControlName);
  ar << (WORD)controls.size();
  for (const auto& c : controls) ar << (DWORD)c.first << *static_cast<CString*>(c.second);
  std::vector<std::pair<WORD, CString>> names;
  for (POSITION pos = map.m_mswNameId.GetStartPosition(); pos != NULL;) {
    CString name;
    void* pv;
    map.m_mswNameId.GetNextAssoc(pos, name, pv);
    // The pointer slot of the name index holds the style id itself, not an address, so it is cast
    // back and must not be dereferenced.
    names.push_back(std::make_pair((WORD)(UINT_PTR)pv, name));
  }
  // Several names may carry the same id, so the name breaks the tie; the id alone would leave
  // their order open.
  std::sort(names.begin(), names.end(), [](const std::pair<WORD, CString>& a, const std::pair<WORD, CString>& b) {
    return a.first != b.first ? a.first < b.first : strcmp(a.second, b.second) < 0;
  });
  ar << (WORD)names.size();
  for (const auto& n : names) ar << n.first << n.second;
  auto styles = SortedEntries(map.m_mwpIdInfo);
  ar << (WORD)styles.size();
  for (const auto& e : styles) {
    const CGXStylesMapBaseStyleEntry* p = static_cast<const CGXStylesMapBaseStyleEntry*>(e.second);
    ar << p->nId << (DWORD)p->nResourceId << p->strName;
    WriteFlag(ar, p->bSystem);
    // An entry without a style is written as an empty one. The reader expects a style after every
    // entry and would lose its place in the stream if it were left out.
    CGXStyle empty;
    (p->pStyle ? p->pStyle : &empty)->Serialize(ar, &map);
  }
  ar << map.m_nLastId;
  auto attrs = SortedEntries(map.m_mwpUserAttrInfo);
  ar << (WORD)attrs.size();
  for (const auto& e : attrs) {
    const CGXStylesMapUserAttributeEntry* p = static_cast<const CGXStylesMapUserAttributeEntry*>(e.second);
    ar << (DWORD)p->nId;
    CGXStyle empty;
    (p->pStyle ? p->pStyle : &empty)->Serialize(ar, &map);
  }
}

void CGXGridDocSerializeImp::LoadStylesMap(CGXStylesMap& map, CArchive& ar) {
  WORD wVersion = ReadWord(ar);
  // Checked before anything is removed, so a record that is too new leaves the map as it was.
  if (wVersion > kStylesMapVersion) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  map.RemoveAllStyles();
  map.RemoveAllControls();
  map.m_mwpResourceId.RemoveAll();
  ar >> map.m_strMapName;
  for (WORD n = ReadWord(ar), i = 0; i < n; ++i) {
    WORD nId = (WORD)ReadDWord(ar);
    CString name;
    ar >> name;
    void* pv = NULL;
    // The map holds bare pointers, so the text of a repeated id is deleted before its slot is
    // overwritten.
    if (map.m_mwpControlName.Lookup(nId, pv)) delete static_cast<CString*>(pv);
    map.m_mwpControlName.SetAt(nId, new CString(name));
  }
  // The name index is rebuilt from the base styles below.
  for (WORD n = ReadWord(ar), i = 0; i < n; ++i) {
    // Read only to move past the stored pairs; their values are dropped.
    ReadWord(ar);
    CString name;
    ar >> name;
  }
  for (WORD n = ReadWord(ar), i = 0; i < n; ++i) {
    WORD nId = ReadWord(ar);
    DWORD nResId = ReadDWord(ar);
    CString name;
    ar >> name;
    BYTE bSystem = 0;
    ar >> bSystem;
    // The unique_ptr holds the style until the entry takes it over, so an exception while the
    // style is read does not leak it.
    std::unique_ptr<CGXStyle> pStyle(map.CreateStyle());
    pStyle->Serialize(ar, &map);
    // A style with a resource id takes its name from the string resource in place of the stored
    // one, so the name can differ between the storing and the loading program. The resource id
    // also leads back to the style id through its own map.
    if (nResId != 0) {
      name = ResourceName(nResId, "STYLE%u");
      map.m_mwpResourceId.SetAt((WORD)nResId, (void*)(UINT_PTR)nId);
    }
    void* pv = NULL;
    if (map.m_mwpIdInfo.Lookup(nId, pv)) {
      // A later entry of the same id replaces the earlier one, its name in the index too:
      // a name left behind would be written as a base style that is not there.
      CGXStylesMapBaseStyleEntry* e = static_cast<CGXStylesMapBaseStyleEntry*>(pv);
      // The name is dropped only if it still points to this id. With entries (5, A), (7, A), (5,
      // B), A belongs to 7 by the time the second 5 arrives, so it stays in the index and only the
      // old entry of 5 is deleted.
      void* pvNamed = NULL;
      if (map.m_mswNameId.Lookup(e->strName, pvNamed) && (WORD)(UINT_PTR)pvNamed == nId)
        map.m_mswNameId.RemoveKey(e->strName);
      delete e->pStyle;
      delete e;
    }
    map.m_mwpIdInfo.SetAt(nId, new CGXStylesMapBaseStyleEntry{nId, (UINT)nResId, name, pStyle.release(), bSystem});
    map.m_mswNameId.SetAt(name, (void*)(UINT_PTR)nId);
  }
  map.m_nLastId = ReadWord(ar);
  // Version 1 records end after the last id and leave the user attributes to whatever the clearing
  // above left.
  if (wVersion >= 2) {
    for (WORD n = ReadWord(ar), i = 0; i < n; ++i) {
      WORD nId = (WORD)ReadDWord(ar);
      std::unique_ptr<CGXStyle> pStyle(map.CreateStyle());
      pStyle->Serialize(ar, &map);
      void* pv = NULL;
      if (map.m_mwpUserAttrInfo.Lookup(nId, pv)) {
        CGXStylesMapUserAttributeEntry* e = static_cast<CGXStylesMapUserAttributeEntry*>(pv);
        delete e->pStyle;
        delete e;
      }
      // The name is not part of the record; it is made from the id, by string resource or as "UA"
      // plus the number.
      map.m_mwpUserAttrInfo.SetAt(nId, new CGXStylesMapUserAttributeEntry{nId, ResourceName(nId, "UA%u"), pStyle.release()});
    }
  }
  // Done last, because the ids held from before belong to the base styles that were just replaced.
  map.m_wStyleStandard = map.GetBaseStyleId(52768);
  map.m_wStyleColHeader = map.GetBaseStyleId(52770);
  map.m_wStyleRowHeader = map.GetBaseStyleId(52769);
}

// ---- cell data ------------------------------------------------------------------------

void CGXGridDocSerializeImp::SerializeData(CGXData& data, CArchive& ar) {
  // The row and column counts come first, then the cell table, the row styles and the column
  // styles. The three calls below are shared by both directions, which keeps reading and writing
  // in step.
  if (ar.IsStoring()) {
    ar << (WORD)1 << data.m_nRows << data.m_nCols;
  } else {
    CheckVersionOne(ar);
    data.RemoveAll();
    ar >> data.m_nRows >> data.m_nCols;
  }
  SerializeStyleTable(data.m_apapCellStyle, ar);
  SerializeStyleArray(data.m_apaRowStyles, ar);
  SerializeStyleArray(data.m_apaColStyles, ar);
}

void CGXGridDocSerializeImp::SerializeStyleTable(CGXStylePtrArrayPtrArray& table, CArchive& ar) {
  if (ar.IsStoring()) {
    // Sparse form: version, size, then an index before each row that exists, ended by 0xFFFFFFFF.
    // A table of size 5 with a row only at 3 is written as 1, 5, 3, the row, 0xFFFFFFFF. The size
    // keeps the empty places at the end.
    ar << (WORD)1 << (DWORD)table.GetSize();
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
      CGXStylePtrArray* row = table.GetRowAt(i);
      if (row == NULL) continue;
      ar << (DWORD)i;
      SerializeStyleArray(*row, ar);
    }
    ar << (DWORD)0xFFFFFFFF;
    return;
  }
  table.DeleteAll();
  DWORD nSize = GXReadArrayHeader(ar);
  GXGrowStoredArray(ar, table, nSize);
  for (DWORD i = GXReadArrayIndex(ar, nSize); i != 0xFFFFFFFF; i = GXReadArrayIndex(ar, nSize)) {
    // The slot must exist before the row is set. A repeated index deletes the row read earlier, so
    // the last one counts.
    GXGrowStoredArray(ar, table, (INT_PTR)i + 1);
    delete table.GetRowAt(i);
    CGXStylePtrArray* row = new CGXStylePtrArray;
    // The row goes into the table before its styles are read, so the table already holds it if
    // reading throws.
    table.SetAt(i, row);
    SerializeStyleArray(*row, ar);
  }
}

void CGXGridDocSerializeImp::SerializeStyleArray(CGXStylePtrArray& a, CArchive& ar) {
  if (ar.IsStoring()) {
    // The same sparse form as the style table, with a style object after each index in place of a
    // nested array.
    ar << (WORD)1 << (DWORD)a.GetSize();
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
      CGXStyle* p = a.GetStyleAt(i);
      if (p == NULL) continue;
      ar << (DWORD)i;
      ar.WriteObject(p);
    }
    ar << (DWORD)0xFFFFFFFF;
    return;
  }
  a.DeleteAll();
  DWORD nSize = GXReadArrayHeader(ar);
  GXGrowStoredArray(ar, a, nSize);
  for (DWORD i = GXReadArrayIndex(ar, nSize); i != 0xFFFFFFFF; i = GXReadArrayIndex(ar, nSize)) {
    GXGrowStoredArray(ar, a, (INT_PTR)i + 1);
    // The new style is read before the old one in the slot is deleted, so an exception here leaves
    // the array with a valid pointer.
    CObject* p = GXReadOwnedObject(ar, RUNTIME_CLASS(CGXStyle));
    delete a.GetStyleAt(i);
    a.SetAt(i, p);
  }
}

// ---- properties -----------------------------------------------------------------------

void CGXGridDocSerializeImp::SerializeProperties(CGXProperties& prop, CArchive& ar) {
  WORD wVersion = kPropertiesVersion;
  if (ar.IsStoring()) {
    ar << wVersion;
    CDWordArray colors;
    // The colours are refreshed in a copy, so storing does not alter the properties object itself.
    colors.Copy(prop.m_colors);
    for (INT_PTR i = 0; i < colors.GetSize(); ++i) colors[i] = CurrentColorCode(colors[i]);
    colors.Serialize(ar);
    // An empty list keeps the place of a string array in the record; the loading branch reads that
    // array and discards it.
    CStringArray none;
    none.Serialize(ar);
  } else {
    wVersion = ReadWord(ar);
    if (wVersion > kPropertiesVersion) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    prop.m_colors.Serialize(ar);
    // Makes the colours match the colour names one for one whatever the record held: surplus
    // entries are cut off and missing ones are added as 0.
    prop.m_colors.SetSize(prop.m_colorNames.GetSize());
    CStringArray discarded;
    discarded.Serialize(ar);
  }
  Flag(ar, prop.m_bDisplayVertLines);
  Flag(ar, prop.m_bDisplayHorzLines);
  Flag(ar, prop.m_b3dButtons);
  Flag(ar, prop.m_bMarkRowHeader);
  Flag(ar, prop.m_bMarkColHeader);
  if (ar.IsStoring())
    ar << prop.m_sSection;
  else
    ar >> prop.m_sSection;
  DWord(ar, prop.m_nZoom);
  // The user properties have no count. Each is an id, a name and a style object, and an id of 0
  // closes the list, so both branches have to treat 0 as the end.
  if (ar.IsStoring()) {
    CWordArray ids;
    prop.GetUserPropertyIds(ids);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      const CGXPropertiesUserProperty* e = prop.GetUserPropertyEntry(ids[i]);
      if (ids[i] == 0) continue;  // 0 ends the list and cannot name a property
      ar << (DWORD)ids[i] << e->strName;
      ar.WriteObject(e->pStyle);
    }
    ar << (DWORD)0;
  } else {
    for (DWORD nId = ReadDWord(ar); nId != 0; nId = ReadDWord(ar)) {
      CString name;
      ar >> name;
      CObject* p = GXReadOwnedObject(ar, RUNTIME_CLASS(CGXStyle));
      prop.SetUserPropertyFromArchive((WORD)nId, name, static_cast<CGXStyle*>(p));
    }
  }
  // The order of this table is the order in the record, 15 items of 32 bits each. Moving or
  // inserting an entry would shift everything read after it.
  int* const printInts[] = {&prop.m_bPrintVertLines, &prop.m_bPrintHorzLines, &prop.m_bPageOrder,
                            &prop.m_bBlackWhite, &prop.m_bPrintRowHeaders, &prop.m_bCenterVertical,
                            &prop.m_bCenterHorizontal, &prop.m_nTopMargin, &prop.m_nLeftMargin,
                            &prop.m_nRightMargin, &prop.m_nBottomMargin, &prop.m_bPrintFrame,
                            &prop.m_nHeaderDistance, &prop.m_nFooterDistance, &prop.m_nFirstPage};
  for (int* p : printInts) DWord(ar, *p);
  Word(ar, prop.m_wNumber1);
  Word(ar, prop.m_wNumber2);
  // When storing, wVersion is the newest version, so this test and the one at the end both hold.
  // For an older record the two arrays keep their present contents.
  if (wVersion >= 3) {
    prop.m_awPageLayout1.Serialize(ar);
    prop.m_awPageLayout2.Serialize(ar);
  }
  SerializeData(prop.m_dataFooter, ar);
  SerializeData(prop.m_dataHeader, ar);
  // Versions 2 and 4 carry this item at the very end, version 3 does not. Where it is absent, the
  // member keeps the value it had before loading.
  if (wVersion == 2 || wVersion == 4) DWord(ar, prop.m_bPrintColHeaders);
}

// ---- parameter object -----------------------------------------------------------------

void CGXGridDocSerializeImp::SerializeParam(CGXGridParam& param, CArchive& ar) {
  if (ar.IsStoring())
    StoreParam(param, ar);
  else
    LoadParam(param, ar);
}

namespace {

// Items 2 to 34 of the parameter record, in both directions.
void SerializeParamHead(CGXGridParam& p, CArchive& ar, BOOL (&own)[4]) {
  // The sequence of calls is the record layout and no item here depends on the version. Two flags
  // appear twice, so neither copy can be dropped without shifting the rest.
  Flag(ar, p.m_bThumbTrack);
  Flag(ar, p.m_bTabNameEditable);
  Flag(ar, p.m_bReadOnly);
  Flag(ar, p.m_bUndoEnabled);
  Flag(ar, p.m_bNumberedRowHeaders);
  Flag(ar, p.m_bNumberedColHeaders);
  // The second copies are the ones that count when both are read.
  Flag(ar, p.m_bReadOnly);
  Flag(ar, p.m_bTabNameEditable);
  Flag(ar, p.m_bUserMoveCols);
  Flag(ar, p.m_bUserMoveRows);
  // Input when storing, output when loading: each flag says whether that object follows the head.
  // The objects come in another order than the flags: styles map, data, properties, print device.
  for (BOOL& b : own) Flag(ar, b);  // data, print device, properties, styles map
  Flag(ar, p.m_bViewActivation);
  Flag(ar, p.m_bTransparentBackground);
  Flag(ar, p.m_bLockReadOnly);
  Flag(ar, p.m_bUpdateAfterResize);
  Word(ar, p.m_wAllowSelection);
  Word(ar, p.m_wAllowTrackRowHeight);
  Word(ar, p.m_wAllowTrackColWidth);
  DWord(ar, p.m_nFrozenRows);
  DWord(ar, p.m_nFrozenCols);
  DWord(ar, p.m_nDefaultWidth);
  DWord(ar, p.m_nDefaultHeight);
  if (ar.IsStoring())
    ar << p.m_sSheetName;
  else
    ar >> p.m_sSheetName;
  Word(ar, p.m_wActivateCell);
  Word(ar, p.m_wHideCurrentCell);
  Word(ar, p.m_nMinTrackRowHeight);
  Word(ar, p.m_nMinTrackColWidth);
  Word(ar, p.m_wPreComposeStyles);
  DWord(ar, p.m_nHeaderRows);
  DWord(ar, p.m_nHeaderCols);
}

template <class T>
void PoolObject(CArchive& ar, T*& p, const CRuntimeClass* pClass) {
  if (ar.IsStoring()) {
    ar.WriteObject(p);
    return;
  }
  // The new pool is read before the old one is deleted, so an exception leaves the old pool in
  // place. A stored null also replaces the old pool.
  CObject* pNew = GXReadOwnedObject(ar, pClass);
  delete p;
  p = static_cast<T*>(pNew);
}

}  // namespace

// Each version only appended items, so a record of version v holds the blocks up to v. A version 5
// record ends after m_nMaxUndoOp, and later members keep their values. StoreParam passes the
// newest version and so writes every block.
void CGXGridDocSerializeImp::SerializeParamTail(CGXGridParam& p, CArchive& ar, WORD v) {
  p.m_SelRects.Serialize(ar);
  p.m_CoveredCellsList.Serialize(ar);
  p.m_RowHeights.Serialize(ar);
  p.m_ColWidths.Serialize(ar);
  p.m_abHideRows.Serialize(ar);
  p.m_abHideCols.Serialize(ar);
  // Waits until all six items above have been read.
  if (ar.IsLoading()) p.ApplyDelayedRanges();
  if (v >= 2) Flag(ar, p.m_bScrollLikeExcel);
  if (v >= 3) {
    Flag(ar, p.m_bSyncCurrentCell);
    Flag(ar, p.m_bInitDone);
    for (int& n : p.m_nFrozenColBlock) DWord(ar, n);
  }
  if (v >= 4) Word(ar, p.m_wAllowMoveRowsCols);
  if (v >= 5) {
    Flag(ar, p.m_bPrinterLayout);
    Word(ar, p.m_wEnterKeyAction);
    DWord(ar, p.m_nMaxUndoOp);
  }
  if (v >= 6) {
    Flag(ar, p.m_bSortColsOnDblClk);
    Flag(ar, p.m_bSortRowsOnDblClk);
    Flag(ar, p.m_bExcelLikeCurrentCell);
    Flag(ar, p.m_bExcelLikeSelectionFrame);
    Flag(ar, p.m_nGridLineStyle);
    Word(ar, p.m_wFloatCellsMode);
    PoolObject(ar, p.m_pDelayedFloatCellsPool, RUNTIME_CLASS(CGXDelayedRangePool));
    PoolObject(ar, p.m_pFloatCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
    Word(ar, p.m_wMergeCellsMode);
    PoolObject(ar, p.m_pDelayedMergeCellsPool, RUNTIME_CLASS(CGXDelayedRangePool));
    PoolObject(ar, p.m_pHorzMergeCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
    PoolObject(ar, p.m_pVertMergeCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
    Word(ar, p.m_wGridLinePenStyle);
  }
  // Version 7 has no items of its own; LoadParam treats it differently from 6 only by not
  // resetting the span pools.
  if (v >= 8) {
    Flag(ar, p.m_bCopyMarking);
    Flag(ar, p.m_bCutMarking);
    Flag(ar, p.m_bFormulaFlag3);
  }
  if (v >= 9) Word(ar, p.m_wDisplayValueOptions);
  if (v >= 10) Flag(ar, p.m_bMarkHeaders);
  if (v >= 11) {
    Flag(ar, p.m_bSortAscending);
    DWord(ar, p.m_nLastSortedCol);
    DWord(ar, p.m_nLastSortedRow);
  }
}

void CGXGridDocSerializeImp::StoreParam(CGXGridParam& p, CArchive& ar) {
  // Records of the newest version hold their texts as UTF-16.
  const BOOL bWide = ar.IsStoringWideStrings();
  ar.SetStoreWideStrings(TRUE);
  ar << kParamVersion;
  // A flag is set only for an object that is both owned and present, so a set flag always has an
  // object behind it. Objects that are merely referred to are not stored.
  BOOL own[4] = {p.m_bOwnData && p.m_pData != NULL, p.m_bOwnPD && p.m_pPD != NULL,
                 p.m_bOwnProperties && p.m_pProperties != NULL, p.m_bOwnStylesMap && p.m_pStylesMap != NULL};
  SerializeParamHead(p, ar, own);
  // The styles map goes first because the styles inside the data and the properties find their
  // base styles through it. It serves as context even when it is only referred to and not written.
  if (own[3]) ar.WriteObject(p.m_pStylesMap);
  {
    CContextGuard ctx(ar, p.m_pStylesMap);
    if (own[0]) ar.WriteObject(p.m_pData);
    if (own[2]) ar.WriteObject(p.m_pProperties);
  }
  if (own[1]) ar.WriteObject(p.m_pPD);
  SerializeParamTail(p, ar, kParamVersion);
  ar.SetStoreWideStrings(bWide);
}

namespace {
template <class T>
void ReadAttached(CArchive& ar, CGXGridParam& param, void (CGXGridParam::*set)(T*, BOOL), const CRuntimeClass* pClass) {
  CObject* pNew = GXReadOwnedObject(ar, pClass);
  // TRUE hands the new object to the parameter object as its owner. A stored null calls no setter
  // and leaves the present attachment alone.
  if (pNew != NULL) (param.*set)(static_cast<T*>(pNew), TRUE);
}
}  // namespace

void CGXGridDocSerializeImp::LoadParam(CGXGridParam& p, CArchive& ar) {
  // The version is checked before any owned object is released, so a record that is too new leaves
  // the parameter object untouched.
  WORD v = ReadWord(ar);
  if (v > kParamVersion) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  // What the object owned goes; objects it only refers to stay attached.
  if (p.m_bOwnStylesMap) p.SetStylesMap(NULL, FALSE);
  if (p.m_bOwnData) p.SetData(NULL, FALSE);
  if (p.m_bOwnProperties) p.SetProperties(NULL, FALSE);
  if (p.m_bOwnPD) p.SetPrintDevice(NULL, FALSE);
  BOOL own[4] = {FALSE, FALSE, FALSE, FALSE};
  SerializeParamHead(p, ar, own);
  if (own[3]) ReadAttached<CGXStylesMap>(ar, p, &CGXGridParam::SetStylesMap, RUNTIME_CLASS(CGXStylesMap));
  {
    // Built after the styles map was read, so nested styles see the new map, or the one still
    // attached if the record brought none.
    CContextGuard ctx(ar, p.m_pStylesMap);
    if (own[0]) ReadAttached<CGXData>(ar, p, &CGXGridParam::SetData, RUNTIME_CLASS(CGXData));
    if (own[2]) ReadAttached<CGXProperties>(ar, p, &CGXGridParam::SetProperties, RUNTIME_CLASS(CGXProperties));
  }
  if (own[1]) ReadAttached<CGXPrintDevice>(ar, p, &CGXGridParam::SetPrintDevice, RUNTIME_CLASS(CGXPrintDevice));
  SerializeParamTail(p, ar, v);
  if (v == 6) {
    // Spans of that version are recomputed: everything is pending again.
    const CGXRange all(0, 0, 0xFFFFFFFE, 0xFFFFFFFE);
    // The computed pools are emptied only together with a pending pool that now covers the whole
    // range; without a pending pool they stay as they were read.
    if (p.m_pDelayedFloatCellsPool != NULL) {
      p.m_pDelayedFloatCellsPool->RemoveAll();
      p.m_pDelayedFloatCellsPool->AddRange(all);
      if (p.m_pFloatCellsPool != NULL) p.m_pFloatCellsPool->RemoveAll();
    }
    if (p.m_pDelayedMergeCellsPool != NULL) {
      p.m_pDelayedMergeCellsPool->RemoveAll();
      p.m_pDelayedMergeCellsPool->AddRange(all);
      if (p.m_pHorzMergeCellsPool != NULL) p.m_pHorzMergeCellsPool->RemoveAll();
      if (p.m_pVertMergeCellsPool != NULL) p.m_pVertMergeCellsPool->RemoveAll();
    }
  }
}

void AFXAPI GXEnableDocSerialize() {
  GXEnableStyleSerialize();
  CGXAppData* p = GXGetAppData();
  // Calling this again is harmless: an archiver that is already installed is kept.
  if (p->m_pDocSerializeImp == NULL) p->m_pDocSerializeImp = new CGXGridDocSerializeImp;
}

// ---- stored layouts -------------------------------------------------------------------

CGXGridParam* AFXAPI GXReadGridLayout(const BYTE* pData, size_t nSize, size_t* pnUsed) {
  // The upper limit keeps the size within what a signed 32-bit number can hold.
  if (pData == NULL || nSize == 0 || nSize > 0x7FFFFFFF) return NULL;
  CGXGridParam* pParam = NULL;
  try {
    // The file works directly on the caller's bytes, so they must stay valid until this returns.
    // The cast is only needed for the constructor; a loading archive does not write to them.
    CMemFile file(const_cast<BYTE*>(pData), (UINT)nSize, 0);
    CArchive ar(&file, CArchive::load, 4096);
    CObject* pOb = ar.ReadObject(NULL);
    // Closing must come before the position is asked for. The archive may have read ahead, and
    // closing moves the file back to the first unused byte: a 300-byte object in a 1000-byte
    // buffer gives 300.
    ar.Close();
    if (pOb != NULL && pOb->IsKindOf(RUNTIME_CLASS(CGXGridParam))) {
      pParam = static_cast<CGXGridParam*>(pOb);
      if (pnUsed != NULL) *pnUsed = (size_t)file.GetPosition();
    } else {
      delete pOb;
    }
  } catch (CException* e) {
    // An MFC exception thrown by pointer must be released with Delete. On this path *pnUsed has
    // not been set.
    e->Delete();
    return NULL;
  }
  return pParam;
}

CGXGridParam* AFXAPI LoadGridLayout(LPCSTR pszLayoutName) {
  HINSTANCE handles[2] = {AfxGetResourceHandle(), AfxGetInstanceHandle()};
  for (HINSTANCE h : handles) {
    HRSRC hRes = ::FindResourceA(h, pszLayoutName, "GXLAYOUT");
    // Only a missing resource leads on to the second handle. One that is found but cannot be
    // loaded or read ends the search with null.
    if (hRes == NULL) continue;
    HGLOBAL hData = ::LoadResource(h, hRes);
    const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : NULL;
    if (p == NULL) return NULL;
    return GXReadGridLayout(p, ::SizeofResource(h, hRes));
  }
  return NULL;
}

std::vector<BYTE> AFXAPI GXWriteGridLayout(const CGXGridParam& param) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&param);
    // Closing flushes the archive's buffer into the file; the length taken below would otherwise
    // be too short.
    ar.Close();
  }
  std::vector<BYTE> bytes((size_t)file.GetLength());
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}
