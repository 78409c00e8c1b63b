// QVParamChoiceListing.cpp - the listing of a built choice table.
#include "QVParamChoiceListing.h"

#include <windows.h>

#include "CQParamAssist.h"
#include "QVParamChoiceTable.h"

namespace {

// Turns the choice table into tab-separated text by walking each list's keys and its text-only
// key. For a key, ListKey takes texts and stored values from the assist object and string ids from
// the list, and joins them by position. ToUtf8 brings the code page 932 texts to UTF-8 by way of
// UTF-16. The order of the output follows the lists and positions alone.
std::string ToUtf8(const CString& s) {
  const int nWide = MultiByteToWideChar(932, 0, s, s.GetLength(), NULL, 0);
  if (nWide <= 0) return std::string();
  std::wstring w(nWide, L'\0');
  MultiByteToWideChar(932, 0, s, s.GetLength(), &w[0], nWide);
  const int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, w.data(), nWide, NULL, 0, NULL, NULL);
  std::string out(nUtf8, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), nWide, &out[0], nUtf8, NULL, NULL);
  return out;
}

std::string IdColumn(const QVChoiceItem& item) {
  // Any kind other than these two has no string id to show, so the column gets a dash.
  switch (item.nKind) {
    case QVCHOICE_STRING: return std::to_string(item.nTextId);
    case QVCHOICE_JOINED: return std::to_string(item.nTextId) + ":" + std::to_string(item.nTextId2);
    default: return "-";
  }
}

void ListKey(const CQParamAssist& assist, const QVChoiceList& list, const char* pszKey, std::string& out) {
  const CQValueName* pNames = assist.GetValueName(pszKey);
  const CQValueData* pValues = assist.GetValueData(pszKey);
  // A key unknown to the assist object still gets one line, so its absence shows in a comparison
  // of listings.
  if (pNames == NULL) {
    out += std::string(pszKey) + "\tL" + std::to_string(list.nList) + "\tmissing\n";
    return;
  }
  // The positions the key's own lists hold; the ids come from the list the key belongs to.
  const int nLast = pValues != NULL && pValues->GetUpperBound() > pNames->GetUpperBound() ? pValues->GetUpperBound()
                                                                                           : pNames->GetUpperBound();
  for (int nPos = 0; nPos <= nLast; nPos++) {
    const CString* pText = NULL;
    if (!pNames->GetAt(nPos, pText) || pText == NULL) continue;  // a position without text
    // The question mark stays when the list has no item at this position; if several items share
    // it, the last one supplies the id.
    std::string id = "?";
    for (int i = 0; i < list.Count(); i++)
      if (list.Item(i).nPos == nPos) id = IdColumn(list.Item(i));
    int nValue = 0;
    // A dash means the key has no value list at all; "none" means the list exists but gives no
    // value for this position.
    std::string value = pValues == NULL ? "-" : (pValues->GetAt(nPos, nValue) ? std::to_string(nValue) : "none");
    out += std::string(pszKey) + "\tL" + std::to_string(list.nList) + "\t" + std::to_string(nPos) + "\t" + id + "\t" +
           ToUtf8(*pText) + "\t" + value + "\n";
  }
}

}  // namespace

std::string QVParamChoiceListing(const CQParamAssist& assist) {
  std::string out;
  int nLists = 0;
  const QVChoiceList* pLists = QVChoiceLists(nLists);
  for (int l = 0; l < nLists; l++) {
    for (int k = 0; k < pLists[l].nKeys; k++) ListKey(assist, pLists[l], pLists[l].ppszKeys[k], out);
    if (pLists[l].pszTextOnlyKey != NULL) ListKey(assist, pLists[l], pLists[l].pszTextOnlyKey, out);
  }
  return out;
}
