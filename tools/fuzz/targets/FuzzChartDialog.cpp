// Target "chart_dialog": dialog templates (plain and extended) read by the chart library's
// generated control groups. Every input is read within its bytes; a refused template keeps no
// records, an accepted one no more records than its header counts.
#include "QvFuzz.h"

#include <afxwin.h>

#include <string>

#include "CGenDialog.h"

namespace {

// Appends template fields to a byte vector low byte first, so the order of calls in MakeSeeds is
// the binary layout. Run parses each input with a fresh CGenDialog, then reads the item count from
// the raw bytes itself, which gives the parser's record count an independent value to be held
// against.
void Put16(QvFuzzBytes& b, unsigned v) {
  b.push_back((unsigned char)(v & 0xFF));
  b.push_back((unsigned char)(v >> 8));
}
void Put32(QvFuzzBytes& b, unsigned long v) {
  Put16(b, v & 0xFFFF);
  Put16(b, (v >> 16) & 0xFFFF);
}
void PutText(QvFuzzBytes& b, const char* s) {
  while (*s) Put16(b, (unsigned char)*s++);
  Put16(b, 0);
}
// Dialog items start on a 4-byte boundary counted from the template's start, so b must hold one
// template from index 0; 30 bytes grow to 32.
void Align(QvFuzzBytes& b) {
  while (b.size() % 4) b.push_back(0);
}

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  QvFuzzBytes plain;
  Put32(plain, DS_SETFONT | WS_CHILD);
  Put32(plain, 0);
  Put16(plain, 2);
  for (int i = 0; i < 4; i++) Put16(plain, 10);
  Put16(plain, 0), Put16(plain, 0), Put16(plain, 0);
  Put16(plain, 9);
  PutText(plain, "MS Shell Dlg");
  for (int c = 0; c < 2; c++) {
    Align(plain);
    Put32(plain, WS_CHILD | WS_VISIBLE), Put32(plain, 0);
    for (int i = 0; i < 4; i++) Put16(plain, 4 + i);
    Put16(plain, 100 + c);
    // 0xFFFF announces a class ordinal instead of a class name: 0x80 is a button, 0x81 an edit
    // control.
    Put16(plain, 0xFFFF), Put16(plain, 0x80 + c);
    PutText(plain, "Text");
    Put16(plain, 0);
  }
  seeds.push_back(plain);

  QvFuzzBytes ext;
  Put16(ext, 1), Put16(ext, 0xFFFF);
  Put32(ext, 0), Put32(ext, 0), Put32(ext, DS_SETFONT | WS_CHILD);
  Put16(ext, 1);
  for (int i = 0; i < 4; i++) Put16(ext, 10);
  Put16(ext, 0), Put16(ext, 0), Put16(ext, 0);
  Put16(ext, 9), Put16(ext, 700), ext.push_back(1), ext.push_back(128);
  PutText(ext, "MS Shell Dlg");
  Align(ext);
  Put32(ext, 77), Put32(ext, 0), Put32(ext, WS_CHILD);
  for (int i = 0; i < 4; i++) Put16(ext, 4 + i);
  Put32(ext, 300);
  PutText(ext, "msctls_progress32");
  Put16(ext, 0xFFFF), Put16(ext, 5);
  // Two bytes of creation data are announced, and the zero word is that data.
  Put16(ext, 2), Put16(ext, 0);
  seeds.push_back(ext);
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  CGenDialog group;
  const BOOL ok = group.ParseTemplate(data, size);
  if (!ok && group.GetRecordCount() != 0) {
    why = "refused template kept records";
    return QVFUZZ_FAILED;
  }
  if (ok && size >= 16) {
    const bool extended = data[2] == 0xFF && data[3] == 0xFF;
    // The count follows two 4-byte styles in a plain header; an extended one puts version,
    // signature and help id before them, so 2 + 2 + 4 + 4 + 4 = 16.
    const size_t at = extended ? 16 : 8;
    const int count = size > at + 1 ? data[at] | (data[at + 1] << 8) : 0;
    if (group.GetRecordCount() > count) {
      why = "more records than the header counts";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(chart_dialog, "chart_dialog", nullptr, MakeSeeds, Run);
