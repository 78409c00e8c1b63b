// CData2Str.cpp - display text of record fields from a label template (F1 .. F4 of
// CData2Str.h).
#include "CData2Str.h"

#include <ctype.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CQMapKeyM.h"
#include "CQStoreSettings.h"
#include "CQVelkd.h"
#include "QVFieldText.h"
#include "QVKeyText.h"

namespace {

// The type decides how Field reads the bytes at the offset and which formatter gets the bracket
// text. Texts and whole numbers ignore that text; a duration is stored as an int of seconds.
enum ValueType { VT_TEXT, VT_INT, VT_NUM, VT_TIME, VT_DURATION };

// Where a token's record comes from.
enum Source {
  SRC_JOB = 1,
  SRC_LOT,
  SRC_ORDER,
  SRC_PROCESS,
  SRC_ITEM,
  SRC_FINISHED,
  SRC_ITEMSPEC,
  SRC_FINISHEDSPEC,
  SRC_RESOURCE,
  SRC_ASSIGNED,
  SRC_RESULT,
  SRC_SELECTSPEC,
  SRC_GAICYU,
  SRC_CUSTOMER,
  SRC_SUPPLY,
  SRC_ITEMNAMES,
  SRC_FINISHEDNAMES,
  SRC_SELECTSPECSPEC,
  SRC_SUBRESOURCE
};

// What the finished-item tokens take from the order when it has its own value.
enum Override { OV_NONE, OV_ORDERSPECCODE, OV_ORDERNUMSPEC };

// One row tells all that Field needs: Source finds the record by source and n, then type, offset
// and width say which bytes to read and how. n stays 0 for tokens that need no number. Offsets are
// kept in 16 bits, so a record field must begin below 65536.
struct TokenDef {
  unsigned char source;
  unsigned char type;
  unsigned char n;         // spec code 1 .. 8 (kinds 7, 8, 18) or sub-resource 1 .. 5
  unsigned char override;  // Override
  unsigned short offset;   // field in the source record
  unsigned short width;
};

typedef std::unordered_map<std::string, TokenDef> TokenTable;

// Expands to two arguments, the offset and the width, so one QV_FIELD fills two parameters of Add
// or ReadText and two members of a ResField row.
#define QV_FIELD(rec, field) \
  static_cast<unsigned short>(offsetof(rec, field)), static_cast<unsigned short>(sizeof(rec::field))

// The numbered fields lie at a fixed stride.
static_assert(offsetof(_item, SPECCODE8) == offsetof(_item, SPECCODE1) + 7 * 9, "item spec codes");
// The numeric specs are read as doubles, 8 bytes apart. A change of the record layout stops the
// build here, where otherwise %IN2 to %IN8 would quietly read the wrong bytes.
static_assert(offsetof(_item, NUMSPEC8) == offsetof(_item, NUMSPEC1) + 7 * 8, "item numeric specs");
static_assert(offsetof(_order, SPECCODE8) == offsetof(_order, SPECCODE1) + 7 * 9, "order spec codes");
static_assert(offsetof(_order, NUMSPEC8) == offsetof(_order, NUMSPEC1) + 7 * 8, "order numeric specs");
static_assert(offsetof(_namegroup, NAME16) == offsetof(_namegroup, NAME1) + 15 * 33, "name group names");
static_assert(offsetof(_selectspec, SPECCODE8) == offsetof(_selectspec, SPECCODE1) + 7 * 9, "selection spec codes");
// Minimum and maximum of the same number are reached with one stride of 16, twice the size of a
// double, each row starting from its own first field.
static_assert(offsetof(_selectspec, NUMSPEC8MIN) == offsetof(_selectspec, NUMSPEC1MIN) + 7 * 16 &&
                  offsetof(_selectspec, NUMSPEC8MAX) == offsetof(_selectspec, NUMSPEC1MAX) + 7 * 16,
              "selection spec ranges");

class TokenTableBuilder {
public:
  explicit TokenTableBuilder(TokenTable& t) : t_(t) {}
  void Add(const std::string& name, int source, int type, unsigned short offset, unsigned short width, int n = 0,
           int override = OV_NONE) {
    TokenDef d = {static_cast<unsigned char>(source),
                  static_cast<unsigned char>(type),
                  static_cast<unsigned char>(n),
                  static_cast<unsigned char>(override),
                  offset,
                  width};
    // A name added twice keeps the later definition without any warning, so a new token must not
    // reuse a name from one of the three Add functions.
    t_[name] = d;
  }
  // name1 .. name<count>, each field `stride` bytes after the previous one.
  void AddNumbered(const char* name, int count, int source, int type, unsigned short offset, unsigned short width,
                   int stride, bool bSpecIndex = false, int override = OV_NONE) {
    // The number is a single character, so count may not exceed 9. For %RS with stride 9, k = 3
    // gives the name %RS3 and an offset 18 bytes after the first field.
    for (int k = 1; k <= count; ++k)
      Add(std::string(name) + static_cast<char>('0' + k), source, type,
          static_cast<unsigned short>(offset + (k - 1) * stride), width, bSpecIndex ? k : 0, override);
  }

private:
  TokenTable& t_;
};

// Run cuts a token to three characters after the percent sign, or to five when it begins with SR.
// A name added with another length, or a three-character one beginning with SR, would not be found
// by that cut.
void AddMasterTokens(TokenTableBuilder& b) {
  b.Add("%JCD", SRC_JOB, VT_TEXT, QV_FIELD(_job, JOBCODE));
  b.Add("%JNO", SRC_JOB, VT_INT, QV_FIELD(_job, JOBNUMBER));
  b.Add("%PCD", SRC_JOB, VT_TEXT, QV_FIELD(_job, PROCESSCODE));
  b.Add("%PLB", SRC_JOB, VT_INT, QV_FIELD(_job, PROCESSLEVEL));
  b.Add("%PNO", SRC_JOB, VT_INT, QV_FIELD(_job, PROCESSORDER));
  b.Add("%ICD", SRC_JOB, VT_TEXT, QV_FIELD(_job, ITEMCODE));
  b.Add("%JQT", SRC_JOB, VT_NUM, QV_FIELD(_job, QTY));
  b.Add("%JST", SRC_JOB, VT_TIME, QV_FIELD(_job, JOBSTART));
  b.Add("%JET", SRC_JOB, VT_TIME, QV_FIELD(_job, JOBEND));
  b.Add("%JBS", SRC_JOB, VT_TIME, QV_FIELD(_job, INTSTART));
  b.Add("%JBE", SRC_JOB, VT_TIME, QV_FIELD(_job, INTEND));
  b.Add("%JAS", SRC_JOB, VT_TIME, QV_FIELD(_job, INTBSTART));
  b.Add("%JAE", SRC_JOB, VT_TIME, QV_FIELD(_job, INTBEND));
  b.Add("%JTM", SRC_JOB, VT_DURATION, QV_FIELD(_job, PRODUCTTIME));
  b.Add("%JEX", SRC_JOB, VT_TEXT, QV_FIELD(_job, EXTEND));

  b.Add("%LCD", SRC_LOT, VT_TEXT, QV_FIELD(_lot, LOTCODE));
  b.Add("%LNO", SRC_LOT, VT_INT, QV_FIELD(_lot, LOTNUMBER));
  b.Add("%LQT", SRC_LOT, VT_NUM, QV_FIELD(_lot, QTY));
  b.Add("%LST", SRC_LOT, VT_TIME, QV_FIELD(_lot, LOTSTARTDATETIME));
  b.Add("%LET", SRC_LOT, VT_TIME, QV_FIELD(_lot, LOTENDDATETIME));
  b.Add("%LHT", SRC_LOT, VT_TIME, QV_FIELD(_lot, SST));
  b.Add("%LNT", SRC_LOT, VT_TIME, QV_FIELD(_lot, EST));
  b.Add("%LEC", SRC_LOT, VT_TEXT, QV_FIELD(_lot, RESERVE1));

  b.Add("%FCD", SRC_ORDER, VT_TEXT, QV_FIELD(_order, ITEMCODE));
  b.Add("%LJT", SRC_ORDER, VT_TIME, QV_FIELD(_order, ORDERDATETIME));
  b.Add("%OHT", SRC_ORDER, VT_TIME, QV_FIELD(_order, SST));
  b.Add("%ONT", SRC_ORDER, VT_TIME, QV_FIELD(_order, EST));
  b.Add("%LDR", SRC_ORDER, VT_TEXT, QV_FIELD(_order, LOTTYPE));
  b.Add("%LPR", SRC_ORDER, VT_INT, QV_FIELD(_order, LOTPRIORITY));
  b.Add("%LCM", SRC_ORDER, VT_TEXT, QV_FIELD(_order, COMMENTS));
  b.Add("%CCD", SRC_ORDER, VT_TEXT, QV_FIELD(_order, CUSTOMERCODE));
  b.Add("%OQT", SRC_ORDER, VT_NUM, QV_FIELD(_order, QTY));
  b.Add("%OEX", SRC_ORDER, VT_TEXT, QV_FIELD(_order, EXTEND));

  b.Add("%PNM", SRC_PROCESS, VT_TEXT, QV_FIELD(_process, PROCESSNAME));
  b.Add("%PCM", SRC_PROCESS, VT_TEXT, QV_FIELD(_process, COMMENTS));

  // The job's item (I..) and the order's finished item (F..) show the same fields.
  for (int finished = 0; finished < 2; ++finished) {
    const int src = finished ? SRC_FINISHED : SRC_ITEM;
    const std::string p = finished ? "%F" : "%I";
    b.Add(p + "NM", src, VT_TEXT, QV_FIELD(_item, ITEMNAME));
    b.Add(p + "KI", src, VT_TEXT, QV_FIELD(_item, ITEMTYPE));
    b.Add(p + "PR", src, VT_INT, QV_FIELD(_item, ITEMPRIORITY));
    b.Add(p + "ZS", src, VT_TEXT, QV_FIELD(_item, STOCKFLAG));
    b.Add(p + "PS", src, VT_NUM, QV_FIELD(_item, COST));
    b.Add(p + "TI", src, VT_NUM, QV_FIELD(_item, UNITITEMCOUNT));
    b.Add(p + "FM", src, VT_NUM, QV_FIELD(_item, DEFECTIVEPRODUCTRATE));
    // The spec index is stored although the offset already points at the right item field: Field
    // needs it to find the order's field of the same number, which replaces the item's value for
    // the finished item.
    b.AddNumbered((p + "S").c_str(), 8, src, VT_TEXT, QV_FIELD(_item, SPECCODE1), 9, true,
                  finished ? OV_ORDERSPECCODE : OV_NONE);
    b.AddNumbered((p + "N").c_str(), 8, src, VT_NUM, QV_FIELD(_item, NUMSPEC1), 8, true,
                  finished ? OV_ORDERNUMSPEC : OV_NONE);
    b.Add(p + "CM", src, VT_TEXT, QV_FIELD(_item, COMMENTS));
    b.Add(p + "GC", src, VT_TEXT, QV_FIELD(_item, ITEMGROUPCODE));
    if (!finished) b.Add("%IRC", src, VT_TEXT, QV_FIELD(_item, RESERVE1));
    b.Add(p + "EX", src, VT_TEXT, QV_FIELD(_item, EXTEND));
  }
  // The stride is 0 because all eight tokens show the same SPEC field. What differs is the record:
  // Source uses n to pick the spec code it looks up.
  b.AddNumbered("%IM", 8, SRC_ITEMSPEC, VT_TEXT, QV_FIELD(_spec, SPEC), 0, true);
  b.AddNumbered("%FM", 8, SRC_FINISHEDSPEC, VT_TEXT, QV_FIELD(_spec, SPEC), 0, true);
}

void AddResourceTokens(TokenTableBuilder& b) {
  // The resource (%R..) and sub-resources 1 .. 5 (%SR..n) show the same fields.
  struct ResField {
    const char* name;
    int type;
    unsigned short offset, width;
  } fields[] = {{"CD", VT_TEXT, QV_FIELD(_resource, RESCODE)},      {"KI", VT_TEXT, QV_FIELD(_resource, RESTYPE)},
                {"NM", VT_TEXT, QV_FIELD(_resource, RESNAME)},      {"GA", VT_TEXT, QV_FIELD(_resource, RESNAME)},
                {"GC", VT_TEXT, QV_FIELD(_resource, RESGROUPCODE)}, {"QA", VT_NUM, QV_FIELD(_resource, QTYMAX)},
                {"QI", VT_NUM, QV_FIELD(_resource, QTYMIN)},        {"CM", VT_TEXT, QV_FIELD(_resource, COMMENTS)},
                {"NO", VT_INT, QV_FIELD(_resource, SORTINDEX)},     {"LC", VT_TEXT, QV_FIELD(_resource, LDGROUPCODE)}};
  for (const ResField& f : fields) {
    b.Add(std::string("%R") + f.name, SRC_RESOURCE, f.type, f.offset, f.width);
    // The stride is 0 here too; n chooses the sub-resource, so %SRNM2 reads RESNAME of the second
    // one.
    b.AddNumbered((std::string("%SR") + f.name).c_str(), 5, SRC_SUBRESOURCE, f.type, f.offset, f.width, 0, true);
  }
  b.Add("%RQT", SRC_ASSIGNED, VT_NUM, QV_FIELD(_assignresource, RESQTY));

  b.Add("%SJT", SRC_RESULT, VT_TEXT, QV_FIELD(_result, STATUS));
  b.Add("%SKT", SRC_RESULT, VT_TIME, QV_FIELD(_result, RESULTUPDATE));
  b.Add("%SST", SRC_RESULT, VT_TIME, QV_FIELD(_result, RESULTSTART));
  b.Add("%SET", SRC_RESULT, VT_TIME, QV_FIELD(_result, RESULTEND));
  b.Add("%SQT", SRC_RESULT, VT_NUM, QV_FIELD(_result, RESULTQTY));
  b.Add("%SCM", SRC_RESULT, VT_TEXT, QV_FIELD(_result, COMMENTS));
  b.Add("%AEX", SRC_RESULT, VT_TEXT, QV_FIELD(_result, EXTEND));
  b.Add("%AR1", SRC_RESULT, VT_TEXT, QV_FIELD(_result, RESERVE1));
  b.Add("%AR2", SRC_RESULT, VT_TEXT, QV_FIELD(_result, RESERVE2));

  // These three groups read fields of the selection spec record itself and so need a stride and no
  // index. %RN below goes on from the code to a spec record and needs the index and no stride.
  b.AddNumbered("%RS", 8, SRC_SELECTSPEC, VT_TEXT, QV_FIELD(_selectspec, SPECCODE1), 9);
  b.AddNumbered("%RI", 8, SRC_SELECTSPEC, VT_NUM, QV_FIELD(_selectspec, NUMSPEC1MIN), 16);
  b.AddNumbered("%RA", 8, SRC_SELECTSPEC, VT_NUM, QV_FIELD(_selectspec, NUMSPEC1MAX), 16);
  b.AddNumbered("%RN", 8, SRC_SELECTSPECSPEC, VT_TEXT, QV_FIELD(_spec, SPEC), 0, true);
}

void AddPartnerTokens(TokenTableBuilder& b) {
  b.Add("%GNM", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, NAME));
  b.Add("%GYB", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, ZIPCODE));
  b.Add("%GTF", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, PREFECTURE));
  b.Add("%GCT", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, CITY));
  b.Add("%GMB", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, ADDRESS));
  b.Add("%GTL", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, PHONENUMBER));
  b.Add("%GFX", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, FAXNUMBER));
  b.Add("%GCM", SRC_GAICYU, VT_TEXT, QV_FIELD(_gaicyu, COMMENTS));

  b.Add("%CNM", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, CUSTOMERNAME));
  b.Add("%CYB", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, ZIPCODE));
  b.Add("%CTF", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, PREFECTURE));
  b.Add("%CCT", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, CITY));
  b.Add("%CMG", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, ADDRESS));
  b.Add("%CTL", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, PHONENUMBER));
  b.Add("%CFX", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, FAXNUMBER));
  b.Add("%CCM", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, COMMENTS));
  // The delivery code is read from the customer, so it shows even when no supply record exists for
  // it.
  b.Add("%NCD", SRC_CUSTOMER, VT_TEXT, QV_FIELD(_customer, DELIVERCODE));

  b.Add("%NNM", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, DELIVERNAME));
  b.Add("%NYB", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, ZIPCODE));
  b.Add("%NTF", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, PREFECTURE));
  b.Add("%NCT", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, CITY));
  b.Add("%NMB", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, ADDRESS));
  b.Add("%NTL", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, PHONENUMBER));
  b.Add("%NFX", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, FAXNUMBER));
  b.Add("%NCM", SRC_SUPPLY, VT_TEXT, QV_FIELD(_supply, COMMENTS));

  b.AddNumbered("%IA", 8, SRC_ITEMNAMES, VT_TEXT, QV_FIELD(_namegroup, NAME1), 33);
  // A token has room for one digit, so the sixteen names are split into two groups of eight: %IA1
  // is NAME1, %IB1 is NAME9 and %IB8 is NAME16.
  b.AddNumbered("%IB", 8, SRC_ITEMNAMES, VT_TEXT, QV_FIELD(_namegroup, NAME9), 33);
  b.AddNumbered("%FA", 8, SRC_FINISHEDNAMES, VT_TEXT, QV_FIELD(_namegroup, NAME1), 33);
  b.AddNumbered("%FB", 8, SRC_FINISHEDNAMES, VT_TEXT, QV_FIELD(_namegroup, NAME9), 33);
}

