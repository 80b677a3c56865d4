#include "core/Hak.h"

#include "core/Global.h"
#include "core/PesanDatabase.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

namespace {

// The database's words when the last look-up of a right found no database
// to ask (a server gone or silent); the right is then refused, and the
// refusal says why. A look-up the database refused (a column missing) is a
// right not held, as before.
QString& galatHak()
{
    static QString teks;
    return teks;
}

void catatGalat(const db::Error& e)
{
    if (e.kind() != db::Error::Kind::Refused)
        galatHak() = e.message();
}

}  // namespace

bool TabelUserKosong()
{
    if (!KoneksiDB.isOpen())
        return false;
    try {
        if (!KoneksiDB.tableExists(QStringLiteral("MasterUser")))
            return true;
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM MasterUser")).toLongLong() == 0;
    } catch (const db::Error& e) {
        catatGalat(e);
        return false;
    }
}

bool PunyaHak(const QString& kolom)
{
    static const QRegularExpression nama(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    galatHak().clear();
    if (TabelUserKosong())
        return true;
    // A database that cannot be read now is not asked twice.
    if (!galatHak().isEmpty() || KodeUser.isEmpty() || !nama.match(kolom).hasMatch())
        return false;
    try {
        const db::RecordSet rs = KoneksiDB.query(
            QStringLiteral("SELECT %1 FROM MasterUser WHERE Kode = ? ORDER BY rowid LIMIT 1").arg(kolom), {KodeUser});
        if (rs.isEmpty())
            return false;
        const QVariant nilai = rs.value(0);
        // True as the user editor stores it; a text "True"/"-1" from an
        // imported table counts as well.
        if (nilai.typeId() == QMetaType::QString) {
            const QString t = nilai.toString().trimmed().toLower();
            return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
        }
        return !nilai.isNull() && nilai.toLongLong() != 0;
    } catch (const db::Error& e) {
        catatGalat(e);
        return false;
    }
}

bool PunyaSalahSatuHak(const QStringList& kolom)
{
    for (const QString& k : kolom) {
        if (PunyaHak(k))
            return true;
        // A database that did not answer is not asked again for the next.
        if (!galatHak().isEmpty())
            return false;
    }
    return false;
}

QString PesanTanpaHak(const QStringList& hak, bool hapus)
{
    // "<modul>A/B/C" reads as what it allows on the module's data; any other
    // right ("Pengaturan") by its own name.
    QStringList kerja;
    QString modul;
    bool satuModul = true;
    for (const QString& k : hak) {
        const QChar akhir = k.isEmpty() ? QChar() : k.back();
        const QString m = k.chopped(k.isEmpty() ? 0 : 1);
        const char* kata = akhir == QLatin1Char('A')   ? "menambah"
                           : akhir == QLatin1Char('B') ? "mengubah"
                           : akhir == QLatin1Char('C') ? "menghapus"
                                                       : nullptr;
        if (!kata || m.isEmpty()) {
            kerja << k;
            satuModul = false;
            continue;
        }
        if (!modul.isEmpty() && modul != m)
            satuModul = false;
        modul = m;
        kerja << QString::fromLatin1(kata) + QStringLiteral(" data ") + m;
    }
    QString apa;
    if (satuModul && !modul.isEmpty()) {
        for (QString& k : kerja)
            k = k.section(QLatin1Char(' '), 0, 0);
        apa = kerja.join(QStringLiteral(" atau ")) + QStringLiteral(" data ") + modul;
    } else {
        apa = kerja.join(QStringLiteral(" atau "));
    }
    return QStringLiteral("Anda tidak memiliki hak %1. Data tidak %2.")
        .arg(apa, hapus ? QStringLiteral("dihapus") : QStringLiteral("disimpan"));
}

QString GalatBacaHak() { return galatHak(); }

QString TolakHak(const QStringList& hak, bool hapus)
{
    galatHak().clear();
    if (PunyaSalahSatuHak(hak))
        return {};
    // Rights that could not be read are refused too, but for what they are:
    // the server did not answer.
    if (!galatHak().isEmpty())
        return PesanServerTakTerhubung(hapus ? QStringLiteral("Data tidak dihapus.")
                                             : QStringLiteral("Data tidak disimpan."),
                                       galatHak());
    return PesanTanpaHak(hak, hapus);
}

bool CekHak(const QStringList& hak, QWidget* induk, bool hapus)
{
    const QString pesan = TolakHak(hak, hapus);
    if (pesan.isEmpty())
        return true;
    const QString judul = !galatHak().isEmpty() ? QStringLiteral("Koneksi Gagal") : QStringLiteral("Hak Akses");
    platform::showMessage(pesan, judul, platform::MsgIcon::Warning, platform::MsgButtons::Ok, platform::MsgAnswer::Ok,
                          induk);
    return false;
}
