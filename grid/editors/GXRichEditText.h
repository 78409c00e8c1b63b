// GXRichEditText.h - rich text values of the rich edit cells: plain text made into an RTF
// value, and streaming RTF into and out of a rich edit window ("RichEdit20A" of riched20.dll).
//
// Design note
//   Invariants:
//     1. A plain text becomes "{\rtf1 " + text + "}" with "\", "{" and "}" escaped, line
//        breaks as "\par " and every character beyond ASCII as its Unicode value, so that typed text
//        is never read as control words and a double-byte character whose second byte looks
//        like "\" or a brace stays one character.
//     2. A maximum length cuts the plain text before escaping, never inside a double-byte
//        character.
//     3. Streaming hands the whole text to the window and takes the whole stream back,
//        however long, in the window's own blocks.
//     4. RTF whose groups nest deeper than GX_RTF_MAX_DEPTH never reaches the window (the
//        system's rich edit control does not survive hostile nesting): streaming it in
//        empties the window and answers FALSE.
#pragma once

#include <afxwin.h>

// "{\rtf1 " + the escaped text + "}"; nMaxLength > 0 keeps at most that many bytes.
CString AFXAPI GXRichTextFromPlain(LPCSTR pszText, int nMaxLength = 0);
// Loads riched20.dll once; FALSE when the library is not there.
BOOL AFXAPI GXLoadRichEditLibrary();
// Deepest nesting of RTF groups a value may have: below what the system's rich edit control
// survives (32 here), and far above what stored and pasted values hold.
const int GX_RTF_MAX_DEPTH = 24;
// Whether the groups of the RTF text nest at most nMaxDepth deep (escaped braces are text;
// braces in the data of \binN count as groups, as the system's control reads them).
BOOL AFXAPI GXRtfNestingWithin(LPCSTR pszRtf, int nLength, int nMaxDepth);
// Streams RTF into a rich edit window (replacing its content); FALSE when the window or the
// nesting limit refuses.
BOOL AFXAPI GXStreamInRTF(HWND hRichEdit, const CString& strRtf);
// The window's content as RTF.
BOOL AFXAPI GXStreamOutRTF(CString& strRtf, HWND hRichEdit);
