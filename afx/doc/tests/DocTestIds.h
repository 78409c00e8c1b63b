// DocTestIds.h - resource ids of the document/frame tests (shared by the resource script).
#pragma once

#include "AfxDocRes.h"

#define IDR_MAINFRAME 100
#define IDR_NOTETYPE 101
#define IDR_FORMTYPE 102
#define IDD_NOTEFORM 200
#define IDD_NOTEBAR 201
#define IDC_FORM_EDIT 1001
#define IDC_BAR_BUTTON 1002
#define ID_EDIT_NOTE 32001
#define ID_APP_NOTE 32002
#define ID_DOC_NOTE 32003
#define ID_NO_HANDLER 32004
#define IDW_BAR_ONE 101
#define IDW_BAR_TWO 102
