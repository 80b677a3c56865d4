/*
 * Sets up the cash account import by handing LayarImport one shared table description.
 */
#include "masterdata/AaAkunKasImport.h"

AaAkunKasImport::AaAkunKasImport(QWidget* parent) : LayarImport(TabelImportAkunKas(), parent)
{
    setObjectName(QStringLiteral("AaAkunKasImport"));
}

const TabelImport& TabelImportAkunKas()
{
    // Static, so it is built once and the returned reference stays valid after the call.
    static const TabelImport t{QStringLiteral("AkunKas"), QStringLiteral("IMPORT AKUNKAS"),
                               {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Saldo")},
                               {QStringLiteral("Saldo")},
                               QStringLiteral("AkunKas")};
    return t;
}
