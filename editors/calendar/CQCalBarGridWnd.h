// CQCalBarGridWnd.h - what the calendar grids that show records as bars share (the
// base-calendar grid and the shift-pattern grid): the bars, the hover and cursor, the popup
// menu (140) and the Delete key, the drag of a bar into its dialog, the relayout on
// scrolling and the drawing of the bars in the work colour (GT_RSCWORKCOLOR).
//
// Design note
//   The grid owns its bars (CQDateTimeTrack); bar i stands for the grid's i-th record. A
//   derived grid says how a bar is laid out (LayoutBar), how its texts are kept within the
//   grid's range (ClampBar), opens its record's dialog (EditBar, 1 when confirmed and
//   written, which refills the grid), how a bar settles after a drag (SettleBar), removes its
//   record (RemoveBarRecord), starts a new record from a band in the empty row
//   (StartNewBar) and draws a bar's texts (DrawBarText).
//   Invariants:
//   B1. Every bar is owned by the grid and deleted by DeleteBars or the destructor.
//   B2. While the master set is read-only nothing is deleted (the Delete key and the menu's
//       Delete, which is greyed).
//   B3. A cancelled drag puts the bar's texts back where they were.
#pragma once

#include <vector>

#include "CQCEditorBases.h"
#include "CQDateTimeTrack.h"

class CQMapKeyM;
class CQVelkm;

class CQCalBarGridWnd : public CQCGXGridWnd {
public:
  // How a derived grid's bars behave: its font (string id of the face), the texts of the
  // delete question, whether a dragged bar snaps to the columns and whether the popup menu
  // brings the grid's window to the foreground first.
  struct Look {
    UINT nFontFace;
    UINT nDeleteAsk;
    UINT nDeleteCaption;
    BOOL bSnapDrag;
    BOOL bForegroundMenu;
  };

  explicit CQCalBarGridWnd(const Look& look) : m_look(look) {}
  ~CQCalBarGridWnd() override;

  int GetBarCount() const { return static_cast<int>(m_bars.size()); }
  CQDateTimeTrack* GetBar(int i) const { return m_bars[static_cast<size_t>(i)]; }
  // Menu 140's first submenu as the grid shows it (Delete greyed while read-only).
  BOOL LoadBarMenu(CMenu& menu);
  // The Delete key: asks, then removes the hovered bar's record (refused while read-only).
  // TRUE when a record was removed.
  BOOL DeleteSelected();

  UINT m_nRightFlags = 0;
  CPoint m_ptRight;

  // Grid core.
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The master set and key indexes the grid edits (NULL before the page's set-up).
  virtual CQVelkm* BarMaster() const = 0;
  virtual CQMapKeyM* BarKeys() const = 0;
  virtual void LayoutBar(CQDateTimeTrack& bar) = 0;
  // Keeps a bar's position texts within the grid's range; TRUE when a text changed.
  virtual BOOL ClampBar(CString& strStart, CString& strEnd) = 0;
  // Opens the dialog of bar nIndex's record with the bar's texts: 1 when confirmed and
  // written (the grid is refilled, every bar replaced), otherwise the dialog's result.
  virtual INT_PTR EditBar(CString& strStart, CString& strEnd, int nIndex) = 0;
  // After a drag's dialog: pBar is the bar put back (the dialog was not confirmed) or NULL.
  virtual void SettleBar(CQDateTimeTrack* pBar) = 0;
  // Removes the record of the bar that stood at nBar and refills the grid (rcBar: where the
  // bar was drawn).
  virtual void RemoveBarRecord(size_t nBar, const CRect& rcBar) = 0;
  // A band dragged in the empty row: TRUE when the click was taken.
  virtual BOOL StartNewBar(CPoint point) = 0;
  // A click outside every bar and the empty row.
  virtual BOOL OnEmptyLButtonDown(UINT nFlags, CPoint point) = 0;
  // Draws bar nIndex's texts inside rc (already filled).
  virtual void DrawBarText(CDC* pDC, int nIndex, const CRect& rc) = 0;

  // Double click and the menu's Edit: opens the dialog of the bar under the point. FALSE when
  // no bar is there.
  BOOL EditBarAt(CPoint point);
  void DeleteBars();
  // Invalidates every bar and lays it out anew (after scrolling).
  void RelayoutBars();
  // The schedule parameter's text, trimmed; empty when it is absent.
  CString ParamText(LPCSTR pszName) const;
  // The bars' font: the face of the grid's font string at 9 points.
  BOOL CreateBarFont(CDC* pDC, CFont& font) const;
  CString LookText(UINT nId) const;
  // Numbers the bar rows 2..nLast in the row-header column (1, 2, ...), in strFace at 11
  // points, centred (also vertically with bMiddle).
  void SetRowNumbers(DWORD nLast, const CString& strFace, BOOL bMiddle);
  // Fills every laid-out bar in the work colour, draws its texts and, on screen, its frame.
  void DrawBars(CDC* pDC);

  std::vector<CQDateTimeTrack*> m_bars;

private:
  const Look m_look;
};
