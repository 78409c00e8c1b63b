// Target "richtext": RTF cell values (from stored styles and pasted data) streamed into a
// hidden rich edit window and out again, and plain texts made into RTF values. The first byte
// chooses: even, the rest is RTF: streaming in and out must return, and the streamed-out RTF
// must give the same plain text again; odd, the rest is plain text: made into an RTF value it
// must read back as itself (printable single-byte texts).
#include "QvFuzz.h"

#include <afxwin.h>

#include <algorithm>
#include <cstring>

#include "GXRichEditText.h"

namespace {

HWND RichWindow() {
  static HWND hWnd = NULL;
  if (hWnd == NULL && GXLoadRichEditLibrary())
    hWnd = ::CreateWindowExA(0, "RichEdit20A", "", ES_MULTILINE, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
  return hWnd;
}

std::string Shown(HWND hWnd) {
  const int n = ::GetWindowTextLengthA(hWnd);
  std::string s((size_t)n + 1, '\0');
  ::GetWindowTextA(hWnd, &s[0], n + 1);
  s.resize(strlen(s.c_str()));
  return s;
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {"\x00{\\rtf1 abc}",
                         "\x00{\\rtf1\\ansi {\\b bold}\\par {\\i it}\\'83\\'5c}",
                         "\x00{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1\\fs40 x}",
                         "\x00{\\rtf1 {{{{{{{{{{",
                         "\x00{\\rtf1 \\bin5 abcde}",
                         "\x01"
                         "a{b}\\c",
                         "\x01"
                         "plain \\par text",
                         "\x01"
                         "}{"};
  for (const char* t : texts) seeds.push_back(QvFuzzBytes(t, t + 1 + strlen(t + 1)));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  HWND hWnd = RichWindow();
  if (n == 0 || hWnd == NULL) return QVFUZZ_OK;
  std::string text(reinterpret_cast<const char*>(d + 1), n - 1);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  if ((d[0] & 1) == 0) {
    GXStreamInRTF(hWnd, CString(text.c_str(), (int)text.size()));
    const std::string shown = Shown(hWnd);
    CString strOut;
    GXStreamOutRTF(strOut, hWnd);
    GXStreamInRTF(hWnd, strOut);
    if (Shown(hWnd) != shown) {
      why = "streamed-out RTF reads back as another text";
      return QVFUZZ_FAILED;
    }
    return QVFUZZ_OK;
  }
  const CString strRtf = GXRichTextFromPlain(text.c_str());
  GXStreamInRTF(hWnd, strRtf);
  bool bPrintable = true;
  for (char c : text) bPrintable = bPrintable && c >= 0x20 && c < 0x7F;
  if (bPrintable && Shown(hWnd) != text) {
    why = "a plain text does not read back as itself";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(richtext, "richtext", "grid/tests/data/fuzz-richtext", Seeds, Run);
