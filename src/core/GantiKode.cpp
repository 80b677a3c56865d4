#include "core/GantiKode.h"

#include <algorithm>

namespace {

std::function<QVector<KolomRujukan>()>& sumberRujukan()
{
    static std::function<QVector<KolomRujukan>()> sumber;
    return sumber;
}

// A-Z as a-z and nothing else: the registers' keys fold these alone (the
// file's NOCASE, the server's citext under "C").
QString lipatAZ(QString teks)
{
    for (QChar& c : teks) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return teks;
}

bool samaAZ(const QString& a, const QString& b) { return lipatAZ(a) == lipatAZ(b); }

// The journal's party column: a transfer writes its fixed party there, under
// the category of the same word.
bool kolomPihakJurnal(const KolomRujukan& r)
{
    return r.tabel.compare(QLatin1String("CashFlow"), Qt::CaseInsensitive) == 0 &&
           r.kolom.compare(QLatin1String("PihakKode"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString PihakMutasiKas() { return QStringLiteral("MutasiKas"); }

QStringList KodeTerlarang(const QString& induk)
{
    if (induk.compare(QLatin1String("AkunKontak"), Qt::CaseInsensitive) == 0)
        return {PihakMutasiKas()};
    return {};
}

QString AlasanKodeTerlarang(const QString& induk, const QString& kode)
{
    const QString dicoba = kode.trimmed();
    for (const QString& terlarang : KodeTerlarang(induk)) {
        if (dicoba.size() == terlarang.size() && samaAZ(dicoba, terlarang)) {
            return QStringLiteral(
                       "Kode \"%1\" tidak dapat dipakai untuk kontak: \"%2\" adalah pihak pada jurnal "
                       "setiap Mutasi Kas, bukan kontak")
                .arg(dicoba, terlarang);
        }
    }
    return {};
}

void AturSumberRujukan(std::function<QVector<KolomRujukan>()> sumber) { sumberRujukan() = std::move(sumber); }

QVector<KolomRujukan> RujukanKe(const QString& induk, const QString& kunciInduk)
{
    QVector<KolomRujukan> hasil;
    if (!sumberRujukan())
        return hasil;
    for (const KolomRujukan& r : sumberRujukan()()) {
        if (r.induk.compare(induk, Qt::CaseInsensitive) != 0 ||
            r.kunciInduk.compare(kunciInduk, Qt::CaseInsensitive) != 0)
            continue;
        // Two modules may share a table (a description and its journal).
        bool ada = false;
        for (const KolomRujukan& h : hasil) {
            ada = ada || (h.tabel.compare(r.tabel, Qt::CaseInsensitive) == 0 &&
                          h.kolom.compare(r.kolom, Qt::CaseInsensitive) == 0);
        }
        if (!ada)
            hasil.push_back(r);
    }
    return hasil;
}

QStringList GantiKodeRujukan(const db::Connection& koneksi, const QString& induk, const QString& lama,
                             const QString& baru, int* jumlahBaris)
{
    QStringList diubah;
    if (jumlahBaris)
        *jumlahBaris = 0;
    // A row without a code names nothing: rows whose code is empty are not
    // its rows.
    if (lama == baru || lama.trimmed().isEmpty())
        return diubah;
    const QVector<KolomRujukan> rujukan = RujukanKe(induk);
    QStringList tabel;
    for (const KolomRujukan& r : rujukan)
        tabel << r.tabel;
    const QStringList ada = koneksi.existingTables(tabel);
    const QString kode = lama.trimmed();
    // A contact coded as the transfers' journal party (made before such a
    // code was refused) takes its own journal rows, not the transfers'.
    const bool pihakMutasi = samaAZ(kode, PihakMutasiKas());
    for (const KolomRujukan& r : rujukan) {
        if (!ada.contains(r.tabel, Qt::CaseInsensitive))
            continue;
        // Along the column's own index, whose comparison folds A-Z as the
        // saves' look-ups do: the code as a save stores it, trimmed. A code
        // stored with blanks at its ends (by an older version, or typed so
        // in the journal's free fields) lies in two short ranges of the same
        // index: right after the code itself, or among the values that begin
        // with a blank. Only the program's own table and column names go
        // into the text.
        const QString samaTrim = koneksi.equalsCaseBlind(QStringLiteral("trim(%1)").arg(r.kolom), QStringLiteral("?"));
        QString sql = QStringLiteral(
                          "UPDATE %1 SET %2 = ? WHERE (%2 = ? OR (%2 > ? AND %2 < ? AND %3) OR "
                          "(%2 >= ' ' AND %2 < '!' AND %3))")
                          .arg(r.tabel, r.kolom, samaTrim);
        QVariantList nilai{baru, kode, kode, kode + QLatin1Char('!'), kode, kode};
        if (pihakMutasi && kolomPihakJurnal(r)) {
            sql += QStringLiteral(" AND (Kategori IS NULL OR Kategori <> ?)");
            nilai << PihakMutasiKas();
        }
        const int baris = koneksi.exec(sql, nilai);
        if (jumlahBaris)
            *jumlahBaris += std::max(baris, 0);
        if (!diubah.contains(r.tabel, Qt::CaseInsensitive))
            diubah << r.tabel;
    }
    return diubah;
}
