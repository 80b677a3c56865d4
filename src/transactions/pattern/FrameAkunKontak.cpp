/*
 * Sets up the account group for the AkunKontak table, keyed by Kode; the constructors differ only
 * in how much of the box list and picker columns the caller supplies.
 */
#include "transactions/pattern/FrameAkunKontak.h"

namespace {

const QVector<QPair<QString, int>>& kolomKontak()
{
    // Built once on the first call; the reference stays valid afterwards, and the base class keeps
    // its own copy.
    static const QVector<QPair<QString, int>> kolom = {{QStringLiteral("Kode"), 1800},
                                                       {QStringLiteral("Nama"), 2500},
                                                       {QStringLiteral("Alamat"), 2500},
                                                       {QStringLiteral("Telpon"), 2500},
                                                       {QStringLiteral("Kategori"), 2500}};
    return kolom;
}

}  // namespace

// No entry sets hanyaBaca, so these boxes stay editable and a contact without a stored row can be
// typed in.
FrameAkunKontak::FrameAkunKontak(QWidget* parent)
    : FrameAkunKontak(QStringLiteral("AkunKontak"),
                      {{QStringLiteral("Nama"), QStringLiteral("Nama")},
                       {QStringLiteral("Alamat"), QStringLiteral("Alamat")},
                       {QStringLiteral("Telpon"), QStringLiteral("Telpon")},
                       {QStringLiteral("Kategori"), QStringLiteral("Kategori")}},
                      parent)
{
}

FrameAkunKontak::FrameAkunKontak(const QString& bagian, const QVector<Isian>& isian, QWidget* parent)
    : FrameAkun(bagian, QStringLiteral("AkunKontak"), QStringLiteral("Kode"), isian, kolomKontak(), parent)
{
}

// Passes the caller's picker columns in place of the list in kolomKontak().
FrameAkunKontak::FrameAkunKontak(const QString& bagian, const QVector<Isian>& isian,
                                 const QVector<QPair<QString, int>>& kolomPicker, QWidget* parent)
    : FrameAkun(bagian, QStringLiteral("AkunKontak"), QStringLiteral("Kode"), isian, kolomPicker, parent)
{
}
