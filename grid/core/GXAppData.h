// GXAppData.h - module-wide grid data (application feature slots) and the per-thread system
// colour cache.
//
// Design note
//   The module data holds what the grid library shares per module: the start-up state of
//   GXInitGrid (clipboard format, command texts, version flags, the control factory), the
//   registry of shared objects (which grids use a parameter object, properties, styles map
//   or data object), the splitter-like parent classes, and the application feature slots
//   38 to 53: style subset comparison (42), the archive forms of styles and fonts (43) and
//   of parameter objects (44), the profile (45), parameter copying (46), long operations
//   (51), the reader of older style records (52), number formatting (53) and the rest.
//   The module data owns whatever object is installed.
//   GX_SYS_DATA caches the first 24 system colours per thread so that styles read colours
//   without a system call each time, and the two drop-down arrow bitmaps in those colours.
//   Invariants:
//   1. An empty slot turns its feature off: the callers named in each interface then answer
//      FALSE or do nothing, as each caller documents.
//   2. GXGetAppData() answers the same object for the whole module; it is created on first use
//      and deletes the installed feature objects when the module unloads.
//   3. GX_SYS_DATA::GetSysColor(i) answers the cached colour for 0 <= i < 24 and the live
//      system colour above; a negative index raises CInvalidArgException.
//   4. Everything here is used from the user-interface thread; nothing is locked.
#pragma once

#include <afx.h>
#include <afxwin.h>

class CGXStyle;
class CGXStylesMap;
class CGXGridParam;
class CGXProperties;
class CGXData;
class CGXFont;
class CGXBrush;
class CGXBorderPen;
class CGXStylePtrArray;
class CGXStylePtrArrayPtrArray;
class CArchive;

// Slot 42: does one style contain every attribute of another?
class CGXAbstractStyleCompareSubsetImp {
public:
  virtual ~CGXAbstractStyleCompareSubsetImp() {}
  virtual BOOL IsSubSet(const CGXStyle& style, const CGXStyle& other) = 0;
};

// Slot 46: deep copies of the shareable grid objects.
class CGXAbstractGridParamCopyOperatorImp {
public:
  virtual ~CGXAbstractGridParamCopyOperatorImp() {}
  virtual void CopyParam(CGXGridParam& dest, const CGXGridParam& src) = 0;
  virtual void CopyStylesMap(CGXStylesMap& dest, const CGXStylesMap& src) = 0;
  virtual void CopyProperties(CGXProperties& dest, const CGXProperties& src) = 0;
};

// Slot 53: number formatting and recognition by the module's separators.
class CGXAbstractNumberFormattingImp {
public:
  virtual ~CGXAbstractNumberFormattingImp() {}
  // Formats the style's value (or pszValue when given) by the style's format and places.
  virtual CString& FormatNumber(CString& strRet, const CGXStyle* pStyle, LPCSTR pszValue,
                                unsigned nValueType) = 0;
  // TRUE with the number when the text reads as one; the format kind and places are optional.
  virtual BOOL ParseNumber(LPCSTR pszValue, double& d, unsigned* pnFormat = NULL,
                           unsigned* pnPlaces = NULL) = 0;
};

// Slot 43: archive form of styles, fonts, brushes and pens.
class CGXAbstractStyleSerializeImp {
public:
  virtual ~CGXAbstractStyleSerializeImp() {}
  virtual void SerializeFont(CGXFont& font, CArchive& ar) = 0;
  virtual void SerializeBrush(CGXBrush& brush, CArchive& ar) = 0;
  virtual void SerializePen(CGXBorderPen& pen, CArchive& ar) = 0;
  virtual void SerializeStyle(CGXStyle& style, CArchive& ar, const CGXStylesMap* pStylesMap) = 0;
};

// Slot 44: archive form of the shareable grid objects.
class CGXAbstractGridDocSerializeImp {
public:
  virtual ~CGXAbstractGridDocSerializeImp() {}
  virtual void SerializeStylesMap(CGXStylesMap& map, CArchive& ar) = 0;
  virtual void SerializeData(CGXData& data, CArchive& ar) = 0;
  virtual void SerializeStyleTable(CGXStylePtrArrayPtrArray& table, CArchive& ar) = 0;
  virtual void SerializeStyleArray(CGXStylePtrArray& array, CArchive& ar) = 0;
  virtual void SerializeProperties(CGXProperties& prop, CArchive& ar) = 0;
  virtual void SerializeParam(CGXGridParam& param, CArchive& ar) = 0;
};

// Slot 52: user attributes of style records older than version 5.
class CGXAbstractSerializeVX5CompatibleImp {
public:
  virtual ~CGXAbstractSerializeVX5CompatibleImp() {}
  virtual void ReadOldUserAttributes(CGXStyle& style, CArchive& ar) = 0;
};

