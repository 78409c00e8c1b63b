/*
 * Collects creator functions for controls, grid features and application features, along with
 * window procedures, in one static record and builds the library's objects from it. Registration
 * comes first; GXInitGrid then installs a new factory in the module data, creates the application
 * features, loads texts and registers window classes. Later the factory makes controls by id, and
 * the grid core asks GXCreateGridFeature for its empty slots. A missing creator does not stop the
 * start: a control becomes the plain base, a feature slot stays empty unless the library has an
 * object of its own, and a window class is reported and skipped.
 */
#include "GXControlFactory.h"

#include <afxwin.h>

#include <map>
#include <string>
#include <vector>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXCoveredCellPool.h"
#include "GXGridCore.h"
#include "GXLongOperation.h"
#include "GXPrintDevice.h"
#include "GXRes.h"
#include "GXStylesMap.h"

namespace {

// What the library's users registered: creators of controls and features, window
// procedures of the factory's classes.
struct GXRegistrations {
  std::map<WORD, GXControlCreator> controls;
  GXGridFeatureCreator gridFeatures[gxGridFeatureCount] = {};
  // Keyed by a plain int rather than held in an array, because the keys are not slot numbers: 149
  // is a key for slot 49.
  std::map<int, GXAppFeatureCreator> appFeatures;
  // Called in the order of registration. Duplicates are kept, so a registrar added twice runs
  // twice.
  std::vector<GXUserAttributeRegistrar> userAttributes;
  // The key is a copy of the name, so the caller's string need not outlive the call. The lookup is
  // case-sensitive.
  std::map<std::string, WNDPROC> wndClasses;
};

// The record is built at the first call, so a creator registered from a global object's
// constructor in another source finds it ready, whatever the order of initialization.
GXRegistrations& Registrations() {
  static GXRegistrations r;
  return r;
}

// The factory's table: control id -> the id its control is made with.
struct GXControlRow {
  WORD nId;
  WORD nMadeAs;
};

// The order is visible outside through GetControlIds and RegisterAllControls. A new id needs
// nControlIds raised with it: too many entries do not compile, and too few leave zeros at the end,
// which would be registered as id 0.
const WORD kRegisteredIds[CGXControlFactory::nControlIds] = {
    52512, 52520, 52527, 52517, 52526, 52525, 52531, 52532, 52528, 52529, 52522, 52513,
    52514, 52515, 52524, 52516, 52523, 20130, 20131, 20137, 20136, 52535, 52536, 52537,
    52539, 52540, 52541, 52534, 52542, 52519, 52518, 52521, 52543, 52544, 52545};

// Compares at full UINT width, so 118048 (65536 + 52512) does not pass for 52512, and
// CreateControl can narrow an accepted id to WORD without changing it.
BOOL IsFactoryId(UINT nId) {
  for (WORD id : kRegisteredIds)
    if (id == nId) return TRUE;
  return FALSE;
}

// Features whose objects this library makes itself.
CGXGridFeature* CreateBuiltInGridFeature(int nSlot) {
  if (nSlot == gxFeatureUndo) return GXCreateCommandFactory();
  return NULL;
}

// The creator returns nothing, so it has to store its object in the module data itself. A key
// without a creator leaves the slot as it was.
void RunAppCreator(int nSlot) {
  auto it = Registrations().appFeatures.find(nSlot);
  if (it != Registrations().appFeatures.end() && it->second != NULL) it->second();
}

}  // namespace

const WORD* AFXAPI CGXControlFactory::GetControlIds() { return kRegisteredIds; }

// The id is mapped first and the creator looked up second, so a creator registered for an id
// outside the table is not asked. A request for 52530 runs the creator of the edit control, which
// is passed the edit id and not 52530.
CGXControl* CGXControlFactory::CreateControl(UINT nId, CGXGridCore* pGrid) {
  // 52530 and 52533 belong to the record browser, which makes them itself; they and every
  // id without a control of its own become edit controls.
  WORD nMadeAs = IsFactoryId(nId) ? (WORD)nId : (WORD)GX_IDS_CTRL_EDIT;
  // On an old system the tabbed window combos are made as the tabbed combo box.
  if ((nMadeAs == 52539 || nMadeAs == 52540) && GXGetAppData()->m_bOldSystem) nMadeAs = 52541;
  // Uses find because operator[] would add a null entry for each id that is asked for.
  auto it = Registrations().controls.find(nMadeAs);
  if (it != Registrations().controls.end() && it->second != NULL) {
    // A creator may return null; the request then falls through to the plain base below, as if
    // nothing were registered.
    if (CGXControl* p = it->second(pGrid, nMadeAs)) return p;
  }
  CString sName;
  sName.LoadString(nMadeAs);
  CString sWhat;
  sWhat.Format("cell control %u \"%s\"", (unsigned)nMadeAs, (LPCSTR)sName);
  GXFeatureNotAvailable(sWhat);
  return new CGXControl(pGrid, nMadeAs);
}

