#include "transactions/disbursements/CePengeluaranKasInput.h"

#include "transactions/disbursements/ModulPengeluaranKas.h"

#include <QLineEdit>

CePengeluaranKasInput::CePengeluaranKasInput(QWidget* parent)
    : DialogGerakKas(ModulPengeluaranKas(), QStringLiteral("CePengeluaranKasInput"), parent)
{
    // Unlike a receipt, "Simpan" tests the same twelve boxes as "Update".
    aturPeriksa(IsianLengkap(), IsianLengkap());
    aturCetak(QStringLiteral("TANDA BAYAR"), QStringLiteral("PengeluaranKas"), QStringLiteral("Dibayarkan kepada: "),
              QStringLiteral("Dibayar dari: "));
    // The number box keeps its white background here.
    QPalette putih = txtFaktur->palette();
    putih.setColor(QPalette::Base, Qt::white);
    txtFaktur->setPalette(putih);
    selesai();
}
