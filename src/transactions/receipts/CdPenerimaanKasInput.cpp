#include "transactions/receipts/CdPenerimaanKasInput.h"

#include "transactions/receipts/ModulPenerimaanKas.h"

CdPenerimaanKasInput::CdPenerimaanKasInput(QWidget* parent)
    : DialogGerakKas(ModulPenerimaanKas(), QStringLiteral("CdPenerimaanKasInput"), parent)
{
    // "Simpan" leaves the contact's address, phone and category and the
    // balance untested; "Update" tests all twelve.
    aturPeriksa({QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                 QStringLiteral("Jumlah"), QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                 QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama")},
                IsianLengkap());
    aturCetak(QStringLiteral("KUITANSI PENERIMAAN KAS"), QStringLiteral("PenerimaanKas"));
    selesai();
}
