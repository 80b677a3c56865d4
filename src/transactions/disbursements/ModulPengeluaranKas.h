#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// Money paid out of a cash account to a contact.
const ModulTransaksi& ModulPengeluaranKas();