void CGXControlFactory::RegisterAllControls(CGXStylesMap* pStylesMap) {
  if (pStylesMap == NULL) return;
  for (WORD id : kRegisteredIds) pStylesMap->AddControl(id);
}

// The registrars run before the library adds its own two attributes, so those two are added last.
void CGXControlFactory::RegisterAllUserAttributes(CGXStylesMap* pStylesMap) {
  if (pStylesMap == NULL) return;
  for (GXUserAttributeRegistrar pfn : Registrations().userAttributes) pfn(pStylesMap);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
  pStylesMap->AddUserAttribute(GX_IDS_UA_ELLIPSISTYPE);
}

// Creators of per-grid features must be registered before this runs, because an empty slot is
// filled from the registrations of that moment.
void CGXControlFactory::EnableGridFeatures(CGXGridCore* pGrid) {
  if (pGrid == NULL) return;
  pGrid->EnableFindReplace();
  pGrid->EnableHideCells();
  pGrid->EnableAutoScroll();
  pGrid->EnableResizeToFit();
  pGrid->EnableUpdateHints();
  pGrid->EnableUndo();
  pGrid->EnableSort();
  pGrid->EnableOldDrawing();
  pGrid->EnableCoveredCells();
  pGrid->EnableMergeCells();
  pGrid->EnableFloatCells();
  pGrid->EnablePrinting();
  pGrid->EnableUserSelectRange();
  pGrid->EnableExcelLikeFrame();
  pGrid->EnableUserDragSelectRange();
  pGrid->EnableUserResizeCells();
  pGrid->EnableOptimizedUpdate();
  pGrid->EnableMarkEditHeader();
  pGrid->EnableFreezeMenuHelper();
  pGrid->EnableDirectCopyMoveCells();
  pGrid->EnableTextDataExchange();
  pGrid->EnableStyleDataExchange();
  pGrid->EnableCutPaste();
  pGrid->EnableClearCells();
  pGrid->EnableExcelLikeFill();
}

void CGXControlFactory::EnableApplicationFeatures() {
  GXCreatePrintDeviceImp();
  GXCreateStyleCompareSubsetImp();
  GXCreateStyleSerializeImp();
  GXCreateSerializeVX5CompatibleImp();
  GXCreateProfileImp();
  GXCreateDocSerializeImp();
  GXCreateParamCopyOperatorImp();
  GXCreateDrawRotatedTextImp();
  GXCreateNumberFormattingImp();
  GXCreateOleDateTimeImp();
  GXCreateNoOleDateTimeImp();
  GXCreateSortMoveDataImp();
  GXCreateDataCopyMoveCellsImp();
  GXCreateLongOperationImp();
  GXCreateCoveredCellPoolImp();
  // GXCreateDocSerializeImp has already asked for this pool and the next one. If a slot is filled
  // by now, the call does nothing; if it stayed empty, its creator is tried again.
  GXCreateSpanCellPoolImp();
  GXCreateDelayedRangePoolImp();
}

// The range check protects the array index. A registered creator replaces the built-in object
// completely: if it returns null, the feature is off and the undo factory is not used instead.
CGXGridFeature* AFXAPI GXCreateGridFeature(int nSlot) {
  if (nSlot < 0 || nSlot >= gxGridFeatureCount) return NULL;
  GXGridFeatureCreator pfn = Registrations().gridFeatures[nSlot];
  return pfn != NULL ? pfn() : CreateBuiltInGridFeature(nSlot);
}

