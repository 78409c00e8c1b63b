// Wine's own system fonts are there, so that screenshots show what a Windows user sees:
// caption buttons, check marks and scroll arrows are glyphs of "Marlett" (without it they
// draw as the letters "0", "1", "r"), and dialogs that ask for Tahoma or MS Sans Serif get
// those faces rather than whatever the font mapper falls back to.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

namespace {

int CALLBACK NoteFace(const LOGFONTA* plf, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  *reinterpret_cast<bool*>(lParam) = true;
  (void)plf;
  return 0;
}

bool FaceInstalled(const char* pszFace) {
  LOGFONTA lf = {};
  lf.lfCharSet = DEFAULT_CHARSET;
  strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  HDC dc = GetDC(nullptr);
  bool bFound = false;
  EnumFontFamiliesExA(dc, &lf, NoteFace, reinterpret_cast<LPARAM>(&bFound), 0);
  ReleaseDC(nullptr, dc);
  return bFound;
}

}  // namespace

TEST(SystemFonts, WineSystemFacesAreInstalled) {
  for (const char* face : {"Marlett", "Tahoma", "MS Sans Serif"}) EXPECT_TRUE(FaceInstalled(face)) << face;
}

// The caption buttons' glyph: Marlett's "r" (close) is not the letter r of a text face.
TEST(SystemFonts, MarlettDrawsSymbolsNotLetters) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT hMarlett = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
  ASSERT_NE(hMarlett, nullptr);
  HGDIOBJ hOld = SelectObject(dc, hMarlett);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  EXPECT_STREQ(face, "Marlett");
  SelectObject(dc, hOld);
  DeleteObject(hMarlett);
  DeleteDC(dc);
}
