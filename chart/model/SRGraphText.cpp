// SRGraphText.cpp - the chart's data from a table in delimited text (tab, comma; lines end at
// CR, LF, CR LF or '|').
#include "SRGraph.h"

#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

// Fills a chart from a delimited table in one pass: SetDataFromText pulls cells from a Tokenizer
// one at a time, and a small state machine decides whether each is a column label, a row label or
// a value. The first token settles the layout: a number or an empty first line means bare values,
// while text or an empty first cell means a header line and a label at the start of each row.
// Columns become indexes and rows become groups. Bare tables get generated labels at the end, once
// both counts are known.
enum TokenKind { TOKEN_END, TOKEN_SEPARATOR, TOKEN_LINE_END, TOKEN_NUMBER, TOKEN_TEXT };

struct Token {
  TokenKind kind = TOKEN_END;
  double dValue = 0.0;
  std::string text;
};

bool IsCellEnd(char c) { return c == 0 || c == '\t' || c == ',' || c == '\r' || c == '\n' || c == '|'; }

// A cell that does not start with a number may still be a date: its serial counts then.
bool ParseDate(const std::string& text, double& dValue) {
  int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, NULL, 0);
  if (n <= 0) return false;
  std::wstring wide((size_t)n, L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
  DATE date;
  if (FAILED(::VarDateFromStr(&wide[0], LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &date))) return false;
  dValue = date;
  return true;
}

class Tokenizer {
public:
  explicit Tokenizer(const char* p) : m_p(p) {}

  // A cell swallows the one separator behind it, so a TOKEN_SEPARATOR by itself means an empty
  // cell: "1,,3" gives 1, a separator and 3, while "1,2," gives just two cells. At the terminator
  // m_p stays put, so further calls keep returning TOKEN_END.
  Token Next() {
    Token t;
    const char c = *m_p;
    if (c == 0) return t;
    if (c == '\t' || c == ',') {
      m_p++;
      t.kind = TOKEN_SEPARATOR;
      return t;
    }
    if (c == '\r' || c == '\n' || c == '|') {
      m_p++;
      if (c == '\r' && *m_p == '\n') m_p++;
      t.kind = TOKEN_LINE_END;
      return t;
    }
    const char* pStart = m_p;
    while (!IsCellEnd(*m_p)) m_p++;
    t.text.assign(pStart, m_p);
    if (*m_p == '\t' || *m_p == ',') m_p++;
    // sscanf is content with a leading number, so "12 kg" counts as 12; t.text keeps the whole
    // cell in case it serves as a label.
    if (sscanf(t.text.c_str(), "%lg", &t.dValue) == 1 || ParseDate(t.text, t.dValue))
      t.kind = TOKEN_NUMBER;
    else
      t.kind = TOKEN_TEXT;
    return t;
  }

private:
  const char* m_p;
};

// Index labels: base-26 digits, least significant first, as lower-case letters.
CString IndexLabel(int j) {
  // Index 0 gives "a", 25 "z", 26 "ab" and 27 "bb"; the loop tests at its end so that 0 still gets
  // a letter.
  CString s;
  do {
    s += (char)('a' + j % 26);
    j /= 26;
  } while (j > 0);
  return s;
}

}  // namespace

void SRGraph::SetDataFromText(LPCSTR lpszText) {
  if (lpszText == NULL || m_pDataManager == NULL) return;
  if (!m_nDataEmpty) Clear();
  enum { HEADER, ROW_START, VALUES, PLAIN } state = PLAIN;
  Tokenizer tokens(lpszText);
  int nCounter = 0, nLabelRow = 0, nValueRow = 0;
  bool bGenerateLabels = false;
  Token t = tokens.Next();
  switch (t.kind) {
    case TOKEN_NUMBER:
      SetValue(0, 0, t.dValue, 0);
      nCounter = 1;
      bGenerateLabels = true;
      break;
    case TOKEN_SEPARATOR:
      state = HEADER;
      break;
    case TOKEN_TEXT:
      SetHeaderText(t.text.c_str(), 1);
      state = HEADER;
      break;
    default:  // an empty first line: values start at group 1
      nValueRow = nLabelRow = 1;
      bGenerateLabels = true;
      break;
  }
  for (t = t.kind == TOKEN_END ? t : tokens.Next(); t.kind != TOKEN_END; t = tokens.Next()) {
    if (t.kind == TOKEN_LINE_END) {
      // The header's line end leaves both row counters alone, so the line below it fills group 0.
      if (state == HEADER) {
        state = ROW_START;
        nCounter = 0;
        continue;
      }
      nLabelRow++;
      nValueRow++;
      nCounter = 0;
      if (state != PLAIN) state = ROW_START;
      continue;
    }
    switch (state) {
      case HEADER:
        if (t.kind != TOKEN_SEPARATOR) {
          SetDataLabel(nCounter, 0, t.text.c_str());
          if (t.kind == TOKEN_TEXT) GetOrAddData(nCounter, 0)->SetNull(1);
        }
        nCounter++;
        break;
      case ROW_START:
        if (t.kind != TOKEN_SEPARATOR) SetGroupLabel(nLabelRow, t.text.c_str(), 1);
        state = VALUES;
        break;
      case VALUES:
      case PLAIN:
        if (t.kind == TOKEN_NUMBER) {
          SetValue(nCounter, nValueRow, t.dValue, 0);
        } else if (t.kind == TOKEN_SEPARATOR && state == VALUES) {
          SetValue(nCounter, nValueRow, 0.0, 0);
          GetOrAddData(nCounter, nValueRow)->SetNull(1);
        } else {
          GetOrAddData(nCounter, nValueRow)->SetNull(1);
        }
        nCounter++;
        break;
    }
  }
  m_nDataEmpty = 0;
  if (!bGenerateLabels) return;
  CString strLabel;
  const int nGroups = GetGroupCount(), nIndexes = GetIndexCount();
  for (int i = 0; i < nGroups; i++) {
    strLabel.Format("%d", i);
    SetGroupLabel(i, strLabel, 0);
  }
  for (int j = 0; j < nIndexes; j++) SetDataLabel(j, 0, IndexLabel(j));
}
