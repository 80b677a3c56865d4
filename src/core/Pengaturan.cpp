/*
 * Reads settings and steps counters in the Pengaturan table through the shared KoneksiDB. The
 * public plus and minus steps go through a wrapper that turns a database error into a plain
 * answer, while LangkahNomorUrut, which does the work, lets the error through. Header values go
 * straight into globals.
 */
#include "core/Pengaturan.h"

#include "core/Global.h"
#include "core/Teks.h"

namespace {

QString langkahCounter(const QString& kunci, int langkah)
{
    try {
        return LangkahNomorUrut(kunci, langkah);
    } catch (const db::Error&) {
        return QStringLiteral("1");
    }
}

}  // namespace

QString LangkahNomorUrut(const QString& kunci, int langkah)
{
    // The new value depends on the one read, so both statements belong to one transaction; an
    // error thrown on the way skips the commit at the end.
    db::Transaction transaksi(KoneksiDB);
    // The table has no key: the first row of the key is the counter.
    strSQL = QStringLiteral("SELECT rowid, Nilai01 FROM Pengaturan WHERE Kode = ? ORDER BY rowid LIMIT 1");
    const db::RecordSet rs = KoneksiDB.query(strSQL, {kunci});
    QString hasil;
    if (rs.isEmpty()) {
        hasil = QStringLiteral("1");
        strSQL = QStringLiteral("INSERT INTO Pengaturan (Kode, Nilai01) VALUES (?, ?)");
        KoneksiDB.exec(strSQL, {kunci, hasil});
    } else {
        // The counter is kept as text, so it is turned into a number, stepped and written back as
        // text: 7 with a step of -1 becomes 6.
        hasil = AngkaPolos(Val(rs.text(1)) + langkah);
        // Goes by the rowid just read, not by Kode, so further rows with the same key keep their
        // values.
        strSQL = QStringLiteral("UPDATE Pengaturan SET Nilai01 = ? WHERE rowid = ?");
        KoneksiDB.exec(strSQL, {hasil, rs.value(0)});
    }
    transaksi.commit();
    return hasil;
}

QString PesanNomorUrutGagal(const QString& kunci, const QString& galat)
{
    return QStringLiteral("Nomor baru tidak dapat diambil: penghitung %1 tidak dapat diubah.\n%2").arg(kunci, galat);
}

void BacaHeader()
{
    try {
        strSQL = QStringLiteral("SELECT * FROM Pengaturan WHERE Kode = 'Header'");
        const db::RecordSet rs = KoneksiDB.query(strSQL);
        if (rs.isEmpty())
            return;
        const std::pair<const char*, QString*> kolom[] = {
            {"Nilai01", &HeaderNilai01}, {"Nilai02", &HeaderNilai02}, {"Nilai03", &HeaderNilai03},
            {"Nilai11", &HeaderNilai11}, {"Nilai12", &HeaderNilai12}, {"Nilai13", &HeaderNilai13},
        };
        for (const auto& [nama, global] : kolom) {
            const QVariant nilai = rs.value(QString::fromLatin1(nama));
            // A NULL column keeps the global's earlier text, while an empty text that is not NULL
            // replaces it.
            if (!nilai.isNull())
                *global = nilai.toString();
        }
    } catch (const db::Error&) {
        // No connection or no table: the lines stay as they were.
    }
}

QString NomorUrutPlus(const QString& kunci) { return langkahCounter(kunci, +1); }
QString NomorUrutMin(const QString& kunci) { return langkahCounter(kunci, -1); }

QString BacaJudulTitleBar()
{
    try {
        // If several rows match, the lowest rowid decides.
        const db::RecordSet rs = KoneksiDB.query(
            QStringLiteral("SELECT Nilai01 FROM Pengaturan WHERE Jenis = 'TitleBar' ORDER BY rowid LIMIT 1"));
        return rs.isEmpty() ? QString() : rs.text(0);
    } catch (const db::Error&) {
        return {};
    }
}
