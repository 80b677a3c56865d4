#include "core/SalinBuku.h"

#include "core/Global.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "core/Tolakan.h"

namespace {

bool yaTidak(const QString& tipe) { return tipe.trimmed().compare(QLatin1String("YesNo"), Qt::CaseInsensitive) == 0; }

// A right stored as text on the file ("True", "-1") means what every reader
// of it takes it for; the server's truth columns hold numbers only.
QVariant nilaiUntukServer(const QVariant& v, bool kolomYaTidak)
{
    if (!kolomYaTidak || v.typeId() != QMetaType::QString)
        return v;
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("-1") || t == QLatin1String("1"))
        return qint64(1);
    if (t == QLatin1String("false") || t == QLatin1String("0") || t.isEmpty())
        return qint64(0);
    return v;
}

// A stored value as the server takes it: null stays null, an empty value
// (text or blob) is the empty text, and bytes that are no UTF-8 (no text
// the program wrote) are read as the rest of the program reads them, with
// the replacement character.
QByteArrayView teksUntukServer(const db::RawRow& baris, int kolom, QByteArray& ganti)
{
    if (baris.isNull(kolom))
        return {};
    const QByteArrayView t = baris.text(kolom);
    if (t.isEmpty())
        return QByteArrayView("", 0);
    if (t.isValidUtf8())
        return t;
    ganti = QString::fromUtf8(t).toUtf8();
    return ganti;
}

}  // namespace

HasilSalin SalinBuku(const db::Connection& file)
{
    HasilSalin hasil;
    const db::Connection server = KoneksiDB;
    // A refusal is the copy's whole answer, given once its transaction is
    // rolled back.
    const auto tolak = [](const QString& pesan) {
        HasilSalin h;
        h.pesan = pesan;
        return h;
    };
    try {
        // Codes distinct in the file must stay distinct on the server.
        const QString lipatan = TolakanLipatanHuruf();
        if (!lipatan.isEmpty())
            return tolak(lipatan);
        const std::optional<Tolakan> ditolak = TulisAtauTolak(server, [&] {
            // Books are never merged: a target with any row is someone's book.
            for (const QString& t : server.tables()) {
                if (server.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toLongLong() > 0)
                    throw Tolakan{QStringLiteral("Database tujuan sudah berisi data (tabel %1). Buku hanya dapat "
                                                 "disalin ke database yang masih kosong. Tidak ada yang disalin.")
                                      .arg(t)};
            }
            // The book's own names go into the server's statements: a name that
            // is no plain identifier (none the program makes) stops the copy.
            const QStringList semuaTabel = file.tables();
            for (const QString& tabel : semuaTabel) {
                bool sah = NamaSah(tabel);
                for (const db::ColumnSpec& k : file.columnSpecs(tabel))
                    sah = sah && NamaSah(k.name);
                if (!sah)
                    throw Tolakan{QStringLiteral("Buku memuat tabel atau kolom dengan nama yang tidak sah (%1). "
                                                 "Tidak ada yang disalin.")
                                      .arg(tabel)};
            }
            RepairSemuaTabel();
            BuatKolum();
            for (const QString& tabel : semuaTabel) {
                const QVector<db::ColumnSpec> kolom = file.columnSpecs(tabel);
                if (kolom.isEmpty())
                    continue;
                // Tables and columns the schema does not know (lookup lists)
                // are made as the file declares them.
                if (!server.tableExists(tabel)) {
                    strSQL = server.createTable(tabel, kolom);
                } else {
                    const QStringList ada = server.columns(tabel);
                    for (const db::ColumnSpec& k : kolom) {
                        if (!ada.contains(k.name, Qt::CaseInsensitive))
                            strSQL = server.addColumn(tabel, {k.name, k.type, false});
                    }
                }
                QStringList nama;
                QVector<bool> ya;
                for (const db::ColumnSpec& k : kolom) {
                    nama << k.name;
                    ya << yaTidak(k.type);
                }
                // In the file's row order: the server's row ids follow it. The
                // stored texts go as their bytes; a right is read as a truth.
                db::BulkInsert tulis(server, tabel, nama);
                QByteArray ganti;
                file.forEachRaw(
                    QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(nama.join(QStringLiteral(", ")), tabel), {},
                    [&](const db::RawRow& baris) {
                        for (int i = 0; i < baris.count(); ++i) {
                            if (ya.value(i))
                                tulis.value(nilaiUntukServer(baris.value(i), true));
                            else
                                tulis.text(teksUntukServer(baris, i, ganti));
                        }
                        tulis.endRow();
                    });
                hasil.baris += tulis.finish();
                // The server's planner knows the rows from the first list on,
                // instead of guessing until its own analysis comes round (a
                // guess of few rows has a list's first rows sort the whole
                // table). Its figures are the transaction's, kept with the rows.
                if (server.engine() == db::Engine::Server)
                    server.execScript(QStringLiteral("ANALYZE %1").arg(tabel));
                ++hasil.tabel;
            }
        });
        if (ditolak)
            return tolak(ditolak->pesan);
        hasil.berhasil = true;
        hasil.pesan = QStringLiteral("Buku disalin ke server: %1 tabel, %2 baris.").arg(hasil.tabel).arg(hasil.baris);
        // Built once the rows are in, which is quicker than keeping them
        // up row by row; the copy stands whatever becomes of them.
        const QString indeks = BuatIndeksCari();
        if (!indeks.isEmpty())
            hasil.pesan += QLatin1Char('\n') + indeks;
    } catch (const db::Error& e) {
        return tolak(PesanDatabase(QStringLiteral("Buku tidak dapat disalin ke server. Tidak ada yang disalin."), e));
    }
    return hasil;
}
