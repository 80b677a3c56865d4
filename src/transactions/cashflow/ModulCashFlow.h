#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// A journal row entered by hand: the row itself is the journal, so it writes
// no second row and moves no balance. Its number must be new to CashFlow and
// must not be one that a transaction owns (TransaksiPemilikJurnal).
const ModulTransaksi& ModulCashFlow();
