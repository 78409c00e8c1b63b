// QVBoardDialogs.h - the planning board's dialogs of the master-data forms (order entry,
// insert item, capability selection, lot start constraint), entered in the shell's dialog
// table under the board's hook ids.
#pragma once

void QVRegisterBoardDialogs();
