// GXControlFactory.h - starting the grid library (GXInitGrid) and the control factory: the
// one place that knows every kind of cell control and every optional feature.
//
// Design note
//   GXInitGrid fills the module data once per module: clipboard format, command texts,
//   window classes, system colours, application features and a CGXControlFactory. The
//   factory makes cell controls by id, registers the control names and user attributes in
//   a styles map, plugs the per-grid features into a new grid core and creates the
//   application features. Controls and features are built in their own folders; each one
//   registers its creator here (GXRegisterControlCreator, GXRegisterGridFeature,
//   GXRegisterAppFeature, GXRegisterWndClass), so the engine depends on none of them.
//   Invariants:
//   1. CreateControl never refuses an id: an id without a control of its own makes the edit
//      control (id 52512). A control whose creator is not registered yet is made as the
//      plain control base and reported through GXFeatureNotAvailable.
//   2. Each enabler fills its slot only when it is empty, so enabling twice leaves one
//      object per slot, and starting the library again keeps every application feature.
//      EnableGridFeatures calls the core's enabling operations in the factory's order;
//      a program wanting a leaner grid derives a factory that calls fewer of them.
//   3. RegisterAllControls registers the 35 control names of the factory's table in its
//      order; the record browser's 52530 and 52533 are not among them.
#pragma once

#include <afx.h>

#include "GXFeatures.h"

class CGXGridCore;
class CGXControl;
class CGXStylesMap;

typedef CGXControl* (*GXControlCreator)(CGXGridCore* pGrid, WORD nId);
typedef void (*GXAppFeatureCreator)();
typedef void (*GXUserAttributeRegistrar)(CGXStylesMap* pStylesMap);

class CGXControlFactory {
public:
  enum { nControlIds = 35 };
  virtual ~CGXControlFactory() {}
  virtual CGXControl* CreateControl(UINT nId, CGXGridCore* pGrid);
  virtual void RegisterAllControls(CGXStylesMap* pStylesMap);
  virtual void RegisterAllUserAttributes(CGXStylesMap* pStylesMap);
  virtual void EnableGridFeatures(CGXGridCore* pGrid);
  virtual void EnableApplicationFeatures();
  virtual void RegisterWndClasses(HINSTANCE hInstance);
  virtual void UnregisterWndClasses(HINSTANCE hInstance);

  // The control ids of the factory's table, in the order RegisterAllControls uses.
  static const WORD* AFXAPI GetControlIds();
};

// Makes the object of a per-grid feature slot: the registered creator's, the library's own
// (undo), or null (feature off). The core's enabling operations call it for empty slots.
CGXGridFeature* AFXAPI GXCreateGridFeature(int nSlot);

// Registration keys of the two date-time variants; both fill application slot 49, and the
// factory asks the one with the system date functions first.
enum { gxAppOleDateTime = 49, gxAppNoOleDateTime = 149 };

// The application-wide enabling operations, in the order of EnableApplicationFeatures. Each
// fills its slot only when it is empty; a slot whose creator is not registered stays empty.
void AFXAPI GXCreatePrintDeviceImp();
void AFXAPI GXCreateStyleCompareSubsetImp();
void AFXAPI GXCreateStyleSerializeImp();
void AFXAPI GXCreateSerializeVX5CompatibleImp();
void AFXAPI GXCreateProfileImp();
void AFXAPI GXCreateDocSerializeImp();  // also the style archive and the span and delayed-range pools
void AFXAPI GXCreateParamCopyOperatorImp();
void AFXAPI GXCreateDrawRotatedTextImp();
void AFXAPI GXCreateNumberFormattingImp();
void AFXAPI GXCreateOleDateTimeImp();
void AFXAPI GXCreateNoOleDateTimeImp();
void AFXAPI GXCreateSortMoveDataImp();
void AFXAPI GXCreateDataCopyMoveCellsImp();
void AFXAPI GXCreateLongOperationImp();
void AFXAPI GXCreateCoveredCellPoolImp();
void AFXAPI GXCreateSpanCellPoolImp();
void AFXAPI GXCreateDelayedRangePoolImp();

// Starts the grid library; the three arguments are not used.
void AFXAPI GXInitGrid(UINT nReserved = 0, void* pReserved1 = NULL, void* pReserved2 = NULL);

// Creator of the cell control of an id (the folder that builds the control registers it).
void AFXAPI GXRegisterControlCreator(WORD nId, GXControlCreator pfn);
// Creator of a per-grid feature slot (GXGridFeatureSlot).
void AFXAPI GXRegisterGridFeature(int nSlot, GXGridFeatureCreator pfn);
// Creator of an application feature slot (38 to 53) that this library does not make itself.
void AFXAPI GXRegisterAppFeature(int nSlot, GXAppFeatureCreator pfn);
// Registers the user attributes of a control (asked by RegisterAllUserAttributes in turn).
void AFXAPI GXRegisterUserAttributeRegistrar(GXUserAttributeRegistrar pfn);
// Window procedure of one of the factory's window classes ("CGXGridWnd", "CGXTabBeam",
// "CGXTabWnd"), registered by the window layer and the tab window.
void AFXAPI GXRegisterWndClass(LPCSTR pszClassName, WNDPROC pfnWndProc);
// Drops every registration (tests start from nothing with it).
void AFXAPI GXResetRegistrations();
