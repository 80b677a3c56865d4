#pragma once
// The program's wiring: every screen a ribbon button opens, the shell's own
// and each module's, goes into the shell's registry here, so the shell names
// no module.

// Registers the opener of every module that exists.
void DaftarSemuaModul();
