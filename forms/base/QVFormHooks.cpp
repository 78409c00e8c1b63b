// QVFormHooks.cpp - "not available" answers of the grid forms.
#include "QVFormHooks.h"

#include "QVShell.h"
#include "QVShellHooks.h"

#include <map>

namespace {

// The map is built on first use, so a handler can be registered even from another file's static
// initializer.
std::map<UINT, QVFormCommandHandler>& QVFormHandlers() {
  static std::map<UINT, QVFormCommandHandler> handlers;
  return handlers;
}

// With a form its own shell answers, without one the program's. When there is no shell, the text
// is still reported and the result is FALSE.
BOOL QVFormSay(CView* pForm, LPCSTR pszText) {
  QVShell* pShell = pForm != NULL ? QVShellOf(pForm) : QVGetProgramShell();
  if (pShell != NULL) return pShell->NotAvailable(pszText);
  QVNotAvailable(pszText);
  QVShowNotAvailable();
  return FALSE;
}

}  // namespace

CString QVFormHookText(UINT nId) {
  switch (nId) {
    case 33195:
    case 33205:
    case 33206: return "コードの変更";
    case 33204:
    case 33208: return "レコード削除(関連含む)";
    default: return CString();
  }
}

void QVRegisterFormCommand(UINT nId, QVFormCommandHandler pfnHandler) {
  if (pfnHandler != NULL) QVFormHandlers()[nId] = pfnHandler;
  else QVFormHandlers().erase(nId);
}

BOOL QVHasFormCommand(UINT nId) { return QVFormHandlers().count(nId) != 0; }

BOOL QVFormHookCommand(CView* pForm, UINT nId) {
  // A registered handler wins, even for an id without a hook text. An id with neither returns
  // FALSE and says nothing.
  const auto it = QVFormHandlers().find(nId);
  if (it != QVFormHandlers().end()) return it->second(pForm, nId);
  const CString s = QVFormHookText(nId);
  return s.IsEmpty() ? FALSE : QVFormSay(pForm, s);
}
