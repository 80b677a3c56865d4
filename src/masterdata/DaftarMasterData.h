#pragma once

// Registers the ribbon buttons of the two registers: "AkunKas" opens the
// cash-account list, "AkunKontak" the contact list.
void DaftarModulMasterData();
