// What the parameter tests share: temporary definition files, the boxes shown through the
// prompt seam, and an outline of a group tree that a case compares as one text.
#pragma once

#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "CQParamNode.h"

namespace paramtest {

// A file of its own under the temporary folder, removed with the object.
class TempFile {
public:
  explicit TempFile(const std::string& text, const char* name = "def.qvd");
  ~TempFile();
  const char* Path() const { return path_.c_str(); }

private:
  std::string path_;
};

// Records every box shown while it lives and answers OK (a question: the answer set).
class Prompts {
public:
  Prompts();
  ~Prompts();
  std::vector<std::string> texts;
  std::vector<UINT> types;
  int answer = IDOK;

private:
  AFX_PROMPT_HOOK prev_;
  void* prevContext_;
};

// "[label#id KEY:label KIND lo..hi font=F ...]" per group in pre-order, nested groups
// inside their parent's brackets.
std::string Outline(const CQParamNode& node);

}  // namespace paramtest
