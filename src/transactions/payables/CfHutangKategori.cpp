/*
 * Passes its own name and the caller's table to the shared category editor.
 */
#include "transactions/payables/CfHutangKategori.h"

CfHutangKategori::CfHutangKategori(const QString& tabel, QWidget* parent)
    : DaftarKategori(QStringLiteral("CfHutangKategori"), tabel, parent)
{
}