const TokenTable& Tokens() {
  // Built at the first call and kept, since a local static is initialised once, also when several
  // threads arrive together. Afterwards the table is only read.
  static const TokenTable table = [] {
    TokenTable t;
    TokenTableBuilder b(t);
    AddMasterTokens(b);
    AddResourceTokens(b);
    AddPartnerTokens(b);
    return t;
  }();
  return table;
}

// ---- value formatting ---------------------------------------------------------------------

// A "," after every digit of the integer part that has a positive multiple of three
// integer characters after it, once the integer part has at least four characters.
void InsertThousands(std::string& s) {
  // The integer part includes a sign and padding, which count as characters. 1234567.50 becomes
  // 1,234,567.50; in -123 the sign has three characters after it but is no digit, so no comma
  // follows it.
  const size_t nInt = s.find('.') == std::string::npos ? s.size() : s.find('.');
  if (nInt < 4) return;
  std::string out;
  out.reserve(s.size() + nInt / 3);
  for (size_t i = 0; i < nInt; ++i) {
    out += s[i];
    const size_t nAfter = nInt - 1 - i;
    if (nAfter > 0 && nAfter % 3 == 0 && isdigit(static_cast<unsigned char>(s[i]))) out += ',';
  }
  out.append(s, nInt, std::string::npos);
  s.swap(out);
}

