#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// A collection of a receivable into a cash account.
const ModulTransaksi& ModulBayarPiutang();