// Slot 45: the profile form of styles maps, fonts, styles and properties (GXProfile.h).
class CGXAbstractGridProfileImp {
public:
  virtual ~CGXAbstractGridProfileImp() {}
  virtual void WriteStylesMap(const CGXStylesMap& map) = 0;
  virtual void WriteFont(const CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) = 0;
  virtual void WriteStyle(const CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) = 0;
  virtual void WriteProperties(const CGXProperties& prop) = 0;
  virtual BOOL ReadStylesMap(CGXStylesMap& map) = 0;
  virtual BOOL ReadFont(CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) = 0;
  virtual BOOL ReadStyle(CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) = 0;
  virtual BOOL ReadProperties(CGXProperties& prop) = 0;
};

// Creators of the stored forms and the style comparison (defined with their implementations
// in persist/): each fills its slot only when it is empty; the document archive also makes
// the style archive.
void AFXAPI GXEnableStyleCompareSubset();  // slot 42
void AFXAPI GXEnableStyleSerialize();      // slot 43
void AFXAPI GXEnableDocSerialize();        // slot 44
void AFXAPI GXEnableGridProfile();         // slot 45
void AFXAPI GXEnableVX5CompatibleSerialize();  // slot 52

class CGXGridCore;
class CGXControl;
class CGXControlFactory;
class CGXAbstractLongOperationImp;
class CGXAbstractCoveredCellPoolImp;
class CWnd;

// Base of the application features that have no interface of their own in this library
// (span and delayed-range pools, print device, sort-move, rotated text, date and time, cell copy and move): the
// module data deletes them through it.
class CGXAppFeature {
public:
  virtual ~CGXAppFeature() {}
};

// The date-time feature (slot 49): the locale's date and time settings as the date-time
// cells read them.
class CGXAbstractDateTimeImp : public CGXAppFeature {
public:
  virtual void RefreshLocaleSettings() = 0;
  virtual int GetShortDateOrder(int nKind, int& nFirst, int& nSecond) = 0;
  virtual char GetTimeSeparator(int nKind) = 0;
};

class CGXData;
class CGXRange;

// The cell copy and move feature (slot 50): blocks of stored cell styles inside a data object.
class CGXAbstractDataCopyMoveCellsImp : public CGXAppFeature {
public:
  virtual BOOL StoreCopyCells(CGXData* pData, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, DWORD nDestRow,
                              DWORD nDestCol) = 0;
  // pUndoInfo: in, the styles an earlier move overwrote (put back); out, what this move
  // overwrote (made when bCreateUndoInfo and none was passed).
  virtual BOOL StoreMoveCells(CGXData* pData, const CGXRange& range, DWORD nDestRow, DWORD nDestCol,
                              CObject*& pUndoInfo, BOOL bCreateUndoInfo) = 0;
};

// The sort-move feature (slot 47): rows or columns of a data object into a given order.
class CGXAbstractSortMoveDataImp : public CGXAppFeature {
public:
  virtual BOOL StoreMoveDataRows(CGXData* pData, const CGXRange& range, const CDWordArray& order) = 0;
  virtual BOOL StoreMoveDataCols(CGXData* pData, const CGXRange& range, const CDWordArray& order) = 0;
};

class CDC;

// The rotated-text feature (slot 48): a cell text drawn at an angle (tenths of a degree)
// inside its rectangle with the cell's DrawText alignment; the font's escapement is the
// caller's.
class CGXAbstractDrawRotatedTextImp : public CGXAppFeature {
public:
  virtual int DrawRotatedText(CDC* pDC, LPCSTR psz, int nCount, const RECT& rect, UINT nFormat, LONG nAngle,
                              const RECT* pClip) = 0;
};

// Indexes of the module data's command texts (loaded by GXInitGrid in this order).
enum GXCommandText {
  gxTextRedoing, gxTextUndoing, gxTextGenUndoInfo, gxTextStoringCells, gxTextRestoringCells, gxTextCellsDot,
  gxTextRemovingRows, gxTextRemovingCols, gxTextMoveRows, gxTextMoveCols, gxTextInsertRows, gxTextInsertCols,
  gxTextCopyingText, gxTextCopyingInternal, gxTextCutData, gxTextClearCells, gxTextCuttingData, gxTextPastingData,
  gxTextPaste, gxTextReplacingValues, gxTextReplaceAll, gxTextSearchingValues, gxTextResizeRows, gxTextResizeCols,
  gxTextFreezeRows, gxTextFreezeCols, gxTextCurrentCell, gxTextClipboardSize, gxTextCopy, gxTextMove,
  gxCommandTextCount
};

class CGXAppData {
public:
  CGXAppData();
  ~CGXAppData();
  CGXAppData(const CGXAppData&) = delete;
  CGXAppData& operator=(const CGXAppData&) = delete;

  BOOL m_bInitDone;
  UINT m_uiClipboardFormat;
  CString m_sCommandTexts[gxCommandTextCount];
  CString m_sPopupClass;
  WORD m_wSystemVersion;
  BOOL m_bNotNT, m_bNewShell, m_bOldShell, m_bOldSystem;
  BOOL m_bDropDownTransition;
  BOOL m_bNoRowClipping = FALSE;  // the old drawing path leaves rows unclipped on output DCs
  int m_nDefaultStoreType;
  CGXControlFactory* m_pControlFactory;  // owned
  CObject* m_pSheetNaming;               // owned; the tab window installs one
  CObject* m_pGridHooks[2];              // owned; nothing in this system installs one
  CPtrList m_ParentClasses;              // CRuntimeClass*
  CMapPtrToPtr m_mapGridUsers;           // shared object -> CPtrList* of CGXGridCore*

