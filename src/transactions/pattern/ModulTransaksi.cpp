/*
 * Holds the helpers that work from a module's description: the columns that refer to other tables,
 * the journal numbers and rows a transaction produces, and the search for the transaction that
 * owns a journal number. The ownership search strips each module's endings from the number to get
 * candidates, then asks for them all in one query whose order column leads back to the candidate
 * list. NomorJurnal goes the opposite way, so both depend on akhiranJurnal matching the numbers
 * that the module's journal function writes.
 */
#include "transactions/pattern/ModulTransaksi.h"

#include "core/Teks.h"

#include <cmath>

QStringList NomorJurnal(const ModulTransaksi& modul, const QString& faktur)
{
    // Number "A1" with the endings "-kas-asal" and "-kas-tujuan" gives "A1-kas-asal" and
    // "A1-kas-tujuan"; the default single empty ending gives just "A1".
    QStringList nomor;
    for (const QString& akhiran : modul.akhiranJurnal)
        nomor << faktur + akhiran;
    return nomor;
}

QVector<KolomRujukan> KolomRujukanModul(const ModulTransaksi& modul)
{
    // Duplicates are kept: a module with two effects on the same row, as a payment has on its
    // debt, lists that column twice.
    QVector<KolomRujukan> kolom;
    for (const EfekSaldo& e : modul.efek)
        kolom.push_back({modul.tabel, e.kolomKode, e.tabel, e.kolomKunci});
    for (const ModulTransaksi::Rujukan& r : modul.rujukan)
        kolom.push_back({modul.tabel, r.kolom, r.induk, r.kunciInduk});
    return kolom;
}

QStringList KolomKodeTerperiksa(const ModulTransaksi& modul)
{
    QStringList kolom;
    for (const EfekSaldo& efek : modul.efek)
        kolom << efek.kolomKode;
    for (const ModulTransaksi::Rujukan& r : modul.rujukan) {
        // A free field may hold text that no register knows, so looking it up would refuse valid
        // entries.
        if (!r.bebas)
            kolom << r.kolom;
    }
    return kolom;
}

QVector<CalonPemilik> CalonPemilikJurnal(const db::Connection& koneksi, const QString& nomor)
{
    QVector<CalonPemilik> calon;
    if (nomor.isEmpty())
        return calon;
    const QVector<const ModulTransaksi*> semua = SemuaModulTransaksi();
    QStringList tabel;
    for (const ModulTransaksi* modul : semua)
        tabel << modul->tabel;
    // A database not repaired yet may lack a module's table: it owns nothing.
    const QStringList ada = koneksi.existingTables(tabel);
    for (const ModulTransaksi* modul : semua) {
        if (!ada.contains(modul->tabel))
            continue;
        // A row owns its own number whether or not a journal row carries it.
        QStringList akhiranMilik = modul->akhiranJurnal;
        // The empty ending goes first, so the number taken as it stands comes before its shortened
        // forms.
        if (!akhiranMilik.contains(QString()))
            akhiranMilik.prepend(QString());
        // For "A1-kas-asal" a module with both transfer endings yields the candidates
        // "A1-kas-asal" and "A1". A number made of nothing but the ending is skipped, as it would
        // leave an empty key.
        for (const QString& akhiran : akhiranMilik) {
            // Numbers are compared as the key columns compare them, without
            // regard to case.
            if (!nomor.endsWith(akhiran, Qt::CaseInsensitive) || nomor.size() == akhiran.size())
                continue;
            calon.push_back({modul->tabel, nomor.chopped(akhiran.size())});
        }
    }
    return calon;
}

QString PertanyaanNomor(const QString& tabel, int urut)
{
    // The order and the table name become part of the text, while the number stays a placeholder:
    // the caller must bind one value per part, in the order the parts are joined.
    return QStringLiteral("SELECT %1 AS Urut, Faktur FROM %2 WHERE Faktur = ?").arg(urut).arg(tabel);
}

