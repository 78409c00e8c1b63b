// Target "clipboardcells": the grid's own clipboard form of cells ("Grid Styles"), as a paste
// reads it from another grid or another process: counts and one array of styles.
#include "QvFuzz.h"

#include <afx.h>

#include "GXDocSerialize.h"
#include "GXGridClipboard.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {

CGXStylesMap& Map() {
  static CGXStylesMap* s_pMap = [] {
    GXEnableStyleSerialize();
    GXEnableVX5CompatibleSerialize();
    CGXStylesMap* p = new CGXStylesMap;
    p->CreateStandardStyles();
    return p;
  }();
  return *s_pMap;
}

void DeleteStyles(CObArray& a) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i) delete a.GetAt(i);
  a.RemoveAll();
}

std::vector<BYTE> Write(DWORD nRows, DWORD nCols, const CObArray& styles) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    ar.m_pContextObject = &Map();
    GXWriteClipboardCells(ar, nRows, nCols, styles);
  }
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Reads bytes; TRUE with the styles when the form was accepted.
BOOL Read(const unsigned char* d, size_t n, DWORD& nRows, DWORD& nCols, CObArray& styles) {
  CMemFile f(const_cast<BYTE*>(d), (UINT)n);
  CArchive ar(&f, CArchive::load);
  ar.m_pContextObject = &Map();
  CString sError;
  const BOOL bOk = GXReadClipboardCells(ar, nRows, nCols, styles, sError);
  ar.Abort();
  return bOk;
}

// Seeds as a copy of a block writes them: values, formats, fonts, base styles, empty cells.
void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CObArray a;
  for (int i = 0; i < 6; ++i) {
    if (i == 4) {
      a.Add(NULL);
      continue;
    }
    CGXStyle* p = new CGXStyle;
    p->SetValue(i == 0 ? "1" : i == 1 ? "text\twith tab" : "3.5");
    if (i == 2) p->SetHorizontalAlignment(DT_RIGHT).SetFont(CGXFont().SetBold(TRUE).SetFaceName("Tahoma"));
    if (i == 3) p->SetBaseStyle(Map().m_wStyleColHeader).SetUserAttribute(51022, "tip");
    if (i == 5) p->SetInterior(RGB(200, 10, 10)).SetWrapText(TRUE);
    a.Add(p);
  }
  std::vector<BYTE> b = Write(2, 3, a);
  seeds.push_back(QvFuzzBytes(b.begin(), b.end()));
  CObArray one;
  one.Add(a.GetAt(0));
  b = Write(1, 1, one);
  seeds.push_back(QvFuzzBytes(b.begin(), b.end()));
  DeleteStyles(a);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  DWORD nRows = 0, nCols = 0;
  CObArray styles;
  if (!Read(d, n, nRows, nCols, styles)) return QVFUZZ_OK;
  if ((ULONGLONG)styles.GetSize() != (ULONGLONG)nRows * nCols || !GXClipboardCellsFit(nRows, nCols)) {
    DeleteStyles(styles);
    why = "an accepted cell form breaks its own limits";
    return QVFUZZ_FAILED;
  }
  // What was accepted writes, reads back and writes the same bytes again.
  std::vector<BYTE> once = Write(nRows, nCols, styles);
  DeleteStyles(styles);
  DWORD r2 = 0, c2 = 0;
  if (!Read(once.data(), once.size(), r2, c2, styles) || r2 != nRows || c2 != nCols) {
    DeleteStyles(styles);
    why = "an accepted cell form did not read back after writing";
    return QVFUZZ_FAILED;
  }
  std::vector<BYTE> twice = Write(r2, c2, styles);
  DeleteStyles(styles);
  if (once != twice) {
    why = "an accepted cell form wrote different bytes after a round trip";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(clipboardcells, "clipboardcells", nullptr, Seeds, Run);
