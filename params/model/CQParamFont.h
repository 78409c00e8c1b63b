// CQParamFont.h - the font of a font parameter, whose face, size and style are three
// separate parameter records ("<fmt>" with NM, SIZE and STYLE put in). It never creates a
// GDI font: it carries one LOGFONT for the system font dialog, with lfHeight holding the
// negated size in points and the style in lfWeight and lfItalic.
//
// Design note
//   Invariants:
//   F1. lfFaceName always ends inside its 32 bytes (a longer face keeps 31 bytes, cut at a
//       character boundary of code page 932).
//   F2. lfWeight/lfItalic always form one of the four style codes' pairs after SetFont.
//   Style codes: 1 normal (400, upright), 2 bold (700, upright), 3 italic (400, italic),
//   4 bold italic (700, italic); any other code reads as 1.
#pragma once

#include <afxwin.h>

class CQParamFont : public CFont {
public:
  CQParamFont();
  ~CQParamFont() override;

  void SetFont(LPCSTR pszFace, int nPoints, int nStyle);
  void GetFont(LPSTR pszFace, int& nPoints, int& nStyle) const;  // pszFace: LF_FACESIZE bytes

  // The LOGFONT with its height in screen units of the screen's vertical resolution, or of
  // nPixelsPerInch.
  void GetLogFont(LOGFONT* pLogFont) const;
  void GetLogFont(LOGFONT* pLogFont, int nPixelsPerInch) const;
  // Takes a LOGFONT whose height is in screen units (as the font dialog returns it).
  void SetLogFont(const LOGFONT& lf);
  void SetLogFont(const LOGFONT& lf, int nPixelsPerInch);

  const LOGFONT& Stored() const { return m_lf; }

  static void StyleToWeight(int nStyle, LONG& lWeight, BYTE& bItalic);
  static int WeightToStyle(LONG lWeight, BYTE bItalic);
  // Vertical pixels per inch of the screen.
  static int ScreenPixelsPerInch();

  bool CheckInvariants() const;

private:
  CQParamFont(const CQParamFont&) = delete;
  CQParamFont& operator=(const CQParamFont&) = delete;

  LOGFONT m_lf;
};