// The rejected bracket text is shown in place of the value, so a template with %[abc]JQT displays
// ?[abc].
std::string Refused(const std::string& spec) { return "?[" + spec + "]"; }

enum { MAX_NUMBER_WIDTH = 99, MAX_NUMBER_PRECISION = 30 };

// "[,][width][.precision]": digits with at most one "."; a width starting with 0 pads with
// zeros. False for anything else (F2).
bool FormatNumber(double value, const std::string& spec, std::string& out) {
  std::string rest = spec;
  const bool bThousands = !rest.empty() && rest[0] == ',';
  if (bThousands) rest.erase(0, 1);
  // Without width and precision two decimals are used, also when the text was a lone comma; with a
  // width alone the printf default of six applies. The text ",10.1" turns 1234.5 into 1,234.5
  // after four blanks: the padding to 10 comes first and the comma then adds one character.
  int nWidth = 0, nPrecision = rest.empty() ? 2 : 6;
  bool bZero = false;
  size_t i = 0;
  if (i < rest.size() && rest[i] == '0') bZero = true;
  for (; i < rest.size() && isdigit(static_cast<unsigned char>(rest[i])); ++i) {
    nWidth = nWidth * 10 + (rest[i] - '0');
    // Checked after each digit, so a long row of digits is refused before the int can overflow.
    // The precision below is guarded in the same way.
    if (nWidth > MAX_NUMBER_WIDTH) return false;
  }
  if (i < rest.size() && rest[i] == '.') {
    // A point without digits after it means no decimals, as in printf.
    nPrecision = 0;
    for (++i; i < rest.size() && isdigit(static_cast<unsigned char>(rest[i])); ++i) {
      nPrecision = nPrecision * 10 + (rest[i] - '0');
      if (nPrecision > MAX_NUMBER_PRECISION) return false;
    }
  }
  if (i != rest.size()) return false;
  char sz[512];  // 309 integer digits of the largest double, precision and width fit
  // Width and precision go in as numbers and the format is one of two fixed texts, so nothing from
  // the template is ever read as a printf format.
  snprintf(sz, sizeof(sz), bZero ? "%0*.*f" : "%*.*f", nWidth, nPrecision, value);
  out = sz;
  if (bThousands) InsertThousands(out);
  return true;
}

