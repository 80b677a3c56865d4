#include "core/PesanDatabase.h"

#include "platform/Db.h"

const QString kDataTidakDisimpan = QStringLiteral("Database tidak dapat ditulis. Data tidak disimpan.");
const QString kDataTidakDihapus = QStringLiteral("Database tidak dapat ditulis. Data tidak dihapus.");
const QString kDataTidakDibaca = QStringLiteral("Database tidak dapat dibaca.");

namespace {

const QString kTidakPasti = QStringLiteral("Koneksi ke server terputus saat perubahan disimpan. Belum dapat "
                                           "dipastikan apakah perubahan sudah tersimpan: periksa datanya sebelum "
                                           "mengulang.");

}  // namespace

QString PesanDatabase(const QString& kalimat, const QString& rincian)
{
    const QString r = rincian.trimmed();
    return r.isEmpty() ? kalimat : kalimat + QLatin1Char('\n') + r;
}

QString PesanServerTakTerhubung(const QString& akibat, const QString& rincian)
{
    QString kalimat = QStringLiteral("Server database tidak dapat dihubungi.");
    if (!akibat.isEmpty())
        kalimat += QLatin1Char(' ') + akibat;
    kalimat += QStringLiteral(" Coba lagi setelah koneksi ke server tersambung kembali.");
    return PesanDatabase(kalimat, rincian);
}

QString PesanDatabase(const QString& kalimat, const db::Error& galat)
{
    return PesanDatabase(galat.outcomeUnknown() ? kTidakPasti : kalimat, galat.message());
}

QString PesanSimpanGagal(const db::Error& galat, const QString& dicari)
{
    if (!galat.outcomeUnknown() || dicari.trimmed().isEmpty())
        return PesanDatabase(kDataTidakDisimpan, galat);
    return PesanDatabase(QStringLiteral("Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan "
                                        "apakah data sudah tersimpan: cari %1 di daftar sebelum menyimpan lagi.")
                             .arg(dicari.trimmed()),
                         galat.message());
}
