/*
 * Gives the shared list editor its receivables name; the caller chooses the table.
 */
#include "transactions/receivables/CgPiutangKategori.h"

CgPiutangKategori::CgPiutangKategori(const QString& tabel, QWidget* parent)
    : DaftarKategori(QStringLiteral("CgPiutangKategori"), tabel, parent)
{
}
