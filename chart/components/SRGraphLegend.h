// SRGraphLegend.h - the chart's key: one entry per data group, per index or per data item (by
// the legend kind and the display's graph type), each a small key in the data's style beside
// the entry text, laid out in rows and columns inside the legend's rectangle.
//
// Invariants:
//   1. The entries are rebuilt by every layout pass; labels beyond the entries are removed.
//   2. Columns and rows are at least 1; with one row there are never more columns than
//      entries.
//   3. Drawing restores the font, colour, background mode and clip region it found.
//   4. The template line read back gives the flags, key size, kind, key lines and key style
//      written; fewer than four values raise code 11.
// Style words read: state word low byte legend kind (0 hidden, 1 automatic, 2 and 6 per index,
// 3 per group, 4 per item); object word bits 12-15 key style; flags word bit 1 fixed grid,
// bit 3 key at the left, bit 17 no key lines.
#pragma once

#include "SRGraphLabelBlock.h"
#include "SRGraphTitle.h"

class SRGDisplayBase;

const int SRG_LEGEND_FIXED_GRID = 1 << 1;
const int SRG_LEGEND_KEY_LEFT = 1 << 3;
const int SRG_LEGEND_NO_KEY_LINES = 1 << 17;

class SRGraphLegend : public SRGraphTitle {
  DECLARE_SERIAL(SRGraphLegend)
public:
  SRGraphLegend();
  void Serialize(CArchive& ar) override;
  void Refresh() override;
  void GetRect(SRGraphRect& out) override { out = m_shownRect; }
  void GetLayoutRect(SRGraphRect& out, int = 0, int = 0) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void ResetMargins() override;
  void GetVersionRecord(CScale& out) override;
  int ReadText(LPCSTR lpszText) override;
  void WriteKeyword(CStdioFile* pFile) override { pFile->WriteString("legend "); }
  void WriteOwnText(CStdioFile* pFile) override;
  void DrawForeground() override;
  void SetGraph(SRGraph* pGraph) override;

  virtual void DrawKey(const RECT& rc, int nIndex, int nGroup, int n);
  virtual int GetKeySize();
  virtual void DrawCustomKey(const RECT& rc, SRGraphStyle* pStyle) {}
  virtual void SpareSlot() {}
  virtual SIZE GetCharSize(HFONT hFont);
  int FitFontSize() override;
  virtual void SetLayoutFlags(int nBits);
  virtual void SetAutoSize(int n) { m_nAutoSize = n; }
  virtual int GetAutoSize() { return m_nAutoSize; }

  void SetKeySize(double d) { m_dKeySize = d; }
  double GetKeySizeValue() const { return m_dKeySize; }
  void SetKeyLines(int bOn);
  int GetKind();
  int GetLayoutFlags() const;
  int GetEntryCount() const { return m_nEntryCount; }
  SRGraphLabelBlock& GetEntries() { return m_entries; }
  const RECT& GetArea() const { return m_rcArea; }
  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetCellWidth() const { return m_nCellWidth; }

  // The grid of one layout: text and key widths, columns and rows for an area and entries.
  struct Grid {
    int nTextWidth, nKeyWidth, nRowHeight, nColumns, nRows;
  };
  Grid ComputeGrid(int nAreaWidth, int nEntries, SIZE charSize, int nKeyPixels);

protected:
  void LayoutPass();
  void FindDisplay();
  // Moves a rectangle inside the chart's drawing rectangle (never left of or above 0).
  void KeepInsideChart(RECT& rc);
  CString EntryText(int nIndex, int nGroup);
  // The data item an entry stands for (index, group) and the number passed to its key.
  void EntryItem(int j, int& nIndex, int& nGroup, int& n);

  int m_nRowHeight = 0;
  SRGraphLabelBlock m_entries;
  SRGDisplayBase* m_pDisplay = NULL;
  RECT m_rcArea = {0, 0, 0, 0};
  int m_nFromTop = 0;
  int m_nFromLeft = 0;
  int m_nShrinkWidth = 0;
  int m_nShrinkHeight = 0;
  int m_nAutoSize = 0;
  SRGraphRect m_shownRect;
  int m_nLayoutPass = 0;
  double m_dKeySize = 20.0;
  int m_nEntryCount = 0;
  int m_nCharsPerText = 10;
  int m_nLinesPerEntry = 1;
  // The resolved window of the layout pass and the grid it chose.
  int m_nFirstIdx = 0, m_nIdxCount = 0, m_nFirstGrp = 0, m_nGrpCount = 0;
  int m_nColumns = 1, m_nRows = 1, m_nCellWidth = 0, m_nCellHeight = 0, m_nKeyWidth = 0;
  std::vector<POINT> m_entryItems;  // (index, group) of each entry
};
