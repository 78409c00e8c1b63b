// GXFormulaParse.cpp - the formula scanner (longest match) and the recursive-descent parser.
#include "GXEngine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>

namespace {

// The values are part of the error reporting: Expect turns a missing token of kind 0 to 42 into
// error 231 + kind, so a missing tkRParen (19) gives 250. Renumbering a kind changes the codes
// callers receive.
enum {
  tkSemi = 0, tkColon = 1, tkComma = 2, tkQuest = 3, tkHash = 4, tkBackslash = 5, tkPlus = 6,
  tkMinus = 7, tkStar = 8, tkSlash = 9, tkPercent = 10, tkBar = 11, tkCaret = 12, tkAmp = 13,
  tkNot = 14, tkTilde = 15, tkLess = 16, tkGreater = 17, tkLParen = 18, tkRParen = 19,
  tkLBrace = 20, tkRBrace = 21, tkEq = 22, tkPow = 23, tkAnd = 24, tkOr = 25, tkShl = 26,
  tkShr = 27, tkLe = 28, tkGe = 29, tkNe = 30, tkEqEq = 31, tkDotDot = 32, tkCell = 33,
  tkName = 34, tkFunc = 35, tkString = 36, tkNumber = 37, tkHex = 38, tkComment = 39, tkEnd = 40,
  tkError = 41, tkDot = 42, tkErrOperand = 43
};

// A default token is the end marker, which Next returns unchanged once the text runs out. The text
// field holds the useful part only: no '@' for tkFunc, no "0x" for tkHex, no slashes for
// tkComment, and decoded contents for tkString. The code field is filled for tkError alone.
struct GXFormulaParseToken {
  int kind = tkEnd;
  std::string text;
  int code = 0;
  int pos = 0;
};

// Maximum nesting of parenthesised, conditional and argument expressions.
const int GXFormulaParseMaxDepth = 100;

class GXFormulaParseScanner {
public:
  // Keeps the pointer without copying, so the text must outlive the scanner. It must not be null,
  // because strlen reads it at once; GXParseFormula substitutes an empty string.
  explicit GXFormulaParseScanner(const char* t) : m_s(t), m_n(std::strlen(t)) {}
  GXFormulaParseToken Next();

private:
  size_t CellLen(size_t i) const;
  size_t NameLen(size_t i) const;
  size_t NumberLen(size_t i) const;
  size_t OperatorLen(size_t i, int& kind) const;
  const char* m_s;
  size_t m_n;
  // Byte offset of the next unread character. It runs ahead of m_pos by the number of line feeds
  // passed.
  size_t m_i = 0;
  int m_pos = 0;  // counted characters (line feeds excluded)
};

// Measures an optional '$', one to three letters, an optional '$' and at least one digit, and
// returns 0 for anything else. "$AB$12" gives 6, while "ABCD1" gives 0 because of its fourth
// letter. Whether the column exists is left to Next.
size_t GXFormulaParseScanner::CellLen(size_t i) const {
  size_t j = i;
  if (j < m_n && m_s[j] == '$') ++j;
  size_t l = 0;
  while (j + l < m_n && isalpha((unsigned char)m_s[j + l])) ++l;
  if (l < 1 || l > 3) return 0;
  j += l;
  if (j < m_n && m_s[j] == '$') ++j;
  size_t d = 0;
  while (j + d < m_n && isdigit((unsigned char)m_s[j + d])) ++d;
  if (d == 0) return 0;
  return j + d - i;
}

// Dots count as name characters after the first, so "A1..B2" measures 6 here although CellLen
// stops at 2. Next settles that conflict.
size_t GXFormulaParseScanner::NameLen(size_t i) const {
  char c = m_s[i];
  if (!(isalpha((unsigned char)c) || c == '_' || c == '$')) return 0;
  size_t j = i + 1;
  while (j < m_n && (isalnum((unsigned char)m_s[j]) || m_s[j] == '_' || m_s[j] == '$' || m_s[j] == '.')) ++j;
  return j - i;
}

// Accepts digits on either side of the point, so "1." and ".5" are numbers but a lone "." is not.
size_t GXFormulaParseScanner::NumberLen(size_t i) const {
  size_t j = i;
  size_t d = 0;
  while (j < m_n && isdigit((unsigned char)m_s[j])) ++j, ++d;
  if (j < m_n && m_s[j] == '.') {
    size_t k = j + 1, f = 0;
    while (k < m_n && isdigit((unsigned char)m_s[k])) ++k, ++f;
    if (d == 0 && f == 0) return 0;
    j = k;
  } else if (d == 0) {
    return 0;
  }
  if (j < m_n && m_s[j] == 'e') {
    size_t k = j + 1;
    if (k < m_n && (m_s[k] == '+' || m_s[k] == '-')) ++k;
    size_t e = 0;
    while (k < m_n && isdigit((unsigned char)m_s[k])) ++k, ++e;
    // The exponent is taken only when a digit follows it. "2e3" measures 3, but "2e+" measures 1
    // and leaves the rest for later tokens.
    if (e) j = k;
  }
  return j - i;
}

// Returns the length of the first table entry that matches and sets kind, or returns 0 and leaves
// kind alone. The order of ops gives the longest match: two-character operators must stay ahead of
// their one-character prefixes, or "<=" would scan as "<" and "=".
size_t GXFormulaParseScanner::OperatorLen(size_t i, int& kind) const {
  static const struct {
    const char* t;
    int k;
  } ops[] = {{"**", tkPow}, {"&&", tkAnd}, {"||", tkOr}, {"<<", tkShl}, {">>", tkShr}, {"<=", tkLe},
             {">=", tkGe}, {"!=", tkNe}, {"<>", tkNe}, {"==", tkEqEq}, {"..", tkDotDot}, {"??", tkErrOperand},
             {";", tkSemi}, {":", tkColon}, {",", tkComma}, {"?", tkQuest}, {"#", tkHash},
             {"\\", tkBackslash}, {"+", tkPlus}, {"-", tkMinus}, {"*", tkStar}, {"/", tkSlash},
             {"%", tkPercent}, {"|", tkBar}, {"^", tkCaret}, {"&", tkAmp}, {"!", tkNot}, {"~", tkTilde},
             {"<", tkLess}, {">", tkGreater}, {"(", tkLParen}, {")", tkRParen}, {"{", tkLBrace},
             {"}", tkRBrace}, {"=", tkEq}, {".", tkDot}};
  static const struct {
    const char* t;
    int k;
  } words[] = {{"#AND#", tkAnd}, {"#OR#", tkOr}, {"#NOT#", tkNot}};
  // The word operators are tried before ops because they start with '#', which is an operator
  // itself. The comparison ignores case, so "#and#" is tkAnd.
  for (const auto& w : words) {
    size_t l = std::strlen(w.t);
    if (i + l <= m_n && _strnicmp(m_s + i, w.t, l) == 0) {
      kind = w.k;
      return l;
    }
  }
  for (const auto& o : ops) {
    size_t l = std::strlen(o.t);
    if (i + l <= m_n && std::strncmp(m_s + i, o.t, l) == 0) {
      kind = o.k;
      return l;
    }
  }
  return 0;
}

// Returns the next token and moves m_i and m_pos past it. Bad input does not stop the scan: it
// becomes a tkError token carrying code 223, which the parser reports only if it reaches it. After
// the end, further calls keep returning tkEnd.
GXFormulaParseToken GXFormulaParseScanner::Next() {
  while (m_i < m_n && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n')) {
    if (m_s[m_i] != '\n') ++m_pos;
    ++m_i;
  }
  GXFormulaParseToken t;
  t.pos = m_pos;
  if (m_i >= m_n) return t;
  size_t i = m_i, len = 0;
  char c = m_s[i];
  size_t cell = CellLen(i), name = NameLen(i);
  if (cell || name) {
    // Each character of a cell is also a name character, so cell is never longer than name and
    // this test means they are equal. "A1" is a cell, whereas "A1B" measures 2 against 3 and goes
    // on as a name.
    if (cell >= name) {
      len = cell;
      std::string txt(m_s + i, len);
      size_t letters = i + (c == '$' ? 1 : 0);
      // Text shaped like a cell whose letters GXColumnIndex rejects is treated as a name.
      t.kind = GXColumnIndex(m_s + letters) >= 0 ? tkCell : tkName;
      t.text = txt;
    } else {
      std::string txt(m_s + i, name);
      GXEngineRange r;
      size_t dot = txt.find('.');
      // Splits a range that NameLen swallowed whole. For "A1..B2" the first dot is at 2, the same
      // as cell, and if GXReadRange accepts the text just "A1" is returned, leaving "..B2" for the
      // next calls. Text it refuses stays one name, dots included.
      if (dot != std::string::npos && cell == dot && GXReadRange(txt.c_str(), r)) {
        len = dot;
        t.kind = tkCell;
        t.text = txt.substr(0, dot);
      } else {
        len = name;
        t.kind = tkName;
        t.text = txt;
      }
    }
  } else if (c == '@') {
    size_t j = i + 1;
    while (j < m_n && (isalnum((unsigned char)m_s[j]) || m_s[j] == '_' || m_s[j] == '@')) ++j;
    len = j - i;
    t.kind = tkFunc;
    t.text.assign(m_s + i + 1, len - 1);
  } else if (c == '"') {
    // The longest text up to a closing quote; a backslash before a quote keeps it inside.
    size_t end = 0;
    for (size_t j = i + 1; j < m_n; ++j) {
      if (m_s[j] == '\\' && j + 1 < m_n && m_s[j + 1] == '"') {
        end = ++j;  // the quote may close the text when nothing longer matches
        continue;
      }
      if (m_s[j] == '"') {
        end = j;
        break;
      }
    }
    if (end) {
      len = end - i + 1;
      t.kind = tkString;
      t.text = GXDecodeEscapes(m_s + i + 1, end - i - 1);
    } else {
      len = 1;
      t.kind = tkError;
      t.code = 223;
    }
  } else if (c == '0' && i + 2 < m_n && (m_s[i + 1] == 'x' || m_s[i + 1] == 'X') && isxdigit((unsigned char)m_s[i + 2])) {
    size_t j = i + 2;
    while (j < m_n && isxdigit((unsigned char)m_s[j])) ++j;
    len = j - i;
    t.kind = tkHex;
    t.text.assign(m_s + i + 2, j - i - 2);
  } else if (c == '/' && i + 1 < m_n && m_s[i + 1] == '/') {
    size_t j = i + 2;
    while (j < m_n && m_s[j] != '\n') ++j;
    len = j - i;
    t.kind = tkComment;
    t.text.assign(m_s + i + 2, j - i - 2);
  } else {
    size_t num = NumberLen(i);
    int opKind = 0;
    size_t op = OperatorLen(i, opKind);
    // The longer match wins: ".5" is a number of length 2 against the operator "." of length 1,
    // while ".." has number length 0 and becomes tkDotDot.
    if (num && num >= op) {
      len = num;
      t.kind = tkNumber;
      t.text.assign(m_s + i, num);
    } else if (op) {
      len = op;
      t.kind = opKind;
    } else {
      len = 1;
      t.kind = tkError;
      t.code = 223;
    }
  }
  // Line feeds inside a token, which only a string can contain, are left out of the position just
  // as they are between tokens.
  for (size_t k = 0; k < len; ++k)
    if (m_s[i + k] != '\n') ++m_pos;
  m_i = i + len;
  return t;
}

// Builds the tree as a flat vector of nodes linked by index, with -1 for no link. NewNode may move
// the vector, so code here holds indices and looks nodes up again after a sub-expression is
// parsed. Methods return the index of their subtree's root, or -1 once an error is recorded.
class GXFormulaParser {
public:
  GXFormulaParser(int h, const char* text) : m_h(h), m_scan(text) {}
  bool Parse(GXFormulaRecord& out);
  int Code() const { return m_code; }
  int Pos() const { return m_errPos; }

private:
  const GXFormulaParseToken& Peek(int k = 0);
  GXFormulaParseToken Take();
  bool Fail(int code, int pos) {
    // The first error wins. Callers may fail again while the recursion unwinds, and the code and
    // position must still point to the original cause. Returning false lets a caller fail and
    // return in one statement.
    if (!m_err) {
      m_err = true;
      m_code = code;
      m_errPos = pos;
    }
    return false;
  }
  bool Expect(int kind);
  short NewNode(int kind);
  short Op(int code, short l, short r);
  short Expression();
  short Binary(int level);
  short Unary();
  short Power();
  short Percent();
  short Primary();
  short RangeTail(short left);
  short Call(const GXFormulaParseToken& nameTok, bool parens);
  short Dependency();
  bool Failed() const { return m_err; }

