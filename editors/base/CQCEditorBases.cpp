// CQCEditorBases.cpp - the bases' destructors: the work strings go with the object, then
// the framework base.
#include "CQCEditorBases.h"

CQCPropertyPage::~CQCPropertyPage() {}

CQCPropertySheet::~CQCPropertySheet() {}

CQCFormView::~CQCFormView() {}

CQCGXGridWnd::~CQCGXGridWnd() {}
