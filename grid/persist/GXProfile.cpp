// GXProfile.cpp - writing and reading grid settings in the application's profile.
#include "GXProfile.h"

#include <afxwin.h>

#include <cstdlib>

#include "GXAppData.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {

// Where the application keeps its profile: its registry key, else its INI file.
BOOL UsesRegistry(CWinApp* pApp) { return pApp->m_pszRegistryKey != NULL; }

// The default is an empty text, so a missing entry and one stored empty look the same to the
// readers, which test for emptiness before they use a value.
CString Get(CWinApp* pApp, LPCSTR pszSection, LPCSTR pszKey) { return pApp->GetProfileString(pszSection, pszKey, ""); }

// A NULL value deletes the entry, and a NULL key deletes the whole section. The writers rely on
// the first to drop attributes that are no longer set, and WriteStylesMap relies on the second.
void Put(CWinApp* pApp, LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue) {
  pApp->WriteProfileString(pszSection, pszKey, pszValue);
}

// With bInclude FALSE the entry is deleted rather than skipped, so that a number stored by an
// earlier write cannot come back at the next read.
void PutNumber(CWinApp* pApp, LPCSTR pszSection, LPCSTR pszKey, BOOL bInclude, long nValue) {
  if (!bInclude) {
    Put(pApp, pszSection, pszKey, NULL);
    return;
  }
  CString s;
  s.Format("%ld", nValue);
  Put(pApp, pszSection, pszKey, s);
}

// atol of a non-empty entry; FALSE (and nValue untouched) for an empty or missing one.
BOOL GetNumber(CWinApp* pApp, LPCSTR pszSection, LPCSTR pszKey, long& nValue) {
  CString s = Get(pApp, pszSection, pszKey);
  if (s.IsEmpty()) return FALSE;
  nValue = atol(s);
  return TRUE;
}

// Sub-key names of a section key (registry) or key names of a section (INI file).
void ListNames(CWinApp* pApp, LPCSTR pszSection, CStringArray& names, BOOL bSubKeys) {
  if (bSubKeys) {
    // GetAppRegistryKey opens a handle that the caller must close, so each path that gets one ends
    // in RegCloseKey.
    HKEY hApp = pApp->GetAppRegistryKey();
    if (hApp == NULL) return;
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(hApp, pszSection, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS) {
      char sz[1024];
      for (DWORD i = 0; ::RegEnumKeyA(hKey, i, sz, sizeof(sz)) == ERROR_SUCCESS; ++i) names.Add(sz);
      ::RegCloseKey(hKey);
    }
    ::RegCloseKey(hApp);
    return;
  }
  // Flush the profile cache first, so that what was just written is seen.
  ::WritePrivateProfileStringA(NULL, NULL, NULL, pApp->m_pszProfileName);
  char buf[1024] = {0};
  // With a NULL key the call returns the key names, each ended by a zero. For the keys Top and
  // Left, buf holds "Top", 0, "Left", 0 and n is 9: the loop takes names at 0 and 4 and stops at
  // 9.
  DWORD n = ::GetPrivateProfileStringA(pszSection, NULL, "", buf, 1023, pApp->m_pszProfileName);
  for (DWORD i = 0; i < n && buf[i] != 0;) {
    names.Add(buf + i);
    i += (DWORD)strlen(buf + i) + 1;
  }
}

// The section that holds one base style. For the map section "Styles" and the style "Header" it is
// "Styles\Header" in the registry, a true sub-key, and "Styles.Header" in an INI file, where
// sections cannot nest.
CString StyleSection(CWinApp* pApp, LPCSTR pszMapSection, LPCSTR pszName) {
  CString s(pszMapSection);
  s += UsesRegistry(pApp) ? "\\" : ".";
  s += pszName;
  return s;
}

// The profile name of a base style: its name, or "#<id>" when registered by resource id.
CString ProfileName(const CString& strName, UINT nResourceId) {
  if (nResourceId == 0) return strName;
  CString s;
  s.Format("#%u", nResourceId);
  return s;
}

// The id of the style registered under a string-table id, or GX_STYLE_NOT_FOUND (the map's
// own lookup answers the standard style's id 0 for an unknown one).
WORD ResourceStyleId(const CGXStylesMap& map, UINT nResourceId) {
  // The map stores the style id itself in the pointer-sized value, not the address of an object,
  // hence the casts back to WORD.
  void* pv = NULL;
  return map.m_mwpResourceId.Lookup((WORD)nResourceId, pv) ? (WORD)(UINT_PTR)pv : GX_STYLE_NOT_FOUND;
}