// Application-wide enabling operations: each runs the registered creator only while its
// slot is empty, so the first one to fill a slot keeps it.
namespace {
// pSlot is the slot's present pointer, passed only to be tested for null. This function cannot
// fill the slot; the creator does that.
void GXRunAppCreatorIfEmpty(int nKey, const void* pSlot) {
  if (pSlot == NULL) RunAppCreator(nKey);
}
}  // namespace

void AFXAPI GXCreateCoveredCellPoolImp() { GXEnableCoveredCellPool(); }
void AFXAPI GXCreateSpanCellPoolImp() { GXRunAppCreatorIfEmpty(39, GXGetAppData()->m_pSpanCellPoolImp); }
void AFXAPI GXCreateDelayedRangePoolImp() { GXRunAppCreatorIfEmpty(40, GXGetAppData()->m_pDelayedRangePoolImp); }
void AFXAPI GXCreatePrintDeviceImp() {
  // The slot is read again after this call, so the built-in device is made both when no creator is
  // registered and when the creator left the slot empty.
  GXRunAppCreatorIfEmpty(41, GXGetAppData()->m_pPrintDeviceImp);
  // The feature belongs to the core: made here unless another one was registered.
  if (GXGetAppData()->m_pPrintDeviceImp == NULL) GXGetAppData()->m_pPrintDeviceImp = new CGXPrintDeviceImp;
}
void AFXAPI GXCreateStyleCompareSubsetImp() { GXEnableStyleCompareSubset(); }
void AFXAPI GXCreateStyleSerializeImp() { GXEnableStyleSerialize(); }
void AFXAPI GXCreateDocSerializeImp() {
  GXEnableDocSerialize();
  GXCreateStyleSerializeImp();
  GXCreateSpanCellPoolImp();
  GXCreateDelayedRangePoolImp();
}
void AFXAPI GXCreateProfileImp() { GXEnableGridProfile(); }
void AFXAPI GXCreateParamCopyOperatorImp() { GXRunAppCreatorIfEmpty(46, GXGetAppData()->m_pParamCopyOperatorImp); }
void AFXAPI GXCreateSortMoveDataImp() { GXRunAppCreatorIfEmpty(47, GXGetAppData()->m_pSortMoveDataImp); }
void AFXAPI GXCreateDrawRotatedTextImp() { GXRunAppCreatorIfEmpty(48, GXGetAppData()->m_pDrawRotatedTextImp); }
void AFXAPI GXCreateOleDateTimeImp() { GXRunAppCreatorIfEmpty(gxAppOleDateTime, GXGetAppData()->m_pDateTimeImp); }
// Tests the same m_pDateTimeImp as the line above, so key 149 counts only when the creator of key
// 49 is missing or left the slot empty.
void AFXAPI GXCreateNoOleDateTimeImp() { GXRunAppCreatorIfEmpty(gxAppNoOleDateTime, GXGetAppData()->m_pDateTimeImp); }
void AFXAPI GXCreateDataCopyMoveCellsImp() { GXRunAppCreatorIfEmpty(50, GXGetAppData()->m_pDataCopyMoveCellsImp); }
void AFXAPI GXCreateLongOperationImp() { GXEnableLongOperation(); }
void AFXAPI GXCreateSerializeVX5CompatibleImp() { GXEnableVX5CompatibleSerialize(); }
void AFXAPI GXCreateNumberFormattingImp() { GXRunAppCreatorIfEmpty(53, GXGetAppData()->m_pNumberFormattingImp); }

static const char* const kFactoryClasses[] = {"CGXGridWnd", "CGXTabBeam", "CGXTabWnd"};

void CGXControlFactory::RegisterWndClasses(HINSTANCE hInstance) {
  for (const char* pszName : kFactoryClasses) {
    WNDCLASSA wc;
    // A class that is already known is left alone, which lets GXInitGrid run again without a
    // registration error.
    if (::GetClassInfoA(hInstance, pszName, &wc)) continue;
    auto it = Registrations().wndClasses.find(pszName);
    if (it == Registrations().wndClasses.end() || it->second == NULL) {
      // The window procedure belongs to the grid window or the tab window; until it is
      // registered the class stays unknown, so creating such a window fails plainly.
      CString sWhat;
      sWhat.Format("window class \"%s\"", pszName);
      GXFeatureNotAvailable(sWhat);
      continue;
    }
    // GetClassInfoA was given this record, so it is cleared before the fields are set; the ones
    // not named below must be zero.
    memset(&wc, 0, sizeof(wc));
    // CS_DBLCLKS is needed for the windows to receive double-click messages, and CS_GLOBALCLASS
    // lets other modules of the process create windows of the class.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = it->second;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = pszName;
    // The exception leaves classes registered earlier in the loop in place; a later call skips
    // them.
    if (!::RegisterClassA(&wc)) AfxThrowResourceException();
  }
}

