/*
 * Configures the shared account group for the AkunKas table and attaches a preview to its balance
 * box.
 */
#include "transactions/pattern/FrameAkunKas.h"

FrameAkunKas::FrameAkunKas(const QString& bagian, int tanda, QWidget* parent, const QString& labelSaldo,
                           const QString& labelSaldoBaru)
    : FrameAkun(bagian, QStringLiteral("AkunKas"), QStringLiteral("Kode"),
                {{QStringLiteral("Nama"), QStringLiteral("Nama")}, {QStringLiteral("Saldo"), labelSaldo, true}},
                {{QStringLiteral("Kode"), 1800}, {QStringLiteral("Nama"), 2500}, {QStringLiteral("Saldo"), 2500}},
                parent)
{
    // The base constructor has already made the Saldo box, which is looked up by column name here.
    TxtSaldoBaru = tambahPratinjau(QStringLiteral("Saldo"), labelSaldoBaru, tanda);
}
