#include "core/PesanDatabase.h"

#include "platform/Db.h"

const QString kDataTidakDisimpan = QStringLiteral("Database tidak dapat ditulis. Data tidak disimpan.");
const QString kDataTidakDihapus = QStringLiteral("Database tidak dapat ditulis. Data tidak dihapus.");

QString PesanDatabase(const QString& kalimat, const QString& rincian)
{
    const QString r = rincian.trimmed();
    return r.isEmpty() ? kalimat : kalimat + QLatin1Char('\n') + r;
}

QString PesanDatabase(const QString& kalimat, const db::Error& galat) { return PesanDatabase(kalimat, galat.message()); }
