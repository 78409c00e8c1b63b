// CQResGanttVJump.cpp - the jump commands of the resource Gantt's reference submenu: each
// takes one code from the first selected bar (or from the anchor bar) and hands it with a
// view kind to the shell, which opens or activates that view and lets it locate the code.
#include "CQResGanttV.h"

#include "QVFieldText.h"
#include "QVShell.h"

namespace {

// Turns a menu command into a view kind and a code, and passes both on. OnJump asks JumpCode,
// which looks the command up through JumpMember and reads the code from the anchor bar or the
// first selected bar, as the table row's source demands. What it finds goes to the host, while
// JumpToView is the way from this view to the shell. The table is constant, so the result depends
// on the command and the model's present selection and anchor.
struct ResGanttJumpMember {
  UINT nCommand;
  UINT nKind;
  int nSource;
};

// Command, view kind handed to the main frame, source of the code.
const ResGanttJumpMember kResGanttJumps[] = {
    {33057, 33057, CQResGanttV::QVJUMP_ORDER},      {33058, 32936, CQResGanttV::QVJUMP_JOB},
    {33127, 33036, CQResGanttV::QVJUMP_JOB},        {33128, 33037, CQResGanttV::QVJUMP_JOB},
    {33060, 33060, CQResGanttV::QVJUMP_JOB},        {33085, 32935, CQResGanttV::QVJUMP_JOB},
    {33086, 32934, CQResGanttV::QVJUMP_JOB},        {33087, 32979, CQResGanttV::QVJUMP_ORDER},
    {33163, 33040, CQResGanttV::QVJUMP_ANCHOR_JOB}, {33164, 33043, CQResGanttV::QVJUMP_ANCHOR_JOB},
    {33165, 33039, CQResGanttV::QVJUMP_ANCHOR_LOT}, {33089, 32981, CQResGanttV::QVJUMP_ORDER},
    {33096, 32991, CQResGanttV::QVJUMP_PROCESS},    {33055, 33055, CQResGanttV::QVJUMP_ORDER},
    {33059, 33059, CQResGanttV::QVJUMP_JOB},        {33093, 32953, CQResGanttV::QVJUMP_ITEM},
    {33091, 32975, CQResGanttV::QVJUMP_ORDER},      {33090, 33034, CQResGanttV::QVJUMP_ORDER},
    {33088, 32982, CQResGanttV::QVJUMP_ORDER},      {33061, 33061, CQResGanttV::QVJUMP_ITEM},
    {33092, 32927, CQResGanttV::QVJUMP_PROCESS},    {33135, 32956, CQResGanttV::QVJUMP_ITEM},
    {33136, 32961, CQResGanttV::QVJUMP_ITEM},       {33137, 32962, CQResGanttV::QVJUMP_ITEM},
    {33067, 33067, CQResGanttV::QVJUMP_ITEM},       {33062, 33062, CQResGanttV::QVJUMP_RESOURCE},
    {33097, 32919, CQResGanttV::QVJUMP_SPECGROUP},  {33065, 33065, CQResGanttV::QVJUMP_ITEM},
    {33068, 33068, CQResGanttV::QVJUMP_ITEM},       {33064, 33064, CQResGanttV::QVJUMP_ITEM},
    {33131, 32970, CQResGanttV::QVJUMP_RESOURCE},   {33132, 33025, CQResGanttV::QVJUMP_RESOURCE},
    {33063, 33063, CQResGanttV::QVJUMP_RESOURCE},   {33076, 33076, CQResGanttV::QVJUMP_RESOURCE},
    {33099, 32965, CQResGanttV::QVJUMP_ITEM},       {33100, 32965, CQResGanttV::QVJUMP_RESOURCE},
    {33101, 32966, CQResGanttV::QVJUMP_ITEM},       {33102, 32966, CQResGanttV::QVJUMP_RESOURCE},
    {33098, 33020, CQResGanttV::QVJUMP_CUSTOMER},   {33094, 32920, CQResGanttV::QVJUMP_RESOURCE},
    {33095, 32921, CQResGanttV::QVJUMP_RESOURCE},
};

// The length is passed explicitly, so CString does not scan for a terminating zero beyond the
// field.
template <size_t N>
CString ResGanttJumpField(const char (&field)[N]) {
  return CString(field, static_cast<int>(QVFieldLength(field)));
}

}  // namespace

