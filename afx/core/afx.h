// afx.h - the core of the framework layer: objects, exceptions, strings, collections,
// time, module state, per-thread state, the prompt seam, files and archives.
// Window classes are in afxwin.h, database classes in afxdb.h, collection templates in
// afxtempl.h, synchronisation objects in afxmt.h, automation dates in afxdisp.h.
#pragma once

#include <windows.h>

#include "AfxDefs.h"
#include "AfxObject.h"
#include "AfxString.h"
#include "AfxException.h"
#include "afxcoll.h"
#include "AfxTime.h"
#include "AfxModule.h"
#include "AfxThreadLocal.h"
#include "AfxPrompt.h"

// Files and archives (afx/file) use the classes above.
#include "AfxFile.h"
#include "AfxArchive.h"
