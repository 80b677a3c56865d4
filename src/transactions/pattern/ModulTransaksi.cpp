#include "transactions/pattern/ModulTransaksi.h"

#include "core/Teks.h"

std::function<QVector<QVariantMap>(const QVariantMap&, double)> JurnalKas(const QString& arah,
                                                                          const QString& kategori)
{
    return [arah, kategori](const QVariantMap& baris, double jumlah) {
        const bool masuk = arah == QLatin1String("KasMasuk");
        QVariantMap j;
        j.insert(QStringLiteral("Faktur"), baris.value(QStringLiteral("Faktur")));
        j.insert(QStringLiteral("Tanggal"), baris.value(QStringLiteral("Tanggal")));
        j.insert(QStringLiteral("Keterangan"), baris.value(QStringLiteral("Keterangan")));
        j.insert(QStringLiteral("KasMasuk"), masuk ? AngkaPolos(jumlah) : QString());
        j.insert(QStringLiteral("KasKeluar"), masuk ? QString() : AngkaPolos(jumlah));
        j.insert(QStringLiteral("PihakKode"), baris.value(QStringLiteral("AkunKontakKode")));
        j.insert(QStringLiteral("PihakNama"), baris.value(QStringLiteral("AkunKontakNama")));
        j.insert(QStringLiteral("Kategori"), kategori);
        j.insert(QStringLiteral("AkunKasKode"), baris.value(QStringLiteral("AkunKasKode")));
        j.insert(QStringLiteral("AkunKasNama"), baris.value(QStringLiteral("AkunKasNama")));
        j.insert(QStringLiteral("Arah"), arah);
        return QVector<QVariantMap>{j};
    };
}

ModulTransaksi ModulGerakKas(const QString& tabel, const QString& judul, const QString& prefiks, int tanda)
{
    ModulTransaksi m;
    m.tabel = tabel;
    m.judul = judul;
    m.prefiks = prefiks;
    m.kunciCounter = tabel + QStringLiteral("Faktur");
    m.efek = {{QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasKode"), QStringLiteral("Saldo"),
               tanda, QStringLiteral("AkunKasSaldo"), QStringLiteral("AkunKas"), {}}};
    m.jurnal = JurnalKas(tanda > 0 ? QStringLiteral("KasMasuk") : QStringLiteral("KasKeluar"), judul);
    return m;
}
