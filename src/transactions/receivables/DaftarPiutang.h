#pragma once

// The ribbon button "Piutang" opens the receivables list.
void DaftarModulPiutang();
