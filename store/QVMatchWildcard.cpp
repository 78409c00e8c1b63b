// QVMatchWildcard.cpp - the filter and search patterns of the views: "%" stands for any text,
// every other character for itself.
//
// The pattern is cut at its "%"s into pieces: the first piece must begin the text, the last
// must end it, and each piece between is found at its leftmost place after the previous one
// (leftmost is always right when the only wildcard matches any text). Each piece is searched
// in time linear in the text (FindPiece), so a match costs time linear in pattern and text
// whatever they hold: no backtracking and no buffer of fixed size.
#include <string.h>

#include <string>
#include <vector>

#include "CData2Str.h"

namespace {

template <class C>
bool SameAt(const C* p, const C* t, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != t[i]) return false;
  return true;
}

// Leftmost place of the piece in t[from, to), or npos. Short pieces are compared in place
// (at most SHORT_PIECE steps per character); longer ones go through a prefix table
// (Knuth-Morris-Pratt), so a search is linear in the text either way.
enum { SHORT_PIECE = 8 };

template <class C>
size_t FindPiece(const C* piece, size_t nPiece, const C* t, size_t from, size_t to, std::vector<size_t>& fail) {
  if (nPiece > to - from) return std::string::npos;
  if (nPiece <= SHORT_PIECE) {
    for (size_t i = from; i + nPiece <= to; ++i)
      if (t[i] == piece[0] && SameAt(piece, t + i, nPiece)) return i;
    return std::string::npos;
  }
  fail.assign(nPiece, 0);
  for (size_t i = 1, k = 0; i < nPiece; ++i) {
    while (k > 0 && piece[i] != piece[k]) k = fail[k - 1];
    if (piece[i] == piece[k]) ++k;
    fail[i] = k;
  }
  for (size_t i = from, k = 0; i < to; ++i) {
    while (k > 0 && t[i] != piece[k]) k = fail[k - 1];
    if (t[i] == piece[k]) ++k;
    if (k == nPiece) return i + 1 - nPiece;
  }
  return std::string::npos;
}

template <class C>
bool MatchPieces(const C* p, size_t np, const C* t, size_t nt) {
  const C star = static_cast<C>('%');
  size_t first = 0;
  while (first < np && p[first] != star) ++first;
  if (first == np) return np == nt && SameAt(p, t, np);
  size_t last = np - 1;
  while (p[last] != star) --last;
  const size_t nSuffix = np - last - 1;
  if (nt < first + nSuffix || !SameAt(p, t, first) || !SameAt(p + last + 1, t + nt - nSuffix, nSuffix)) return false;
  const size_t to = nt - nSuffix;
  size_t at = first;
  std::vector<size_t> fail;
  for (size_t i = first + 1; i < last;) {
    size_t next = i;
    while (p[next] != star) ++next;
    if (next > i) {
      const size_t found = FindPiece(p + i, next - i, t, at, to, fail);
      if (found == std::string::npos) return false;
      at = found + (next - i);
    }
    i = next + 1;
  }
  return true;
}

bool IsSingleByte(const char* psz, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(psz[i]) >= 0x80) return false;
  return true;
}

// Characters, not bytes, are matched: a double-byte character's second byte may equal a
// single-byte character of the pattern. A short text is widened on the stack.
class WideText {
public:
  WideText(const char* psz, size_t n) : p_(local_), n_(0) {
    if (n == 0 || n > 0x7fffffff) return;
    wchar_t* pOut = local_;
    if (n > LOCAL) {  // a character never takes more wide units than bytes
      heap_.resize(n);
      pOut = &heap_[0];
      p_ = pOut;
    }
    const int nWide = MultiByteToWideChar(CP_ACP, 0, psz, static_cast<int>(n), pOut, static_cast<int>(n));
    n_ = nWide > 0 ? static_cast<size_t>(nWide) : 0;
  }
  const wchar_t* data() const { return p_; }
  size_t size() const { return n_; }

private:
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;
  enum { LOCAL = 256 };
  wchar_t local_[LOCAL];
  std::wstring heap_;
  const wchar_t* p_;
  size_t n_;
};

}  // namespace

bool MatchWildcard(LPCSTR pszPattern, LPCSTR pszText) {
  if (!pszPattern || !*pszPattern) return true;
  const char* pText = pszText ? pszText : "";
  size_t nText = strlen(pText);
  std::string kept;  // the text without its line feeds, when it has any
  if (memchr(pText, '\n', nText)) {
    kept.reserve(nText);
    for (size_t i = 0; i < nText; ++i)
      if (pText[i] != '\n') kept += pText[i];
    pText = kept.data();
    nText = kept.size();
  }
  const size_t np = strlen(pszPattern);
  if (IsSingleByte(pszPattern, np) && IsSingleByte(pText, nText)) return MatchPieces(pszPattern, np, pText, nText);
  const WideText p(pszPattern, np);
  const WideText t(pText, nText);
  return MatchPieces(p.data(), p.size(), t.data(), t.size());
}

bool MatchWildcardWhole(LPCSTR pszPattern, LPCSTR pszText) {
  const char* pText = pszText ? pszText : "";
  const size_t nText = strlen(pText);
  const size_t np = pszPattern ? strlen(pszPattern) : 0;
  if (np == 0) return nText == 0;
  if (IsSingleByte(pszPattern, np) && IsSingleByte(pText, nText)) return MatchPieces(pszPattern, np, pText, nText);
  const WideText p(pszPattern, np);
  const WideText t(pText, nText);
  return MatchPieces(p.data(), p.size(), t.data(), t.size());
}
