// Target "maskedit": an input mask (up to the first NUL byte), then a key sequence typed
// into it: 1 Backspace, 2 Delete, 3 Home, 4 End, 5 Left, 6 Right, 7 Insert (toggle),
// 11 select (two bytes follow: start, end), 12 paste (the text up to the next 12 is read as
// input characters when the byte after it is odd, else as a display text), 14 prompt (one
// byte follows), any other byte is typed. The mask must keep one value per position, its
// literals in place, every value one character, and the selection inside the entry.
#include "QvFuzz.h"

#include <afx.h>

#include <cstring>

#include "GXMaskData.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  auto add = [&seeds](const char* p, size_t n) { seeds.emplace_back(p, p + n); };
  const char a[] = "(###) ###-####\0" "5551\1\1\3" "12\4\5\5x";
  add(a, sizeof a - 1);
  const char b[] = "##-##\0" "123\3\7" "9\2\2\13\1\3" "7";
  add(b, sizeof b - 1);
  const char c[] = "\\##LLLUUU?A&\0" "#1ABCabc1z!\14*\3 \6\6\6\6\6\6\6\6\6\6\6\6\6";
  add(c, sizeof c - 1);
  const char d[] = "\0" "free text\3\2\2\14\1" "55512\14" "\5\5\1";
  add(d, sizeof d - 1);
  const char e[] = "&#\\\0" "a\3x\14" "(555) 123-4___\14\2\4\1\1\1";
  add(e, sizeof e - 1);
}

QvFuzzVerdict Check(CGXMaskData& m, const CStringArray& mask, const CByteArray& lit, CGXMaskEditor& ed,
                    std::string& why) {
  const int n = (int)mask.GetSize();
  if (n > 0 && m.GetCount() != n) {
    why = "value count differs from the positions";
    return QVFUZZ_FAILED;
  }
  if (n == 0 && m.GetCount() > m.GetMaxLength()) {
    why = "free text beyond its maximum length";
    return QVFUZZ_FAILED;
  }
  for (int i = 0; i < m.GetCount(); ++i) {
    const int len = m.m_astrValues[i].GetLength();
    if (len < 1 || len > 2) {
      why = "a value that is not one character";
      return QVFUZZ_FAILED;
    }
    if (i < n && lit[i] && m.m_astrValues[i] != mask[i]) {
      why = "a literal moved";
      return QVFUZZ_FAILED;
    }
  }
  if (ed.m_nSelStart < 0 || ed.m_nSelEnd < 0 || ed.m_nSelStart > m.GetCount() + 1 || ed.m_nSelEnd > m.GetCount() + 1) {
    why = "selection outside the entry";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string all(reinterpret_cast<const char*>(d), n);
  const size_t nul = all.find('\0');
  const std::string maskText = all.substr(0, nul);
  const std::string keys = nul == std::string::npos ? std::string() : all.substr(nul + 1);
  CGXMaskData m;
  m.SetMask(maskText.c_str());
  m.SetMaxLength(64);
  if (!m.IsEmptyMask()) m.SetMaxLength(INT_MAX);
  m.ResetValues();
  const CStringArray& mask = m.m_astrMask;
  CByteArray lit;
  lit.Copy(m.m_abLiteral);
  CGXMaskEditor ed(&m);
  ed.SetSel(m.NextInputPos(-1) < 0 ? 0 : m.NextInputPos(-1), m.NextInputPos(-1) < 0 ? 0 : m.NextInputPos(-1));
  for (size_t i = 0; i < keys.size(); ++i) {
    const unsigned char k = (unsigned char)keys[i];
    switch (k) {
    case 1: ed.Backspace(); break;
    case 2: ed.Delete(); break;
    case 3: ed.Home(FALSE); break;
    case 4: ed.End(FALSE); break;
    case 5: ed.Left(); break;
    case 6: ed.Right(); break;
    case 7: ed.m_bInsertMode = !ed.m_bInsertMode; break;
    case 11:
      if (i + 2 < keys.size()) {
        int s = (unsigned char)keys[i + 1] % (m.GetCount() + 1), e = (unsigned char)keys[i + 2] % (m.GetCount() + 1);
        ed.SetSel(s < e ? s : e, s < e ? e : s);
        i += 2;
      }
      break;
    case 12: {
      size_t end = keys.find('\14', i + 1);
      if (end == std::string::npos) end = keys.size();
      const std::string text = keys.substr(i + 1, end - i - 1);
      const BOOL bInput = end + 1 < keys.size() && ((unsigned char)keys[end + 1] & 1);
      ed.ReplaceSel(text.c_str(), bInput);
      // The same text converted as a stored value and as a display text.
      CGXMaskData conv;
      conv.SetMask(maskText.c_str());
      if (conv.SetDisplayText(text.c_str(), -1, FALSE) < 0 || !conv.IsValid()) conv.SetData(text.c_str(), -1, FALSE);
      CString s;
      conv.GetData(s);
      conv.GetDisplayText(s);
      i = end;
      break;
    }
    case 14:
      if (i + 1 < keys.size()) {
        const char p[2] = {keys[i + 1], 0};
        m.SetPromptChar(p, TRUE);
        ++i;
      }
      break;
    default: ed.Char(CString((char)k, 1)); break;
    }
    if (Check(m, mask, lit, ed, why) != QVFUZZ_OK) return QVFUZZ_FAILED;
    CString s;
    m.GetData(s);
    m.GetDisplayText(s);
    m.GetTextEnd(m.GetCount());
    m.PosToOffset(ed.m_nSelEnd);
    m.OffsetToPos(ed.m_nSelEnd + 3);
    m.IsValid();
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(maskedit, "maskedit", "grid/tests/data/fuzz-maskedit", Seeds, Run);