// Windows of these classes must be destroyed first, since Windows refuses to unregister a class
// still in use. The result is ignored, so a class that was never registered does no harm.
void CGXControlFactory::UnregisterWndClasses(HINSTANCE hInstance) {
  for (const char* pszName : kFactoryClasses) ::UnregisterClassA(pszName, hInstance);
}

// The last registration for an id wins. A null creator counts as none, so CreateControl falls back
// to the plain base.
void AFXAPI GXRegisterControlCreator(WORD nId, GXControlCreator pfn) { Registrations().controls[nId] = pfn; }

void AFXAPI GXRegisterGridFeature(int nSlot, GXGridFeatureCreator pfn) {
  if (nSlot >= 0 && nSlot < gxGridFeatureCount) Registrations().gridFeatures[nSlot] = pfn;
}

void AFXAPI GXRegisterAppFeature(int nSlot, GXAppFeatureCreator pfn) { Registrations().appFeatures[nSlot] = pfn; }

void AFXAPI GXRegisterUserAttributeRegistrar(GXUserAttributeRegistrar pfn) {
  if (pfn != NULL) Registrations().userAttributes.push_back(pfn);
}

// The name must not be null, since it becomes a std::string key. The procedure takes effect at the
// next RegisterWndClasses; a class already registered keeps its old one.
void AFXAPI GXRegisterWndClass(LPCSTR pszClassName, WNDPROC pfnWndProc) {
  Registrations().wndClasses[pszClassName] = pfnWndProc;
}

// Only the record is emptied: objects already made and window classes already registered stay.
void AFXAPI GXResetRegistrations() { Registrations() = GXRegistrations(); }

// ---------------------------------------------------------------------------------------
// GXInitGrid

static const UINT kCommandTextIds[gxCommandTextCount] = {
    GX_IDS_REDOING, GX_IDS_UNDOING, GX_IDS_GENUNDOINFO, GX_IDS_STORINGCELLS, GX_IDS_RESTORINGCELLS,
    GX_IDS_CELLSDOT, GX_IDS_REMOVINGROWS, GX_IDS_REMOVINGCOLS, GX_IDS_MOVEROWS, GX_IDS_MOVECOLS,
    GX_IDS_INSERTROWS, GX_IDS_INSERTCOLS, GX_IDS_COPYINGTEXT, GX_IDS_COPYINGINTERNAL, GX_IDS_CUTDATA,
    GX_IDS_CLEARCELLS, GX_IDS_CUTTINGDATA, GX_IDS_PASTINGDATA, GX_IDS_PASTE, GX_IDS_REPLACINGVALUES,
    GX_IDS_REPLACEALL, GX_IDS_SEARCHINGVALUES, GX_IDS_RESIZEROWS, GX_IDS_RESIZECOLS, GX_IDS_FREEZEROWS,
    GX_IDS_FREEZECOLS, GX_IDS_CURRENTCELL, GX_IDS_CLIPBOARDSIZEDIFFERENT, GX_IDS_COPY, GX_IDS_MOVE};

// GetVersion has the major version in the low byte and the minor in the next; they are swapped so
// that versions compare as numbers. NT 3.51 gives 0x0333 with m_bOldShell TRUE, but m_bOldSystem
// stays FALSE because the high bit is clear on NT.
static void ReadSystemVersion(CGXAppData* pApp) {
  DWORD dwVersion = ::GetVersion();
  const BYTE major = LOBYTE(LOWORD(dwVersion)), minor = HIBYTE(LOWORD(dwVersion));
  pApp->m_wSystemVersion = (WORD)((major << 8) | minor);
  pApp->m_bNotNT = (dwVersion & 0x80000000u) != 0;
  pApp->m_bNewShell = major >= 4;
  pApp->m_bOldShell = major < 4;
  pApp->m_bOldSystem = pApp->m_bNotNT && major < 4;
}