QString TransaksiPemilikJurnal(const db::Connection& koneksi, const QString& nomor)
{
    // Every row that could own the number, asked in one statement (one trip
    // to a server, not one per table); the first module in order answers.
    const QVector<CalonPemilik> calon = CalonPemilikJurnal(koneksi, nomor);
    // Without candidates the joined statement would be a bare ORDER BY, which is not valid SQL.
    if (calon.isEmpty())
        return {};
    QStringList pertanyaan;
    QVariantList nilai;
    for (const CalonPemilik& c : calon) {
        // The size before the append is this candidate's index in `calon`, so Urut can be used
        // below to find its table again.
        pertanyaan << PertanyaanNomor(c.tabel, int(pertanyaan.size()));
        nilai << c.faktur;
    }
    // UNION ALL promises no row order, so the sort on Urut is what lets the earliest candidate
    // win.
    const db::RecordSet pemilik =
        koneksi.query(pertanyaan.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Urut LIMIT 1"), nilai);
    if (pemilik.isEmpty() || pemilik.value(1).isNull())
        return {};
    // The number is given as the row stores it, which may differ in case from the one asked for.
    return calon.value(pemilik.value(0).toInt()).tabel + QLatin1Char(' ') + pemilik.text(1);
}

QString PesanSaldoTidakMuat(const QString& nama, const QString& kolomKunci, const QString& kode,
                            const QString& kolom, double nilai)
{
    // All five texts go into one arg call, so a code that itself contains "%1" is not taken for a
    // placeholder.
    const QString awal = QStringLiteral("%1 dengan %2 \"%3\": %4 akan menjadi %5")
                             .arg(nama, kolomKunci.toLower(), kode, kolom, AngkaPolos(nilai));
    // NaN fails every comparison, so it needs the isfinite test to get this message; fabs covers
    // large negative figures as well.
    if (!std::isfinite(nilai) || std::fabs(nilai) >= kBatasJumlah)
        return awal + QStringLiteral(", terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.");
    return awal + QStringLiteral(", lebih dari 15 angka (termasuk desimal) sehingga tidak tersimpan utuh. "
                                 "Data tidak disimpan.");
}

QVariantMap BarisJurnal(const QVariantMap& baris, const QString& faktur, const QString& arah, double jumlah,
                        const QVariant& pihakKode, const QVariant& pihakNama, const QString& kategori,
                        const QVariant& kasKode, const QVariant& kasNama)
{
    // The match is exact: any direction other than "KasMasuk" puts the amount in KasKeluar, while
    // Arah keeps the text as passed.
    const bool masuk = arah == QLatin1String("KasMasuk");
    QVariantMap j;
    j.insert(QStringLiteral("Faktur"), faktur);
    j.insert(QStringLiteral("Tanggal"), baris.value(QStringLiteral("Tanggal")));
    j.insert(QStringLiteral("Keterangan"), baris.value(QStringLiteral("Keterangan")));
    // One side carries the amount and the other stays empty text, not 0.
    j.insert(QStringLiteral("KasMasuk"), masuk ? AngkaPolos(jumlah) : QString());
    j.insert(QStringLiteral("KasKeluar"), masuk ? QString() : AngkaPolos(jumlah));
    j.insert(QStringLiteral("PihakKode"), pihakKode);
    j.insert(QStringLiteral("PihakNama"), pihakNama);
    j.insert(QStringLiteral("Kategori"), kategori);
    j.insert(QStringLiteral("AkunKasKode"), kasKode);
    j.insert(QStringLiteral("AkunKasNama"), kasNama);
    j.insert(QStringLiteral("Arah"), arah);
    return j;
}

std::function<QVector<QVariantMap>(const QVariantMap&, double)> JurnalKas(const QString& arah,
                                                                          const QString& kategori)
{
    // The direction and category are copied into the closure, which the module keeps and calls at
    // a later time. A column absent from `baris` yields an invalid QVariant, not an error.
    return [arah, kategori](const QVariantMap& baris, double jumlah) {
        return QVector<QVariantMap>{BarisJurnal(
            baris, baris.value(QStringLiteral("Faktur")).toString(), arah, jumlah,
            baris.value(QStringLiteral("AkunKontakKode")), baris.value(QStringLiteral("AkunKontakNama")), kategori,
            baris.value(QStringLiteral("AkunKasKode")), baris.value(QStringLiteral("AkunKasNama")))};
    };
}

ModulTransaksi ModulGerakKas(const QString& tabel, const QString& judul, const QString& prefiks, int tanda)
{
    ModulTransaksi m;
    m.tabel = tabel;
    m.judul = judul;
    m.prefiks = prefiks;
    m.kunciCounter = tabel + QStringLiteral("Faktur");
    // With tanda +1 an amount of 50 raises the account's Saldo by 50 and is journaled in KasMasuk;
    // with -1 it lowers Saldo and goes to KasKeluar. The sign is used here and for the journal
    // below, so both must change together.
    m.efek = {{QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasKode"), QStringLiteral("Saldo"),
               tanda, QStringLiteral("AkunKasSaldo"), QStringLiteral("AkunKas"), {}}};
    // The contact is named only: no balance of it moves.
    m.rujukan = {{QStringLiteral("AkunKontak"), QStringLiteral("Kode"), QStringLiteral("AkunKontakKode")}};
    // The module's title doubles as the journal category, so changing the title also changes the
    // category of rows journaled from then on.
    m.jurnal = JurnalKas(tanda > 0 ? QStringLiteral("KasMasuk") : QStringLiteral("KasKeluar"), judul);
    return m;
}
