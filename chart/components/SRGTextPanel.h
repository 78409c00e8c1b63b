// SRGTextPanel.h - a boxed text with a caption band on one side of it (turned for the left
// and right sides); body and caption each have their own font, colour and justification and
// are kept per annotation key.
//
// Invariants:
//   1. The caption band is at most a quarter of the interior on its side and keeps the
//      corner of that side; the body is the interior less the band.
//   2. Drawing restores the font, colour and background mode it found; the fonts belong to
//      the chart's font cache.
//   3. The template line holds the body part and the caption part; reading it back goes
//      through the title's reader (the caption part is not read).
// Style words read: the component style (panel fill, border, shadow) and the caption style
// (caption band fill).
#pragma once

#include "SRGraphAnnotation.h"
#include "SRGraphTitle.h"

class SRGTextPanel : public SRGraphTitle {
  DECLARE_SERIAL(SRGTextPanel)
public:
  enum { SIDE_TOP, SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM };

  SRGTextPanel();
  void Serialize(CArchive& ar) override;
  void GetVersionRecord(CScale& out) override;
  void GetRect(SRGraphRect& out) override { out = m_shownRect; }
  void GetLayoutRect(SRGraphRect& out, int = 0, int = 0) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void DrawFill() override;
  void WriteKeyword(CStdioFile* pFile) override { pFile->WriteString("textpanel "); }
  void WriteTitleText(CStdioFile* pFile) override;
  void DrawForeground() override;

  virtual void DrawCaptionText(LPCSTR lpszText, const RECT& rc);
  virtual CString GetCaptionText(int nKey) { return m_captionTexts.GetText(nKey); }
  virtual void SetCaptionSide(int n);
  virtual int GetCaptionSide() { return m_nCaptionSide; }
  virtual void SetCaptionColour(COLORREF cr) { m_crCaption = cr; }
  virtual void SetBodyColour(COLORREF cr) { m_crBody = cr; }
  virtual COLORREF GetCaptionColour() { return m_crCaption; }
  virtual COLORREF GetBodyColour() { return m_crBody; }
  virtual SRGraphStyle* GetCaptionStyle() { return &m_captionStyle; }
  virtual HFONT RebuildCaptionFont(int nAngle);
  int FitFontSize() override;
  virtual void CalcCaptionRect();
  virtual void SetBodyText(LPCSTR lpszText, int nKey) { m_bodyTexts.SetText(nKey, lpszText); }
  virtual CString GetBodyText(int nKey) { return m_bodyTexts.GetText(nKey); }
  virtual void SetCaptionText(LPCSTR lpszText, int nKey) { m_captionTexts.SetText(nKey, lpszText); }
  virtual void SetBodySize(int n) { m_nBodySize = n; }
  virtual int GetBodySize() { return m_nBodySize; }
  virtual void SetCaptionSize(int n) { m_nCaptionSize = n; }
  virtual int GetCaptionSize() { return m_nCaptionSize; }
  virtual void SetBodyFlags(int n) { m_nBodyFlags = n; }
  virtual int GetBodyFlags() { return m_nBodyFlags; }
  virtual void SetCaptionFlags(int n) { m_nCaptionFlags = n; }
  virtual int GetCaptionFlags() { return m_nCaptionFlags; }
  virtual void SetBodyFace(LPCSTR s) { m_strBodyFace = s; }
  virtual CString GetBodyFace() { return m_strBodyFace; }
  virtual void SetCaptionFace(LPCSTR s) { m_strCaptionFace = s; }
  virtual CString GetCaptionFace() { return m_strCaptionFace; }
  virtual int GetShowCaption() { return m_nShowCaption; }
  virtual void SetShowCaption(int n) { m_nShowCaption = n; }
  virtual void SetAutoSize(int n) { m_nAutoSize = n; }
  virtual int GetAutoSize() { return m_nAutoSize; }
  virtual void SetCaptionJustification(int n) { m_nCaptionJustification = n; }
  virtual int GetCaptionJustification() { return m_nCaptionJustification; }
  virtual void SetBodyJustification(int n) { m_nBodyJustification = n; }
  virtual int GetBodyJustification() { return m_nBodyJustification; }

  const RECT& GetCaptionRect() const { return m_rcCaption; }
  const RECT& GetBodyRect() const { return m_rcBody; }
  int GetCaptionAngle() const { return m_nCaptionAngle; }

protected:
  void LayoutPass();
  // The extent of a text in a font at a width (wrapped unless bNoWrap).
  SIZE MeasureIn(HFONT hFont, LPCSTR lpszText, int nWidth, bool bNoWrap);
  HFONT BodyFont();
  // The largest font height (negative pixels, as the title fits its text) at which a text
  // fits a room of a length along its lines and a thickness across them.
  int FitTextIn(const CString& strFace, int nFlags, LPCSTR lpszText, int nLength, int nThickness, bool bNoWrap);
  int CaptionSize() { return (m_nCaptionFlags & SRG_FONT_FIT) ? m_nCaptionFitted : m_nCaptionSize; }

  int m_nCaptionSide = SIDE_TOP;
  int m_nBodyJustification = 0;
  int m_nCaptionJustification = 0;
  RECT m_rcPanel = {0, 0, 0, 0};
  SRGraphStyle m_captionStyle;
  RECT m_rcCaption = {0, 0, 0, 0};
  int m_nLayoutPass = 0;
  COLORREF m_crBody = 0;
  COLORREF m_crCaption = 0;
  int m_nCaptionAngle = 0;
  HFONT m_hCaptionFont = NULL;
  SRGraphAnnotationList m_captionTexts;
  SRGraphAnnotationList m_bodyTexts;
  RECT m_rcBody = {0, 0, 0, 0};
  int m_nShowCaption = 1;
  int m_nAutoSize = 1;
  SRGraphRect m_shownRect;
  int m_nCaptionSize = 10, m_nBodySize = 10;
  int m_nCaptionFitted = -10;  // the fitted caption height of the last layout
  int m_nCaptionFlags = 0, m_nBodyFlags = 0;
  CString m_strCaptionFace = "Arial", m_strBodyFace = "Arial";
};
