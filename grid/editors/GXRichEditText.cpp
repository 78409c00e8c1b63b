/*
 * Builds RTF source from plain text and moves RTF between strings and a rich edit window. Both
 * stream functions fill an EDITSTREAM whose cookie points at a local variable and whose callback
 * copies one block per call; the local stays alive because SendMessage returns only when the
 * stream has ended. The nesting depth is checked before streaming in, so a text that nests too
 * deep never gets as far as the callback.
 */
#include "GXRichEditText.h"

#include <richedit.h>

#include <cstdio>

#include <string>

namespace {

struct GXRichStreamIn {
  const char* pData;
  LONG nLength;
  LONG nPos;
};

// Hands out the next block, at most cb bytes. With 5000 bytes and cb at 4096, successive calls
// give 4096, 904 and 0, and a count of 0 ends the stream.
DWORD CALLBACK GXRichStreamInProc(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb) {
  GXRichStreamIn* p = reinterpret_cast<GXRichStreamIn*>(dwCookie);
  LONG n = p->nLength - p->nPos;
  if (n > cb) n = cb;
  if (n < 0) n = 0;
  memcpy(pbBuff, p->pData + p->nPos, (size_t)n);
  p->nPos += n;
  *pcb = n;
  return 0;
}

DWORD CALLBACK GXRichStreamOutProc(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb) {
  std::string* p = reinterpret_cast<std::string*>(dwCookie);
  if (cb <= 0) {
    *pcb = 0;
    // A nonzero result stops the stream and ends up in dwError, which makes GXStreamOutRTF return
    // FALSE.
    return 1;
  }
  p->append(reinterpret_cast<const char*>(pbBuff), (size_t)cb);
  *pcb = cb;
  return 0;
}

}  // namespace

CString AFXAPI GXRichTextFromPlain(LPCSTR pszText, int nMaxLength) {
  std::string plain(pszText ? pszText : "");
  if (nMaxLength > 0 && (int)plain.size() > nMaxLength) {
    // Cut at a character boundary.
    size_t nCut = 0;
    while (nCut < plain.size()) {
      const size_t nChar = ::IsDBCSLeadByte((BYTE)plain[nCut]) && nCut + 1 < plain.size() ? 2 : 1;
      // With a limit of 3, two ASCII characters followed by a double-byte one stop at nCut 2,
      // because 2 + 2 exceeds 3.
      if (nCut + nChar > (size_t)nMaxLength) break;
      nCut += nChar;
    }
    plain.resize(nCut);
  }
  std::string rtf = "{\\rtf1 ";
  static const char szHex[] = "0123456789abcdef";
  for (size_t i = 0; i < plain.size(); ++i) {
    const unsigned char c = (unsigned char)plain[i];
    if (c >= 0x80) {
      // A character beyond ASCII as its Unicode value: the bytes of a double-byte character
      // may look like "\\" or a brace, and the reader must not take them one by one.
      const int nBytes = ::IsDBCSLeadByte(c) && i + 1 < plain.size() ? 2 : 1;
      WCHAR w[2] = {0, 0};
      if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, plain.data() + i, nBytes, w, 2) == 1) {
        char sz[16];
        // The RTF control word takes a signed 16-bit number, so U+FF21 is written as -223. The
        // question mark is the substitute for readers without Unicode.
        snprintf(sz, sizeof(sz), "\\u%d?", (int)(short)w[0]);
        rtf += sz;
      } else {
        for (int k = 0; k < nBytes; ++k) {
          const unsigned char b = (unsigned char)plain[i + k];
          rtf += "\\'";
          rtf += szHex[b >> 4];
          rtf += szHex[b & 0xF];
        }
      }
      i += nBytes - 1;
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += (char)c;
    } else if (c == '\r') {
      // CR LF is one line break, so the LF is skipped here and does not add a second \par.
      if (i + 1 < plain.size() && plain[i + 1] == '\n') ++i;
      rtf += "\\par ";
    } else if (c == '\n') {
      rtf += "\\par ";
    } else if (c == '\t') {
      rtf += "\\tab ";
    } else if (c < 0x20) {
      rtf += "\\'";
      rtf += szHex[c >> 4];
      rtf += szHex[c & 0xF];
    } else {
      rtf += (char)c;
    }
  }
  rtf += "}";
  return CString(rtf.c_str(), (int)rtf.size());
}

BOOL AFXAPI GXLoadRichEditLibrary() {
  static HMODULE hLib = NULL;
  // A failed load leaves hLib NULL, so the next call tries again.
  if (hLib == NULL) hLib = ::LoadLibraryA("riched20.dll");
  return hLib != NULL;
}

BOOL AFXAPI GXRtfNestingWithin(LPCSTR pszRtf, int nLength, int nMaxDepth) {
  // Braces inside \binN data count too: the system's control does not skip that data when
  // it nests groups.
  int nDepth = 0;
  for (int i = 0; i < nLength; ++i) {
    const char c = pszRtf[i];
    if (c == '\\') {
      // After a backslash that starts a control word this skips a letter, which does not affect
      // the count.
      ++i;  // an escaped brace or backslash is text
    } else if (c == '{') {
      if (++nDepth > nMaxDepth) return FALSE;
    } else if (c == '}') {
      if (nDepth > 0) --nDepth;
    }
  }
  return TRUE;
}

BOOL AFXAPI GXStreamInRTF(HWND hRichEdit, const CString& strRtf) {
  if (hRichEdit == NULL) return FALSE;
  if (!GXRtfNestingWithin(strRtf, strRtf.GetLength(), GX_RTF_MAX_DEPTH)) {
    ::SendMessageA(hRichEdit, WM_SETTEXT, 0, (LPARAM) "");
    return FALSE;
  }
  GXRichStreamIn in = {(LPCSTR)strRtf, strRtf.GetLength(), 0};
  EDITSTREAM es = {};
  es.dwCookie = (DWORD_PTR)&in;
  es.pfnCallback = GXRichStreamInProc;
  ::SendMessageA(hRichEdit, EM_STREAMIN, SF_RTF, (LPARAM)&es);
  return es.dwError == 0;
}

BOOL AFXAPI GXStreamOutRTF(CString& strRtf, HWND hRichEdit) {
  std::string out;
  if (hRichEdit == NULL) return FALSE;
  EDITSTREAM es = {};
  es.dwCookie = (DWORD_PTR)&out;
  es.pfnCallback = GXRichStreamOutProc;
  ::SendMessageA(hRichEdit, EM_STREAMOUT, SF_RTF, (LPARAM)&es);
  // Replaced even when the stream failed; strRtf then holds what arrived before the error.
  strRtf = CString(out.c_str(), (int)out.size());
  return es.dwError == 0;
}
