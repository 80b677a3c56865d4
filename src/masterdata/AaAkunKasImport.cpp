#include "masterdata/AaAkunKasImport.h"

AaAkunKasImport::AaAkunKasImport(QWidget* parent) : LayarImport(TabelImportAkunKas(), parent)
{
    setObjectName(QStringLiteral("AaAkunKasImport"));
}
