// GXFormulaPrint.cpp - writes a parsed formula back as text.
#include "GXEngine.h"

#include <cctype>
#include <cstdio>

namespace {

void GXFormulaPrintNode(const GXFormulaRecord& f, int idx, std::string& out);

void GXFormulaPrintChild(const GXFormulaRecord& f, int idx, std::string& out) {
  // Unset links (-1) and indices outside the node list print nothing. GXFormulaPrintNode does not
  // check its index, so children are printed through here.
  if (idx >= 0 && (size_t)idx < f.nodes.size()) GXFormulaPrintNode(f, idx, out);
}

const char* GXFormulaPrintOpText(int op) {
  // Indexed by the operator codes the parser assigns, so the order must match. Signs appear twice
  // where the meaning differs: 0 and 2 are binary and prefix plus, 7 and 25 remainder and percent.
  static const char* const t[] = {"+", "-", "+", "-", "*", "/", "**", "%", "&&", "||", "!", "&", "|", "^",
                                  "~", "<<", ">>", "==", "!=", "<", ">", "<=", ">=", "?", "..", "%", "??"};
  return op >= 0 && op <= 26 ? t[op] : "";
}

// Whether a dot following this character would be scanned as part of the same name or number.
bool GXFormulaPrintJoinsDots(char c) {
  return isalnum((unsigned char)c) || c == '_' || c == '$' || c == '.';
}

void GXFormulaPrintNode(const GXFormulaRecord& f, int idx, std::string& out) {
  const GXFormulaNode& n = f.nodes[(size_t)idx];
  // Stops descending once the text passes the limit; GXPrintFormula trims the excess.
  if (out.size() > GX_FORMULA_MAXTEXT) return;
  // Parentheses come from the parser's flag alone, never from operator precedence.
  bool paren = (n.flags & gxNodeParen) != 0;
  if (paren) out += '(';
  char buf[64];
  switch (n.Kind()) {
    case gxNodeOperator:
      switch (n.op) {
        case 2: case 3: case 10: case 14:
          out += GXFormulaPrintOpText(n.op);
          GXFormulaPrintChild(f, n.right, out);
          break;
        case 25:
          GXFormulaPrintChild(f, n.right, out);
          out += '%';
          break;
        // The right child is the gxNodeBranches node, which writes the ':' between the two
        // results.
        case 23:
          GXFormulaPrintChild(f, n.left, out);
          out += '?';
          GXFormulaPrintChild(f, n.right, out);
          break;
        case gxOpError:
          out += "??";
          break;
        default:
          GXFormulaPrintChild(f, n.left, out);
          // The scanner reads dots into a name or a number ("A1..Total" is one name, "1." a
          // number), so ".." after such a text is set apart to read back as the operator.
          if (n.op == 24 && !out.empty() && GXFormulaPrintJoinsDots(out.back())) out += ' ';
          out += GXFormulaPrintOpText(n.op);
          GXFormulaPrintChild(f, n.right, out);
      }
      break;
    case gxNodeNumber:
      // Undoes the parser's signed conversion, so -1 prints as 0xFFFFFFFF. Other numbers keep 14
      // significant digits, and longer literals come back rounded.
      if (n.flags & gxNodeHex) std::snprintf(buf, sizeof(buf), "0x%X", (unsigned)(int)n.number);
      else std::snprintf(buf, sizeof(buf), "%.14g", n.number);
      out += buf;
      break;
    case gxNodeString:
      out += '"';
      out += GXEncodeEscapes(n.text, true);
      out += '"';
      break;
    case gxNodeNamedCell:
    case gxNodeNamedRange:
    case gxNodeName:
      // Reads the name from the record at print time, so the text follows the record and not the
      // spelling typed.
      out += n.name ? n.name->name : n.text;
      break;
    case gxNodeFunction: {
      std::string name = n.func ? n.func->name : std::string();
      // The scanner drops one leading '@', so a name that itself begins with '@' needs a second
      // one to be looked up correctly again.
      if (!name.empty() && name[0] == '@') out += '@';
      out += name;
      // Parentheses are always written, even if the source had none: "@F" comes back as "F()" when
      // the table name is F. Without '@' they are what marks a call.
      out += '(';
      for (int a = n.right; a >= 0 && (size_t)a < f.nodes.size(); a = f.nodes[(size_t)a].right) {
        if (a != n.right) out += ',';
        GXFormulaPrintChild(f, f.nodes[(size_t)a].left, out);
      }
      out += ')';
      break;
    }
    case gxNodeRelative:
      out += '#';
      if (n.colExpr >= 0) {
        out += '{';
        GXFormulaPrintChild(f, n.colExpr, out);
        if (n.rowExpr >= 0) {
          out += ',';
          GXFormulaPrintChild(f, n.rowExpr, out);
        }
        out += '}';
      }
      break;
    case gxNodeBranches:
      GXFormulaPrintChild(f, n.left, out);
      out += ':';
      GXFormulaPrintChild(f, n.right, out);
      break;
    case gxNodeCell:
    case gxNodeRange: {
      const char* t = GXRangeText(n.range);
      out += t ? t : "??";
      break;
    }
    default:
      break;
  }
  if (paren) out += ')';
}

}  // namespace

// Writes the sections in the order Parse accepts them. The comment must come last, because the
// scanner takes everything after "//" up to a line feed.
std::string GXPrintFormula(int, const GXFormulaRecord& f) {
  std::string out = "=";
  GXFormulaPrintChild(f, f.mainRoot, out);
  if (f.constraintRoot >= 0) {
    out += ';';
    GXFormulaPrintChild(f, f.constraintRoot, out);
  }
  if (f.depRoot >= 0) {
    out += '\\';
    for (int a = f.depRoot; a >= 0 && (size_t)a < f.nodes.size(); a = f.nodes[(size_t)a].right) {
      if (a != f.depRoot) out += ',';
      GXFormulaPrintChild(f, f.nodes[(size_t)a].left, out);
    }
  }
  if (f.hasComment) {
    out += "//";
    out += f.comment;
  }
  // The cut can fall inside a token, so text that reaches the limit may not parse again.
  if (out.size() > GX_FORMULA_MAXTEXT) out.resize(GX_FORMULA_MAXTEXT);
  return out;
}
