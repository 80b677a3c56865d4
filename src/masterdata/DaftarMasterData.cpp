/*
 * Pairs each module name with a lambda, so that a list screen is opened when its lambda is called,
 * not during registration.
 */
#include "masterdata/DaftarMasterData.h"

#include "masterdata/AaAkunKas.h"
#include "masterdata/AbAkunKontak.h"
#include "shell/DaftarModul.h"
#include "shell/Jendela.h"

void DaftarModulMasterData()
{
    DaftarLayarModul(QStringLiteral("AkunKas"), [] { jendela::bukaLayar<AaAkunKas>(); });
    DaftarLayarModul(QStringLiteral("AkunKontak"), [] { jendela::bukaLayar<AbAkunKontak>(); });
}
