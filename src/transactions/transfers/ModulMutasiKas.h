#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// Money moved from one cash account (the source) to another (the target):
// numbered "MUT-", journalled as two rows, the source's balance down and the
// target's up by the amount.
const ModulTransaksi& ModulMutasiKas();