  int m_h;
  GXFormulaParseScanner m_scan;
  // Queue of scanned but unconsumed tokens, of which the first m_have are valid. Peek must not be
  // asked for an index above 2.
  GXFormulaParseToken m_look[3];
  int m_have = 0;
  std::vector<GXFormulaNode> m_nodes;
  bool m_err = false;
  int m_code = 0, m_errPos = 0;
  int m_depth = 0;
};

// The reference points into m_look, and Take shifts that array. Anything needed from the token
// after a Take has to be copied first.
const GXFormulaParseToken& GXFormulaParser::Peek(int k) {
  while (m_have <= k) m_look[m_have++] = m_scan.Next();
  return m_look[k];
}

GXFormulaParseToken GXFormulaParser::Take() {
  Peek(0);
  GXFormulaParseToken t = m_look[0];
  for (int i = 1; i < m_have; ++i) m_look[i - 1] = m_look[i];
  --m_have;
  return t;
}

bool GXFormulaParser::Expect(int kind) {
  const GXFormulaParseToken& t = Peek();
  if (t.kind == kind) {
    Take();
    return true;
  }
  if (t.kind == tkError) return Fail(t.code, t.pos);
  return Fail(kind <= 42 ? 231 + kind : 225, t.pos);
}

// Fails with 280 at the node limit. The index is returned as a short, so GX_FORMULA_MAXNODES has
// to stay within the range of that type.
short GXFormulaParser::NewNode(int kind) {
  if (m_nodes.size() >= GX_FORMULA_MAXNODES) {
    Fail(280, Peek().pos);
    return -1;
  }
  GXFormulaNode n;
  n.flags = kind;
  m_nodes.push_back(n);
  return (short)(m_nodes.size() - 1);
}

short GXFormulaParser::Op(int code, short l, short r) {
  short n = NewNode(gxNodeOperator);
  if (n < 0) return -1;
  m_nodes[(size_t)n].op = code;
  m_nodes[(size_t)n].left = l;
  m_nodes[(size_t)n].right = r;
  return n;
}

// Reads '=' and the main expression, then optionally ';' with a constraint, '\' with a dependency
// list, and a comment, in that order. The comment is written to out before the final check, so a
// failed parse can leave out partly filled; GXParseFormula clears it.
bool GXFormulaParser::Parse(GXFormulaRecord& out) {
  const GXFormulaParseToken& first = Peek();
  // "==" is scanned as one token, so it would never match the single '=' expected below. Position
  // 1 is the second sign when the text begins with it.
  if (first.kind == tkEqEq) return Fail(274, 1);
  if (!Expect(tkEq)) return false;
  short main = Expression();
  if (Failed()) return false;
  short constraint = -1, deps = -1;
  if (Peek().kind == tkSemi) {
    Take();
    constraint = Expression();
    if (Failed()) return false;
  }
  if (Peek().kind == tkBackslash) {
    Take();
    short prev = -1;
    for (;;) {
      short d = Dependency();
      if (Failed()) return false;
      short a = NewNode(gxNodeArgument);
      if (Failed()) return false;
      // Dependencies form the same kind of chain as call arguments: left holds the item, right the
      // next link and prevArg the previous one, here -1 for the first.
      m_nodes[(size_t)a].left = d;
      m_nodes[(size_t)a].prevArg = prev;
      if (prev < 0) deps = a; else m_nodes[(size_t)prev].right = a;
      prev = a;
      if (Peek().kind != tkComma) break;
      Take();
    }
  }
  if (Peek().kind == tkComment) {
    out.hasComment = true;
    out.comment = Take().text;
  }
  if (!Expect(tkEnd)) return false;
  out.mainRoot = main;
  out.constraintRoot = constraint;
  out.depRoot = deps;
  // Moving the nodes out empties the parser, so one parser object serves one Parse.
  out.nodes = std::move(m_nodes);
  return true;
}

// A cell goes through Primary and may therefore continue as a range. A name always becomes a
// gxNodeNamedRange, even when it covers one cell, and takes no range tail.
short GXFormulaParser::Dependency() {
  const GXFormulaParseToken& t = Peek();
  if (t.kind == tkCell) {
    short n = Primary();
    return n;
  }
  if (t.kind == tkName) {
    GXFormulaParseToken nt = Take();
    GXEngineRange r;
    GXNameRecord* rec = GXLookupName(m_h, nt.text.c_str(), &r);
    if (!rec) {
      Fail(281, nt.pos);
      return -1;
    }
    short n = NewNode(gxNodeNamedRange);
    if (n >= 0) m_nodes[(size_t)n].name = rec;
    return n;
  }
  if (t.kind == tkError) Fail(t.code, t.pos);
  else Fail(264, t.pos);
  return -1;
}

short GXFormulaParser::Expression() {
  // Bounds the recursion: the 101st nested expression fails with 148. Each path out of here has to
  // undo the increment.
  if (++m_depth > GXFormulaParseMaxDepth) {
    Fail(148, Peek().pos);
    --m_depth;
    return -1;
  }
  short cond = Binary(0);
  if (!Failed() && Peek().kind == tkQuest) {
    Take();
    short yes = Expression();
    if (!Failed() && Expect(tkColon)) {
      short no = Expression();
      if (!Failed()) {
        short br = NewNode(gxNodeBranches);
        if (!Failed()) {
          m_nodes[(size_t)br].left = yes;
          m_nodes[(size_t)br].right = no;
          // A conditional needs three children but a node has two links, so a gxNodeBranches node
          // holds both results and hangs on the right of operator 23. Both results are parsed by
          // Expression, which makes a?b:c?d:e group as a?b:(c?d:e).
          cond = Op(23, cond, br);
        }
      }
    }
  }
  --m_depth;
  return Failed() ? -1 : cond;
}

// Binary levels from the loosest: ||, &&, |, ^, &, equality, relational, shift, additive,
// multiplicative.
short GXFormulaParser::Binary(int level) {
  // Each level parses its operands one level tighter and folds to the left, so 8-3-2 becomes
  // (8-3)-2. The codes assigned below are also indices into the printer's GXFormulaPrintOpText
  // table.
  if (level == 10) return Unary();
  short left = Binary(level + 1);
  while (!Failed()) {
    int k = Peek().kind, code = -1;
    switch (level) {
      case 0: if (k == tkOr) code = 9; break;
      case 1: if (k == tkAnd) code = 8; break;
      case 2: if (k == tkBar) code = 12; break;
      case 3: if (k == tkCaret) code = 13; break;
      case 4: if (k == tkAmp) code = 11; break;
      // Parse has already consumed the leading '=', so a single one here is a comparison and gets
      // the same code as "==".
      case 5: if (k == tkEq || k == tkEqEq) code = 17; else if (k == tkNe) code = 18; break;
      case 6:
        if (k == tkLess) code = 19; else if (k == tkGreater) code = 20;
        else if (k == tkLe) code = 21; else if (k == tkGe) code = 22;
        break;
      case 7: if (k == tkShl) code = 15; else if (k == tkShr) code = 16; break;
      case 8: if (k == tkPlus) code = 0; else if (k == tkMinus) code = 1; break;
      case 9:
        if (k == tkStar) code = 4; else if (k == tkSlash) code = 5; else if (k == tkPercent) code = 7;
        break;
    }
    if (code < 0) break;
    Take();
    short right = Binary(level + 1);
    if (Failed()) break;
    left = Op(code, left, right);
  }
  return Failed() ? -1 : left;
}

// The operand comes from Power, so -2**2 means -(2**2). Only one prefix operator is accepted; a
// second one needs parentheses, as in -(-1).
short GXFormulaParser::Unary() {
  int k = Peek().kind, code = -1;
  if (k == tkPlus) code = 2; else if (k == tkMinus) code = 3;
  else if (k == tkNot) code = 10; else if (k == tkTilde) code = 14;
  if (code < 0) return Power();
  Take();
  short r = Power();
  if (Failed()) return -1;
  return Op(code, -1, r);
}

short GXFormulaParser::Power() {
  short left = Percent();
  // Repeated powers group to the left: 2**3**2 is (2**3)**2, that is 64.
  while (!Failed() && Peek().kind == tkPow) {
    Take();
    short right = Percent();
    if (Failed()) break;
    left = Op(6, left, right);
  }
  return Failed() ? -1 : left;
}

short GXFormulaParser::Percent() {
  short p = Primary();
  if (Failed()) return -1;
  if (Peek().kind == tkPercent) {
    // Looks past the '%' to tell percent from remainder. In "5%3" an operand follows, so the sign
    // is left for Binary. In "5%-2" the minus is not in the list, so it reads as 5% minus 2.
    int k = Peek(1).kind;
    bool operand = k == tkHash || k == tkLParen || k == tkCell || k == tkName || k == tkFunc ||
                   k == tkString || k == tkNumber || k == tkHex || k == tkErrOperand;
    if (!operand) {
      Take();
      return Op(25, -1, p);
    }
  }
  return p;
}

// Looks the name up in upper case, so calls ignore case. An unknown name, or no function table at
// all, fails with 227. Argument counts are not compared with the descriptor here; the one limit is
// 100 arguments.
short GXFormulaParser::Call(const GXFormulaParseToken& nameTok, bool parens) {
  std::string upper = nameTok.text;
  for (char& ch : upper) ch = (char)toupper((unsigned char)ch);
  GXFunctionTable* table = GXFunctionTableSlot();
  const GXFunctionDesc* d = table ? table->Lookup(upper) : nullptr;
  if (!d) {
    Fail(227, nameTok.pos);
    return -1;
  }
  short fn = NewNode(gxNodeFunction);
  if (Failed()) return -1;
  m_nodes[(size_t)fn].func = d;
  if (!parens) return fn;
  if (!Expect(tkLParen)) return -1;
  if (Peek().kind != tkRParen) {
    short prev = fn;
    int count = 0;
    for (;;) {
      short e = Expression();
      if (Failed()) return -1;
      short a = NewNode(gxNodeArgument);
      if (Failed()) return -1;
      if (++count > 100) {
        Fail(229, Peek().pos);
        return -1;
      }
      m_nodes[(size_t)a].left = e;
      m_nodes[(size_t)a].prevArg = prev;
      // The function's right link leads to the first argument, and each argument's right link to
      // the next. The first argument's prevArg points back to the function itself.
      if (prev == fn) m_nodes[(size_t)fn].right = a; else m_nodes[(size_t)prev].right = a;
      prev = a;
      if (Peek().kind != tkComma) break;
      Take();
    }
  }
  if (!Expect(tkRParen)) return -1;
  return fn;
}

short GXFormulaParser::Primary() {
  GXFormulaParseToken t = Take();
  short n = -1;
  switch (t.kind) {
    case tkHash: {
      n = NewNode(gxNodeRelative);
      if (Failed()) return -1;
      if (Peek().kind == tkLBrace) {
        Take();
        short colE = Expression();
        if (Failed()) return -1;
        // The node is indexed again after Expression, because parsing it may have moved the
        // vector.
        m_nodes[(size_t)n].colExpr = colE;
        if (Peek().kind == tkComma) {
          Take();
          short rowE = Expression();
          if (Failed()) return -1;
          m_nodes[(size_t)n].rowExpr = rowE;
        }
        if (!Expect(tkRBrace)) return -1;
      }
      return n;
    }
    case tkLParen: {
      n = Expression();
      if (Failed() || !Expect(tkRParen)) return -1;
      // Parentheses create no node; they set a flag on the inner root so the printer can write
      // them back. Double parentheses therefore collapse into one pair.
      m_nodes[(size_t)n].flags |= gxNodeParen;
      return n;
    }
    case tkCell: {
      GXEngineRange r;
      if (!GXReadRange(t.text.c_str(), r)) {
        Fail(226, t.pos);
        return -1;
      }
      n = NewNode(gxNodeCell);
      if (Failed()) return -1;
      m_nodes[(size_t)n].range = r;
      return RangeTail(n);
    }
    case tkName: {
      if (Peek().kind == tkLParen) {
        n = Call(t, true);
      } else {
        GXEngineRange r;
        GXNameRecord* rec = GXLookupName(m_h, t.text.c_str(), &r);
        if (!rec) {
          Fail(281, t.pos);
          return -1;
        }
        bool single = r.Single() || (r.FirstRow() == r.LastRow() && r.FirstCol() == r.LastCol());
        n = NewNode(single ? gxNodeNamedCell : gxNodeNamedRange);
        if (Failed()) return -1;
        m_nodes[(size_t)n].name = rec;
      }
      if (Failed()) return -1;
      return RangeTail(n);
    }
    case tkFunc:
      // With '@' the parentheses are optional, whereas a plain name needs '(' to be read as a
      // call.
      n = Call(t, Peek().kind == tkLParen);
      if (Failed()) return -1;
      return RangeTail(n);
    case tkString:
      n = NewNode(gxNodeString);
      if (Failed()) return -1;
      m_nodes[(size_t)n].text = t.text;
      return n;
    case tkNumber:
      n = NewNode(gxNodeNumber);
      if (Failed()) return -1;
      m_nodes[(size_t)n].number = std::strtod(t.text.c_str(), nullptr);
      // A literal beyond the double range would print back as text that does not parse.
      if (!std::isfinite(m_nodes[(size_t)n].number)) {
        Fail(282, t.pos);
        return -1;
      }
      return n;
    case tkHex: {
      n = NewNode(gxNodeNumber);
      if (Failed()) return -1;
      unsigned long long v = std::strtoull(t.text.c_str(), nullptr, 16);
      // Keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1. The hex flag
      // makes the printer reverse this.
      m_nodes[(size_t)n].number = (double)(int)(unsigned)(v & 0xFFFFFFFFull);
      m_nodes[(size_t)n].flags |= gxNodeHex;
      return n;
    }
    case tkErrOperand:
      return Op(gxOpError, -1, -1);
    case tkError:
      Fail(t.code, t.pos);
      return -1;
    default:
      Fail(274, t.pos);
      return -1;
  }
}

// Called after a cell, name or call; without a separator it returns left untouched. The forms ':',
// '..' and '.' are equivalent. A '@' function on the right side must have parentheses.
short GXFormulaParser::RangeTail(short left) {
  int k = Peek().kind;
  if (k != tkColon && k != tkDotDot && k != tkDot) return left;
  Take();
  GXFormulaParseToken t = Take();
  short right = -1;
  if (t.kind == tkCell) {
    GXEngineRange r;
    if (!GXReadRange(t.text.c_str(), r)) {
      Fail(226, t.pos);
      return -1;
    }
    right = NewNode(gxNodeCell);
    if (Failed()) return -1;
    m_nodes[(size_t)right].range = r;
  } else if (t.kind == tkName) {
    if (Peek().kind == tkLParen) {
      right = Call(t, true);
    } else {
      GXEngineRange r;
      GXNameRecord* rec = GXLookupName(m_h, t.text.c_str(), &r);
      if (!rec) {
        Fail(281, t.pos);
        return -1;
      }
      bool single = r.FirstRow() == r.LastRow() && r.FirstCol() == r.LastCol();
      right = NewNode(single ? gxNodeNamedCell : gxNodeNamedRange);
      if (!Failed()) m_nodes[(size_t)right].name = rec;
    }
  } else if (t.kind == tkFunc && Peek().kind == tkLParen) {
    right = Call(t, true);
  } else {
    Fail(t.kind == tkError ? t.code : 275, t.pos);
    return -1;
  }
  if (Failed()) return -1;
  GXFormulaNode& l = m_nodes[(size_t)left];
  // Two literal cells are folded into one gxNodeRange: "A1..B2" keeps the left node, takes its far
  // corner from B2 and drops the right node. The last-index test guarantees that pop_back removes
  // that node. Other operands are joined by operator 24.
  if (l.Kind() == gxNodeCell && m_nodes[(size_t)right].Kind() == gxNodeCell &&
      right == (short)(m_nodes.size() - 1)) {
    const GXEngineRange& b = m_nodes[(size_t)right].range;
    GXEngineRange r = l.range;
    r.SetSingle(false);
    r.SetLastRow(b.FirstRow());
    r.SetLastCol(b.FirstCol());
    r.SetLastRowAbs(b.FirstRowAbs());
    r.SetLastColAbs(b.FirstColAbs());
    GXNormalizeRange(r);
    l.range = r;
    // The low eight bits are replaced with the new kind while the flags above them survive.
    l.flags = (l.flags & ~0xFF) | gxNodeRange;
    m_nodes.pop_back();
    return left;
  }
  return Op(24, left, right);
}

}  // namespace

