#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// A payment of a payable out of a cash account.
const ModulTransaksi& ModulBayarHutang();
