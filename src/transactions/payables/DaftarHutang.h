#pragma once

// The ribbon button "Hutang" opens the payables list.
void DaftarModulHutang();