// Border sides in the style's order (left, right, top, bottom) and the rotated keys.
const char* const kBorderKeys[4] = {"Top", "Left", "Bottom", "Right"};

}  // namespace

// ---------------------------------------------------------------------------------------
// Text forms

CString AFXAPI GXProfileEscapeChoiceList(LPCSTR psz) {
  // A NULL text gives an empty result. The backslash must be doubled as well as the line break
  // replaced; otherwise a choice that really contains a backslash followed by n would read back as
  // two choices.
  CString s;
  for (; psz != NULL && *psz; ++psz) {
    // The line feed alone marks a break, and unescaping puts the carriage return back. Thus CR LF
    // survives a round trip, while a lone line feed comes back as CR LF.
    if (*psz == '\r') continue;
    if (*psz == '\n')
      s += "\\n";
    else if (*psz == '\\')
      s += "\\\\";
    else
      s += *psz;
  }
  return s;
}

CString AFXAPI GXProfileUnescapeChoiceList(LPCSTR psz) {
  CString s;
  for (; psz != NULL && *psz; ++psz) {
    // The doubled backslash is tested first and both characters are consumed. Two backslashes
    // followed by n therefore give one backslash and a plain n, not a line break. Looking at
    // psz[1] stays inside the text, since at worst it is the closing zero.
    if (psz[0] == '\\' && psz[1] == '\\') {
      s += '\\';
      ++psz;
    } else if (psz[0] == '\\' && psz[1] == 'n') {
      s += "\r\n";
      ++psz;
    } else {
      // A backslash that starts neither pair, such as one at the very end, is kept as it is.
      s += *psz;
    }
  }
  return s;
}

// Reading stops at the first field that is not a number, and elements of anValues from the
// returned count onwards are not written, so callers must check the count. With a comma as
// separator, "10, 20,x" gives 2 and "10 20" gives 1.
int AFXAPI GXProfileReadNumbers(LPCSTR psz, char cSep, long* anValues, int nMax) {
  int n = 0;
  while (psz != NULL && n < nMax) {
    while (*psz == ' ' || *psz == '\t') ++psz;
    char* end = NULL;
    long v = strtol(psz, &end, 10);
    // strtol leaves end at the start when it finds no digits, which also covers the end of the
    // text.
    if (end == psz) break;
    anValues[n++] = v;
    psz = end;
    while (*psz == ' ' || *psz == '\t') ++psz;
    // For a blank separator the blanks skipped above were already the separator. Any other
    // separator must be present, or the number just stored is the last one.
    if (cSep != ' ') {
      if (*psz != cSep) break;
      ++psz;
    }
  }
  return n;
}

// ---------------------------------------------------------------------------------------
// Styles

void CGXGridProfileImp::WriteFont(const CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || pszSection == NULL || pszKey == NULL) return;
  Put(pApp, pszSection, pszKey, font.GetDescription());
}

// FALSE leaves the font untouched. On success SetDescription empties the font first, so the stored
// text replaces the old attributes instead of merging with them.
BOOL CGXGridProfileImp::ReadFont(CGXFont& font, LPCSTR pszSection, LPCSTR pszKey) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || pszSection == NULL || pszKey == NULL) return FALSE;
  CString s = Get(pApp, pszSection, pszKey);
  if (s.IsEmpty()) return FALSE;
  font.SetDescription(s);
  return TRUE;
}

