#pragma once
// The program's wiring: every module, and the shell's own screens, go into
// the shell's registry here, so the shell names no module.

// Registers every module that exists, and the openers of the shell's own
// buttons.
void DaftarSemuaModul();