  // Application feature slots 38 to 53 (owned; null = feature off).
  CGXAbstractCoveredCellPoolImp* m_pCoveredCellPoolImp;         // slot 38
  CGXAppFeature* m_pSpanCellPoolImp;                            // slot 39
  CGXAppFeature* m_pDelayedRangePoolImp;                        // slot 40
  CGXAppFeature* m_pPrintDeviceImp;                             // slot 41
  CGXAbstractStyleCompareSubsetImp* m_pStyleCompareSubsetImp;   // slot 42
  CGXAbstractStyleSerializeImp* m_pStyleSerializeImp;           // slot 43
  CGXAbstractGridDocSerializeImp* m_pDocSerializeImp;           // slot 44
  CGXAbstractGridProfileImp* m_pGridProfileImp;                 // slot 45
  CGXAbstractGridParamCopyOperatorImp* m_pParamCopyOperatorImp; // slot 46
  CGXAppFeature* m_pSortMoveDataImp;                            // slot 47
  CGXAppFeature* m_pDrawRotatedTextImp;                         // slot 48
  CGXAppFeature* m_pDateTimeImp;                                // slot 49
  CGXAppFeature* m_pDataCopyMoveCellsImp;                       // slot 50
  CGXAbstractLongOperationImp* m_pLongOperationImp;             // slot 51
  CGXAbstractSerializeVX5CompatibleImp* m_pVX5CompatibleImp;    // slot 52
  CGXAbstractNumberFormattingImp* m_pNumberFormattingImp;       // slot 53

  // Copied into every new parameter object.
  int m_nGridLinePlacement;
  WORD m_wGridLineStyle;

  char m_cDecimalSeparator[2];
  char m_cThousandSeparator[2];

  // Shared-object registry: which grids use a parameter object, properties, styles map or
  // data object.
  void AddGridUser(void* pObject, CGXGridCore* pGrid);
  CGXGridCore* GetFirstGridUser(void* pObject) const;
  void RemoveGridUser(CGXGridCore* pGrid);

  // Window classes that count as splitter-like parents of a grid.
  void RegisterParentClass(CRuntimeClass* pClass);
  CWnd* FindRegisteredParent(CWnd* pWnd) const;

  // Deletes every application feature and the factory (the module's end; tests use it to
  // start from nothing).
  void DeleteAll();
};

CGXAppData* AFXAPI GXGetAppData();

// Per-thread system data: the colour cache.
class GX_SYS_DATA : public CNoTrackObject {
public:
  enum { nCachedColors = 24 };
  GX_SYS_DATA();

  // Re-reads the cached colours (after WM_SYSCOLORCHANGE).
  void UpdateSysColors();
  COLORREF GetSysColor(int nIndex) const;

  COLORREF m_clrSysColors[nCachedColors];
  int m_nSysColors;
  int m_cxBorder, m_cyBorder;
  COLORREF clrBtnFace, clrBtnShadow, clrBtnHilite, clrWindowFrame, clr3DLight, clr3DDkShadow;
  COLORREF clrWindowText, clrWindow, clrHighlight, clrHighlightText;
  BOOL m_bNewLook;
  BOOL m_bFlatLook;  // flat tab beams and splitter boxes (a black line closes them)
  HCURSOR m_hcurArrow;
  // The drop-down arrow (GX_IDB_DROPDOWN) and its disabled look (GX_IDB_DROPDOWN_DISABLED),
  // their grey tones turned into the button colours; reloaded with the colours. Null when
  // the program does not carry the grid's bitmaps.
  CBitmap m_bmpDropDown;
  CBitmap m_bmpDropDownDisabled;
};

GX_SYS_DATA* AFXAPI GXGetSysData();

// Hook for calls into grid services that this build does not have yet (the style and
// document archivers, the profile feature). It tells the debug log which service was asked
// for and remembers the name (last missing feature) so that callers and tests can see it.
void AFXAPI GXFeatureNotAvailable(LPCSTR pszFeature);
LPCSTR AFXAPI GXGetLastMissingFeature();

CWnd* AFXAPI GXFindParentOfClass(CWnd* pWnd, CRuntimeClass* pClass, BOOL bDirect);
CWnd* AFXAPI GXGetActiveView();
void AFXAPI GXSetDropDownTransition(BOOL b);
BOOL AFXAPI GXGetDropDownTransition();
void AFXAPI GXRefreshLocaleSettings();
// The short date order (the locale's LOCALE_IDATE: 0 month-day-year, 1 day-month-year,
// 2 year-month-day) and the order's first two fields (0 day, 1 month, 2 year); 3 without a
// date-time feature. A feature that leaves the outs untouched gets the locale's order.
int AFXAPI GXGetShortDateOrder(int nKind, int& nFirst, int& nSecond);
// The time separator: the feature's, else the locale's LOCALE_STIME, else ':'; never NUL.
char AFXAPI GXGetTimeSeparator(int nKind);
