/*
 * Binds the shared list editor to the table PengeluaranKasOperator under its own window name.
 */
#include "transactions/disbursements/CePengeluaranKasKategori.h"

CePengeluaranKasKategori::CePengeluaranKasKategori(QWidget* parent)
    : DaftarKategori(QStringLiteral("CePengeluaranKasKategori"), QStringLiteral("PengeluaranKasOperator"), parent)
{
}
