// The headers are read by three programs; each finds the blocks and slots through the one
// definition, so a raw mapping read at the published places sees what the store wrote.
#include <gtest/gtest.h>

#include <string.h>

#include "QVStore.h"

namespace {

TEST(HeaderLayout, RawPlacesMatchTheStructs) {
  _velkmheader h;
  memset(&h, 0, sizeof(h));
  h.pSession = &h.session;
  h.pControl = &h.control;
  h.pStatus = &h.status;
  h.status.nRunFlag = '1';
  h.status.nProgressPercent = 42;
  strcpy(h.status.szTracePoint, "OnDataCreate");
  h.session.nWriteAccess = 1;
  h.control.cRequest = 3;
  const QVTableDef* upd = QVFindTable("UPDATESTATUS");
  h.slot[upd->slot].nCount = 31;

  const unsigned char* raw = reinterpret_cast<const unsigned char*>(&h);
  int v;
  memcpy(&v, raw + QV_VELKM_STATUS_OFFSET + 196, 4);
  EXPECT_EQ(0x31, v);
  memcpy(&v, raw + QV_VELKM_STATUS_OFFSET + 204, 4);
  EXPECT_EQ(42, v);
  EXPECT_STREQ("OnDataCreate", reinterpret_cast<const char*>(raw + QV_VELKM_STATUS_OFFSET + 128));
  memcpy(&v, raw + QV_VELKM_SESSION_OFFSET + 36, 4);
  EXPECT_EQ(1, v);
  EXPECT_EQ(3, static_cast<signed char>(raw[QV_VELKM_CONTROL_OFFSET + 4]));
  memcpy(&v, raw + QVMasterSlotOffset(upd->slot) + QV_SLOT_COUNT_OFFSET, 4);
  EXPECT_EQ(31, v);
  // The block addresses at the head point at the blocks inside the same header.
  void* p;
  memcpy(&p, raw + offsetof(_velkmheader, pStatus), sizeof p);
  EXPECT_EQ(static_cast<void*>(&h.status), p);
}

TEST(HeaderLayout, SlotOrderFollowsTheTableList) {
  // The slots of NEXTRESCONSTRAIN .. PROCESSPARAMNAME come before SCHEDULEPARAM, TABLESIZE
  // and UPDATESTATUS, which close the master header.
  const char* masterSlots[QV_VELKM_TABLES] = {
      "ITEM", "NAMEGROUP", "SPEC", "RESOURCE", "SELECTSPEC", "GAICYU", "ABILITY",
      "COMPOSITION", "PROCESS", "CUSTOMER", "SUPPLY", "SHIFTS", "BASECALENDAR",
      "OPTIONCALENDAR", "ORDER", "LOT", "RESULT", "DANDORI", "STOREHOUSE",
      "NEXTRESCONSTRAIN", "BATCHQTY", "DANDORINAME", "LOTSTARTCONSTRAIN", "PROCESSPARAM",
      "PROCESSPARAMNAME", "SCHEDULEPARAM", "TABLESIZE", "UPDATESTATUS"};
  for (int s = 0; s < QV_VELKM_TABLES; ++s) {
    const QVTableDef* t = QVFindTable(masterSlots[s]);
    ASSERT_NE(nullptr, t) << masterSlots[s];
    EXPECT_EQ(QV_SET_VELKM, t->dataSet);
    EXPECT_EQ(s, t->slot) << masterSlots[s];
  }
  const char* planSlots[QV_VELKD_TABLES] = {"JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "ITEMPLAN", "STOCKSUBINF"};
  for (int s = 0; s < QV_VELKD_TABLES; ++s) {
    const QVTableDef* t = QVFindTable(planSlots[s]);
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(QV_SET_VELKD, t->dataSet);
    EXPECT_EQ(s, t->slot);
  }
  EXPECT_EQ(QV_VELKM_SLOT0_OFFSET + 27 * QV_SLOT_BYTES, QVMasterSlotOffset(27));
  EXPECT_LE(QVMasterSlotOffset(27) + QV_SLOT_BYTES, QV_VELKM_GROW_OFFSET);
}

}  // namespace
