// GXProfile.h - the profile form of grid settings: base styles of a styles map, the grid
// properties, single styles and fonts in the application's profile (its registry key, or
// its INI file when it has none).
//
// Design note
//   One application-wide feature object (module data slot 45) reads and writes; the data
//   objects' WriteProfile/ReadProfile forward to it. Every value is a text written and read
//   through the application's profile functions.
//   Sections: a styles map's base styles live in sub-keys of its section (registry), or in
//   sections "<section>.<name>" listed in the map's section with the value "1" (INI). A
//   style registered by string-table id is named "#<id>".
//   Invariants:
//   1. Without the feature the writers do nothing and the readers answer FALSE.
//   2. A reader never makes a base style out of a name the styles map does not know: the
//      base style stays unset.
//   3. Border sides are stored under rotated keys: left under "Top", right under "Left",
//      top under "Bottom", bottom under "Right"; reading undoes the rotation.
//   4. Choice lists are stored on one line ("\n" for a line break, "\\" for a backslash,
//      carriage returns dropped) and read back with CR LF line breaks.
//   5. A text that does not hold the numbers a value needs leaves that value as it was
//      (a style read starts from an empty style).
#pragma once

#include <afx.h>

#include "GXAppData.h"  // the interface (CGXAbstractGridProfileImp) and GXEnableGridProfile

class CGXGridProfileImp : public CGXAbstractGridProfileImp {
public:
  void WriteStylesMap(const CGXStylesMap& map) override;
  void WriteFont(const CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) override;
  void WriteStyle(const CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) override;
  void WriteProperties(const CGXProperties& prop) override;
  BOOL ReadStylesMap(CGXStylesMap& map) override;
  BOOL ReadFont(CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) override;
  BOOL ReadStyle(CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) override;
  BOOL ReadProperties(CGXProperties& prop) override;
};

// Text forms of the profile that the brush, pen and font descriptions do not cover.
CString AFXAPI GXProfileEscapeChoiceList(LPCSTR psz);
CString AFXAPI GXProfileUnescapeChoiceList(LPCSTR psz);
// Reads up to nMax numbers separated by blanks or by the given separator; answers how many.
int AFXAPI GXProfileReadNumbers(LPCSTR psz, char cSep, long* anValues, int nMax);