// Each built-in attribute is either written or has its entry deleted, so a section can be written
// again for a style that now includes fewer of them. A reader takes the presence of an entry as
// the include flag.
void CGXGridProfileImp::WriteStyle(const CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || pszSection == NULL) return;
  const CGXStyle& s = style;
  PutNumber(pApp, pszSection, "HorizontalAlignment", s.GetIncludeHorizontalAlignment(), (long)s.GetHorizontalAlignment());
  PutNumber(pApp, pszSection, "VerticalAlignment", s.GetIncludeVerticalAlignment(), (long)s.GetVerticalAlignment());
  PutNumber(pApp, pszSection, "ReadOnly", s.GetIncludeReadOnly(), s.GetReadOnly() ? 1 : 0);
  PutNumber(pApp, pszSection, "FloatCell", s.GetIncludeFloatCell(), s.GetFloatCell() ? 1 : 0);
  PutNumber(pApp, pszSection, "FloodCell", s.GetIncludeFloodCell(), s.GetFloodCell() ? 1 : 0);
  PutNumber(pApp, pszSection, "MergeCell", s.GetIncludeMergeCell(), s.GetMergeCell());
  PutNumber(pApp, pszSection, "Draw3dFrame", s.GetIncludeDraw3dFrame(), s.GetDraw3dFrame());
  PutNumber(pApp, pszSection, "ControlId", s.GetIncludeControl(), s.GetControl());
  PutNumber(pApp, pszSection, "MaxLength", s.GetIncludeMaxLength(), s.GetMaxLength());
  PutNumber(pApp, pszSection, "VerticalScrollbar", s.GetIncludeVerticalScrollbar(), s.GetVerticalScrollbar() ? 1 : 0);
  // The base style is stored by name because its id depends on the order of registration in the
  // map. Without a map there is no name to look up, and the entry is deleted.
  LPCSTR pszBase = NULL;
  UINT nBaseRes = 0;
  if (s.GetIncludeBaseStyle() && pMap != NULL) pszBase = pMap->GetStyleName(s.GetBaseStyle(), nBaseRes);
  // The temporary string made by ProfileName lives until the end of this statement, so the pointer
  // taken from it is valid for the whole call. The same holds for the other casts to LPCSTR below.
  Put(pApp, pszSection, "BaseStyle", pszBase != NULL ? (LPCSTR)ProfileName(pszBase, nBaseRes) : NULL);
  if (s.GetIncludeTextColor()) {
    const COLORREF cr = s.GetTextColor();
    CString t;
    // Three decimal numbers in the order red, green, blue: RGB(255, 128, 0) becomes "255 128 0".
    // ReadStyle expects the same order.
    t.Format("%d %d %d", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    Put(pApp, pszSection, "TextColor", t);
  } else {
    Put(pApp, pszSection, "TextColor", NULL);
  }
  PutNumber(pApp, pszSection, "WrapText", s.GetIncludeWrapText(), s.GetWrapText() ? 1 : 0);
  PutNumber(pApp, pszSection, "AutoSize", s.GetIncludeAutoSize(), s.GetAutoSize() ? 1 : 0);
  PutNumber(pApp, pszSection, "AllowEnter", s.GetIncludeAllowEnter(), s.GetAllowEnter() ? 1 : 0);
  PutNumber(pApp, pszSection, "Enabled", s.GetIncludeEnabled(), s.GetEnabled() ? 1 : 0);
  PutNumber(pApp, pszSection, "TriState", s.GetIncludeTriState(), s.GetTriState() ? 1 : 0);
  Put(pApp, pszSection, "Value", s.GetIncludeValue() ? (LPCSTR)s.GetValue() : NULL);
  Put(pApp, pszSection, "Interior", s.GetIncludeInterior() ? (LPCSTR)s.GetInterior().GetDescription() : NULL);
  PutNumber(pApp, pszSection, "Format", s.GetIncludeFormat(), (long)s.GetFormat());
  PutNumber(pApp, pszSection, "Places", s.GetIncludePlaces(), (long)s.GetPlaces());
  Put(pApp, pszSection, "ChoicesList",
      s.GetIncludeChoiceList() ? (LPCSTR)GXProfileEscapeChoiceList(s.GetChoiceList()) : NULL);
  if (s.GetIncludeFont() && s.GetFontPtr() != NULL)
    WriteFont(*s.GetFontPtr(), pszSection, "Font");
  else
    Put(pApp, pszSection, "Font", NULL);
  if (s.GetIncludeBorders()) {
    // This entry is the switch for all four sides: ReadStyle looks at the side keys only when it
    // is "1". Deleting it is thus enough to drop the borders, and the side entries may stay behind
    // unread.
    Put(pApp, pszSection, "Borders", "1");
    for (int side = 0; side < 4; ++side)
      Put(pApp, pszSection, kBorderKeys[side],
          s.IsBorderIncluded(side) ? (LPCSTR)s.GetBorders(side).GetDescription() : NULL);
  } else {
    Put(pApp, pszSection, "Borders", NULL);
  }
  // The key is "UA" and the attribute id, such as "UA5". ReadStyle builds the same text from the
  // ids registered in the styles map, so both formats must be changed together.
  if (const CGXUserAttributeMap* pUA = s.GetUserAttributeMap()) {
    for (INT_PTR i = 0; i < pUA->GetSize(); ++i) {
      CString key;
      key.Format("UA%lu", (unsigned long)pUA->GetAttributeAt(i)->GetId());
      Put(pApp, pszSection, key, pUA->GetAttributeAt(i)->GetValue());
    }
  }
}

