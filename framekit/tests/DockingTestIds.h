// DockingTestIds.h - resource ids of the docking tests' dialog bar template.
#pragma once
#define IDD_TEST_DIALOGBAR 400
#define IDC_TEST_FIRST 401
#define IDC_TEST_SECOND 402
