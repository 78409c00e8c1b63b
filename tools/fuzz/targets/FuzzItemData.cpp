// Target "itemdata": label formats of the record-field formatter and their filter patterns
// (the input up to its first zero byte is the format, the rest the pattern), formatted for a
// small plan in every context, with and without kept records. The formatter must return 0 or
// 1, keep its invariants (the parsed pieces give the format back, the record slots point
// into their tables), stay within a bound of the format's length, and leave a format without
// a token or an escape as it is.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "CQItemData.h"

namespace {

template <size_t N>
void FuzzPut(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, std::min(strlen(psz), N - 1));
}

// One record of each table a token path reaches, all linked to each other.
struct FuzzScene {
  _item item = {};
  _namegroup group = {};
  _spec spec = {};
  _resource res[2] = {};
  _selectspec sel = {};
  _gaicyu gai = {};
  _process proc = {};
  _customer cust = {};
  _supply sup = {};
  _lot lot = {};
  _result result = {};
  _assignresource asr[2] = {};
  _job job = {};
  _order order = {};
  QVItemDataTables tables;
  FuzzScene() {
    FuzzPut(item.ITEMCODE, "I1");
    FuzzPut(item.ITEMNAME, "品名");
    FuzzPut(item.SPECCODE2, "S1");
    FuzzPut(item.SPECGROUPCODE, "G1");
    FuzzPut(group.NAMEGROUPCODE, "G1");
    FuzzPut(group.NAME16, "%ICD");
    FuzzPut(spec.SPECCODE, "S1");
    FuzzPut(spec.SPEC, "\\n%");
    FuzzPut(res[0].RESCODE, "R1");
    FuzzPut(res[0].RESSPECGROUPCODE, "RS");
    FuzzPut(res[1].RESCODE, "X1");
    FuzzPut(sel.RESSPECGROUPCODE, "RS");
    FuzzPut(sel.SPECCODE8, "S1");
    FuzzPut(gai.RESCODE, "X1");
    FuzzPut(gai.NAME, "外注");
    FuzzPut(proc.PROCESSCODE, "P1");
    FuzzPut(cust.CUSTOMERCODE, "C1");
    FuzzPut(cust.DELIVERCODE, "D1");
    FuzzPut(sup.DELIVERCODE, "D1");
    FuzzPut(lot.LOTCODE, "L1");
    lot.LOTNUMBER = 3;
    lot.LOTSTARTDATETIME = -1;
    lot.EST = 0x7FFFFFFFFFFFLL;
    FuzzPut(result.JOBCODE, "J1");
    FuzzPut(asr[0].JOBCODE, "J1");
    FuzzPut(asr[0].RESCODE, "R1");
    FuzzPut(asr[1].JOBCODE, "J1");
    FuzzPut(asr[1].RESCODE, "X1");
    FuzzPut(asr[1].RESTYPE, "E");
    FuzzPut(job.JOBCODE, "J1");
    FuzzPut(job.LOTCODE, "L1");
    job.LOTNUMBER = 3;
    FuzzPut(job.ITEMCODE, "I1");
    FuzzPut(job.PROCESSCODE, "P1");
    job.JOBSTART = -100;
    FuzzPut(order.LOTCODE, "L1");
    FuzzPut(order.ITEMCODE, "I1");
    FuzzPut(order.CUSTOMERCODE, "C1");
    tables.item = {&item, 1};
    tables.namegroup = {&group, 1};
    tables.spec = {&spec, 1};
    tables.resource = {res, 2};
    tables.selectspec = {&sel, 1};
    tables.gaicyu = {&gai, 1};
    tables.process = {&proc, 1};
    tables.customer = {&cust, 1};
    tables.supply = {&sup, 1};
    tables.lot = {&lot, 1};
    tables.result = {&result, 1};
    tables.assignresource = {asr, 2};
  }
};

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* pairs[][2] = {{"%ICD %INM", ""},          {"$LNO:%LNO", "L1%"},     {"%IM2|%RN8|%IB8", "%"},
                            {"%GNM%RGA%NNM%CCM", "外%"}, {"a\\tb\\n%XYZ%", "a%"},   {"%JST %LST %LNT", "1970%"},
                            {"%%%%$$$$", "("},           {"品%IS1目%", "品%"},      {"%SQT%SCM%PNM%LQT", ""}};
  for (auto& p : pairs) {
    QvFuzzBytes b(p[0], p[0] + strlen(p[0]));
    b.push_back(0);
    b.insert(b.end(), p[1], p[1] + strlen(p[1]));
    seeds.push_back(b);
  }
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string in(reinterpret_cast<const char*>(d), n);
  const size_t zero = in.find('\0');
  const std::string format = in.substr(0, zero);
  std::string pattern = zero == std::string::npos ? std::string() : in.substr(zero + 1);
  pattern.erase(std::find(pattern.begin(), pattern.end(), '\0'), pattern.end());
  static FuzzScene scene;
  CQItemData data(scene.tables);
  for (int nContext : {1, 2, 4, 7}) {  // resource, order, job, all
    for (int nKeep : {0, 1}) {
      if (nKeep) {
        data.ClearCurrentRecords();
        data.SetCurrentRecord(QVIDS_ITEM, &scene.item);
      }
      CString out;
      int nMatched = -1;
      const int nResult = data.FormatText(nContext, format.c_str(), pattern.c_str(), &nMatched, &out, &scene.job,
                                          &scene.asr[0], &scene.order, nKeep);
      if (nResult != 0 && nResult != 1) {
        why = "a result other than 0 or 1";
        return QVFUZZ_FAILED;
      }
      if (nMatched != 0 && nMatched != 1) {
        why = "a match flag other than 0 or 1";
        return QVFUZZ_FAILED;
      }
      CString joined;
      for (const QVFormatPiece& p : data.Pieces()) joined += p.strText;
      if (std::string(joined) != format || !data.CheckInvariants()) {
        why = "the pieces do not give the format back or a slot left its table";
        return QVFUZZ_FAILED;
      }
      if (static_cast<size_t>(out.GetLength()) > format.size() * 40 + 1) {
        why = "the text outgrew its format";
        return QVFUZZ_FAILED;
      }
      if (format.find_first_of("%$\\") == std::string::npos && std::string(out) != format) {
        why = "a format without a token changed";
        return QVFUZZ_FAILED;
      }
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(itemdata, "itemdata", nullptr, Seeds, Run);