std::string FormatDuration(int nSeconds, const std::string& spec) {
  char sz[64];
  if (spec.empty()) {
    snprintf(sz, sizeof(sz), "%.2f", static_cast<double>(nSeconds));
    return sz;
  }
  // The last character names the unit: 5400 seconds show as 1.50 with H, 90.00 with M and 5400.00
  // with any other letter. Unlike a number's, a text that makes no sense is not refused.
  const char cUnit = static_cast<char>(toupper(static_cast<unsigned char>(spec.back())));
  const double dUnit = cUnit == 'M' ? 60.0 : cUnit == 'H' ? 3600.0 : 1.0;
  int nPrecision = 2;
  // One digit of precision is read, and only when something follows it: .1H gives 1.5 for 5400
  // seconds, while .1 alone keeps two decimals.
  if (spec.size() >= 3 && spec[0] == '.' && isdigit(static_cast<unsigned char>(spec[1]))) nPrecision = spec[1] - '0';
  snprintf(sz, sizeof(sz), "%.*f", nPrecision, nSeconds / dUnit);
  return sz;
}

const char kDefaultTimeFormat[] = "%Y/%m/%d %H:%M:%S";

// Conversions every runtime's strftime knows; any other one would stop the program.
bool IsSafeTimeFormat(const std::string& spec) {
  for (size_t i = 0; i < spec.size(); ++i) {
    if (spec[i] != '%') continue;
    // A # between the percent sign and the letter is a flag of the Microsoft runtime and is
    // stepped over, so the letter after it is the one checked. A percent sign at the very end is
    // refused.
    if (++i < spec.size() && spec[i] == '#') ++i;
    if (i >= spec.size() || !strchr("aAbBcdHIjmMpSUwWxXyYzZ%", spec[i])) return false;
  }
  return true;
}

