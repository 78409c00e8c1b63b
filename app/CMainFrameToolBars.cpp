// CMainFrameToolBars.cpp - the main window's toolbars: their images, the six default bars
// and the customisation sheet with the command groups it offers.
#include "CMainFrame.h"

#include "QVAppRes.h"
#include "SECToolBarSheet.h"

namespace {
const UINT kMainFrameTbStandard[] = {57601, 57603, 0,     33190, 33191, 0,     57607, 57609,
                                     0,     57643, 57634, 57635, 57637, 32775, 57664};
const UINT kMainFrameTbPlan[] = {32867, 0, 32816, 32817, 32818, 32819, 0, 32868};
const UINT kMainFrameTbGanttView[] = {32800, 32801, 0,     32809, 32810, 32811, 32812, 32813, 32814, 0,
                                      32815, 0,     33152, 33156, 0,     32799, 32782, 0,     32784, 32770};
const UINT kMainFrameTbGanttEdit[] = {32820, 32821, 9153, 9154,  9155,  0,     32824,
                                      32825, 33189, 0,    32822, 32878, 32879, 32883};
const UINT kMainFrameTbStructure[] = {32859, 32826, 32827};
const UINT kMainFrameTbOrderMade[] = {33200, 33199, 0, 33196, 33197, 33198};
const UINT kMainFrameTbMasters[] = {32785, 32793, 32891, 32788, 32789, 32792, 32863, 32787, 32786,
                                    32790, 32865, 32791, 32794, 32795, 32892, 32895, 32896};
const UINT kMainFrameTbData[] = {32796, 32797, 32798, 33079, 32864};
const UINT kMainFrameTbDisplay[] = {32802, 32803, 32804, 32805, 32806, 33077, 32807, 33162, 32808, 33083};
const UINT kMainFrameTbOther[] = {32869, 33148};

struct MainFrameTbGroup {
  UINT nBarID;  // 0: a group of the customisation sheet only
  UINT nTitle;
  const UINT* pIDs;
  int nCount;
};
#define QV_MAINFRAME_TB(id, title, list) {id, title, list, (int)(sizeof(list) / sizeof(list[0]))}
const MainFrameTbGroup kMainFrameTbGroups[] = {
    QV_MAINFRAME_TB(59392, 7700, kMainFrameTbStandard),  QV_MAINFRAME_TB(59397, 7701, kMainFrameTbPlan),
    QV_MAINFRAME_TB(59398, 7702, kMainFrameTbGanttView), QV_MAINFRAME_TB(59399, 7703, kMainFrameTbGanttEdit),
    QV_MAINFRAME_TB(59400, 7704, kMainFrameTbStructure), QV_MAINFRAME_TB(59401, 7760, kMainFrameTbOrderMade),
    QV_MAINFRAME_TB(0, 7756, kMainFrameTbMasters),       QV_MAINFRAME_TB(0, 7757, kMainFrameTbData),
    QV_MAINFRAME_TB(0, 7758, kMainFrameTbDisplay),       QV_MAINFRAME_TB(0, 7759, kMainFrameTbOther)};
#undef QV_MAINFRAME_TB

// (toolbar resource, its button strip)
const UINT kMainFrameTbResources[][2] = {{104, 194}, {107, 195}, {109, 196}, {111, 197}, {112, 198},
                                         {113, 212}, {199, 200}, {201, 202}, {205, 206}, {203, 204}};

CString MainFrameTbText(UINT nID) {
  CString str;
  str.LoadString(nID);
  return str;
}
}  // namespace

// The images of every button, then the six default toolbars docked on top one after another.
BOOL CMainFrame::CreateToolBars() {
  for (const auto& res : kMainFrameTbResources)
    if (!m_pToolBarManager->LoadToolBarResource(MAKEINTRESOURCEA(res[0]), MAKEINTRESOURCEA(res[1]))) return FALSE;
  EnableDocking(CBRS_ALIGN_ANY);
  UINT nPrev = 0;
  for (const auto& g : kMainFrameTbGroups) {
    if (g.nBarID == 0) continue;
    m_pToolBarManager->DefineDefaultToolBar(g.nBarID, MainFrameTbText(g.nTitle), g.nCount, g.pIDs, CBRS_ALIGN_ANY,
                                            AFX_IDW_DOCKBAR_TOP, nPrev);
    nPrev = g.nBarID;
  }
  return TRUE;
}

// The customisation sheet: the toolbars page and the commands page with the buttons of every
// toolbar and of the menus' other commands.
void CMainFrame::OnCustomize() {
  if (m_pToolBarManager == NULL) return;
  SECToolBarSheet sheet(this);
  SECToolBarsPage toolbars;
  SECToolBarCmdPage commands;
  toolbars.SetManager(m_pToolBarManager);
  commands.SetManager(m_pToolBarManager);
  for (const auto& g : kMainFrameTbGroups) commands.AddButtonGroup(MainFrameTbText(g.nTitle), g.nCount, g.pIDs);
  sheet.AddPage(&toolbars);
  sheet.AddPage(&commands);
  sheet.DoModal();
  m_pToolBarManager->RemovePage(&toolbars);
  m_pToolBarManager->RemovePage(&commands);
}
