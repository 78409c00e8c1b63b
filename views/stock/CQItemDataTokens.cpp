// CQItemDataTokens.cpp - the token table of the label formatter: per token the table and
// field it shows, the field's form, the link path from the base record and the contexts in
// which the token is known.
#include <stddef.h>

#include "CQItemData.h"

namespace qv_item_tokens {

// The constant table that ties each label token to a record field, and the two accessors that hand
// it out. The short enumerators and the QVID_ macros below only shorten the rows; they expand at
// compile time into plain initialisers. A row gives the token, the table that holds the field, the
// field's offset, size and form, the steps from a base record to that table, and the contexts. A
// token may have several rows, so both token and context are needed to choose one. Readers walk
// the table by pointer and count, because no row marks its end.
enum {
  N = QVIDS_NONE, J = QVIDS_JOB, A = QVIDS_ASSIGNRESOURCE, O = QVIDS_ORDER, I = QVIDS_ITEM, G = QVIDS_NAMEGROUP,
  S = QVIDS_SPEC, R = QVIDS_RESOURCE, E = QVIDS_SELECTSPEC, K = QVIDS_GAICYU, P = QVIDS_PROCESS, C = QVIDS_CUSTOMER,
  U = QVIDS_SUPPLY, L = QVIDS_LOT, T = QVIDS_RESULT
};
// The rows combine these with |, so each context has to be a bit of its own. JOB | ORD | RES makes
// a row known in all three.
enum { RES = QVID_RESOURCE, ORD = QVID_ORDER, JOB = QVID_JOB };
// The form must suit the declared type of the field. A row keeps only offset, size and form, so
// the compiler does not notice a time field listed as text.
enum { TX = QVIDF_TEXT, NUM = QVIDF_INTEGER, RE = QVIDF_REAL, TM = QVIDF_TIME };

// Gives two initialisers, the offset and the byte size of the field. The null pointer is never
// followed, since sizeof does not evaluate its operand. A field renamed or removed in the record
// stops the build here, while a resized one is picked up by recompiling.
#define QVID_FIELD(rec, field) static_cast<int>(offsetof(rec, field)), static_cast<int>(sizeof(static_cast<rec*>(nullptr)->field))
#define QVID_ROW(tok, slot, rec, field, form, ctx, p0, p1, p2, p3) \
  {tok, slot, QVID_FIELD(rec, field), form, {p0, p1, p2, p3}, N, ctx}
// An item field in order context (ORDER > ITEM ...) followed by the same in job context.
#define QVID_ITEM2(tok, slot, rec, field, form, p2) \
  QVID_ROW(tok, slot, rec, field, form, ORD, O, I, p2, N), QVID_ROW(tok, slot, rec, field, form, JOB, J, I, p2, N)
// Calls the row macro m eight times with the digits 1 to 8 and the eight tokens. The digits must
// be bare literals because the row macros paste them into field names with ##. It leaves no
// trailing comma, so the table writes one after each use.
#define QVID_EIGHT(m, a, b, c, d, e, f, g, h) m(1, a), m(2, b), m(3, c), m(4, d), m(5, e), m(6, f), m(7, g), m(8, h)

// The digit becomes part of the field name: QVID_IS_ORD(3, "%IS3") reads SPECCODE3 of the item
// reached through the order.
#define QVID_IS_ORD(k, t) QVID_ROW(t, I, _item, SPECCODE##k, TX, ORD, O, I, N, N)
// The same field and token as the order row, reached from the job instead. A change to one of the
// pair normally belongs in the other too.
#define QVID_IS_JOB(k, t) QVID_ROW(t, I, _item, SPECCODE##k, TX, JOB, J, I, N, N)
// Covers the path through the order only. The rows through the job are written out in the table
// because their contexts differ: "%IN1" and "%IN2" have JOB alone, "%IN3" to "%IN8" have JOB |
// ORD.
#define QVID_IN_ORD(k, t) QVID_ROW(t, I, _item, NUMSPEC##k, RE, ORD, O, I, N, N)
// k is not used in the expansion: all eight rows name the same SPEC field and the same path. Only
// the digit in the token tells "%IM1" from "%IM8".
#define QVID_IM_ORD(k, t) QVID_ROW(t, S, _spec, SPEC, TX, ORD, O, I, S, N)
#define QVID_IM_JOB(k, t) QVID_ROW(t, S, _spec, SPEC, TX, JOB, J, I, S, N)
// Uses all four path steps, from the assignment over its resource and the selection spec to the
// spec. A longer path would not fit a row. As with "%IM", the number is carried by the token
// alone.
#define QVID_RN(k, t) QVID_ROW(t, S, _spec, SPEC, TX, RES, A, R, E, S)
// Stops one step before QVID_RN and shows the code held in the selection spec itself, so "%RS2"
// gives SPECCODE2 where "%RN2" gives the spec's SPEC field.
#define QVID_RS(k, t) QVID_ROW(t, E, _selectspec, SPECCODE##k, TX, RES, A, R, E, N)
// Pastes on both sides of the digit: k = 2 gives NUMSPEC2MIN. QVID_RA does the same with MAX, so
// "%RI2" and "%RA2" are the two ends of one range.
#define QVID_RI(k, t) QVID_ROW(t, E, _selectspec, NUMSPEC##k##MIN, RE, RES, A, R, E, N)
#define QVID_RA(k, t) QVID_ROW(t, E, _selectspec, NUMSPEC##k##MAX, RE, RES, A, R, E, N)
// Covers NAME1 to NAME8, where the token's digit and the field's number agree.
#define QVID_IA(k, t) QVID_ROW(t, G, _namegroup, NAME##k, TX, ORD, O, I, G, N)
// Takes the field by name, because here the numbers are eight apart: "%IB1" shows NAME9 and "%IB8"
// shows NAME16. Pasting k would give the "%IA" fields again.
#define QVID_IB(k, t, f) QVID_ROW(t, G, _namegroup, f, TX, ORD, O, I, G, N)

// When adding a row, check its token against the rows already present in the same context. "%ICD"
// stands twice on purpose of context: the job's ITEMCODE for JOB and the order's ITEMCODE for ORD.
// "$LNO" and "%LNO" differ only in their first character and show the same field. A QVID_ITEM2
// line adds two rows and a QVID_EIGHT line eight.
const QVItemToken kItemTokens[] = {
    // The job's own fields.
    QVID_ROW("%JCD", J, _job, JOBCODE, TX, JOB, J, N, N, N),
    QVID_ROW("%LCD", J, _job, LOTCODE, TX, JOB | ORD, J, N, N, N),
    QVID_ROW("$LNO", J, _job, LOTNUMBER, NUM, JOB | ORD, J, N, N, N),
    QVID_ROW("%LNO", J, _job, LOTNUMBER, NUM, JOB | ORD, J, N, N, N),
    QVID_ROW("%JNO", J, _job, JOBNUMBER, NUM, JOB | ORD, J, N, N, N),
    QVID_ROW("%PCD", J, _job, PROCESSCODE, TX, JOB | ORD | RES, J, N, N, N),
    QVID_ROW("%PLB", J, _job, PROCESSLEVEL, NUM, JOB | ORD, J, N, N, N),
    QVID_ROW("%PNO", J, _job, PROCESSORDER, NUM, JOB | ORD, J, N, N, N),
    QVID_ROW("%ICD", J, _job, ITEMCODE, TX, JOB, J, N, N, N),
    QVID_ROW("%JQT", J, _job, QTY, RE, JOB, J, N, N, N),
    QVID_ROW("%JST", J, _job, JOBSTART, TM, JOB, J, N, N, N),
    QVID_ROW("%JET", J, _job, JOBEND, TM, JOB, J, N, N, N),
    QVID_ROW("%JBS", J, _job, INTSTART, TM, JOB, J, N, N, N),
    QVID_ROW("%JBE", J, _job, INTEND, TM, JOB, J, N, N, N),
    QVID_ROW("%JAS", J, _job, INTBSTART, TM, JOB, J, N, N, N),
    QVID_ROW("%JAE", J, _job, INTBEND, TM, JOB, J, N, N, N),
    // The job's lot.
    QVID_ROW("%LQT", L, _lot, QTY, RE, JOB | ORD, J, L, N, N),
    QVID_ROW("%LST", L, _lot, LOTSTARTDATETIME, TM, JOB | ORD, J, L, N, N),
    QVID_ROW("%LET", L, _lot, LOTENDDATETIME, TM, JOB | ORD, J, L, N, N),
    QVID_ROW("%LHT", L, _lot, SST, TM, JOB | ORD, J, L, N, N),
    QVID_ROW("%LNT", L, _lot, EST, TM, JOB | ORD, J, L, N, N),
    QVID_ROW("%LEC", L, _lot, RESERVE1, TX, JOB | ORD, J, L, N, N),
    // The order.
    QVID_ROW("%ICD", O, _order, ITEMCODE, TX, ORD, O, N, N, N),
    QVID_ROW("%LJT", O, _order, ORDERDATETIME, TM, JOB | ORD, O, N, N, N),
    QVID_ROW("%OHT", O, _order, SST, TM, JOB | ORD, O, N, N, N),
    QVID_ROW("%ONT", O, _order, EST, TM, JOB | ORD, O, N, N, N),
    QVID_ROW("%LDR", O, _order, LOTTYPE, TX, JOB | ORD, O, N, N, N),
    QVID_ROW("%LPR", O, _order, LOTPRIORITY, NUM, JOB | ORD, O, N, N, N),
    QVID_ROW("%LCM", O, _order, COMMENTS, TX, JOB | ORD, O, N, N, N),
    QVID_ROW("%CCD", O, _order, CUSTOMERCODE, TX, ORD, O, N, N, N),
    // The job's process.
    QVID_ROW("%PNM", P, _process, PROCESSNAME, TX, JOB | ORD | RES, J, P, N, N),
    QVID_ROW("%PCM", P, _process, COMMENTS, TX, JOB | ORD | RES, J, P, N, N),
    // The item, from the order and from the job.
    QVID_ITEM2("%INM", I, _item, ITEMNAME, TX, N),
    QVID_ITEM2("%IGC", I, _item, ITEMGROUPCODE, TX, N),
    QVID_ITEM2("%IKI", I, _item, ITEMTYPE, TX, N),
    QVID_ITEM2("%IPR", I, _item, ITEMPRIORITY, NUM, N),
    QVID_ITEM2("%IZS", I, _item, STOCKFLAG, TX, N),
    QVID_ITEM2("%IPS", I, _item, COST, RE, N),
    QVID_ITEM2("%ITI", I, _item, UNITITEMCOUNT, RE, N),
    QVID_ITEM2("%IFM", I, _item, DEFECTIVEPRODUCTRATE, RE, N),
    QVID_ITEM2("%ICM", I, _item, COMMENTS, TX, N),
    QVID_ITEM2("%IRC", I, _item, RESERVE1, TX, N),
    QVID_EIGHT(QVID_IS_ORD, "%IS1", "%IS2", "%IS3", "%IS4", "%IS5", "%IS6", "%IS7", "%IS8"),
    QVID_EIGHT(QVID_IS_JOB, "%IS1", "%IS2", "%IS3", "%IS4", "%IS5", "%IS6", "%IS7", "%IS8"),
    QVID_EIGHT(QVID_IN_ORD, "%IN1", "%IN2", "%IN3", "%IN4", "%IN5", "%IN6", "%IN7", "%IN8"),
    QVID_ROW("%IN1", I, _item, NUMSPEC1, RE, JOB, J, I, N, N),
    QVID_ROW("%IN2", I, _item, NUMSPEC2, RE, JOB, J, I, N, N),
    QVID_ROW("%IN3", I, _item, NUMSPEC3, RE, JOB | ORD, J, I, N, N),
    QVID_ROW("%IN4", I, _item, NUMSPEC4, RE, JOB | ORD, J, I, N, N),
    QVID_ROW("%IN5", I, _item, NUMSPEC5, RE, JOB | ORD, J, I, N, N),
    QVID_ROW("%IN6", I, _item, NUMSPEC6, RE, JOB | ORD, J, I, N, N),
    QVID_ROW("%IN7", I, _item, NUMSPEC7, RE, JOB | ORD, J, I, N, N),
    QVID_ROW("%IN8", I, _item, NUMSPEC8, RE, JOB | ORD, J, I, N, N),
    QVID_EIGHT(QVID_IM_ORD, "%IM1", "%IM2", "%IM3", "%IM4", "%IM5", "%IM6", "%IM7", "%IM8"),
    QVID_EIGHT(QVID_IM_JOB, "%IM1", "%IM2", "%IM3", "%IM4", "%IM5", "%IM6", "%IM7", "%IM8"),
    // The assigned resource and its resource.
    QVID_EIGHT(QVID_RN, "%RN1", "%RN2", "%RN3", "%RN4", "%RN5", "%RN6", "%RN7", "%RN8"),
    QVID_ROW("%RCD", A, _assignresource, RESCODE, TX, JOB | RES, A, N, N, N),
    QVID_ROW("%RKI", A, _assignresource, RESTYPE, TX, JOB | RES, A, N, N, N),
    QVID_ROW("%RQT", A, _assignresource, RESQTY, RE, JOB, A, N, N, N),
    QVID_ROW("%RNM", R, _resource, RESNAME, TX, JOB | RES, A, R, N, N),
    {"%RGA", R, QVID_FIELD(_resource, RESNAME), TX, {A, R, N, N}, K, JOB},
    QVID_ROW("%RGC", R, _resource, RESGROUPCODE, TX, RES, A, R, N, N),
    QVID_ROW("%RQA", R, _resource, QTYMAX, RE, RES, A, R, N, N),
    QVID_ROW("%RQI", R, _resource, QTYMIN, RE, RES, A, R, N, N),
    QVID_ROW("%RCM", R, _resource, COMMENTS, TX, RES, A, R, N, N),
    QVID_ROW("%RNO", R, _resource, SORTINDEX, NUM, RES, A, R, N, N),
    // The job's result.
    QVID_ROW("%SJT", T, _result, STATUS, TX, JOB, J, T, N, N),
    QVID_ROW("%SKT", T, _result, RESULTUPDATE, TM, JOB, J, T, N, N),
    QVID_ROW("%SST", T, _result, RESULTSTART, TM, JOB, J, T, N, N),
    QVID_ROW("%SET", T, _result, RESULTEND, TM, JOB, J, T, N, N),
    QVID_ROW("%SQT", T, _result, RESULTQTY, RE, JOB, J, T, N, N),
    QVID_ROW("%SCM", T, _result, COMMENTS, TX, JOB, J, T, N, N),
    // The resource's selection specs.
    QVID_EIGHT(QVID_RS, "%RS1", "%RS2", "%RS3", "%RS4", "%RS5", "%RS6", "%RS7", "%RS8"),
    QVID_EIGHT(QVID_RI, "%RI1", "%RI2", "%RI3", "%RI4", "%RI5", "%RI6", "%RI7", "%RI8"),
    QVID_EIGHT(QVID_RA, "%RA1", "%RA2", "%RA3", "%RA4", "%RA5", "%RA6", "%RA7", "%RA8"),
    // The subcontractor of the assigned resource.
    QVID_ROW("%GNM", K, _gaicyu, NAME, TX, RES, A, K, N, N),
    QVID_ROW("%GYB", K, _gaicyu, ZIPCODE, TX, RES, A, K, N, N),
    QVID_ROW("%GTF", K, _gaicyu, PREFECTURE, TX, RES, A, K, N, N),
    QVID_ROW("%GCM", K, _gaicyu, CITY, TX, RES, A, K, N, N),
    QVID_ROW("%GMB", K, _gaicyu, ADDRESS, TX, RES, A, K, N, N),
    QVID_ROW("%GTL", K, _gaicyu, PHONENUMBER, TX, RES, A, K, N, N),
    // The order's customer and its delivery destination.
    QVID_ROW("%CNM", C, _customer, CUSTOMERNAME, TX, ORD, O, C, N, N),
    QVID_ROW("%CYB", C, _customer, ZIPCODE, TX, ORD, O, C, N, N),
    QVID_ROW("%CTF", C, _customer, PREFECTURE, TX, ORD, O, C, N, N),
    QVID_ROW("%CCM", C, _customer, CITY, TX, ORD, O, C, N, N),
    QVID_ROW("%CMG", C, _customer, ADDRESS, TX, ORD, O, C, N, N),
    QVID_ROW("%CTL", C, _customer, PHONENUMBER, TX, ORD, O, C, N, N),
    QVID_ROW("%CFX", C, _customer, FAXNUMBER, TX, ORD, O, C, N, N),
    QVID_ROW("%NCD", C, _customer, DELIVERCODE, TX, ORD, O, C, N, N),
    QVID_ROW("%NNM", U, _supply, DELIVERNAME, TX, ORD, O, C, U, N),
    QVID_ROW("%NYB", U, _supply, ZIPCODE, TX, ORD, O, C, U, N),
    QVID_ROW("%NTF", U, _supply, PREFECTURE, TX, ORD, O, C, U, N),
    QVID_ROW("%NCM", U, _supply, CITY, TX, ORD, O, C, U, N),
    QVID_ROW("%NMB", U, _supply, ADDRESS, TX, ORD, O, C, U, N),
    QVID_ROW("%NTL", U, _supply, PHONENUMBER, TX, ORD, O, C, U, N),
    QVID_ROW("%NFX", U, _supply, FAXNUMBER, TX, ORD, O, C, U, N),
    // The item's name group.
    QVID_EIGHT(QVID_IA, "%IA1", "%IA2", "%IA3", "%IA4", "%IA5", "%IA6", "%IA7", "%IA8"),
    QVID_IB(1, "%IB1", NAME9), QVID_IB(2, "%IB2", NAME10), QVID_IB(3, "%IB3", NAME11), QVID_IB(4, "%IB4", NAME12),
    QVID_IB(5, "%IB5", NAME13), QVID_IB(6, "%IB6", NAME14), QVID_IB(7, "%IB7", NAME15), QVID_IB(8, "%IB8", NAME16),
};

}  // namespace qv_item_tokens

#undef QVID_FIELD
#undef QVID_ROW
#undef QVID_ITEM2
#undef QVID_EIGHT
#undef QVID_IS_ORD
#undef QVID_IS_JOB
#undef QVID_IN_ORD
#undef QVID_IM_ORD
#undef QVID_IM_JOB
#undef QVID_RN
#undef QVID_RS
#undef QVID_RI
#undef QVID_RA
#undef QVID_IA
#undef QVID_IB

// The array has static storage, so the pointer stays valid for the whole run and the caller must
// not free it. Use it together with TokenCount().
const QVItemToken* CQItemData::TokenTable() { return qv_item_tokens::kItemTokens; }

// The count follows the table by itself when rows are added or removed.
int CQItemData::TokenCount() {
  // This works only on the array itself; the pointer from TokenTable() would give the size of a
  // pointer instead.
  return static_cast<int>(sizeof(qv_item_tokens::kItemTokens) / sizeof(qv_item_tokens::kItemTokens[0]));
}
