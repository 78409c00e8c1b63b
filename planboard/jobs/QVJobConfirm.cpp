// QVJobConfirm.cpp - the confirm state of a plan job (see QVJobConfirm.h).
#include "QVJobConfirm.h"

#include <string.h>

// Only capital letters decode, so 'a' gives 0 just as a blank does. 'C' gives 2 + 10 = 12, which
// is internal (8) plus time (4).
int ConfirmFlagsFromChar(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch == 'U') return QV_CONFIRM_INTERNAL;
  return 0;
}

char ConfirmCharFromFlags(int nValue) {
  // The mask keeps the digit arithmetic below within one hex digit: 23 becomes 7 and is written
  // '7'.
  nValue &= 15;
  if (nValue == 0 || nValue == QV_CONFIRM_INTERNAL) return 'U';
  if (nValue <= 9) return (char)('0' + nValue);
  return (char)('A' + nValue - 10);
}

int ConfirmEditValue(char ch) {
  int nValue = ConfirmFlagsFromChar(ch);
  return nValue == 0 ? QV_CONFIRM_INTERNAL : nValue;
}

void CountConfirmLetter(QVConfirmCounts& counts, char ch) {
  ++counts.nSelected;
  if (ch == '0' || ch == '8') ch = 'U';
  // External letters leave before the kind counters, so '5' raises nExternal but neither
  // nTimeFixed nor nQuantityFixed, although its value holds both bits.
  if (IsExternalConfirm(ch)) {
    ++counts.nExternal;
    return;
  }
  // A letter outside the alphabet stops here; otherwise its value 0 would be counted as not
  // time-confirmed.
  if (ch != 'U' && !(ch == '9' || (ch >= 'A' && ch <= 'F'))) return;
  int nValue = ConfirmFlagsFromChar(ch);
  if (ch == 'U') ++counts.nUnconfirmed;
  // 'U' (8) also lands in nNotTimeFixed. 'B' is 11 = 8 + 2 + 1, so it raises nNotTimeFixed,
  // nResourceFixed and nQuantityFixed.
  if (nValue & QV_CONFIRM_TIME) {
    ++counts.nTimeFixed;
  } else {
    ++counts.nNotTimeFixed;
  }
  if (nValue & QV_CONFIRM_RES) ++counts.nResourceFixed;
  if (nValue & QV_CONFIRM_QTY) ++counts.nQuantityFixed;
  if (ch == 'F') ++counts.nFullyFixed;
}

void CountJobConfirm(QVConfirmCounts& counts, _job* pJob) {
  if (pJob == NULL) {
    ++counts.nSelected;
    return;
  }
  // This is a reference into the job record, so the assignment below changes the stored letter
  // itself.
  char& ch = pJob->FIXEDFLAG[0];
  if (ch == '0' || ch == '8') ch = 'U';
  CountConfirmLetter(counts, ch);
}

int AllowedMoveKind(const QVConfirmCounts& counts) {
  if (counts.nFullyFixed > 0 || counts.nExternal > 0) return 0;
  // The counters are sums over the selection, so one 'C' job and one 'A' job together give 0,
  // while alone they would give 3 and 2.
  if (counts.nTimeFixed > 0) return counts.nResourceFixed > 0 ? 0 : 3;
  return counts.nResourceFixed > 0 ? 2 : 1;
}

char ConfirmSelectionChar(char ch, BOOL bConfirm) {
  if (IsExternalConfirm(ch)) return ch;
  return bConfirm ? 'F' : 'U';
}

char ConfirmAllKindsChar(char ch, BOOL bConfirm) {
  // The cast makes bytes from 0x80 up compare as large values even where char is signed.
  // Characters below '1', such as '0' or a blank, stay as they are here, unlike in
  // ConfirmSelectionChar.
  if ((unsigned char)ch <= '7') return ch;
  return bConfirm ? 'F' : 'U';
}

char ConfirmAllPlansChar(char ch, char chAssignFlag, BOOL bConfirm) {
  if (IsExternalConfirm(ch)) return ch;
  // The assignment flag matters only when confirming; an unassigned job can still be unconfirmed.
  if (bConfirm && chAssignFlag != '1') return ch;
  return bConfirm ? 'F' : 'U';
}