// Fills both out and the shared outcome: code and position are 0 on success, and out is an empty
// record after a parse failure. Null text is parsed as empty text and fails with 253 (231 + tkEq)
// for the missing '='.
BOOL GXParseFormula(int h, const char* text, GXFormulaRecord& out) {
  GXEngineOutcome& o = GXGetOutcome();
  out = GXFormulaRecord();
  GXFormulaParser p(h, text ? text : "");
  bool ok = false;
  try {
    ok = p.Parse(out);
  } catch (const std::bad_alloc&) {
    // A failed allocation fails the parse instead of ending the program.
    o.failed = TRUE;
    o.code = 5;
    o.pos = 0;
    out = GXFormulaRecord();
    return FALSE;
  }
  o.failed = ok ? FALSE : TRUE;
  o.code = ok ? 0 : p.Code();
  o.pos = ok ? 0 : p.Pos();
  if (!ok) out = GXFormulaRecord();
  return ok ? TRUE : FALSE;
}

// The caller owns the copy and releases it with GXFreeFormula. Null is accepted by both.
GXFormulaRecord* GXCopyFormula(const GXFormulaRecord* f) { return f ? new GXFormulaRecord(*f) : nullptr; }

void GXFreeFormula(GXFormulaRecord* f) { delete f; }

