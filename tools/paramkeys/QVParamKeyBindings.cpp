// QVParamKeyBindings.cpp - creates each view kind under the parameter-access trace.
#include "QVParamKeyBindings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "CQDelivEvalV.h"
#include "CQEvalTimeViews.h"
#include "CQItemGanttV.h"
#include "CQLotGanttV.h"
#include "CQResGanttV.h"
#include "CQResLoadV.h"
#include "CQStockFlowV.h"
#include "CQStockV.h"
#include "CQSubconEvalV.h"
#include "QVParamAccess.h"

namespace {

// Lists the parameter keys that the views read, by creating each view kind while a read callback
// is installed. The callback's arguments don't say which view is reading, so the collector and the
// callback share g_trace, which holds the current view kind's name and the vector to fill. The raw
// reads are then merged by key and type, sorted by key and turned into tab-separated text.
struct BindingTrace {
  const char* view = "";
  std::vector<QVParamKeyBinding>* out = nullptr;
};
BindingTrace g_trace;

void RecordBinding(LPCSTR pszKey, int nType, LPCSTR pszDefault) {
  // Outside a collection the pointer is null and the read is dropped.
  if (!g_trace.out) return;
  CString strDefault = pszDefault;
  // The default of a text may come from the string table: the listing shows it in UTF-8.
  const int nWide = MultiByteToWideChar(932, 0, strDefault, -1, NULL, 0);
  // The length -1 makes the count include the terminating zero; a failed conversion gives 0, and
  // the one-character buffer then yields an empty text.
  std::wstring w(nWide > 0 ? nWide : 1, L'\0');
  if (nWide > 0) MultiByteToWideChar(932, 0, strDefault, -1, &w[0], nWide);
  const int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, NULL, 0, NULL, NULL);
  std::string utf8(nUtf8 > 0 ? nUtf8 : 1, '\0');
  if (nUtf8 > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &utf8[0], nUtf8, NULL, NULL);
  // Cuts the counted terminator off: "1" converts to 2 bytes and is resized to 1.
  utf8.resize(strlen(utf8.c_str()));
  // Both colour types are listed as "RGB colour", so only this prefix tells a system colour's
  // default apart.
  if (nType == QV_KP_SYSCOLOR) utf8 = "system colour " + utf8;
  g_trace.out->push_back({pszKey, QVParamKeyTypeName(nType), utf8, g_trace.view});
}

}  // namespace

bool QVIsParamKeyName(const std::string& key) {
  for (const char* prefix : {"KP_", "GT_", "GR_", "PP_"})
    if (key.compare(0, 3, prefix) == 0) return true;
  return key == "TMSCALECHGMETHOD";
}

const char* QVParamKeyTypeName(int nType) {
  switch (nType) {
    case QV_KP_INT:
      return "whole number";
    case QV_KP_REAL:
      return "real number";
    case QV_KP_COLOR:
    case QV_KP_SYSCOLOR:
      return "RGB colour";
    case QV_KP_DATETIME:
      return "date and time";
    case QV_KP_TEXT:
      return "text";
  }
  return "?";
}

std::vector<QVParamKeyBinding> QVCollectParamKeyBindings() {
  struct ViewKind {
    const char* name;
    CRuntimeClass* cls;
  };
  // This order is also the order of the view names within a merged entry.
  const ViewKind kinds[] = {
      {"resource Gantt", RUNTIME_CLASS(CQResGanttV)},         {"lot Gantt", RUNTIME_CLASS(CQLotGanttV)},
      {"item Gantt", RUNTIME_CLASS(CQItemGanttV)},            {"load graph", RUNTIME_CLASS(CQResLoadV)},
      {"stock graph", RUNTIME_CLASS(CQStockV)},               {"stock flow", RUNTIME_CLASS(CQStockFlowV)},
      {"due-date evaluation", RUNTIME_CLASS(CQDelivEvalV)},   {"lead-time and stay-time evaluation", RUNTIME_CLASS(CQLeadTimeV)},
      {"lead-time and stay-time evaluation", RUNTIME_CLASS(CQStayTimeV)},   {"subcontract evaluation", RUNTIME_CLASS(CQSubconEvalV)},
  };
  std::vector<QVParamKeyBinding> all;
  g_trace.out = &all;
  const QVKpReadTrace pfnOld = QVSetKpReadTrace(RecordBinding);
  for (const ViewKind& k : kinds) {
    // Set before the object is created, because the constructor already reads keys.
    g_trace.view = k.name;
    CObject* pView = k.cls->CreateObject();
    // The lead-time graph keeps the due-date defaults until its first update reads its own.
    if (CQDelivEvalV* pEval = dynamic_cast<CQDelivEvalV*>(pView)) pEval->LoadParams(TRUE);
    delete pView;
  }
  QVSetKpReadTrace(pfnOld);
  // The vector is local, so the pointer must not outlive this call.
  g_trace.out = nullptr;
  // One entry per key and type (B1), naming every view kind that read it (B2).
  std::vector<QVParamKeyBinding> out;
  std::map<std::pair<std::string, std::string>, size_t> seen;
  for (const QVParamKeyBinding& b : all) {
    // The stored value is the index a new entry will get in out; for a known pair, emplace leaves
    // the earlier index in place.
    const auto at = seen.emplace(std::make_pair(b.key, b.type), out.size());
    if (at.second) {
      out.push_back(b);
      continue;
    }
    std::string& views = out[at.first->second].view;
    // Commas around both sides make only whole names match, so the second lead-time and stay-time
    // class does not repeat its shared name.
    if (("," + views + ",").find("," + b.view + ",") == std::string::npos) views += "," + b.view;
  }
  // Being stable, the sort keeps a key's entries of different types in the order they were first
  // read.
  std::stable_sort(out.begin(), out.end(),
                   [](const QVParamKeyBinding& a, const QVParamKeyBinding& b) { return a.key < b.key; });
  return out;
}

std::string QVParamKeyBindingListing(const std::vector<QVParamKeyBinding>& bindings) {
  std::string s;
  for (const QVParamKeyBinding& b : bindings)
    if (QVIsParamKeyName(b.key)) s += b.key + "\t" + b.type + "\t" + b.def + "\t" + b.view + "\n";
  return s;
}
