#pragma once

// The ribbon button "PengeluaranKas" opens the disbursements list.
void DaftarModulPengeluaranKas();
