/*
 * Builds the text a person reads when the database fails: one sentence, then the database's own
 * words on a second line. The two-string PesanDatabase does the joining for the other functions.
 * The wording turns on whether the outcome is known: a known failure keeps the plain sentence, an
 * unknown one replaces it, so that nobody is told data was not stored when it may have been.
 */
#include "core/PesanDatabase.h"

#include "platform/Db.h"

const QString kDataTidakDisimpan = QStringLiteral("Database tidak dapat ditulis. Data tidak disimpan.");
const QString kDataTidakDihapus = QStringLiteral("Database tidak dapat ditulis. Data tidak dihapus.");
const QString kDataTidakDibaca = QStringLiteral("Database tidak dapat dibaca.");

namespace {

const QString kTidakPasti = QStringLiteral("Koneksi ke server terputus saat perubahan disimpan. Belum dapat "
                                           "dipastikan apakah perubahan sudah tersimpan: periksa datanya sebelum "
                                           "mengulang.");
// The server keeps its promise of a copy on its standby: the change waits
// there, neither lost nor stored yet.
const QString kMenungguSalinan = QStringLiteral("Server database menahan perubahan ini sampai server cadangannya "
                                                "mengonfirmasi salinannya. Belum dapat dipastikan apakah perubahan "
                                                "sudah tersimpan: periksa datanya setelah server cadangan menjawab, "
                                                "sebelum mengulang.");

// Asked only once outcomeUnknown() is true; it then tells a change held for the standby from a cut
// connection.
bool menungguSalinan(const db::Error& galat) { return galat.kind() == db::Error::Kind::AwaitingStandby; }

}  // namespace

QString PesanDatabase(const QString& kalimat, const QString& rincian)
{
    // Details of nothing but blanks count as none, so no message ends in an empty second line.
    const QString r = rincian.trimmed();
    return r.isEmpty() ? kalimat : kalimat + QLatin1Char('\n') + r;
}

QString PesanServerTakTerhubung(const QString& akibat, const QString& rincian)
{
    QString kalimat = QStringLiteral("Server database tidak dapat dihubungi.");
    // Each added piece brings its own leading space, so an empty akibat leaves no double space.
    if (!akibat.isEmpty())
        kalimat += QLatin1Char(' ') + akibat;
    kalimat += QStringLiteral(" Coba lagi setelah koneksi ke server tersambung kembali.");
    return PesanDatabase(kalimat, rincian);
}

QString PesanDatabase(const QString& kalimat, const db::Error& galat)
{
    if (!galat.outcomeUnknown())
        return PesanDatabase(kalimat, galat.message());
    // The caller's sentence is dropped here: "Data tidak disimpan." could lead someone to enter
    // the same data twice.
    return PesanDatabase(menungguSalinan(galat) ? kMenungguSalinan : kTidakPasti, galat.message());
}

QString PesanSimpanGagal(const db::Error& galat, const QString& dicari)
{
    // With nothing to look for, the general overload still picks the right warning, only without
    // naming a record.
    if (!galat.outcomeUnknown() || dicari.trimmed().isEmpty())
        return PesanDatabase(kDataTidakDisimpan, galat);
    if (menungguSalinan(galat)) {
        return PesanDatabase(QStringLiteral("Server database menahan penyimpanan ini sampai server cadangannya "
                                            "mengonfirmasi salinannya. Belum dapat dipastikan apakah data sudah "
                                            "tersimpan: cari %1 di daftar setelah server cadangan menjawab, sebelum "
                                            "menyimpan lagi.")
                                 .arg(dicari.trimmed()),
                             galat.message());
    }
    return PesanDatabase(QStringLiteral("Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan "
                                        "apakah data sudah tersimpan: cari %1 di daftar sebelum menyimpan lagi.")
                             .arg(dicari.trimmed()),
                         galat.message());
}
