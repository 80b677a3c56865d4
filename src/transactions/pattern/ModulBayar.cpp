/*
 * Builds the description of a module that records payments against a debt table, and checks a
 * payment's amount against that debt. ModulBayar fills a ModulTransaksi as plain data and hangs
 * PeriksaBayar on its lengkapi step, so the limits are read from the database through the
 * connection the save passes in. The check only reads and answers with a message, where empty text
 * means the payment may go on.
 */
#include "transactions/pattern/ModulBayar.h"

#include "core/Teks.h"
#include "transactions/pattern/Uang.h"

namespace {

const QString kLunas = QStringLiteral("Lunas");

}  // namespace

QString PeriksaBayar(const db::Connection& koneksi, const QString& jenis, const QString& faktur, double jumlah)
{
    // Written as a negation so that NaN is refused too; `jumlah <= 0` would let it through.
    if (!(jumlah > 0))
        return QStringLiteral("Jumlah pembayaran harus lebih dari 0.");
    // A table name cannot be bound as a parameter, so jenis goes into the SQL text and must be a
    // fixed table name; the typed number is bound.
    const db::RecordSet rs =
        koneksi.query(QStringLiteral("SELECT Jumlah, Sisa, Status FROM %1 WHERE Faktur = ? LIMIT 1").arg(jenis), {faktur});
    if (rs.isEmpty())
        return QStringLiteral("%1 dengan faktur \"%2\" tidak ada. Data tidak disimpan.").arg(jenis, faktur);
    if (rs.text(QStringLiteral("Status")).trimmed().compare(kLunas, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 %2 sudah Lunas: tidak dapat dibayar lagi.").arg(jenis, faktur);
    // With an open amount of 100, a payment of 100.004 passes the test below and 100.01 is
    // refused.
    const double sisa = Val(rs.text(QStringLiteral("Sisa")));
    // A cent of slack for sums of decimals that do not add up exactly.
    if (jumlah > sisa + 0.005) {
        const DuaUang tampil = UangBeda(jumlah, sisa);
        return QStringLiteral("Jumlah pembayaran %1 melebihi sisa %2 %3, yaitu %4.")
            .arg(tampil.pertama, jenis, faktur, tampil.kedua);
    }
    return {};
}

ModulTransaksi ModulBayar(const QString& jenis, const QString& tabel, const QString& judul, int tandaKas,
                          const QString& kategori)
{
    ModulTransaksi m;
    m.tabel = tabel;
    m.judul = judul;
    m.prefiks = QStringLiteral("BAY-");
    m.kunciCounter = tabel + QStringLiteral("Faktur");
    m.adaOperator = false;
    const QString kolomFaktur = jenis + QStringLiteral("Faktur");
    // A payment of 50 with jenis "Hutang" and tandaKas -1 takes 50 off the contact's SaldoHutang,
    // adds 50 to Dibayar, takes 50 off Sisa and takes 50 off the cash account's Saldo.
    m.efek = {
        {QStringLiteral("AkunKontak"), QStringLiteral("Kode"), QStringLiteral("AkunKontakKode"),
         QStringLiteral("Saldo") + jenis, -1, QStringLiteral("AkunKontakSaldo") + jenis, QStringLiteral("AkunKontak"),
         {}},
        {jenis, QStringLiteral("Faktur"), kolomFaktur, QStringLiteral("Dibayar"), +1, jenis + QStringLiteral("Dibayar"),
         jenis, {}},
        {jenis, QStringLiteral("Faktur"), kolomFaktur, QStringLiteral("Sisa"), -1, jenis + QStringLiteral("Sisa"), jenis,
         QStringLiteral("Status"), QStringLiteral("Dibayar")},
        {QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasKode"), QStringLiteral("Saldo"),
         tandaKas, QStringLiteral("AkunKasSaldo"), QStringLiteral("AkunKas"), {}},
    };
    // The journal's side comes from the same sign as the cash effect above, so tandaKas must be +1
    // or -1 for the two to agree.
    m.jurnal = JurnalKas(tandaKas > 0 ? QStringLiteral("KasMasuk") : QStringLiteral("KasKeluar"), kategori);
    // On an update the stored payment is already taken off the debt, so its
    // open amount is the one from before this payment.
    m.lengkapi = [jenis, kolomFaktur](const db::Connection& koneksi, QVariantMap& baris, double jumlah,
                                      const QVariantMap*) -> QString {
        // The names are captured by value because this function runs long after ModulBayar has
        // returned.
        const QString faktur = baris.value(kolomFaktur).toString();
        const QString pesan = PeriksaBayar(koneksi, jenis, faktur, jumlah);
        if (!pesan.isEmpty())
            return pesan;
        // The debt's amount as stored, beside the other figures from before.
        baris.insert(jenis + QStringLiteral("Jumlah"),
                     koneksi.scalar(QStringLiteral("SELECT Jumlah FROM %1 WHERE Faktur = ?").arg(jenis), {faktur}));
        return {};
    };
    return m;
}
