/*
 * Sets up the contact import by handing LayarImport one shared table description, used by the
 * constructor and open to other callers through TabelImportAkunKontak().
 */
#include "masterdata/AbAkunKontakImport.h"

AbAkunKontakImport::AbAkunKontakImport(QWidget* parent) : LayarImport(TabelImportAkunKontak(), parent)
{
    setObjectName(QStringLiteral("AbAkunKontakImport"));
}

const TabelImport& TabelImportAkunKontak()
{
    // Built on the first call and kept, so the reference stays valid. The title comes out as
    // "IMPORT AKUNKONTAK" through toUpper().
    static const TabelImport t{QStringLiteral("AkunKontak"), QStringLiteral("IMPORT AKUNKontak").toUpper(),
                               {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Telpon"),
                                QStringLiteral("Alamat"), QStringLiteral("Kategori"),
                                QStringLiteral("SaldoPiutang"), QStringLiteral("SaldoHutang"),
                                QStringLiteral("Whatsapp")},
                               {QStringLiteral("SaldoPiutang"), QStringLiteral("SaldoHutang")},
                               QStringLiteral("AkunKontak")};
    return t;
}
