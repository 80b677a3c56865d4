/*
 * Binds the shared list editor to the one table MutasiKasOperator.
 */
#include "transactions/transfers/CcMutasiKasKategori.h"

CcMutasiKasKategori::CcMutasiKasKategori(QWidget* parent)
    : DaftarKategori(QStringLiteral("CcMutasiKasKategori"), QStringLiteral("MutasiKasOperator"), parent)
{
}
