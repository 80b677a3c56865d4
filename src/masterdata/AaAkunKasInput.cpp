/*
 * Adds a balance box to the code and name boxes of InputMaster. IsiData() fills all three from the
 * database for an edit, and nilaiKolom() gives their texts back under the column names.
 */
#include "masterdata/AaAkunKasInput.h"

#include "core/Global.h"

#include <QFormLayout>
#include <QLineEdit>

AaAkunKasInput::AaAkunKasInput(LayarDaftar* daftar, bool modeEdit, QWidget* parent)
    : InputMaster(QStringLiteral("AaAkunKasInput"), QStringLiteral("AkunKas"), QStringLiteral("AkunKasKode"), daftar,
                  modeEdit, parent)
{
    TxtSaldo = new QLineEdit(this);
    TxtSaldo->setObjectName(QStringLiteral("TxtSaldo"));
    TxtSaldo->setMaximumWidth(180);
    isian()->addRow(QStringLiteral("Saldo"), TxtSaldo);
    aturJumlah(QStringLiteral("Saldo"), TxtSaldo);
    selesai();
}

// A database error also answers false, so the caller cannot tell it from a missing account.
bool AaAkunKasInput::IsiData(const QString& kode)
{
    try {
        strSQL = QStringLiteral("SELECT Kode, Nama, Saldo FROM AkunKas WHERE Kode = ? LIMIT 1");
        const db::RecordSet rs = KoneksiDB.query(strSQL, {kode});
        if (rs.isEmpty())
            return false;
        kodeAwal_ = rs.text(0);
        catatDimuat(rs);
        // The numbers are positions in the SELECT above, so both must change together: 2 is Saldo.
        const std::pair<int, QLineEdit*> isi[] = {{0, TxtKode}, {1, TxtNama}, {2, TxtSaldo}};
        for (const auto& [i, kotak] : isi) {
            if (!rs.value(i).isNull())
                kotak->setText(rs.text(i));
        }
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QVector<QPair<QString, QString>> AaAkunKasInput::nilaiKolom() const
{
    return {{QStringLiteral("Kode"), TxtKode->text()},
            {QStringLiteral("Nama"), TxtNama->text()},
            {QStringLiteral("Saldo"), TxtSaldo->text()}};
}
