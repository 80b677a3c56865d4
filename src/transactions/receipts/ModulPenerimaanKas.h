#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// Money received into a cash account from a contact.
const ModulTransaksi& ModulPenerimaanKas();
