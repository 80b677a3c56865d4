#include "masterdata/AbAkunKontakImport.h"

AbAkunKontakImport::AbAkunKontakImport(QWidget* parent) : LayarImport(TabelImportAkunKontak(), parent)
{
    setObjectName(QStringLiteral("AbAkunKontakImport"));
}
