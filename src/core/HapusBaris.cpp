/*
 * Deletes one row after asking the person, in two passes. The first runs the caller's check and
 * reads the row to show in the question. The second, inside TulisAtauTolak, repeats the check,
 * compares the row with the one shown and deletes it by rowid. The answer is true only when a row
 * was deleted; a refusal or database error in the second pass is shown in a message and gives
 * false.
 */
#include "core/HapusBaris.h"

#include "core/BarisDimuat.h"
#include "core/Global.h"
#include "core/Perubahan.h"
#include "core/PesanDatabase.h"
#include "core/Tolakan.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

namespace {
bool namaSah(const QString& nama)
{
    // Table and column names cannot be bound as values, so they are matched against this pattern
    // before they go into statement text.
    static const QRegularExpression pola(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pola.match(nama).hasMatch();
}
}  // namespace

bool HapusBaris(const QString& tabel, const QString& kunci, short jumlahField, const QString& kolomKunci,
                const QString& catatan, const std::function<QString()>& tolak, QObject* sumber)
{
    const QString kolom = kolomKunci.isEmpty() ? QStringLiteral("Kode") : kolomKunci;
    const QString crlf = QStringLiteral("\r\n");
    auto tampilkanTolak = [](const QString& pesan) {
        platform::showMessage(pesan, QStringLiteral("Hapus"), platform::MsgIcon::Warning);
    };
    QString pesanTolak;
    try {
        pesanTolak = tolak ? tolak() : QString();
    } catch (const db::Error&) {
        // An unreadable check refuses nothing yet; it is asked again below.
    }
    if (!pesanTolak.isEmpty()) {
        tampilkanTolak(pesanTolak);
        return false;
    }

    db::RecordSet rs;
    if (namaSah(tabel) && namaSah(kolom)) {
        // rowid picks out the one row shown, also in tables without a key.
        strSQL = QStringLiteral("SELECT rowid AS rowid_, * FROM %1 WHERE %2 = ? LIMIT 1").arg(tabel, kolom);
        try {
            rs = KoneksiDB.query(strSQL, {kunci});
        } catch (const db::Error&) {
            // A failed read is handled like a row not found: the question lists no fields.
            rs = db::RecordSet();
        }
    }

    QString prompt;
    if (!rs.isEmpty() && jumlahField >= 1) {
        prompt = QStringLiteral("Apakah anda yakin akan menghapus data berikut:") + crlf + crlf;
        // Field 0 is rowid_, so the shown fields start at 1. A table of 4 columns gives 5 fields,
        // and a jumlahField of 10 then yields min(10, 31, 4) = 4 lines.
        const int n = std::min<int>({static_cast<int>(jumlahField), 31, rs.fieldCount() - 1});
        for (int i = 1; i <= n; ++i)
            prompt += rs.text(i) + crlf;
    }
    prompt += crlf + crlf + QStringLiteral("Jika yakin HAPUS silakan klik YES") + crlf + crlf;
    if (!catatan.isEmpty())
        prompt += catatan;

    const platform::MsgAnswer jawab = platform::showMessage(prompt, QStringLiteral("Hapus"), platform::MsgIcon::Question,
                                                            platform::MsgButtons::YesNo, platform::MsgAnswer::No);
    // Without a row read above there is no rowid to delete by, so even a Yes ends here.
    if (jawab != platform::MsgAnswer::Yes || rs.isEmpty())
        return false;
    bool terhapus = false;
    std::optional<Tolakan> ditolak;
    try {
        ditolak = TulisAtauTolak(KoneksiDB, [&] {
            if (const QString alasan = tolak ? tolak() : QString(); !alasan.isEmpty())
                throw Tolakan{alasan};
            // The row shown is the row deleted: one changed elsewhere since it
            // was read (after the writers' lock, so nothing changes it now)
            // stays, and the person is told.
            const db::RecordSet kini = KoneksiDB.query(
                QStringLiteral("SELECT rowid AS rowid_, * FROM %1 WHERE rowid = ?").arg(tabel), {rs.value(0)});
            // A row already gone passes this test; the DELETE then touches 0 rows and terhapus
            // stays false.
            if (!kini.isEmpty() && !BarisDimuat::dari(rs).samaDengan(kini))
                throw Tolakan{PesanBarisBerubah(true)};
            terhapus = KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tabel), {rs.value(0)}) > 0;
        });
    } catch (const db::Error& e) {
        // The person said Yes: a refusal must not pass unseen.
        platform::showMessage(PesanDatabase(kDataTidakDihapus, e), QStringLiteral("Hapus"), platform::MsgIcon::Warning,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok);
        return false;
    }
    if (ditolak) {
        tampilkanTolak(ditolak->pesan);
        return false;
    }
    // Announced only after the write has ended without refusal or error, and only when a row went.
    if (terhapus)
        UmumkanPerubahan({tabel}, sumber);
    return terhapus;
}
