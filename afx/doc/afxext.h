// afxext.h - documents and views, frames (single, MDI, mini), splitters, control bars
// and docking, the standard bars, printing and print preview. Builds on afxwin.h and the
// common dialogs (afxdlgs.h: the print dialog).
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>
#include <afxcmn.h>

#include "AfxDocRes.h"
#include "AfxDocument.h"
#include "AfxView.h"
#include "AfxFrameWnd.h"
#include "AfxControlBar.h"
#include "AfxDockState.h"
#include "AfxBars.h"
#include "AfxSplitter.h"
#include "AfxPrint.h"
