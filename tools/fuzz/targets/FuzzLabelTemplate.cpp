// Target "labeltemplate": the label templates planners write in the display parameters. Any
// template must convert without a crash, with a kind in range, a text bounded by the
// template's length, and the same text on a second run.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "CData2Str.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  for (const char* s : {"%JCD %[,.1]JQT", "%[.1H]JTM / %[M]JTM", "100%% $LNO $XYZ %XYZ", "%[%Y/%m/%d %H:%M]JST",
                        "%[,]SRCD1 %SRNM2\\n%RCD", "%FS1 %FN2 %[08.3]OQT %LPR", "%DCD:%DNM\\r%SJT %GNM %CNM",
                        "表n %[%#x]LST %[,12.4]LQT %[s]JQT %[", "%IA1%IB8%FA3%RN1%RS2%RI3%RA4%IM5%FM6"})
    seeds.push_back(QvFuzzBytes(s, s + strlen(s)));
}

struct Records {
  _job job = {};
  _lot lot = {};
  _order order = {};
  _resource res = {};
  _result result = {};
  _assignresource asr = {};
  _item item = {};
  Records() {
    strcpy(job.JOBCODE, "L1:001:P10:1:0000");
    strcpy(job.INTCODE, "D1");
    job.QTY = -98765.4321;
    job.PRODUCTTIME = 5400;
    job.JOBSTART = 1677459494;
    strcpy(lot.LOTCODE, "L1");
    lot.LOTNUMBER = 3;
    lot.LOTSTARTDATETIME = -1;  // a time the runtime cannot convert
    lot.QTY = 1.7976931348623157e308;
    order.QTY = 1e-300;
    order.SST = 32503680000LL;  // year 3000
    strcpy(res.RESCODE, "R1");
    strcpy(res.RESTYPE, "E");
    strcpy(result.STATUS, "F");
    // Fields filled to the last byte: a hostile row without terminating zeros.
    memset(item.ITEMNAME, 'N', sizeof(item.ITEMNAME));
    memset(job.EXTEND, 'X', sizeof(job.EXTEND));
  }
};

std::string Convert(const std::string& tmpl, int& kind) {
  static const Records r;
  CString text;
  CData2Str().ConvertFieldText(text, &kind, tmpl.c_str(), nullptr, &r.res, &r.job, &r.order, &r.result, &r.lot, &r.asr,
                               TRUE, "front", "back", &r.item);
  return std::string(text, text.GetLength());
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  std::string tmpl(reinterpret_cast<const char*>(d), n);
  tmpl.erase(std::find(tmpl.begin(), tmpl.end(), '\0'), tmpl.end());
  int kind = -1, again = -1;
  const std::string text = Convert(tmpl, kind);
  if (kind < QVTK_NONE || kind > QVTK_DATETIME) {
    why = "kind out of range";
    return QVFUZZ_FAILED;
  }
  // No token adds more than the widest number (442 characters) or a long date spec's text.
  if (text.size() > 64 + tmpl.size() * 450) {
    why = "text out of bounds for its template";
    return QVFUZZ_FAILED;
  }
  if (Convert(tmpl, again) != text || again != kind) {
    why = "a second conversion differs";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(labeltemplate, "labeltemplate", nullptr, Seeds, Run);