bool FormatTime(__time64_t t, const std::string& spec, std::string& out) {
  out.clear();
  // Time 0 counts as not set and shows nothing, but it is still a success: the caller adds an
  // empty text and no refusal mark.
  if (t == 0) return true;
  const std::string format = spec.empty() ? std::string(kDefaultTimeFormat) : spec;
  if (!IsSafeTimeFormat(format)) return false;
  struct tm tmLocal;
  if (_localtime64_s(&tmLocal, &t) != 0) {
    out = kDefaultTimeFormat;  // a time the runtime cannot convert shows the format itself
    return true;
  }
  std::vector<char> buf(format.size() * 64 + 64);  // no conversion gives 64 characters (F3)
  out.assign(buf.data(), strftime(buf.data(), buf.size(), format.c_str(), &tmLocal));
  return true;
}

template <class V>
V ReadValue(const void* pRecord, unsigned short offset) {
  V v;
  memcpy(&v, static_cast<const char*>(pRecord) + offset, sizeof(v));  // records may lie unaligned
  return v;
}

std::string ReadText(const void* pRecord, unsigned short offset, unsigned short width) {
  const char* p = static_cast<const char*>(pRecord) + offset;
  return std::string(p, QVFieldLength(p, width));
}

// ---- the conversion of one template ---------------------------------------------------------

class Converter {
public:
  // Holds the caller's pointers for one template, so the records must outlive Run. A lot, order or
  // item handed in is preferred to a lookup, except that the finished item is always sought
  // through the order. Resource, result and assigned row are not looked up in place of a missing
  // argument; their tokens then find no record.
  Converter(CQMapKeyM* pIndexes, const _resource* pResource, const _job* pJob, const _order* pOrder,
            const _result* pResult, const _lot* pLot, const _assignresource* pAssigned, BOOL bFrontSetup,
            LPCSTR pszFrontDefault, LPCSTR pszBackDefault, const _item* pItem)
      : idx_(pIndexes),
        res_(pResource),
        job_(pJob),
        order_(pOrder),
        result_(pResult),
        lot_(pLot),
        asr_(pAssigned),
        front_(bFrontSetup != 0),
        frontDefault_(pszFrontDefault),
        backDefault_(pszBackDefault),
        item_(pItem),
        kind_(QVTK_NONE) {}

  void Run(const char* p, const char* end);
  const std::string& Text() const { return text_; }
  int Kind() const { return kind_; }

private:
  void Token(const std::string& token, const std::string& spec);
  void Field(const TokenDef& d, const std::string& spec);
  // The kind stays number or date only while that value is the whole text. For %JQT alone it is
  // QVTK_NUMBER; a following literal or a second value turns it into QVTK_TEXT. An empty time in
  // front leaves the text empty, so a number after it still counts as alone.
  void Produced(int nKind, bool bWasEmpty) { kind_ = bWasEmpty ? nKind : QVTK_TEXT; }

  const void* Find(int nType, const char* pszKey) const {
    void* p = nullptr;
    // A missing index, a null key and a failed lookup all give null, so callers test the result
    // and nothing else.
    return idx_ && pszKey && idx_->Lookup(nType, pszKey, p) ? p : nullptr;
  }
  template <size_t N>
  const void* FindField(int nType, const char (&field)[N]) const {
    // The parameter is a reference to the array and not a pointer, so the key builder receives the
    // field with its declared size.
    CQKeyText key;
    key.Field(field);
    return Find(nType, key);
  }

  const _lot* Lot();
  const _order* Order();
  const _item* Item();
  const _item* Finished();
  const _selectspec* SelectSpec();
  const _customer* Customer();
  const _resource* SubResource(int n);
  const void* Source(const TokenDef& d, bool& bNothing);
  std::string SetupCode() const;
  double InvalidNumSpec();

  CQMapKeyM* idx_;
  const _resource* res_;
  const _job* job_;
  const _order* order_;
  const _result* result_;
  const _lot* lot_;
  const _assignresource* asr_;
  bool front_;
  LPCSTR frontDefault_;
  LPCSTR backDefault_;
  const _item* item_;

  // Records looked up once per template.
  enum { LOT, ORDER, ITEM, FINISHED, SELECTSPEC, CUSTOMER, SUB1, SUB5 = SUB1 + 4, INVALIDNUM, FOUND_COUNT };
  // A failed search is marked as tried as well; otherwise each further token on the same missing
  // record would search again. The sub-resources take five slots from SUB1 on, and INVALIDNUM uses
  // its mark here but keeps its value in invalidNum_.
  bool tried_[FOUND_COUNT] = {};
  const void* found_[FOUND_COUNT] = {};
  double invalidNum_ = 0;

  std::string text_;
  int kind_;
};

