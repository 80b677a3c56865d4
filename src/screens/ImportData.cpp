#include "screens/ImportData.h"

#include "core/Hak.h"
#include "core/Teks.h"
#include "screens/ImportDataDalam.h"

#include <algorithm>

HakImport BacaHakImport(const TabelImport& tabel)
{
    HakImport hak;
    hak.tambah = PunyaHak(tabel.modul + QLatin1Char('A'));
    hak.takTerbaca = GalatBacaHak();
    // A server that did not answer is not asked again at once.
    if (hak.takTerbaca.isEmpty()) {
        hak.ubah = PunyaHak(tabel.modul + QLatin1Char('B'));
        hak.takTerbaca = GalatBacaHak();
    }
    return hak;
}

QString PesanTanpaHakImport(const TabelImport& tabel)
{
    return QStringLiteral("anda tidak memiliki hak menambah atau mengubah data %1").arg(tabel.modul);
}

QStringList TeksModeImport()
{
    return {QStringLiteral("NORMAL"), QStringLiteral("UPDATE COLOM 1 BASED"), QStringLiteral("UPDATE COLOM 2 BASED")};
}

ModeImport BacaModeImport(const QString& teks)
{
    const QString t = teks.trimmed().toUpper();
    const QStringList semua = TeksModeImport();
    if (t == semua[0])
        return ModeImport::Normal;
    if (t == semua[1])
        return ModeImport::UpdateKolom1;
    if (t == semua[2])
        return ModeImport::UpdateKolom2;
    return ModeImport::TidakDikenal;
}

int KolomKunciImport(ModeImport mode)
{
    switch (mode) {
    case ModeImport::Normal:
    case ModeImport::UpdateKolom1:
        return 0;
    case ModeImport::UpdateKolom2:
        return 1;
    case ModeImport::TidakDikenal:
        break;
    }
    return -1;
}

QByteArrayView PotongSelImport(QByteArrayView utf8)
{
    qsizetype satuan = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b & 0xC0) == 0x80)
            continue;  // the rest of a character
        if (satuan > PanjangSelImport)
            return utf8.first(i);
        // Four bytes are a character beyond the BMP: two UTF-16 units.
        satuan += b >= 0xF0 ? 2 : 1;
    }
    return utf8;
}

namespace {

// What a message quotes of a cell: enough to find it in the sheet.
constexpr int PanjangKutipan = 60;
// And of one refused row's reason, whatever it quotes.
constexpr int PanjangAlasan = 400;

}  // namespace

