#include "core/GantiKode.h"

#include <algorithm>

namespace {

std::function<QVector<KolomRujukan>()>& sumberRujukan()
{
    static std::function<QVector<KolomRujukan>()> sumber;
    return sumber;
}

}  // namespace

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
    for (const KolomRujukan& r : rujukan) {
        if (!ada.contains(r.tabel, Qt::CaseInsensitive))
            continue;
        // Only the program's own table and column names go into the text.
        const int baris = koneksi.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(r.tabel, r.kolom) +
                                           koneksi.equalsCaseBlind(QStringLiteral("trim(%1)").arg(r.kolom),
                                                                   QStringLiteral("?")),
                                       {baru, lama.trimmed()});
        if (jumlahBaris)
            *jumlahBaris += std::max(baris, 0);
        if (!diubah.contains(r.tabel, Qt::CaseInsensitive))
            diubah << r.tabel;
    }
    return diubah;
}