static void RegisterGlobalCopy(HINSTANCE hInst, LPCSTR pszSystem, LPCSTR pszCopy) {
  WNDCLASSA wc;
  if (::GetClassInfoA(hInst, pszCopy, &wc)) return;
  if (!::GetClassInfoA(NULL, pszSystem, &wc)) return;
  // The other fields, window procedure and extra bytes included, stay as read from the system
  // class, so the copy behaves like it.
  wc.style |= CS_GLOBALCLASS;
  wc.hInstance = hInst;
  wc.lpszClassName = pszCopy;
  ::RegisterClassA(&wc);
}

// Cursor and background brush stay null, so windows of these classes have to set the cursor and
// paint their background themselves.
static void RegisterPlainClass(HINSTANCE hInst, LPCSTR pszName, UINT nStyle) {
  WNDCLASSA wc;
  if (::GetClassInfoA(hInst, pszName, &wc)) return;
  memset(&wc, 0, sizeof(wc));
  wc.style = nStyle;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = hInst;
  wc.lpszClassName = pszName;
  ::RegisterClassA(&wc);
}

namespace {
// Holds no data; the base class is there because CThreadLocal requires its type to derive from
// CNoTrackObject.
class CGXClassRegState : public CNoTrackObject {};
CThreadLocal<CGXClassRegState> _gxClassRegState;
}  // namespace

void AFXAPI GXInitGrid(UINT, void*, void*) {
  CGXAppData* pApp = GXGetAppData();
  CGXControlFactory* pFactory = new CGXControlFactory;

  // Two modules of one process register two formats. The instance handle is a 64-bit
  // address here; its low 32 bits name the format.
  CString sFormat;
  // For a handle of 0x00007FF712340000 the name is "Grid Styles 12340000". Registering the same
  // name again returns the same format number.
  sFormat.Format("Grid Styles %08x", (unsigned)(DWORD)(UINT_PTR)AfxGetInstanceHandle());
  pApp->m_uiClipboardFormat = ::RegisterClipboardFormatA(sFormat);
  // A factory installed earlier, a derived one included, is deleted here, so a program installs
  // its own after GXInitGrid and keeps no pointer to the old one.
  delete pApp->m_pControlFactory;
  pApp->m_pControlFactory = pFactory;
  delete pApp->m_pSheetNaming;
  pApp->m_pSheetNaming = NULL;
  // The loop variable is a reference, so the null goes into the array itself and a second start
  // does not delete the hook twice.
  for (CObject*& p : pApp->m_pGridHooks) {
    delete p;
    p = NULL;
  }
  ReadSystemVersion(pApp);
  // Runs the application creators registered so far, so they must be registered before GXInitGrid
  // is called.
  pFactory->EnableApplicationFeatures();

  // Texts and ids are paired by index, so the order of kCommandTextIds decides which text each
  // command gets.
  for (int i = 0; i < gxCommandTextCount; ++i) pApp->m_sCommandTexts[i].LoadString(kCommandTextIds[i]);
  GX_WAIT_STATE* pWait = GXGetWaitState();
  pWait->m_sAbortQuestion.LoadString(GX_IDS_ABORTOPERATION);
  pWait->m_sDefaultStatusText.LoadString(GX_IDS_PROCESSING);
  pWait->m_sDoneText.LoadString(GX_IDS_DONE);
  pWait->m_sCancelText.LoadString(GX_IDS_PRESSESCTOCANCEL);

  pApp->m_sPopupClass = AfxRegisterWndClass(CS_SAVEBITS);

  HINSTANCE hInst = AfxGetInstanceHandle();
  pFactory->RegisterWndClasses(hInst);
  RegisterGlobalCopy(hInst, "edit", "EDIT");
  RegisterGlobalCopy(hInst, "listbox", "LISTBOX");
  RegisterGlobalCopy(hInst, "combobox", "COMBOBOX");
  RegisterPlainClass(hInst, "GXWND", 0x400B);
  RegisterPlainClass(hInst, "GXNDBLCLKSWND", 0x4003);
  RegisterPlainClass(hInst, "GxMdiFrame", 0x4008);
  _gxClassRegState.GetData();

  GXGetSysData()->UpdateSysColors();
  GXRefreshLocaleSettings();
  // Set last: registering window classes can throw above, and the flag then keeps its former
  // value.
  pApp->m_bInitDone = TRUE;
}