namespace importdata {

// A text cut to `batas` characters (between characters), "..." marking
// the cut.
QString potong(const QString& teks, qsizetype batas)
{
    if (teks.size() <= batas)
        return teks;
    QString awal = teks.left(batas);
    if (awal.back().isHighSurrogate())
        awal.chop(1);
    return awal + QStringLiteral("...");
}

// A cell's text as a message quotes it, cut to what a person reads.
QString kutip(const QString& teks) { return potong(teks, PanjangKutipan); }

QString PesanSelTakTerbaca(const QString& kolom)
{
    return QStringLiteral("sel %1 berisi rumus tanpa hasil tersimpan, nilai galat atau nilai lain yang tidak dapat "
                          "dibaca: buka dan simpan ulang file di program spreadsheet, lalu import lagi")
        .arg(kolom);
}

// An .xls saved again as .xls keeps 0 for a formula whose result the
// program did not write; a real 0 looks the same, and whichever writer made
// the file the 0 is what it keeps. An .xlsx keeps every result.
QString PesanHasilTakTersimpan(const QString& kolom)
{
    return QStringLiteral("sel %1 berisi rumus yang hasilnya tersimpan sebagai 0 di file .xls, mungkin tidak sama "
                          "dengan yang tampil di program spreadsheet: simpan file sebagai .xlsx di program spreadsheet "
                          "(.xlsx menyimpan setiap hasil rumus), lalu import lagi")
        .arg(kolom);
}

// Why a balance cell is refused, naming the cell's text; empty when it is
// taken, with *angka its number.
QString periksaSaldo(const QString& kolom, const QString& teks, platform::CellKind jenis, double* angka)
{
    if (jenis == platform::CellKind::Boolean) {
        // TRUE or FALSE, as the reader gives it: no number.
        return PeriksaJumlah(QStringLiteral("%1 \"%2\"").arg(kolom, teks), teks);
    }
    const AsalAngka asal = jenis == platform::CellKind::Number ? AsalAngka::SelAngka : AsalAngka::Ketikan;
    const QString salah = PeriksaJumlah(kolom, teks, angka, asal);
    if (salah.isEmpty())
        return salah;
    // Named with the sheet's text, so the cell can be found and put right;
    // built only for a refused cell, and once where the message has it.
    const QString bernama = QStringLiteral("%1 \"%2\"").arg(kolom, kutip(teks));
    return salah.startsWith(bernama) ? salah : PeriksaJumlah(bernama, teks, nullptr, asal);
}

// Whether a cell's bytes are ASCII (no NUL) that trimming leaves as they
// are, and few enough to be stored.
bool teksApaAdanya(QByteArrayView b)
{
    if (b.size() > PanjangSelImport || uchar(b.front()) <= ' ' || uchar(b.back()) <= ' ')
        return false;
    return std::all_of(b.begin(), b.end(), [](char c) { return c != '\0' && uchar(c) < 0x80; });
}

// Whether a balance's text is a whole number as AngkaPolos writes it, below
// 10^15: "0", or an optional "-", a first digit that is not 0 and at most
// 14 digits more. PeriksaJumlah takes such a text as it is, and AngkaPolos
// writes its number back the same.
bool angkaApaAdanya(QByteArrayView b)
{
    if (b == "0")
        return true;
    const qsizetype awal = b.startsWith('-') ? 1 : 0;
    const qsizetype digit = b.size() - awal;
    if (digit < 1 || digit > 15 || b[awal] == '0')
        return false;
    return std::all_of(b.begin() + awal, b.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A cell's text as it is stored: without NUL characters (the database
// leaves them out), then trimmed, so a NUL beside the blanks leaves no
// blank at either end. The row's checks and the repeats' both take it.
QString teksSel(QString teks)
{
    if (teks.contains(QChar(u'\0')))
        teks.remove(QChar(u'\0'));
    return std::move(teks).trimmed();
}

// A key as the table's key compares it: its text as stored (teksSel), with
// A-Z as a-z, the file's NOCASE and the server's citext under "C" alike.
QByteArray kunciBanding(const QString& kunci)
{
    QByteArray b = kunci.toUtf8();
    for (char& c : b) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return b;
}
}  // namespace importdata

using importdata::kutip;
using importdata::potong;

QString PesanImportGagal(const HasilImport& hasil)
{
    if (hasil.tidakPasti) {
        return QStringLiteral("Koneksi ke server terputus saat import disimpan. Belum dapat dipastikan apakah import "
                              "sudah tersimpan: periksa daftarnya sebelum mengimport lagi.    \n\n%1")
            .arg(hasil.galat);
    }
    return QStringLiteral("Import gagal, tidak ada data yang disimpan.    \n\n%1").arg(hasil.galat);
}

namespace {

// The lines of a list of rows in a message: at most `batas` named, the rest
// counted.
template <class Baris, class Teks>
void tambahDaftar(QStringList& pesan, const QVector<Baris>& daftar, int batas, const Teks& teks)
{
    const int tampil = std::min<int>(batas, static_cast<int>(daftar.size()));
    for (int i = 0; i < tampil; ++i)
        pesan << teks(daftar[i]);
    if (daftar.size() > tampil)
        pesan << QStringLiteral("- dan %1 baris lainnya").arg(daftar.size() - tampil);
}

}  // namespace

QString PesanPenutupImport(const HasilImport& hasil, int batasDaftar)
{
    QStringList baris;
    baris << QStringLiteral("Import sudah dilakukan    ") << QString();
    if (hasil.jumlahBaris == 0) {
        baris << QStringLiteral("Tidak ada baris untuk diimport: tidak ada data yang disimpan.");
        return baris.join(QLatin1Char('\n'));
    }
    if (hasil.disimpan() > 0) {
        QString rincian = QStringLiteral("%1 baru, %2 diubah").arg(hasil.ditambah).arg(hasil.diubah);
        if (!hasil.berulang.isEmpty())
            rincian += QStringLiteral(", %1 mengganti baris sebelumnya").arg(hasil.berulang.size());
        baris << QStringLiteral("Disimpan: %1 baris (%2)").arg(QString::number(hasil.disimpan()), rincian);
    } else {
        baris << QStringLiteral("Disimpan: 0 baris");
    }
    baris << QStringLiteral("Tidak disimpan: %1 baris").arg(hasil.tidakDisimpan());
    if (KolomKunciImport(hasil.mode) < 0) {
        baris << QStringLiteral("- semua baris: mode \"%1\" tidak dikenal (pilih %2)")
                     .arg(hasil.teksMode.trimmed(), TeksModeImport().join(QStringLiteral(", ")));
        return baris.join(QLatin1Char('\n'));
    }
    if (!hasil.tanpaHak.isEmpty()) {
        baris << QStringLiteral("- semua baris: %1").arg(hasil.tanpaHak);
        return baris.join(QLatin1Char('\n'));
    }
    // Whatever a reason quotes, it is one line of a message box, not a text
    // of millions of characters.
    tambahDaftar(baris, hasil.ditolak, batasDaftar, [](const BarisTidakDisimpan& b) {
        return QStringLiteral("- baris %1: %2").arg(kutip(b.nomor), potong(b.alasan, PanjangAlasan));
    });
    // A key the sheet repeats: the later row replaced the earlier one, and
    // the person is told which.
    if (!hasil.berulang.isEmpty()) {
        baris << QStringLiteral("Berulang di sheet ini: %1 baris").arg(hasil.berulang.size());
        tambahDaftar(baris, hasil.berulang, batasDaftar, [](const BarisBerulang& b) {
            return QStringLiteral("- baris %1: %2 \"%3\" sama dengan baris %4; baris %4 diganti")
                .arg(kutip(b.nomor), b.kolom, kutip(b.kunci), kutip(b.nomorAwal));
        });
    }
    // A renamed code is renamed in the rows that name it: the person is told
    // which, and how many rows followed.
    if (!hasil.kodeDiganti.isEmpty()) {
        baris << QStringLiteral("Kode diganti: %1 baris").arg(hasil.kodeDiganti.size());
        tambahDaftar(baris, hasil.kodeDiganti, batasDaftar, [](const KodeDiganti& k) {
            QString teks = QStringLiteral("- baris %1: Kode \"%2\" menjadi \"%3\"")
                               .arg(kutip(k.nomor), kutip(k.lama), kutip(k.baru));
            if (k.barisLain > 0)
                teks += QStringLiteral(", juga di %1 baris transaksi yang memakainya").arg(k.barisLain);
            return teks;
        });
    }
    return baris.join(QLatin1Char('\n'));
}
