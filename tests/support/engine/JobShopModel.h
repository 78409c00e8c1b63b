// JobShopModel.h - a job-shop instance (JobShop.h) as master data in a host's tables:
//   RESOURCE  one row per machine M01.., type M, quantity-constrained, no cut-down;
//   calendar  shift "ALL" 00:00-00:00 every day of the week for every resource, capacity 1;
//   ITEM      per job j a bought input Jj_RAW (type "M") and one item Jj_Ok per operation;
//   COMPOSITION  per operation k one row Jj_Ok <- Jj_O(k-1) (or Jj_RAW) under the final item
//             Jj_Om, process Pk, quantity 1, end to start without wait;
//   PROCESS   P1..Pm, sequence number k x 100, so each operation position is its own group;
//   ABILITY   (Jj_Ok, machine of the operation), fixed minutes = the duration;
//   ORDER     per job the lot Jj for one Jj_Om, forward, priority j, start and due date the
//             planning start and end;
//   SCHEDULEPARAM  the planning period, the lot pass, lots by priority, no stock, set-up or
//             cut-down rules.
// The host needs Add(row) for every record type and SetParam(name, data).
#pragma once

#include <string>

#include "JobShop.h"

// Seconds of one duration unit of the model (capability unit "M": minutes).
const long long JS_UNIT_SECONDS = 60;

inline void JsSetText(char* field, size_t size, const std::string& text) {
  size_t n = text.size() < size ? text.size() : size - 1;
  memcpy(field, text.data(), n);
  field[n] = '\0';
}
#define JS_SET(field, text) JsSetText((field), sizeof(field), (text))

// The parameters of a planning run from pszStart to pszEnd ("YYYY/MM/DD hh:mm:ss"): every key
// of the data creation's chain, and the lot pass's.
template <class Host>
void JsSetPlanParams(Host& h, const char* pszStart, const char* pszEnd) {
  h.SetParam("KP_JOBSEPSTR", ":");
  h.SetParam("KP_KITENSEL", "0");
  h.SetParam("KP_KITENABSDTM", pszStart);
  h.SetParam("KP_KITENREADDTM", pszStart);
  const char* period[3][2] = {{"KP_START", pszStart}, {"KP_DSPSTART", pszStart}, {"KP_END", pszEnd}};
  for (auto& p : period) {
    std::string key = p[0];
    h.SetParam((key + "SEL").c_str(), "2");
    h.SetParam((key + "ABSDTM").c_str(), p[1]);
    for (const char* o : {"OFSTMM", "OFSTWW", "OFSTDD", "OFSTHH"}) h.SetParam((key + o).c_str(), "");
  }
  for (const char* sfx : {"_S", "_E"}) {
    std::string s = sfx;
    h.SetParam(("KP_OBJSELLSTSEL" + s).c_str(), "1");
    h.SetParam(("KP_OBJSELLSTABSDTM" + s).c_str(), pszStart);
    for (const char* o : {"OFSTMM", "OFSTWW", "OFSTDD", "OFSTHH"}) h.SetParam((std::string("KP_OBJSELLST") + o + s).c_str(), "");
  }
  static const char* const keys[][2] = {
      {"KP_BATCHEXTRACTENB", "0"}, {"KP_JOBBFPLANEKIND", "0"}, {"KP_PEGGING", "0"}, {"KP_OBJSELLSTENB", "0"},
      {"KP_OBJSELPRIENB", "0"}, {"KP_OBJSELPRISEL", "1"}, {"KP_OBJSELPRILOTS", "0"}, {"KP_OBJSELPRILOTE", "0"},
      {"KP_OBJSELPRIMTH", "0"}, {"KP_OBJSELPRIKND", "0"}, {"KP_OBJSELCSTENB", "0"}, {"KP_OBJSELCSTCODE", ""},
      {"KP_JOBBFCREATEENB", "1"}, {"KP_BATCHLOTQTYMOD", "0"}, {"KP_BATCHKIKANSEL", "0"}, {"KP_BATCHMODE", "0"},
      {"KP_JSKRECOVERENB", "0"}, {"KP_JSKVALUETOJOBENB", "0"}, {"KP_WAITTIMEUNIT", "0"},
      {"KP_STOCKUPDATEDIRECTION", "0"}, {"KP_STOCKSUBINFCREATE", "0"}, {"KP_JSKVALUETOJOBENBMODE", "0"},
      {"KP_OPTIONCALMODE", "0"}, {"KP_CALENDARSTARTDATESEL", "0"},
      // the lot pass, lots by priority ascending, nothing that bends capacity or times
      {"KP_PRISCDLKND", "1"}, {"KP_PRISCDLOTSEL1", "1"}, {"KP_PRISCDLOTSELORDER1", "1"},
      {"KP_STOCKCALENB", "0"}, {"KP_STOCKCNDENB", "0"}, {"KP_STOCKMTRCNDENB", "0"}, {"KP_RESCNDENB", "0"},
      {"KP_SCDOVERSTACKENB", "0"}, {"KP_SCDBWTOFWENB", "0"}, {"KP_ASSGPRDCTEND", "0"}, {"KP_TIMEBKTENB", "0"},
      {"KP_CUTDOWN", "0"}, {"KP_PRODUCTIONRATE", "100"},
      // the other lot criteria and the resource weights, off; the optimiser's priority
      // schedules set them
      {"KP_PRISCDLOTSEL2", "0"}, {"KP_PRISCDLOTSEL3", "0"}, {"KP_PRISCDLOTSEL4", "0"}, {"KP_PRISCDLOTSEL5", "0"},
      {"KP_PRISCDLOTSELORDER2", "0"}, {"KP_PRISCDLOTSELORDER3", "0"}, {"KP_PRISCDLOTSELORDER4", "0"},
      {"KP_PRISCDLOTSELORDER5", "0"}, {"KP_PRISCDWGTDAN", "0"}, {"KP_PRISCDWGTGAI", "0"}, {"KP_PRISCDWGTKADO", "0"},
      {"KP_PRISCDWGTLT", "0"}, {"KP_PRISCDWGTMITM", "0"}, {"KP_PRISCDWGTMLOT", "0"}, {"KP_PRISCDWGTPT", "0"},
      {"KP_PRISCDWGTRSC", "0"}, {"KP_PRISCDWGTTAI", "0"},
  };
  for (auto& k : keys) h.SetParam(k[0], k[1]);
}

