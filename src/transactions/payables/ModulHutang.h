#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// A debt owed to a contact for money that came into a cash account: the
// contact's SaldoHutang and the account's Saldo go up by the amount, the
// cash is journalled as coming in under "Hutang".
const ModulTransaksi& ModulHutang();
