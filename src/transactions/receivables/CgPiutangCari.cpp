/*
 * Gives the shared transaction picker the receivable dialog's own name.
 */
#include "transactions/receivables/CgPiutangCari.h"

CgPiutangCari::CgPiutangCari(QWidget* pemilik) : PickerTransaksi(QStringLiteral("CgPiutangCari"), pemilik) {}
