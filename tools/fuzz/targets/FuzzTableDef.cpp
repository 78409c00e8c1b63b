// Target "tabledef": the database utility's table-definition file reader. Names and types of
// the file go into CREATE TABLE statements, so what the reader accepts must hold no quote,
// separator or control character in a name and nothing but a plain type.
#include "QvFuzz.h"

#include <stdio.h>
#include <string.h>

#include <afx.h>

#include "core/DBInfo.h"

namespace {

int AnswerOk(const AFX_PROMPT&, void*) { return IDOK; }

// The reader's file of the standard dialect under a private root.
const CString& RootFolder() {
  static CString s_strRoot;
  if (s_strRoot.IsEmpty()) {
    char sz[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, sz);
    s_strRoot.Format("%sqvfuzz_tabledef_%lu\\", sz, static_cast<unsigned long>(GetCurrentProcessId()));
    CreateDirectoryA(s_strRoot, nullptr);
    CreateDirectoryA(s_strRoot + "Jpn", nullptr);
  }
  return s_strRoot;
}

bool Plain(const CString& s) {
  for (int i = 0; i < s.GetLength(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(s[i]);
    if (ch < 0x20 || ch == '\'' || ch == '"' || ch == ';' || ch == ',') return false;
  }
  return true;
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  AfxSetPromptHook(AnswerOk, nullptr);
  CString strPath;
  {
    CDBInfo probe("STD", RootFolder());  // only for the path: the file is not there yet
    strPath = probe.GetDefinitionPath();
  }
  FILE* f = fopen(strPath, "wb");
  if (!f) {
    why = "cannot write the definition file";
    return QVFUZZ_FAILED;
  }
  fwrite(data, 1, size, f);
  fclose(f);
  CDBInfo info("STD", RootFolder());
  DeleteFileA(strPath);
  if (!info.IsLoaded()) return QVFUZZ_OK;
  for (int t = 0; t < info.GetTableCount(); ++t) {
    const CDBInfoTable* pTable = info.GetTable(t);
    for (int m = 0; m < LS_NAMING_MODES; ++m)
      if (!Plain(pTable->GetName(m))) {
        why = "a table name that is not plain was accepted";
        return QVFUZZ_FAILED;
      }
    for (int c = 0; c < pTable->GetFieldCount(); ++c) {
      const CString& strType = pTable->GetField(c)->m_strType;
      if (!Plain(strType) || (strType.Find(' ') >= 0 && strType.CompareNoCase("double precision") != 0)) {
        why = std::string("a column type that is not plain was accepted: ") + (LPCSTR)strType;
        return QVFUZZ_FAILED;
      }
    }
  }
  return QVFUZZ_OK;
}

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  const char* const texts[] = {
      "# definitions\r\n$BASE_AVEPROCESS,12\r\n$COEF_MAXASSIGNRESOURCE,2\r\n$LANGUAGE=English\r\n"
      "$$$TABLE DEFINE START$$$\r\n$$INFO$$,品目\r\n$$NAME$$,QV_品目,QV_ITEM,QV_E_ITEM\r\n"
      "$0000$,Key,NN,varchar(16),品目コード,ITEMCODE,ITEMCODE\r\n$0001$,,,integer,数,N,N\r\n"
      "$0002$,,,double precision,量,QTY,QTY\r\n$$\r\n",
      "$$$TABLE DEFINE START$$$\n$$INFO$$,T\n$$NAME$$,A,B,C\n$0000$,,,VARCHAR(19),X,Y,Z\n$0001$,,,float,P,Q,R\n$$\n",
  };
  for (const char* t : texts) seeds.push_back(QvFuzzBytes(t, t + strlen(t)));
}

}  // namespace

QVFUZZ_TARGET(tabledef, "tabledef", nullptr, MakeSeeds, Run);
