// CoreTestIds.h - string ids shared by the core tests, their exe and their test DLL.
#pragma once
#define IDS_CORE_TEST_WHO 61000     // both modules: names its module
#define IDS_CORE_TEST_FORMAT 61001  // exe only: a format string
#define IDS_CORE_TEST_DLLONLY 61002 // DLL only
#define IDS_CORE_TEST_LONG 61003    // exe only: longer than 255 bytes
#define IDS_CORE_TEST_PROMPT 61004  // exe only: a prompt text
