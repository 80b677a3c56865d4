#pragma once

// The ribbon button "CashFlow" opens the journal list.
void DaftarModulCashFlow();