// Reads the template once from left to right; each branch consumes what it recognised and moves p
// on, and lengths are cut at end. What is neither an escape, a dollar token nor a percent token is
// copied.
void Converter::Run(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (c == '\\' && p + 1 < end && (p[1] == 'n' || p[1] == 'r')) {
      text_ += p[1] == 'n' ? "\n" : "\\r";
      kind_ = QVTK_TEXT;
      p += 2;
    } else if (c == '$') {
      const size_t n = end - p - 1 < 3 ? static_cast<size_t>(end - p - 1) : 3;  // F1
      const bool bLotNumber = n == 3 && memcmp(p + 1, "LNO", 3) == 0;
      p += 1 + n;
      // Such a token still uses up its three characters, so $ABCx shows x. The kind is left as it
      // was because nothing was added.
      if (!bLotNumber) continue;  // other dollar tokens show nothing
      // Lot 7 with the code A12 shows as A12:007. The lot must have been handed in; one that Lot()
      // could find through the job is not used here.
      if (lot_) {
        char sz[48];
        snprintf(sz, sizeof(sz), "%s:%03d", ReadText(lot_, QV_FIELD(_lot, LOTCODE)).c_str(), lot_->LOTNUMBER);
        text_ += sz;
      }
      kind_ = QVTK_TEXT;
    } else if (c == '%') {
      const char* q = p + 1;
      if (q >= end) break;  // a last "%" is dropped
      if (*q == '%') {
        text_ += '%';
        kind_ = QVTK_TEXT;
        p += 2;
        continue;
      }
      std::string spec;
      size_t nToken = 3;
      if (*q == '[') {
        const char* pClose = static_cast<const char*>(memchr(q, ']', end - q));
        // Without a closing bracket q stays on the opening one, which becomes part of the token:
        // %[.1JQT asks for the unknown token %[.1, shows a blank and then copies JQT.
        if (pClose) {
          spec.assign(q + 1, pClose);
          q = pClose + 1;
        }
      } else if (end - q >= 2 && q[0] == 'S' && q[1] == 'R') {
        // Names such as %SRCD1 carry two letters for the field and one digit for the sub-resource
        // after SR.
        nToken = 5;
      }
      // A token cut off by the end of the template is passed on short; it is not in the table and
      // so shows as a blank.
      if (static_cast<size_t>(end - q) < nToken) nToken = end - q;  // F1
      Token("%" + std::string(q, nToken), spec);
      p = q + nToken;
    } else if (IsDBCSLeadByte(static_cast<BYTE>(c)) && p + 1 < end) {
      // A double-byte character is copied whole: its second byte may be a backslash.
      text_.append(p, 2);
      kind_ = QVTK_TEXT;
      p += 2;
    } else {
      text_ += c;
      kind_ = QVTK_TEXT;
      ++p;
    }
  }
}

// The front flag chooses between the two codes in the job record; without a job the code is empty.
std::string Converter::SetupCode() const {
  if (!job_) return std::string();
  return front_ ? ReadText(job_, QV_FIELD(_job, INTCODE)) : ReadText(job_, QV_FIELD(_job, INTBCODE));
}

void Converter::Token(const std::string& token, const std::string& spec) {
  // The two setup tokens are handled before the table because their field depends on the front
  // flag, which a fixed offset cannot express. Their bracket text is ignored.
  if (token == "%DCD") {
    std::string code = SetupCode();
    if (code.empty()) {
      LPCSTR pszDefault = front_ ? frontDefault_ : backDefault_;
      code = pszDefault ? pszDefault : "";
    }
    text_ += code;
    kind_ = QVTK_TEXT;
    return;
  }
  if (token == "%DNM") {
    const std::string code = SetupCode();
    // The name is sought for the job's own code only. The default texts that stand in for an empty
    // code under %DCD have no effect here, so an empty code shows no name.
    const _dandoriName* p =
        code.empty() ? nullptr : static_cast<const _dandoriName*>(Find(QVM_DANDORINAME, code.c_str()));
    if (p) text_ += ReadText(p, QV_FIELD(_dandoriName, DANDORINAME));
    kind_ = QVTK_TEXT;
    return;
  }
  const TokenTable& table = Tokens();
  TokenTable::const_iterator it = table.find(token);
  if (it == table.end()) {
    text_ += ' ';
    kind_ = QVTK_TEXT;
    return;
  }
  Field(it->second, spec);
}

void Converter::Field(const TokenDef& d, const std::string& spec) {
  bool bNothing = false;
  const void* pRecord = Source(d, bNothing);
  if (!pRecord) {
    // A missing record leaves a blank in its place, unless Source said that the token does not
    // apply, in which case nothing is added. Either way the result is text.
    if (!bNothing) text_ += ' ';
    kind_ = QVTK_TEXT;
    return;
  }
  // Must be read before the value is appended, since Produced needs to know whether anything stood
  // in front of it.
  const bool bWasEmpty = text_.empty();
  std::string value;
  switch (d.type) {
    case VT_TEXT: {
      value = ReadText(pRecord, d.offset, d.width);
      if (d.override == OV_ORDERSPECCODE) {
        // Order() cannot be null here: this override is set on finished-item tokens alone, and
        // Finished() reaches its record through the order. Spec code 3 lies 2 * 9 = 18 bytes after
        // SPECCODE1.
        const std::string own =
            ReadText(Order(), static_cast<unsigned short>(offsetof(_order, SPECCODE1) + (d.n - 1) * 9),
                     static_cast<unsigned short>(sizeof(_order::SPECCODE1)));
        if (!own.empty()) value = own;
      }
      text_ += value;
      kind_ = QVTK_TEXT;
      return;
    }
    case VT_INT: {
      char sz[16];
      snprintf(sz, sizeof(sz), "%d", ReadValue<int>(pRecord, d.offset));
      text_ += sz;
      Produced(QVTK_INTEGER, bWasEmpty);
      return;
    }
    case VT_NUM: {
      double v = ReadValue<double>(pRecord, d.offset);
      if (d.override == OV_ORDERNUMSPEC) {
        const double own =
            ReadValue<double>(Order(), static_cast<unsigned short>(offsetof(_order, NUMSPEC1) + (d.n - 1) * 8));
        // The order's number wins unless it equals the value that stands for not set. With that
        // value at 0 and 2.5 in the item, an order holding 0 shows 2.5 and one holding 3 shows 3.
        if (own != InvalidNumSpec()) v = own;
      }
      if (!FormatNumber(v, spec, value)) {
        text_ += Refused(spec);
        kind_ = QVTK_TEXT;
        return;
      }
      text_ += value;
      Produced(QVTK_NUMBER, bWasEmpty);
      return;
    }
    case VT_TIME:
      if (!FormatTime(ReadValue<__time64_t>(pRecord, d.offset), spec, value)) {
        text_ += Refused(spec);
        kind_ = QVTK_TEXT;
        return;
      }
      text_ += value;
      Produced(QVTK_DATETIME, bWasEmpty);
      return;
    default:
      // Reached by VT_DURATION, the one type without a case of its own. A duration counts as text
      // even when it stands alone.
      text_ += FormatDuration(ReadValue<int>(pRecord, d.offset), spec);
      kind_ = QVTK_TEXT;
      return;
  }
}