// The instance's master data and orders. pszStart/pszEnd as for JsSetPlanParams; tStart and
// tEnd the same times as second counts (order start and due date).
template <class Host>
void JsBuildModel(Host& h, const JsInstance& inst, const char* pszStart, const char* pszEnd, __time64_t tStart,
                  __time64_t tEnd) {
  JsSetPlanParams(h, pszStart, pszEnd);
  _shifts s = {};
  JS_SET(s.SHIFTCODE, "ALL");
  JS_SET(s.SHIFTSTARTTIME, "00:00");
  JS_SET(s.SHIFTENDTIME, "00:00");
  h.Add(s);
  _basecalendar b = {};
  JS_SET(b.RESCODE, "*");
  JS_SET(b.SHIFTCODE, "ALL");
  JS_SET(b.STARTDAYOFWEEK, "日");
  JS_SET(b.ENDDAYOFWEEK, "土");
  b.QTY = 1;
  h.Add(b);
  for (int m = 0; m < inst.nMachines; ++m) {
    _resource r = {};
    JS_SET(r.RESCODE, JsMachineCode(m));
    JS_SET(r.RESTYPE, "M");
    JS_SET(r.CONSTRAINRESQTY, "Y");
    JS_SET(r.RESERVE4, "0");
    h.Add(r);
  }
  for (int o = 0; o < inst.nMachines; ++o) {
    _process p = {};
    JS_SET(p.PROCESSCODE, "P" + std::to_string(o + 1));
    JS_SET(p.PROCESSNECK, "N");
    JS_SET(p.RESERVE1, std::to_string((o + 1) * 100));
    h.Add(p);
  }
  for (int j = 0; j < inst.nJobs; ++j) {
    const std::string raw = JsLotCode(j) + "_RAW";
    const std::string last = JsItemCode(j, inst.nMachines - 1);
    _item rawItem = {};
    JS_SET(rawItem.ITEMCODE, raw);
    JS_SET(rawItem.ITEMTYPE, "M");
    JS_SET(rawItem.STOCKFLAG, "N");
    h.Add(rawItem);
    for (int o = 0; o < inst.nMachines; ++o) {
      const JsOperation& op = inst.jobs[static_cast<size_t>(j)][static_cast<size_t>(o)];
      _item it = {};
      JS_SET(it.ITEMCODE, JsItemCode(j, o));
      JS_SET(it.ITEMTYPE, "P");
      JS_SET(it.STOCKFLAG, "N");
      h.Add(it);
      _composition c = {};
      JS_SET(c.FINALITEMCODE, last);
      c.PROCESSORDER = o + 1;
      JS_SET(c.PROCESSCODE, "P" + std::to_string(o + 1));
      JS_SET(c.INITEMCODE, o == 0 ? raw : JsItemCode(j, o - 1));
      JS_SET(c.OUTITEMCODE, JsItemCode(j, o));
      JS_SET(c.EDITIONCODE, "*");
      c.REQUIREDVALUE = 1;
      JS_SET(c.OVERLAPMETHOD, "ES");
      JS_SET(c.OVERLAPMODE, "M");
      JS_SET(c.RESERVE1, "1");  // an active link: the operation waits for its predecessor
      h.Add(c);
      _ability a = {};
      JS_SET(a.ITEMCODE, JsItemCode(j, o));
      JS_SET(a.RESCODE, JsMachineCode(op.machine));
      a.RESCOMBI = 100;
      a.CAPACITY = op.duration;
      JS_SET(a.UNIT, "M");
      a.REQUESTQTY = 1;
      a.PRODUCTIONFACTOR = 100;
      h.Add(a);
    }
    _order ord = {};
    JS_SET(ord.LOTCODE, JsLotCode(j));
    JS_SET(ord.ITEMCODE, last);
    ord.QTY = 1;
    ord.SST = tStart;
    ord.EST = tEnd;
    JS_SET(ord.LOTTYPE, "F");
    ord.LOTPRIORITY = j + 1;
    JS_SET(ord.ENABLEDLOT, "Y");
    JS_SET(ord.NOBATCH, "Y");
    h.Add(ord);
  }
}
