// AfxDockState.h - the saved docking layout of a frame: CDockState holds one
// CControlBarInfo per bar and per dock bar, kept in the application profile or in an
// archive, with positions scaled when the screen size changed since they were saved.
//
// Design note
//   Profile form (through the application's profile functions; "%s" is the profile name):
//     "%s-Summary": "Bars" (number of bar sections), "ScreenCX", "ScreenCY" (screen size
//                   when saved; written last)
//     "%s-Bar%d":   "BarID", "Visible" (only when 0), "Horz" and "Floating" (only for a
//                   floating record), "XPos", "YPos" (only when not -1), "MRUWidth" (only
//                   when not 32767), "Docking" (only when the bar has a dock context) with
//                   "MRUDockID", "MRUDockLeftPos", "MRUDockTopPos", "MRUDockRightPos",
//                   "MRUDockBottomPos", "MRUFloatStyle", "MRUFloatXPos", "MRUFloatYPos";
//                   dock bars with more than one entry: "Bars" and "Bar#%d".
//   Every bar section is cleared before it is written. A docked, visible dock bar at
//   (-1, -1) with at most one entry is not written.
//   Archive form: DWORD version; for version 2 the screen size (two LONG); WORD record
//   count; per record LONG id, visible, floating, horizontal, position x, y; for version 2
//   LONG MRU width, docking and, when docking, the MRU dock id, rectangle (4 LONG), float
//   style and float position (2 LONG); then LONG entry count and the entries.
//   Dock-bar entries: 0 row end, an id for a bar, id | 0x10000 for a placeholder.
//
//   Invariants:
//   1. Saving then loading gives equal records (positions equal when the screen size is
//      unchanged).
//   2. A stored screen size that differs from the current one scales positions and
//      rectangles by the ratio of the sizes and keeps floating positions inside the clip
//      rectangle (the screen less a frame border and a small caption); a point on no
//      monitor goes to the clip rectangle's top-left.
//   3. Missing keys read as their defaults; a malformed archive raises CArchiveException,
//      never reads out of range.
#pragma once

#include "AfxControlBar.h"

#define AFX_DOCKSTATE_PLACEHOLDER 0x10000

class CControlBarInfo {
public:
  CControlBarInfo();
  virtual ~CControlBarInfo() = default;

  UINT m_nBarID;
  BOOL m_bVisible;
  BOOL m_bFloating;
  BOOL m_bHorz;
  BOOL m_bDockBar;
  CPoint m_pointPos;
  UINT m_nMRUWidth;
  BOOL m_bDocking;
  UINT m_uMRUDockID;
  CRect m_rectMRUDockPos;
  DWORD m_dwMRUFloatStyle;
  CPoint m_ptMRUFloatPos;
  CPtrArray m_arrBarID;  // dock bars: the entries (see the design note)
  CControlBar* m_pBar;   // transient: the bar the record belongs to

  virtual BOOL SaveState(LPCSTR lpszProfileName, int nIndex);
  virtual BOOL LoadState(LPCSTR lpszProfileName, int nIndex, class CDockState* pDockState);
  // TRUE when SaveState writes nothing for this record (an empty docked dock bar).
  BOOL IsEmptyDockedDockBar() const;
  void Serialize(CArchive& ar, CDockState* pDockState);
  // The two halves of the archive form, for records that keep more between them: the
  // id, flags and positions; then the dock-bar entries.
  void SerializePosition(CArchive& ar, CDockState* pDockState);
  void SerializeBarIDs(CArchive& ar);
};

class CDockState : public CObject {
  DECLARE_SERIAL(CDockState)
public:
  CDockState();
  ~CDockState() override;

  CPtrArray m_arrBarInfo;  // CControlBarInfo*, owned
  DWORD m_dwVersion;       // 1 or 2 (2 carries the screen size)
  BOOL m_bScaling;         // the stored screen size differs from the current one
  CRect m_rectDevice;      // the current screen
  CRect m_rectClip;        // where floating positions are kept
  CSize m_sizeDevice;      // the screen size stored with the layout

  void Serialize(CArchive& ar) override;
  virtual void LoadState(LPCSTR lpszProfileName);
  // The record the loaders fill (a derived state keeps more per bar), and its archive form.
  virtual CControlBarInfo* NewBarInfo() { return new CControlBarInfo; }
  virtual void SerializeBarInfo(CArchive& ar, CControlBarInfo* pInfo) { pInfo->Serialize(ar, this); }
  virtual void SaveState(LPCSTR lpszProfileName);
  void Clear();
  DWORD GetVersion() const { return m_dwVersion; }

  // Scaling (invariant 2).
  void ScalePoint(CPoint& pt);
  void ScaleRectPos(CRect& rect);
  // Keeps a floating position on the screen (invariant 2).
  void ClipPoint(CPoint& pt);
  CSize GetScreenSize();
  void SetScreenSize(CSize& size);
  // The monitor geometry the scaling uses; tests may replace it.
  virtual void GetScreenGeometry(CRect& rectDevice, CRect& rectClip);
};
