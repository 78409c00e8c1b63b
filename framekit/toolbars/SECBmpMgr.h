// SECBmpMgr.h - button images by command id: strips of images from toolbar resources
// (RT_TOOLBAR, the ids of a strip) and the bitmap resources of the same names, in a small
// and a large size.
//
// Design note
//   A toolbar manager owns one manager and shares it with its toolbars (AddRef/Release);
//   a toolbar without a manager makes its own. Each strip keeps a small and a large
//   bitmap; which of them is loaded follows the small-images and keep-both settings.
//   Invariants:
//   1. A command id listed by several strips maps to its first image.
//   2. A strip without a large bitmap resource gets its large images by stretching the
//      small ones cell by cell.
//   3. Changing the image size setting reloads the strips: no handle of the old setting
//      is handed out afterwards.
//   4. A toolbar resource is read only within its own size; a resource that is shorter
//      than its header says is treated as missing.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

#include <vector>

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

// The contents of a toolbar resource.
struct SECToolBarResData {
  WORD wVersion = 0;
  int cxImage = 0, cyImage = 0;
  std::vector<UINT> ids;  // 0 for a separator
};

// Reads a toolbar resource of the resource module; FALSE when it is missing or cut short.
BOOL SECReadToolBarResource(LPCSTR lpszName, SECToolBarResData& data);

class SECBmpMgr : public CObject {
  DECLARE_DYNAMIC(SECBmpMgr)
public:
  struct BmpItem {
    int nStrip;  // index into the strips
    int nImage;  // position of the image in its strip
  };
  struct BmpInfo {
    LPCSTR lpszSmall;  // resource name or id
    LPCSTR lpszLarge;  // NULL: stretched from the small strip
    HBITMAP hSmall;
    HBITMAP hLarge;
    int nCount;
    BOOL bSysColors;
    BOOL bSmallNotOwned;
    BOOL bLargeNotOwned;
    CString strSmallName, strLargeName;  // storage of string names
  };

  SECBmpMgr();
  ~SECBmpMgr() override;

  virtual BOOL LoadBitmaps(BmpInfo* pInfo, BOOL bReload);
  virtual BOOL LoadSmallBitmap(BmpInfo* pInfo);
  virtual BOOL LoadLargeBitmap(BmpInfo* pInfo);

  void AddRef() { m_nRefs++; }
  void Release() {
    if (--m_nRefs == 0) delete this;
  }
  BOOL AddToolBarResource(LPCSTR lpszToolBar, LPCSTR lpszLarge = NULL, BOOL bSysColors = TRUE);
  BOOL AddBitmap(LPCSTR lpszSmall, LPCSTR lpszLarge, const UINT* lpIDs, int nCount, BOOL bSysColors = TRUE);
  BOOL GetBitmapInfo(UINT nID, HBITMAP& hBitmap, int& nImage, BOOL bForceSmall = FALSE) const;
  void SetSmallImages(BOOL bSmall);
  void SetKeepBoth(BOOL bKeepBoth);
  void ReloadAll(BOOL bReload);

  BOOL IsSmallImages() const { return m_bSmallImages; }
  CSize GetSmallSize() const { return CSize(m_cxSmall, m_cySmall); }
  CSize GetLargeSize() const { return CSize(m_cxLarge, m_cyLarge); }
  CSize GetImageSize() const { return m_bSmallImages ? GetSmallSize() : GetLargeSize(); }
  int GetStripCount() const { return (int)m_strips.GetSize(); }
  BmpInfo* GetStrip(int nIndex) const { return m_strips[nIndex]; }

protected:
  BmpInfo* NewStrip(LPCSTR lpszSmall, LPCSTR lpszLarge, const std::vector<UINT>& ids, BOOL bSysColors);
  HBITMAP LoadStripBitmap(LPCSTR lpszName, BOOL bSysColors);
  static void DropBitmap(HBITMAP& hBitmap);

  CMap<UINT, UINT, BmpItem*, BmpItem*> m_map;
  CTypedPtrArray<CPtrArray, BmpInfo*> m_strips;
  int m_nRefs;
  int m_cxSmall, m_cySmall;
  int m_cxLarge, m_cyLarge;
  BOOL m_bSmallImages;
  BOOL m_bKeepBoth;
};
