// Target "dockstate-profile": a saved docking layout read from the application profile.
// The input is registry export text of the "QvBar7-Summary" and "QvBar7-Bar<n>" sections
// (seeds: the layout fixtures); an input that is not such text generates the sections from
// its bytes instead, so that every input reaches the layout reader.
#include "FuzzDockState.h"

namespace {
// Turns one input into a profile held in memory and has SECDockState read it as a saved layout.
// Run first offers the bytes to LoadRegText under kRoot, and only when that fails does Generate
// spend them one at a time on a summary and up to 11 bar sections. The store becomes the current
// profile store just for LoadState, then the old one goes back. Whatever was loaded goes on to
// QvFuzzCheckDockState, which gives the verdict.
const char kRoot[] = "HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7";

// Keys of a bar section, the values the generator draws from, and the summary's keys.
const char* const kBarKeys[] = {"BarID",
                                "Visible",
                                "Horz",
                                "Floating",
                                "XPos",
                                "YPos",
                                "MRUWidth",
                                "Docking",
                                "MRUDockID",
                                "MRUDockLeftPos",
                                "MRUDockTopPos",
                                "MRUDockRightPos",
                                "MRUDockBottomPos",
                                "MRUFloatStyle",
                                "MRUFloatXPos",
                                "MRUFloatYPos",
                                "Bars",
                                "Bar#0",
                                "Bar#1",
                                "Bar#2",
                                "Style",
                                "ExStyle",
                                "PrevFloating",
                                "MDIChild",
                                "MRUFloatCX",
                                "MRUFloatCY",
                                "MRUHorzDockCX",
                                "MRUHorzDockCY",
                                "MRUVertDockCX",
                                "MRUVertDockCY",
                                "MRUDockingState",
                                "DockingStyle",
                                "TypeID",
                                "ResourceID",
                                "AutoHide",
                                "AutoHidePinned",
                                "LastAlignedDocking"};
// The draws below index this table modulo 19, its length, so adding or removing a value means
// changing them too.
const int kValues[] = {0,      1,       -1,    2,   101,   0x8000,     59419,           59420,
                       59423,  0x10065, 14946, 400, 32767, 0x7FFFFFFF, (int)0x80000000, 0x1000,
                       0x4000, 1000,    1001};

// Past the end every read gives 0 and the position stays put, so a short input still yields a
// definite layout.
struct Reader {
  const unsigned char* p;
  size_t n, at = 0;
  unsigned Next() { return at < n ? p[at++] : 0; }
  bool More() const { return at < n; }
};

void Generate(const unsigned char* data, size_t size, CMemProfileStore& store) {
  Reader in{data, size};
  int nBars = (int)(in.Next() % 12);
  // A second byte of 0xFF claims two billion bars while at most 11 sections are written. The count
  // can also exceed the sections in the ordinary case, since the loop below stops when the input
  // ends.
  store.WriteInt("QvBar7-Summary", "Bars", in.Next() == 0xFF ? 2000000000 : nBars);
  store.WriteInt("QvBar7-Summary", "ScreenCX", kValues[in.Next() % 19] + 1280);
  store.WriteInt("QvBar7-Summary", "ScreenCY", 1024);
  for (int i = 0; i < nBars && in.More(); i++) {
    CString strSection;
    strSection.Format("QvBar7-Bar%d", i);
    for (int k = (int)(in.Next() % 16); k > 0 && in.More(); k--) {
      unsigned sel = in.Next();
      const char* pKey = kBarKeys[sel % (sizeof(kBarKeys) / sizeof(kBarKeys[0]))];
      unsigned v = in.Next();
      // The top bit picks a table value: 0x80 is 128, 128 % 19 is 14, which gives 0x80000000.
      // Otherwise one more byte shifts v by 0 to 23 bits, at most 127 << 23, so the result stays a
      // positive int or 0.
      if (v & 0x80) store.WriteInt(strSection, pKey, kValues[v % 19]);
      else store.WriteInt(strSection, pKey, (int)(v << (in.Next() % 24)));
    }
    // The low two bits choose the extra value and bit 0x10 its variant: 0x11 writes PctWidth
    // "500000", 0x01 writes "-7x".
    unsigned kind = in.Next();
    if (kind % 4 == 0) store.WriteString(strSection, "ClassName", kind & 0x10 ? "SECDialogBar" : "CNoSuchBar");
    if (kind % 4 == 1) store.WriteString(strSection, "PctWidth", kind & 0x10 ? "500000" : "-7x");
    if (kind % 4 == 2) store.WriteString(strSection, "WindowName", "計画");
    if (kind % 4 == 3) {
      // A toolbar's button list: the next bytes as they come, up to the length drawn.
      store.WriteInt(strSection, "TypeID", 14946);
      BYTE buttons[64];
      UINT n = in.Next() % sizeof buttons;
      // n is at most 63 and is kept even when the input runs out; the rest of the list is then
      // zeros.
      for (UINT k = 0; k < n; k++) buttons[k] = (BYTE)in.Next();
      store.WriteBinary(strSection, "Buttons", buttons, n);
    }
  }
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  QvFuzzEnsureApp();
  CMemProfileStore store;
  if (!store.LoadRegText(reinterpret_cast<const char*>(data), size, kRoot)) Generate(data, size, store);
  CProfileStore* pOld = AfxSetProfileStore(&store);
  QvFuzzToolBarFactory factory;
  SECDockState state(&factory);
  try {
    state.LoadState("QvBar7");
  } catch (CException* e) {
    // Unlike the archive target, where an archive exception is a proper refusal, an exception here
    // fails the input.
    e->Delete();
    AfxSetProfileStore(pOld);
    why = "reading a layout from the profile raised an exception";
    return QVFUZZ_FAILED;
  }
  // The store is a local of Run, so both ways out put the old one back before it goes.
  AfxSetProfileStore(pOld);
  return QvFuzzCheckDockState(state, why);
}
}  // namespace

QVFUZZ_TARGET(dockstate_profile, "dockstate-profile", "framekit/tests/data/dockstate", nullptr, Run);