// TRUE means only that there was an application and a section name. A section with no entries also
// answers TRUE and leaves the style empty.
BOOL CGXGridProfileImp::ReadStyle(CGXStyle& style, LPCSTR pszSection, const CGXStylesMap* pMap) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || pszSection == NULL) return FALSE;
  // Starting from an empty style makes a missing entry mean "not included"; otherwise attributes
  // the style held before the call would survive.
  style.Free();
  long n = 0;
  if (GetNumber(pApp, pszSection, "HorizontalAlignment", n)) style.SetHorizontalAlignment((DWORD)n);
  if (GetNumber(pApp, pszSection, "VerticalAlignment", n)) style.SetVerticalAlignment((DWORD)n);
  // Only the lowest bit counts for the yes/no attributes, so 1 and 3 read as TRUE and 0 and 2 as
  // FALSE.
  if (GetNumber(pApp, pszSection, "ReadOnly", n)) style.SetReadOnly(n & 1);
  if (GetNumber(pApp, pszSection, "FloatCell", n)) style.SetFloatCell(n & 1);
  if (GetNumber(pApp, pszSection, "FloodCell", n)) style.SetFloodCell(n & 1);
  if (GetNumber(pApp, pszSection, "MergeCell", n)) style.SetMergeCell((int)n);
  if (GetNumber(pApp, pszSection, "Draw3dFrame", n)) style.SetDraw3dFrame((int)n);
  // The cast keeps the low 16 bits: a stored 65537 becomes 1.
  if (GetNumber(pApp, pszSection, "ControlId", n)) style.SetControl((WORD)n);
  if (GetNumber(pApp, pszSection, "MaxLength", n)) style.SetMaxLength((WORD)n);
  if (GetNumber(pApp, pszSection, "VerticalScrollbar", n)) style.SetVerticalScrollbar(n & 1);
  CString s = Get(pApp, pszSection, "BaseStyle");
  // The leading "#" tells a style registered by resource id from a named one. Without a map
  // neither can be resolved and the base style is left unset.
  if (!s.IsEmpty() && pMap != NULL) {
    // A name the map does not know leaves the base style unset: it must not turn into the
    // standard style.
    WORD id = s[0] == '#' ? ResourceStyleId(*pMap, (UINT)atol((LPCSTR)s + 1)) : pMap->GetBaseStyleIdFromName(s);
    if (id != GX_STYLE_NOT_FOUND) style.SetBaseStyle(id);
  }
  s = Get(pApp, pszSection, "TextColor");
  // The array is not initialised and is used only when all three numbers were read. Each is cut to
  // a byte, so 300 becomes 44.
  long rgb[3];
  if (!s.IsEmpty() && GXProfileReadNumbers(s, ' ', rgb, 3) == 3)
    style.SetTextColor(RGB((BYTE)rgb[0], (BYTE)rgb[1], (BYTE)rgb[2]));
  if (GetNumber(pApp, pszSection, "WrapText", n)) style.SetWrapText(n & 1);
  if (GetNumber(pApp, pszSection, "AutoSize", n)) style.SetAutoSize(n & 1);
  if (GetNumber(pApp, pszSection, "AllowEnter", n)) style.SetAllowEnter(n & 1);
  if (GetNumber(pApp, pszSection, "Enabled", n)) style.SetEnabled(n & 1);
  if (GetNumber(pApp, pszSection, "TriState", n)) style.SetTriState(n & 1);
  s = Get(pApp, pszSection, "Value");
  if (!s.IsEmpty()) style.SetValue(s);
  s = Get(pApp, pszSection, "Interior");
  if (!s.IsEmpty()) style.SetInterior(CGXBrush(s));
  if (GetNumber(pApp, pszSection, "Format", n)) style.SetFormat((unsigned)n);
  if (GetNumber(pApp, pszSection, "Places", n)) style.SetPlaces((unsigned)n);
  s = Get(pApp, pszSection, "ChoicesList");
  if (!s.IsEmpty()) style.SetChoiceList(GXProfileUnescapeChoiceList(s));
  s = Get(pApp, pszSection, "Font");
  if (!s.IsEmpty()) style.SetFont(CGXFont(s));
  // The sides use the same index into kBorderKeys as in WriteStyle, which is what makes the
  // rotated keys cancel out. A change to that table would move the borders of profiles already
  // stored.
  if (Get(pApp, pszSection, "Borders") == "1") {
    for (int side = 0; side < 4; ++side) {
      s = Get(pApp, pszSection, kBorderKeys[side]);
      if (!s.IsEmpty()) style.SetBorders(side, CGXBorderPen(s));
    }
  }
  // The ids to look for come from the styles map, not from the profile. User attributes that the
  // map does not know, or all of them when there is no map, are not read.
  if (pMap != NULL) {
    for (POSITION pos = pMap->m_mwpUserAttrInfo.GetStartPosition(); pos != NULL;) {
      WORD id;
      void* pv;
      pMap->m_mwpUserAttrInfo.GetNextAssoc(pos, id, pv);
      CString key;
      key.Format("UA%u", (unsigned)id);
      s = Get(pApp, pszSection, key);
      if (!s.IsEmpty()) style.SetUserAttribute(id, s);
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Styles map

void CGXGridProfileImp::WriteStylesMap(const CGXStylesMap& map) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  LPCSTR pszSection = map.m_strMapName.IsEmpty() ? "Styles" : (LPCSTR)map.m_strMapName;
  const BOOL bRegistry = UsesRegistry(pApp);
  if (bRegistry) {
    // The names are collected before any key is deleted, because RegEnumKey works by index and
    // deleting during the enumeration would shift the remaining keys.
    CStringArray names;
    ListNames(pApp, pszSection, names, TRUE);
    if (HKEY hApp = pApp->GetAppRegistryKey()) {
      for (INT_PTR i = 0; i < names.GetSize(); ++i) ::RegDeleteKeyA(hApp, CString(pszSection) + "\\" + names[i]);
      ::RegCloseKey(hApp);
    }
  } else {
    // The NULL key deletes the map's section, which is only the list of names. ReadStylesMap goes
    // by that list, so the section of a style no longer listed is not read.
    Put(pApp, pszSection, NULL, NULL);
  }
  // In id order: the order in which the styles were registered.
  for (UINT id = 0; id <= map.m_nLastId; ++id) {
    void* pv = NULL;
    if (!map.m_mwpIdInfo.Lookup((WORD)id, pv)) continue;
    const CGXStylesMapBaseStyleEntry* e = static_cast<const CGXStylesMapBaseStyleEntry*>(pv);
    const CString name = ProfileName(e->strName, e->nResourceId);
    // The reader uses only the key name and ignores the "1". The registry needs no such entry,
    // because there the sub-keys themselves are the list.
    if (!bRegistry) Put(pApp, pszSection, name, "1");
    if (e->pStyle != NULL) WriteStyle(*e->pStyle, StyleSection(pApp, pszSection, name), &map);
  }
}

// Works in two passes: names that are unknown are first registered with an empty style, then each
// style is read and registered again under its name. FALSE is answered before the map is changed,
// so it keeps the styles it had.
BOOL CGXGridProfileImp::ReadStylesMap(CGXStylesMap& map) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return FALSE;
  LPCSTR pszSection = map.m_strMapName.IsEmpty() ? "Styles" : (LPCSTR)map.m_strMapName;
  const BOOL bRegistry = UsesRegistry(pApp);
  if (bRegistry) {
    HKEY hApp = pApp->GetAppRegistryKey();
    if (hApp == NULL) return FALSE;
    ::RegCloseKey(hApp);
  }
  CStringArray names;
  ListNames(pApp, pszSection, names, bRegistry);
  if (names.GetSize() == 0) return FALSE;
  // Every name is known before any style is read, so that a base style named by a style
  // listed before it is found.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CGXStyle empty;
    if (names[i][0] == '#') {
      // Names already registered are left alone in this pass. The empty style only reserves an id
      // for names that do not have one yet.
      if (ResourceStyleId(map, (UINT)atol((LPCSTR)names[i] + 1)) == GX_STYLE_NOT_FOUND)
        map.RegisterStyle((UINT)atol((LPCSTR)names[i] + 1), empty);
    } else if (map.GetBaseStyleIdFromName(names[i]) == GX_STYLE_NOT_FOUND) {
      map.RegisterStyle(names[i], empty);
    }
  }
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // The style is made by the map but belongs to this loop, which deletes it after RegisterStyle.
    // It is filled by ReadStyle, which also needs the map to resolve base styles and user
    // attributes.
    CGXStyle* pStyle = map.CreateStyle();
    ReadStyle(*pStyle, StyleSection(pApp, pszSection, names[i]), &map);
    if (names[i][0] == '#')
      map.RegisterStyle((UINT)atol((LPCSTR)names[i] + 1), *pStyle);
    else
      map.RegisterStyle(names[i], *pStyle);
    delete pStyle;
  }
  // These cached ids are looked up again after the registrations above, as those may have added
  // styles to the map.
  map.m_wStyleStandard = map.GetBaseStyleId(GX_IDS_STYLE_STANDARD);
  map.m_wStyleColHeader = map.GetBaseStyleId(GX_IDS_STYLE_COLHEADER);
  map.m_wStyleRowHeader = map.GetBaseStyleId(GX_IDS_STYLE_ROWHEADER);
  CGXStyle* pStandard = NULL;
  // The profile may hold only some attributes of the standard style, so the defaults are applied
  // to it after reading, in the gxApplyNew mode.
  if (map.LookupStyle(map.m_wStyleStandard, pStandard) && pStandard != NULL) {
    CGXStyle defaults;
    defaults.SetDefault();
    pStandard->ChangeStyle(defaults, gxApplyNew);
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Properties

namespace {
// Ties a profile key to a member of CGXProperties through a pointer to member. Writer and reader
// loop over the same tables, so a flag added as one row is both stored and restored.
struct FlagKey {
  const char* pszKey;
  BOOL CGXProperties::*pMember;
};
// The key texts are the stored form: renaming one makes existing profiles lose that flag, while
// the order of the rows does not matter.
const FlagKey kDisplayFlags[] = {{"MarkColumnHeader", &CGXProperties::m_bMarkColHeader},
                                 {"MarkRowHeader", &CGXProperties::m_bMarkRowHeader},
                                 {"3dHeader", &CGXProperties::m_b3dButtons},
                                 {"HorizontalLines", &CGXProperties::m_bDisplayHorzLines},
                                 {"VerticalLines", &CGXProperties::m_bDisplayVertLines}};
const FlagKey kPrintFlags[] = {{"Page Order", &CGXProperties::m_bPageOrder},
                               {"Print Vertical Lines", &CGXProperties::m_bPrintVertLines},
                               {"Print Horizontal Lines", &CGXProperties::m_bPrintHorzLines},
                               {"Print Only Black&White", &CGXProperties::m_bBlackWhite},
                               {"Print Row Headers", &CGXProperties::m_bPrintRowHeaders},
                               {"Print Column Headers", &CGXProperties::m_bPrintColHeaders},
                               {"Center Vertical", &CGXProperties::m_bCenterVertical},
                               {"Center Horizontal", &CGXProperties::m_bCenterHorizontal},
                               {"Print Frame", &CGXProperties::m_bPrintFrame}};

// The result may point into prop.m_sSection, so it is valid only while that string exists and is
// not changed.
LPCSTR Section(const CGXProperties& prop) { return prop.m_sSection.IsEmpty() ? "Grid" : (LPCSTR)prop.m_sSection; }
}  // namespace

void CGXGridProfileImp::WriteProperties(const CGXProperties& prop) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  LPCSTR pszSection = Section(prop);
  CString s;
  // The two arrays run in parallel, name i belonging to colour i. Testing both sizes keeps the
  // index valid if one of them is shorter.
  for (INT_PTR i = 0; i < prop.m_colorNames.GetSize() && i < prop.m_colors.GetSize(); ++i) {
    s.Format("%lu", (unsigned long)prop.m_colors[i]);
    Put(pApp, pszSection, prop.m_colorNames[i], s);
  }
  for (const FlagKey& f : kDisplayFlags) PutNumber(pApp, pszSection, f.pszKey, TRUE, (long)(prop.*f.pMember));
  CWordArray ids;
  prop.GetUserPropertyIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const CGXStyle& style = prop.GetUserProperty(ids[i]);
    if (!style.GetIncludeValue()) continue;
    s.Format("UP%u", (unsigned)ids[i]);
    Put(pApp, pszSection, s, style.GetValue());
  }
  for (const FlagKey& f : kPrintFlags) PutNumber(pApp, pszSection, f.pszKey, TRUE, (long)(prop.*f.pMember));
  // The order is top, left, bottom, right and must match pMargins in ReadProperties. Margins of
  // 10, 20, 30 and 40 are stored as "10,20,30,40".
  s.Format("%ld,%ld,%ld,%ld", (long)prop.m_nTopMargin, (long)prop.m_nLeftMargin, (long)prop.m_nBottomMargin,
           (long)prop.m_nRightMargin);
  Put(pApp, pszSection, "Margins", s);
  PutNumber(pApp, pszSection, "Start Page Numbering", TRUE, prop.m_nFirstPage);
  s.Format("%ld,%ld", (long)prop.m_nHeaderDistance, (long)prop.m_nFooterDistance);
  Put(pApp, pszSection, "Distances", s);
}

