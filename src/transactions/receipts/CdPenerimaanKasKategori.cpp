/*
 * Ties the shared category editor to the one table PenerimaanKasOperator.
 */
#include "transactions/receipts/CdPenerimaanKasKategori.h"

CdPenerimaanKasKategori::CdPenerimaanKasKategori(QWidget* parent)
    : DaftarKategori(QStringLiteral("CdPenerimaanKasKategori"), QStringLiteral("PenerimaanKasOperator"), parent)
{
}
