/*
 * Passes the window name and the caller's table to DaftarKategori, which does all the work.
 */
#include "transactions/cashflow/DdCashFlowKategori.h"

DdCashFlowKategori::DdCashFlowKategori(const QString& tabel, QWidget* parent)
    : DaftarKategori(QStringLiteral("DdCashFlowKategori"), tabel, parent)
{
}