// One decision serves the whole selection, so mixed jobs end up alike: with 'C' and 'U' selected,
// the time counter is 1, the bit is cleared, and both become 'U'.
QVConfirmToggle MakeConfirmToggle(int nBit, int nCounter) {
  QVConfirmToggle toggle;
  toggle.nBit = nBit;
  // The internal bit comes back when some job of the selection is external; a kind bit is
  // cleared when some job of the selection carries it.
  toggle.bSet = nBit == QV_CONFIRM_INTERNAL ? nCounter > 0 : nCounter <= 0;
  return toggle;
}

char ToggleConfirmChar(char ch, const QVConfirmToggle& toggle, BOOL bExternalAllowed) {
  if (IsExternalConfirm(ch) && !(bExternalAllowed && toggle.nBit == QV_CONFIRM_INTERNAL)) return ch;
  // An external letter starts from its raw value, so setting the internal bit turns '5' into 5 | 8
  // = 13, 'D', and clearing it turns 'D' back into '5'.
  int nValue = IsExternalConfirm(ch) ? ConfirmFlagsFromChar(ch) : ConfirmEditValue(ch);
  nValue = toggle.bSet ? (nValue | toggle.nBit) : (nValue & ~toggle.nBit);
  return ConfirmCharFromFlags(nValue);
}

char ConfirmByModeChar(char ch, char chMode) {
  if (IsExternalConfirm(ch)) return ch;
  // Letters without a usable internal value start from 8, so the result stays internal. Mode 'T'
  // on '9' gives 9 | 4 = 13, 'D'.
  int nValue = (ch == '9' || (ch >= 'A' && ch <= 'F')) ? ConfirmFlagsFromChar(ch) : QV_CONFIRM_INTERNAL;
  switch (chMode) {
    case 'F': nValue = 15; break;
    case 'Q': nValue |= QV_CONFIRM_QTY; break;
    case 'R': nValue |= QV_CONFIRM_RES; break;
    case 'T': nValue |= QV_CONFIRM_TIME; break;
    case 'U': return 'U';
    default: return ch;
  }
  return ConfirmCharFromFlags(nValue);
}

BYTE ConfirmByteFromBoxes(int nTime, int nResource, int nQuantity) {
  const int states[3] = {nTime, nResource, nQuantity};
  const int bits[3] = {QV_CONFIRM_TIME, QV_CONFIRM_RES, QV_CONFIRM_QTY};
  int nKeep = 0, nSet = 0;
  for (int i = 0; i < 3; ++i) {
    if (states[i] == BST_CHECKED || states[i] == BST_INDETERMINATE) nKeep |= bits[i];
    if (states[i] == BST_CHECKED) nSet |= bits[i];
  }
  return MakeConfirmByte(nKeep, nSet);
}

char ConfirmByteWithoutDialog(char chOld, BOOL bEditConfirms) {
  if (!bEditConfirms) return 0;
  return IsExternalConfirm(chOld) ? chOld : (char)MakeConfirmByte(QV_CONFIRM_KINDS, QV_CONFIRM_KINDS);
}

char ApplyConfirmByte(char chOld, BYTE byKeepSet) {
  int nKeep = (byKeepSet >> 4) & QV_CONFIRM_KINDS, nSet = byKeepSet & QV_CONFIRM_KINDS;
  // Both parts are masked to 7, so adding 8 cannot carry past 15. With byte 0x64 (keep time and
  // resource, set time), 'B' gives (11 & 6) | 4 = 6, then 14, 'E'.
  return ConfirmCharFromFlags(((ConfirmFlagsFromChar(chOld) & nKeep) | nSet) + QV_CONFIRM_INTERNAL);
}

BOOL SetJobConfirm(_job* pJob, char ch) {
  if (pJob == NULL || pJob->FIXEDFLAG[0] == ch) return FALSE;
  pJob->FIXEDFLAG[0] = ch;
  pJob->FIXEDFLAG[1] = '\0';
  return TRUE;
}
