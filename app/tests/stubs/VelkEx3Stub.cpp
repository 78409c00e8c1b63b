// VelkEx3Stub.cpp - a stand-in for a customer's extension library, for the tests of the
// extension calls. Every hook appends "<hook> <id> <arguments...>" to the file named by the
// environment variable QV_STUB_LOG and answers the integer in QV_STUB_ANSWER (0 when unset).
// Built twice: with the newer hooks (QV_VelkEx4 family) and with QV_VelkEx3 alone. The
// events after a planning run (21-26) also record the master header's status block as the
// progress program sees it then, " run=<run flag> command=<command id>", when the test asks
// for it with QV_STUB_STATUS (the first argument is then the master header). Event 61 of a
// view that hands over records (the lot Gantt) also records " job=<JOBCODE> item=<text>
// res=<RESCODE>" read from them when the test asks for it with QV_STUB_RECORDS.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "QVRecords.h"
#include "QVVelkHeader.h"

namespace {

int Record(const char* pszHook, int nId, int nArgs, const INT_PTR* pArgs) {
  char szPath[MAX_PATH] = {};
  if (GetEnvironmentVariableA("QV_STUB_LOG", szPath, sizeof(szPath)) > 0) {
    FILE* f = fopen(szPath, "ab");
    if (f) {
      fprintf(f, "%s %d", pszHook, nId);
      for (int i = 0; i < nArgs; ++i) fprintf(f, " %lld", (long long)pArgs[i]);
      if (nId >= 21 && nId <= 26 && nArgs >= 1 && pArgs[0] && GetEnvironmentVariableA("QV_STUB_STATUS", NULL, 0) > 0) {
        const _velkstatus* pStatus = reinterpret_cast<const _velkmheader*>(pArgs[0])->pStatus;
        if (pStatus) fprintf(f, " run=%c command=%d", (char)pStatus->nRunFlag, pStatus->nCommandId);
      }
      if (nId == 61 && nArgs == 5 && GetEnvironmentVariableA("QV_STUB_RECORDS", NULL, 0) > 0) {
        const _job* pJob = reinterpret_cast<const _job*>(pArgs[2]);
        const char* pszItem = reinterpret_cast<const char*>(pArgs[3]);
        const _resource* pRes = reinterpret_cast<const _resource*>(pArgs[4]);
        fprintf(f, " job=%.*s item=%s res=%.*s", pJob ? (int)strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE) : 0,
                pJob ? pJob->JOBCODE : "", pszItem ? pszItem : "",
                pRes ? (int)strnlen(pRes->RESCODE, sizeof pRes->RESCODE) : 0, pRes ? pRes->RESCODE : "");
      }
      fprintf(f, "\n");
      fclose(f);
    }
  }
  char szAnswer[32] = {};
  return GetEnvironmentVariableA("QV_STUB_ANSWER", szAnswer, sizeof(szAnswer)) > 0 ? atoi(szAnswer) : 0;
}

}  // namespace

extern "C" {

int WINAPI QV_VelkEx3(int nId, INT_PTR a1, INT_PTR a2) {
  const INT_PTR args[] = {a1, a2};
  return Record("QV_VelkEx3", nId, 2, args);
}

#ifndef QV_STUB_EX3_ONLY
int WINAPI QV_VelkEx4(int nId, INT_PTR a1, INT_PTR a2) {
  const INT_PTR args[] = {a1, a2};
  return Record("QV_VelkEx4", nId, 2, args);
}
int WINAPI QV_VelkEx4_2(int nId, INT_PTR a1, INT_PTR a2, INT_PTR a3) {
  const INT_PTR args[] = {a1, a2, a3};
  return Record("QV_VelkEx4_2", nId, 3, args);
}
int WINAPI QV_VelkEx4_3(int nId, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5) {
  const INT_PTR args[] = {a1, a2, a3, a4, a5};
  return Record("QV_VelkEx4_3", nId, 5, args);
}
#endif
}
