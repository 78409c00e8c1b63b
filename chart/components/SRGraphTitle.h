// SRGraphTitle.h - the chart's text component (wrapped, justified, raised or sunken text in a
// font that can fit itself to its rectangle), the title that sizes its rectangle to its text,
// and the plain background.
//
// Invariants:
//   1. Line breaking measures on the chart's drawing DC; a word wider than the line ends the
//      line after itself, and the next line starts at the next word or after a line break
//      that follows it (nothing of the text is skipped).
//   2. The font belongs to the chart's font cache; a title only keeps its handle.
//   3. A title draws nothing outside drawing and in the layout pass (pass 0).
//   4. The title's text form never holds the text; a face name outside letters, digits,
//      "-", "_", "." and blank cannot be read back (code 10).
#pragma once

#include <afxwin.h>

#include <vector>

#include "SRGraphComponent.h"

// Font flags of titles, labels and their blocks.
enum {
  SRG_FONT_BOLD = 0x01, SRG_FONT_ITALIC = 0x02, SRG_FONT_UNDERLINE = 0x04, SRG_FONT_STRIKEOUT = 0x08,
  SRG_FONT_FIT = 0x10, SRG_FONT_RAISED = 0x20, SRG_FONT_SUNKEN = 0x40, SRG_FONT_NOWRAP = 0x80
};

// One line of a broken text: its start offset and character count.
struct SRGTextLine {
  int nStart;
  int nLength;
  int nWidth;
};

class SRGraphTitle : public SRGraphComponent {
  DECLARE_SERIAL(SRGraphTitle)
public:
  SRGraphTitle();
  ~SRGraphTitle() override;
  void Serialize(CArchive& ar) override;
  void Refresh() override;
  int ReadText(LPCSTR lpszText) override;
  void WriteKeyword(CStdioFile* pFile) override;
  void WriteTitleText(CStdioFile* pFile) override;
  void DrawForeground() override;

  virtual void RebuildFont();
  virtual int CountLines(LPCSTR lpszText);
  virtual int BreakLines(LPCSTR lpszText, int nLength, const RECT& rc, int nWrap, int* pStarts, int* pLengths,
                         int nMaxLines);
  virtual void DrawWrappedText(LPCSTR lpszText, const RECT& rc, int nWrap);
  virtual void DrawTextInRect(LPCSTR lpszText, const RECT& rc) { DrawWrappedText(lpszText, rc, 0); }
  virtual void DrawTextString(LPCSTR lpszText, const RECT& rc);
  virtual void SetLogFont(LOGFONTA* pLogFont);
  virtual int FitFontSize();
  virtual void SetFontDirty(int n) { m_nFontDirty = n; }
  virtual SIZE MeasureText(LPCSTR lpszText, int nWrap, int nWidth);
  virtual SIZE MeasureLine(LPCSTR lpszText) { return MeasureText(lpszText, 0, 0); }
  virtual void SetFontSize(double dSize) { m_nPointSize = (int)dSize; }
  virtual COLORREF GetTextColour() { return m_crText; }
  virtual void SetFaceName(LPCSTR lpszFace) { m_strFace = lpszFace; }
  virtual void SetFaceName(const CString& strFace) { m_strFace = strFace; }
  virtual CString GetFaceName() { return m_strFace; }
  virtual int SetFont(int nSize, int nFlags, LPCSTR lpszFace);
  virtual void SetText(LPCSTR lpszText, int nJustification);
  virtual void SetTextColour(COLORREF cr) { m_crText = cr; }

  void SetFontFlagsNoFit(int nFlags) { m_nFontFlags = nFlags & ~SRG_FONT_FIT; }
  int GetFontFlags() const { return m_nFontFlags; }
  void SetFontFlags(int nFlags) { m_nFontFlags = nFlags; }
  int GetPointSize() const { return m_nPointSize; }
  int GetJustification() const { return m_nJustification; }
  void SetJustification(int n) { m_nJustification = n; }
  const CString& GetTitleText() const { return m_strText; }
  void SetTextLocked(int n) { m_nTextLocked = n; }
  HFONT GetFontHandle() const { return m_hFont; }
  int IsFontDirty() const { return m_nFontDirty; }

  // The lines of a text for a width limit (wrap) or none; every line of the text, at most
  // nMaxLines. Measures with the font selected into hDC.
  static void SplitLines(HDC hDC, LPCSTR lpszText, int nLength, int nLimit, BOOL bWrap, int nMaxLines,
                         std::vector<SRGTextLine>& lines);

protected:
  // The DC text is measured and drawn on: the chart's drawing DC, else the component's.
  CDC* TextDC();
  int ChartWidth();
  int LineHeight(HDC hDC);
  // Makes the font dirty when printing, recalculating or fitting; rebuilds a dirty font.
  void PrepareFont();
  // One line of text at (x, y) with the raised or sunken copies the font flags ask for.
  void OutputLine(HDC hDC, int x, int y, LPCSTR lpszText, int nLength, const RECT* pClip);
  void InteriorForDevice(RECT& rc);

  int m_nJustification = 2;
  CString m_strText;
  HFONT m_hFont = NULL;
  COLORREF m_crText = RGB(0, 0, 0);
  int m_nFontDirty = 1;
  int m_nPointSize = 10;
  int m_nFontFlags = 0;
  CString m_strFace = "Arial";
  int m_nTextLocked = 0;
  LOGFONTA* m_pLogFont = NULL;
};

class SRGraphTitleResizeable : public SRGraphTitle {
  DECLARE_SERIAL(SRGraphTitleResizeable)
public:
  SRGraphTitleResizeable() = default;
  void Serialize(CArchive& ar) override;
  void GetRect(SRGraphRect& out) override { out = m_textRect; }
  void GetLayoutRect(SRGraphRect& out, int = 0, int = 0) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void DrawForeground() override;
  void GetVersionRecord(CScale& out) override;

  virtual void SetAutoSize(int n) { m_nAutoSize = n; }
  virtual int GetAutoSize() { return m_nAutoSize; }
  // The layout rectangle for a DC and window (measured through the chart's layout state).
  void GetLayoutRectFor(SRGraphRect& out, CDC* pDC, CWnd* pWnd);

protected:
  void LayoutText();

  SRGraphRect m_textRect;
  int m_nAutoSize = 1;
  int m_nLayoutPass = 0;
};

class SRGraphBackground : public SRGraphComponent {
  DECLARE_SERIAL(SRGraphBackground)
public:
  SRGraphBackground();
  void WriteKeyword(CStdioFile* pFile) override;
};