BOOL CGXGridProfileImp::ReadProperties(CGXProperties& prop) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return FALSE;
  LPCSTR pszSection = Section(prop);
  // A missing section must be noticed before anything is read: further down an absent user
  // property entry switches its value off, so reading on would clear those values. On FALSE the
  // properties are unchanged.
  if (UsesRegistry(pApp)) {
    HKEY hApp = pApp->GetAppRegistryKey();
    if (hApp == NULL) return FALSE;
    HKEY hKey = NULL;
    const LONG l = ::RegOpenKeyExA(hApp, pszSection, 0, KEY_READ, &hKey);
    ::RegCloseKey(hApp);
    if (l != ERROR_SUCCESS) return FALSE;
    ::RegCloseKey(hKey);
  } else {
    CStringArray keys;
    ListNames(pApp, pszSection, keys, FALSE);
    if (keys.GetSize() == 0) return FALSE;
  }
  CString s;
  for (INT_PTR i = 0; i < prop.m_colorNames.GetSize() && i < prop.m_colors.GetSize(); ++i) {
    s = Get(pApp, pszSection, prop.m_colorNames[i]);
    // Base 0 lets strtoul accept "255" and "0xFF" alike, but also takes a leading zero as octal,
    // so "010" is 8. WriteProperties stores plain decimal.
    if (!s.IsEmpty()) prop.m_colors[i] = strtoul(s, NULL, 0);
  }
  long n;
  for (const FlagKey& f : kDisplayFlags)
    if (GetNumber(pApp, pszSection, f.pszKey, n)) prop.*f.pMember = (BOOL)n;
  // Only user properties already registered in prop are looked up; entries for other ids are
  // ignored.
  CWordArray ids;
  prop.GetUserPropertyIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    CString key;
    key.Format("UP%d", (int)ids[i]);
    s = Get(pApp, pszSection, key);
    const CGXPropertiesUserProperty* e = prop.GetUserPropertyEntry(ids[i]);
    if (e == NULL || e->pStyle == NULL) continue;
    // Unlike the flags, which keep their value when the entry is missing, a user property without
    // an entry loses its value.
    if (s.IsEmpty())
      e->pStyle->SetIncludeValue(FALSE);
    else
      e->pStyle->SetValue(s);
  }
  for (const FlagKey& f : kPrintFlags)
    if (GetNumber(pApp, pszSection, f.pszKey, n)) prop.*f.pMember = (BOOL)n;
  long m[4];
  const int nMargins = GXProfileReadNumbers(Get(pApp, pszSection, "Margins"), ',', m, 4);
  int* const pMargins[4] = {&prop.m_nTopMargin, &prop.m_nLeftMargin, &prop.m_nBottomMargin, &prop.m_nRightMargin};
  // Only the numbers actually read are assigned: "10,20" sets the top and left margins and leaves
  // the bottom and right ones as they were.
  for (int i = 0; i < nMargins; ++i) *pMargins[i] = (int)m[i];
  if (GetNumber(pApp, pszSection, "Start Page Numbering", n)) prop.m_nFirstPage = (int)n;
  // Reuses the array of the margins. The count tells which elements are new, so a distance missing
  // from the text cannot pick up an old margin.
  const int nDist = GXProfileReadNumbers(Get(pApp, pszSection, "Distances"), ',', m, 2);
  if (nDist > 0) prop.m_nHeaderDistance = (int)m[0];
  if (nDist > 1) prop.m_nFooterDistance = (int)m[1];
  return TRUE;
}

// The test of the slot makes repeated calls harmless: an object that is already installed, of
// whatever class, is kept.
void AFXAPI GXEnableGridProfile() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pGridProfileImp == NULL) p->m_pGridProfileImp = new CGXGridProfileImp;
}