std::string GXDecodeEscapes(const char* s, size_t n) {
  std::string out;
  // Each pass appends exactly one character, so the result never exceeds GX_FORMULA_MAXTEXT; the
  // rest is dropped without an error.
  for (size_t i = 0; i < n && out.size() < GX_FORMULA_MAXTEXT; ++i) {
    char c = s[i];
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 >= n) {
      out += c;
      continue;
    }
    char e = s[++i];
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case 'x': {
        int v = 0, d = 0;
        // Takes at most two hex digits: \x41 gives 'A', and \x without digits gives a plain x.
        while (d < 2 && i + 1 < n && isxdigit((unsigned char)s[i + 1])) {
          char h = s[++i];
          v = v * 16 + (isdigit((unsigned char)h) ? h - '0' : (toupper((unsigned char)h) - 'A' + 10));
          ++d;
        }
        if (d == 0) out += 'x'; else out += (char)v;
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // Takes up to three octal digits, so \101 is 65, the letter 'A'.
          int v = e - '0', d = 1;
          while (d < 3 && i + 1 < n && s[i + 1] >= '0' && s[i + 1] <= '7') v = v * 8 + (s[++i] - '0'), ++d;
          out += (char)v;
        } else {
          out += e;
        }
    }
  }
  return out;
}

std::string GXEncodeEscapes(const std::string& s, bool quoteInside) {
  static const char letters[] = "abtnvfr";  // codes 7 .. 13
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c >= 7 && c <= 13) {
      out += '\\';
      out += letters[c - 7];
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '"' && quoteInside) {
      out += "\\\"";
    } else if (c < 32 || c == 127) {
      // Pads to three digits when an octal digit follows, since the decoder would absorb it.
      // Character 1 before '5' becomes \0015; the short form \15 would read back as character 13.
      bool nextOctal = i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7';
      char buf[8];
      if (nextOctal || c >= 64) std::snprintf(buf, sizeof(buf), "\\%03o", c);
      else std::snprintf(buf, sizeof(buf), "\\%o", c);
      out += buf;
    } else {
      out += (char)c;
    }
  }
  return out;
}
