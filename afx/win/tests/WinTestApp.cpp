// WinTestApp.cpp - the application object of the test program (a program has exactly one).
#include "WinTestApp.h"
#include "WinTestIds.h"

BEGIN_MESSAGE_MAP(CTestWinApp, CWinApp)
  ON_COMMAND(ID_CMD_C, OnAppCommand)
END_MESSAGE_MAP()

CTestWinApp theTestApp;
