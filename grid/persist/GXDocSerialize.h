// GXDocSerialize.h - the grid's archive forms: styles, fonts, brushes and pens
// (CGXStyleSerializeImp), parameter objects, styles maps, cell data and properties
// (CGXGridDocSerializeImp), user attributes of older style records
// (CGXSerializeVX5CompatibleImp), and the stored layouts read and written with them.
//
// Design note
//   The stored classes hand their Serialize to these archivers, which the application
//   installs in the module data; without them nothing is read or written. The same code
//   reads every version of a record and writes only the newest: parameter record 11 (its
//   strings in the wide form), styles map 2, style 6, font 2, properties 4.
//   Invariants:
//   1. Every failure leaves as a CArchiveException (badSchema, badClass, badIndex,
//      endOfFile); an object whose reading fails is deleted before the exception passes on.
//   2. A size or count read from a stream is checked against a stated limit or grows with
//      the data actually read before anything is allocated for it.
//   3. Writing what was read writes the same bytes (for records of the newest versions).
//   4. While the cell data and the properties of a parameter object are read or written, the
//      archive's context object is the parameter's styles map, so nested styles resolve their
//      base styles by name; the previous context is restored afterwards.
//   5. A map of sizes of more than 65,535 entries is refused on writing (its count is 16 bits).
#pragma once

#include <afx.h>

#include <vector>

#include "GXAppData.h"

class CGXGridParam;

class CGXStyleSerializeImp : public CGXAbstractStyleSerializeImp {
public:
  void SerializeFont(CGXFont& font, CArchive& ar) override;
  void SerializeBrush(CGXBrush& brush, CArchive& ar) override;
  void SerializePen(CGXBorderPen& pen, CArchive& ar) override;
  void SerializeStyle(CGXStyle& style, CArchive& ar, const CGXStylesMap* pStylesMap) override;

private:
  void StoreStyle(const CGXStyle& style, CArchive& ar, const CGXStylesMap* pMap);
  void LoadStyle(CGXStyle& style, CArchive& ar, const CGXStylesMap* pMap);
  void LoadFontV1(CGXFont& font, CArchive& ar);
};

class CGXGridDocSerializeImp : public CGXAbstractGridDocSerializeImp {
public:
  void SerializeStylesMap(CGXStylesMap& map, CArchive& ar) override;
  void SerializeData(CGXData& data, CArchive& ar) override;
  void SerializeStyleTable(CGXStylePtrArrayPtrArray& table, CArchive& ar) override;
  void SerializeStyleArray(CGXStylePtrArray& array, CArchive& ar) override;
  void SerializeProperties(CGXProperties& prop, CArchive& ar) override;
  void SerializeParam(CGXGridParam& param, CArchive& ar) override;

private:
  void StoreStylesMap(CGXStylesMap& map, CArchive& ar);
  void LoadStylesMap(CGXStylesMap& map, CArchive& ar);
  void StoreParam(CGXGridParam& param, CArchive& ar);
  void LoadParam(CGXGridParam& param, CArchive& ar);
  void SerializeParamTail(CGXGridParam& param, CArchive& ar, WORD wVersion);
  void SerializeOwnedObjects(CGXGridParam& param, CArchive& ar);
};

class CGXSerializeVX5CompatibleImp : public CGXAbstractSerializeVX5CompatibleImp {
public:
  void ReadOldUserAttributes(CGXStyle& style, CArchive& ar) override;
};

// The creators of these archivers (GXEnableStyleSerialize, GXEnableDocSerialize,
// GXEnableVX5CompatibleSerialize) are declared in GXAppData.h, where the control factory's
// application-features step finds them.

// Stored layouts. LoadGridLayout finds the "GXLAYOUT" resource of the name in the module's
// resource handle, then its instance handle, and reads one parameter object from it: a new
// object the caller owns, or null for a missing resource, another root class or any error.
CGXGridParam* AFXAPI LoadGridLayout(LPCSTR pszLayoutName);
// The same reading over bytes in memory; null on any error. When pnUsed is given it receives
// the number of bytes the object took.
CGXGridParam* AFXAPI GXReadGridLayout(const BYTE* pData, size_t nSize, size_t* pnUsed = NULL);
// Writes a parameter object (the root object of a layout) to bytes.
std::vector<BYTE> AFXAPI GXWriteGridLayout(const CGXGridParam& param);