// ---- finding the records ------------------------------------------------------------------

const _lot* Converter::Lot() {
  if (lot_) return lot_;
  if (!tried_[LOT]) {
    tried_[LOT] = true;
    if (job_) {
      CQKeyText key;
      // The key joins lot code and lot number in this order with a separator between them; it has
      // to match the way the lot index builds its keys.
      key.Field(job_->LOTCODE).Sep().Number(job_->LOTNUMBER);
      found_[LOT] = Find(QVM_LOT, key);
    }
  }
  return static_cast<const _lot*>(found_[LOT]);
}

const _order* Converter::Order() {
  if (order_) return order_;
  if (!tried_[ORDER]) {
    tried_[ORDER] = true;
    // The order is found by the lot's code, so without a given order the path runs from job to lot
    // to order, and a gap in any step leaves the order null.
    const _lot* pLot = Lot();
    if (pLot) found_[ORDER] = FindField(QVM_ORDER, pLot->LOTCODE);
  }
  return static_cast<const _order*>(found_[ORDER]);
}

const _item* Converter::Item() {
  if (item_) return item_;
  if (!tried_[ITEM]) {
    tried_[ITEM] = true;
    if (job_) found_[ITEM] = FindField(QVM_ITEM, job_->ITEMCODE);
  }
  return static_cast<const _item*>(found_[ITEM]);
}

// Does not look at item_, which is the job's item. The finished item is the one named in the
// order, so it is null whenever the order is.
const _item* Converter::Finished() {
  if (!tried_[FINISHED]) {
    tried_[FINISHED] = true;
    const _order* pOrder = Order();
    if (pOrder) found_[FINISHED] = FindField(QVM_ITEM, pOrder->ITEMCODE);
  }
  return static_cast<const _item*>(found_[FINISHED]);
}

const _selectspec* Converter::SelectSpec() {
  if (!tried_[SELECTSPEC]) {
    tried_[SELECTSPEC] = true;
    if (res_) found_[SELECTSPEC] = FindField(QVM_SELECTSPEC, res_->RESSPECGROUPCODE);
  }
  return static_cast<const _selectspec*>(found_[SELECTSPEC]);
}

const _customer* Converter::Customer() {
  if (!tried_[CUSTOMER]) {
    tried_[CUSTOMER] = true;
    const _order* pOrder = Order();
    if (pOrder) found_[CUSTOMER] = FindField(QVM_CUSTOMER, pOrder->CUSTOMERCODE);
  }
  return static_cast<const _customer*>(found_[CUSTOMER]);
}

double Converter::InvalidNumSpec() {
  if (!tried_[INVALIDNUM]) {
    tried_[INVALIDNUM] = true;
    const _scheduleparam* p = static_cast<const _scheduleparam*>(Find(QVM_SCHEDULEPARAM, "KP_NUMSPECINVVALUE"));
    // Without the parameter, or with a text atof cannot read, the value is 0, and an order's 0
    // then means that the item's number is shown.
    invalidNum_ = p ? atof(ReadText(p, QV_FIELD(_scheduleparam, DATA)).c_str()) : 0.0;
  }
  return invalidNum_;
}

bool IsSubResource(const _resource* p) { return p && p->RESTYPE[0] == 'S' && p->RESTYPE[1] == '\0'; }

// Sub-resource n of the job: among the assigned-resource rows around the given one, in
// table order and never outside the table (F4).
const _resource* Converter::SubResource(int n) {
  // n must be 1 to 5, as the token table gives it; a larger one would reach the slots of other
  // values.
  const int slot = SUB1 + n - 1;
  if (tried_[slot]) return static_cast<const _resource*>(found_[slot]);
  // Set before the checks below, so a resource that cannot be determined is not sought again for
  // the next token.
  tried_[slot] = true;
  CQVelkd* pPlan = QVStoreSettings().pPlan;
  if (!asr_ || !job_ || !res_ || !pPlan) return nullptr;
  const CQShmTable<_assignresource>& t = pPlan->m_assignresource;
  const _assignresource* pBase = t.GetData();
  const int nCount = t.GetCount();
  // The row's position is worked out from its address, so pAssignedResource must point into the
  // plan's own table. A copy of a row lies outside and gives no sub-resource.
  if (!pBase || asr_ < pBase || asr_ >= pBase + nCount) return nullptr;
  const int nAt = static_cast<int>(asr_ - pBase);
  const bool bGivenIsSub = IsSubResource(res_);
  // The search covers five rows before the given one and four after it, or five when the given
  // resource is itself a sub-resource, cut at the table's ends. At row 2 of a table of 4 rows it
  // runs from 0 to 3.
  const int nFrom = nAt - 5 < 0 ? 0 : nAt - 5;
  const int nTo = (bGivenIsSub ? nAt + 5 : nAt + 4) < nCount - 1 ? (bGivenIsSub ? nAt + 5 : nAt + 4) : nCount - 1;
  const std::string jobCode = ReadText(job_, QV_FIELD(_job, JOBCODE));
  int nSeen = 0;
  for (int i = nFrom; i <= nTo; ++i) {
    const _assignresource* pCand = t.GetAt(i);
    // Rows near the given one may belong to other jobs; they are skipped and do not count towards
    // n.
    if (ReadText(pCand, QV_FIELD(_assignresource, JOBCODE)) != jobCode) continue;
    const _resource* pRes = static_cast<const _resource*>(FindField(QVM_RESOURCE, pCand->RESCODE));
    if (!pRes) continue;
    // For a main resource this takes the n-th sub-resource: with rows main, S, S and n = 2 the
    // second S is found. When the given resource is a sub-resource, the first one that is not is
    // taken, whatever n is. A row whose resource is not in the index was passed over before
    // counting.
    if (bGivenIsSub ? !IsSubResource(pRes) : (IsSubResource(pRes) && ++nSeen == n)) {
      found_[slot] = pRes;
      break;
    }
  }
  return static_cast<const _resource*>(found_[slot]);
}