// The first matching row wins, and an unknown command leaves both outputs untouched. For example,
// 33099 and 33100 share kind 32965, but the first takes the item and the second the resource.
BOOL CQResGanttV::JumpMember(UINT nCommand, UINT& nKind, int& nSource) {
  for (const ResGanttJumpMember& m : kResGanttJumps)
    if (m.nCommand == nCommand) {
      nKind = m.nKind;
      nSource = m.nSource;
      return TRUE;
    }
  return FALSE;
}

// FALSE means there is nothing to jump from: an unknown command, no anchor or no selected bar.
// TRUE may still come with an empty code.
BOOL CQResGanttV::JumpCode(UINT nCommand, UINT& nKind, CString& strCode) {
  int nSource = 0;
  strCode.Empty();
  if (!JumpMember(nCommand, nKind, nSource)) return FALSE;
  // The anchor can differ from the first selected bar, so these sources are settled before the
  // selection is looked at.
  if (nSource == QVJUMP_ANCHOR_JOB || nSource == QVJUMP_ANCHOR_LOT) {
    if (m_model.AnchorBar() == NULL) return FALSE;
    if (const _job* pJob = m_model.AnchorBar()->m_pJob)
      strCode = nSource == QVJUMP_ANCHOR_JOB ? ResGanttJumpField(pJob->JOBCODE) : ResGanttJumpField(pJob->LOTCODE);
    return TRUE;
  }
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0] == NULL) return FALSE;
  // A record that is missing hands over an empty code.
  const CQResourceLst* pBar = m_model.SelBars()[0];
  const _job* pJob = pBar->m_pJob;
  const _order* pOrder = pBar->m_pOrder;
  const _resource* pRes = pBar->m_pResource;
  switch (nSource) {
    case QVJUMP_JOB: if (pJob) strCode = ResGanttJumpField(pJob->JOBCODE); break;
    // The lot code comes from the order record here and from the job under QVJUMP_LOT, so a bar
    // with a job but no order yields an empty code.
    case QVJUMP_ORDER: if (pOrder) strCode = ResGanttJumpField(pOrder->LOTCODE); break;
    case QVJUMP_ITEM: if (pJob) strCode = ResGanttJumpField(pJob->ITEMCODE); break;
    case QVJUMP_PROCESS: if (pJob) strCode = ResGanttJumpField(pJob->PROCESSCODE); break;
    case QVJUMP_LOT: if (pJob) strCode = ResGanttJumpField(pJob->LOTCODE); break;
    case QVJUMP_RESOURCE: if (pRes) strCode = ResGanttJumpField(pRes->RESCODE); break;
    case QVJUMP_SPECGROUP: if (pRes) strCode = ResGanttJumpField(pRes->RESSPECGROUPCODE); break;
    case QVJUMP_CUSTOMER: if (pOrder) strCode = ResGanttJumpField(pOrder->CUSTOMERCODE); break;
    default: break;
  }
  return TRUE;
}

void CQResGanttV::JumpToView(UINT nKind, LPCSTR pszCode) {
  // Without a shell the jump is dropped silently.
  if (QVShell* pShell = QVShellOf(this)) pShell->JumpToView(nKind, pszCode);
}

void CQResGanttV::OnJump(UINT nCommand) {
  UINT nKind = 0;
  CString strCode;
  m_barTip.Hide();  // the planner goes to another view: no tip stays over this one
  // nKind counts only after TRUE, because JumpCode may have filled it before it found no bar.
  if (JumpCode(nCommand, nKind, strCode)) m_pHost->JumpToView(nKind, strCode);
}
