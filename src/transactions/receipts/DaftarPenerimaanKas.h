#pragma once

// The ribbon button "PenerimaanKas" opens the receipts list.
void DaftarModulPenerimaanKas();
