// What the parameter tests share.
#include "ParamTestSupport.h"

namespace paramtest {

TempFile::TempFile(const std::string& text, const char* name) {
  static int s_serial = 0;
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char buf[MAX_PATH + 64];
  // The process id keeps parallel test runs apart and the serial keeps files of one run apart,
  // even when they share a name.
  snprintf(buf, sizeof(buf), "%sqvparams_%lu_%d_%s", dir, GetCurrentProcessId(), ++s_serial, name);
  path_ = buf;
  // Binary mode writes the bytes as given, so "\n" does not become "\r\n".
  FILE* f = fopen(path_.c_str(), "wb");
  if (f) {
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
}

TempFile::~TempFile() { DeleteFileA(path_.c_str()); }

namespace {

int Record(const AFX_PROMPT& prompt, void* context) {
  Prompts* p = static_cast<Prompts*>(context);
  p->texts.push_back(prompt.lpszText ? prompt.lpszText : "");
  p->types.push_back(prompt.nType);
  // The mask drops icon and default-button bits: MB_OK | MB_ICONWARNING still returns IDOK, while
  // MB_YESNO | MB_ICONQUESTION returns the answer set.
  const UINT nButtons = prompt.nType & MB_TYPEMASK;
  return nButtons == MB_OK ? IDOK : p->answer;
}

std::string Number(double d) {
  char buf[64];
  // Fifteen digits hide binary rounding: 99 gives "99" and 0.1 gives "0.1".
  snprintf(buf, sizeof(buf), "%.15g", d);
  return buf;
}

}  // namespace

// The hook holds this object's address, and the previous hook is kept for the destructor; nested
// recorders must therefore end in reverse order.
Prompts::Prompts() : prevContext_(nullptr) { prev_ = AfxSetPromptHook(&Record, this, &prevContext_); }

Prompts::~Prompts() { AfxSetPromptHook(prev_, prevContext_); }

// The node passed in is not printed itself, only its children; without any, the result is empty.
std::string Outline(const CQParamNode& node) {
  std::string s;
  for (POSITION pos = node.GetFirstChildPosition(); pos;) {
    const CQParamNode* g = node.GetNextChild(pos);
    if (!s.empty()) s += " ";
    s += "[" + std::string((LPCSTR)g->Label()) + "#" + std::to_string(g->GetId());
    for (POSITION pp = g->GetFirstParameterPosition(); pp;) {
      const CQParameter* p = g->GetNextParameter(pp);
      double lo, hi;
      p->GetRange(lo, hi);
      s += " " + std::string((LPCSTR)p->GetKey()) + ":" + (LPCSTR)p->GetLabel() + " " + (LPCSTR)p->GetKind() + " " +
           Number(lo) + ".." + Number(hi);
      if (!p->GetFontKey().IsEmpty()) s += " font=" + std::string((LPCSTR)p->GetFontKey());
    }
    // Recursing after the parameter loop puts a group's own parameters before its nested groups.
    const std::string inner = Outline(*g);
    if (!inner.empty()) s += " " + inner;
    s += "]";
  }
  return s;
}

}  // namespace paramtest
