#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// Money lent to a contact out of a cash account: the contact's SaldoPiutang
// goes up by the amount and the account's Saldo down, the cash is journalled
// as going out under "Piutang".
const ModulTransaksi& ModulPiutang();