template <size_t N>
const void* SpecAt(const char (&first)[N], int n) {
  // N is the size of the first code and serves as the stride, so this fits only arrays whose
  // neighbours follow without a gap. n = 1 gives the first code itself.
  return &first[0] + (n - 1) * N;  // spec codes lie back to back (static_assert above)
}

// Returns the record a token reads from, or null. bNothing tells two kinds of null apart: left
// false, the record is missing and Field adds a blank; set to true, the token has no meaning for
// this job or resource and adds nothing.
const void* Converter::Source(const TokenDef& d, bool& bNothing) {
  auto specOf = [&](const char* pszCode) -> const void* {
    // The length is taken within the 9 bytes of the field, and an empty code is not looked up at
    // all.
    const std::string code(pszCode, QVFieldLength(pszCode, 9));
    return code.empty() ? nullptr : Find(QVM_SPEC, code.c_str());
  };
  switch (d.source) {
    case SRC_JOB: return job_;
    case SRC_LOT: return Lot();
    case SRC_ORDER: return Order();
    case SRC_PROCESS: return job_ ? FindField(QVM_PROCESS, job_->PROCESSCODE) : nullptr;
    case SRC_ITEM: return Item();
    case SRC_FINISHED: return Finished();
    case SRC_ITEMSPEC: {
      const _item* p = Item();
      return p ? specOf(static_cast<const char*>(SpecAt(p->SPECCODE1, d.n))) : nullptr;
    }
    case SRC_FINISHEDSPEC: {
      const _item* p = Finished();
      if (!p) return nullptr;
      // Finished() found an item, so the order exists and may be used without a test. Its own spec
      // code comes first; the item's code of the same number is taken when the order's is empty.
      const char* pOwn = static_cast<const char*>(SpecAt(Order()->SPECCODE1, d.n));
      return specOf(QVFieldLength(pOwn, 9) ? pOwn : static_cast<const char*>(SpecAt(p->SPECCODE1, d.n)));
    }
    case SRC_RESOURCE: return res_;
    case SRC_ASSIGNED: return asr_;
    case SRC_RESULT: bNothing = !result_; return result_;
    case SRC_SELECTSPEC: return SelectSpec();
    case SRC_GAICYU:
      if (!res_) return nullptr;
      // Only a resource of type E has a record of this kind. For the others the tokens vanish from
      // the text, while a type E resource without its record shows a blank.
      if (!(res_->RESTYPE[0] == 'E' && res_->RESTYPE[1] == '\0')) {
        bNothing = true;
        return nullptr;
      }
      return FindField(QVM_GAICYU, res_->RESCODE);
    case SRC_CUSTOMER: return Customer();
    case SRC_SUPPLY: {
      const _customer* p = Customer();
      return p ? FindField(QVM_SUPPLY, p->DELIVERCODE) : nullptr;
    }
    case SRC_ITEMNAMES: {
      const _item* p = Item();
      return p ? FindField(QVM_NAMEGROUP, p->SPECGROUPCODE) : nullptr;
    }
    case SRC_FINISHEDNAMES: {
      const _item* p = Finished();
      if (!p) return nullptr;
      // The order's name group goes before the item's, like its spec codes; the item's is tried
      // when the order's group finds no record.
      const void* pNames = FindField(QVM_NAMEGROUP, Order()->SPECGROUPCODE);
      return pNames ? pNames : FindField(QVM_NAMEGROUP, p->SPECGROUPCODE);
    }
    case SRC_SELECTSPECSPEC: {
      const _selectspec* p = SelectSpec();
      return p ? specOf(static_cast<const char*>(SpecAt(p->SPECCODE1, d.n))) : nullptr;
    }
    case SRC_SUBRESOURCE: return SubResource(d.n);
    default: return nullptr;
  }
}

}  // namespace

int CData2Str::ConvertFieldText(CString& strText, int* pTextKind, LPCSTR pszTemplate, CQMapKeyM* pIndexes,
                                const _resource* pResource, const _job* pJob, const _order* pOrder,
                                const _result* pResult, const _lot* pLot, const _assignresource* pAssignedResource,
                                BOOL bFrontSetup, LPCSTR pszFrontDefault, LPCSTR pszBackDefault, const _item* pItem) {
  // The target is emptied before the template is read, so pszTemplate must not point into strText.
  // A null template leaves the text empty and the kind at QVTK_NONE.
  strText.Empty();
  Converter c(pIndexes, pResource, pJob, pOrder, pResult, pLot, pAssignedResource, bFrontSetup, pszFrontDefault,
              pszBackDefault, pItem);
  if (pszTemplate) c.Run(pszTemplate, pszTemplate + strlen(pszTemplate));
  strText = CString(c.Text().data(), static_cast<int>(c.Text().size()));
  if (pTextKind) *pTextKind = c.Kind();
  // The result is 1 in all cases; missing records and refused formats show in the text and not in
  // the return value.
  return 1;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef QV_FIELD
