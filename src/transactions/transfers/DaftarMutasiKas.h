#pragma once

// The ribbon button "MutasiKas" opens the transfers list.
void DaftarModulMutasiKas();
