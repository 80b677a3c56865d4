#include "core/Koneksi.h"

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Ini.h"
#include "core/KunciDatabase.h"
#include "core/Pengaturan.h"
#include "core/Perubahan.h"
#include "core/PesanDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

const QString kDriverPertama = QStringLiteral(
    ";Driver={Microsoft Access Driver (*.mdb, *.accdb)};DriverId=25;FIL=MS Access;FILEDSN=;MaxBufferSize=2048;"
    "MaxScanRows=8;PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;");
const QString kDriverCadangan = QStringLiteral(
    ";Driver={Microsoft Access Driver (*.mdb)};DriverId=25;FIL=MS Access;FILEDSN=;MaxBufferSize=2048;"
    "MaxScanRows=8;PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;");

QString teksKoneksi(const QString& driver)
{
    return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=DBQ=") + LokasiDB
           + driver + QLatin1Char('"');
}

// The server's words of the last failed connection.
QString& galatServer()
{
    static QString teks;
    return teks;
}

bool cobaServer()
{
    const QString alamat = LokasiDB.trimmed();
    const QString sandi = KataSandiServer();
    const int batas = BatasWaktuServer();
    // The standing connection to the same server serves again: a new one
    // would log in anew and prepare every statement again. Broken, it is
    // opened again; while the server cannot be reached it stays, and opens
    // itself again at the next statement, so the screens already open go on
    // once the server is back.
    if (KoneksiDB.isOpen() && KoneksiDB.engine() == db::Engine::Server && KoneksiDB.path() == alamat &&
        KoneksiDB.key() == sandi && KoneksiDB.timeoutMs() == batas) {
        try {
            KoneksiDB.reconnect();
            galatServer().clear();
            return true;
        } catch (const db::Error& e) {
            galatServer() = e.message();
            return false;
        }
    }
    try {
        KoneksiDB = db::Connection::connect(alamat, sandi, batas);
        DengarPerubahan(KoneksiDB);
        galatServer().clear();
        return true;
    } catch (const db::Error& e) {
        KoneksiDB = db::Connection();
        galatServer() = e.message();
        return false;
    }
}

bool cobaBuka(const QString& kunci)
{
    // An open handle on the same, unchanged file is handed out again: a new
    // key derivation on every screen would cost tens of milliseconds.
    if (KoneksiDB.isOpen() && KoneksiDB.key() == kunci
        && KoneksiDB.path() == QFileInfo(LokasiDB).absoluteFilePath() && KoneksiDB.stillValid())
        return true;
    try {
        KoneksiDB = db::Connection::open(LokasiDB, kunci);
        return true;
    } catch (const db::Error&) {
        KoneksiDB = db::Connection();
        return false;
    }
}

}  // namespace

LayarAwal& LayarStartup()
{
    static LayarAwal layar{{}, {}, [] { std::exit(0); }};
    return layar;
}

void MulaiProgram()
{
    IsiVariabelGlobal();
    BukaDatabase();
}

void IsiVariabelGlobal()
{
    TemaRibbon = 0;
    WarnaForm = QString::number(200 * 65536 + 191 * 256 + 185);
    WarnaBaris1 = WarnaForm;
    WarnaBaris2 = QStringLiteral("16777215");
    JudulAplikasi = QStringLiteral("Tulmira");
    KodeAplikasi = QStringLiteral("Zelvo");
    JudulLengkap = JudulAplikasi + QStringLiteral(" (") + KodeAplikasi + QLatin1Char(')');
    TanggalVersi = QStringLiteral("Selasa, 23-02-2021 10:36");
    NamaPerusahaan = QStringLiteral("kalvoria");
    BacaHeader();
}

void BukaDatabase()
{
    BacaLokasiDatabase();
    if (!Koneksi()) {
        // A file that is not there needs no words; a server that refuses
        // says why before another location is asked for.
        if (db::isServerUri(LokasiDB))
            platform::showMessage(PesanServerGagal(), QStringLiteral("Koneksi Gagal"), platform::MsgIcon::Warning);
        if (LayarStartup().tampilkanLokasiDatabase)
            LayarStartup().tampilkanLokasiDatabase();
        return;
    }
    if (LayarStartup().tampilkanLogin)
        LayarStartup().tampilkanLogin();
}

void BacaLokasiDatabase()
{
    QString isi;
    // Read as stored: a line end inside a quoted path belongs to the path.
    if (!BacaIsiFile(platform::besideProgram(QStringLiteral("database.ini")), &isi) || isi.isEmpty())
        return;
    LokasiDB = BacaFieldTerakhir(isi);
}

void SimpanLokasiDatabase()
{
    // Any character a path can hold reads back whole.
    TulisFile(platform::besideProgram(QStringLiteral("database.ini")), TulisFieldTerakhir(LokasiDB));
}

bool Koneksi()
{
    return BukaKoneksi();
}

bool BukaKoneksi()
{
    if (db::isServerUri(LokasiDB)) {
        // The file's drivers and keys mean nothing to a server: one attempt.
        StringKoneksi = LokasiDB.trimmed();
        UserDB = QStringLiteral("admin");
        return cobaServer();
    }
    StringKoneksi = teksKoneksi(kDriverPertama);
    const bool mdb = LokasiDB.trimmed().right(3).compare(QStringLiteral("mdb"), Qt::CaseInsensitive) == 0;
    UserDB = QStringLiteral("admin");
    if (cobaBuka(KataSandiDatabase(mdb ? 1 : 2)))
        return true;
    StringKoneksi = teksKoneksi(kDriverCadangan);
    UserDB = QStringLiteral("admin");
    return cobaBuka(KataSandiDatabase(1));
}

QString PesanServerGagal()
{
    return PesanDatabase(QStringLiteral("Koneksi ke server database gagal: periksa alamat, nama user dan PasswordServer "
                                        "di kunci.ini."),
                         galatServer());
}

void KoneksiGagal()
{
    platform::showMessage(
        QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "),
        QStringLiteral("Koneksi Gagal"), platform::MsgIcon::Warning);
    // The program itself, by full path, never whatever a search path finds.
    platform::startDetached(QCoreApplication::applicationFilePath());
    LayarStartup().akhiriProgram();
}
