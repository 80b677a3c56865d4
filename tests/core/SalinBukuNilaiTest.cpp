// The values a book copied to a server keeps, byte for byte: texts holding
// the characters a bulk copy could take for the end of a value or a row,
// quotes, letters beyond ASCII, empty texts beside missing values, big
// amounts and dates, in every kind of column the books have; rows in their
// order. A NUL, which no server text holds, is dropped and the rest kept.

#include "core/SalinBuku.h"
#include "core/Skema.h"
#include "support/BukuKeServerTest.h"

#include <sqlcipher/sqlite3.h>

namespace {

using SalinBukuNilaiServerTest = BukuKeServerTest;

// Texts a copy must carry whole.
const QStringList kTeks{
    "tab\tdi\ttengah",
    "baris\nbaru\r\nlagi\r",
    "garis \\ miring, \\N, \\., \\t dan \\\\",
    "kutip ' dan \" dan ''",
    "\u00c9lan \u00e9lan \u00fc\u00df \u4e2d\u6587 \U0001F600",
    "\\",
    "\\.",
    "  spasi di tepi  ",
    "",
};

TEST_F(SalinBukuNilaiServerTest, EveryValueOfEveryKindOfColumnArrivesWhole)
{
    // Text, memo and date columns of the transactions, amounts as the
    // program stores them; the same texts as codes and in memo columns.
    const QStringList jumlah{"999999999999999", "-50000", "1250000.5", "0.0001", "0", "-999999999999999", "12", "", ""};
    for (int i = 0; i < kTeks.size(); ++i) {
        const QVariant teks = kTeks[i];
        buku.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, AkunKontakKode, AkunKontakNama, "
                  "AkunKasKode, AkunKasSaldo, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {QString("PEN-%1 %2").arg(i).arg(kTeks[i]), QString("2026-%1-05 23:59:0%2").arg(i + 1, 2, 10, QChar('0')).arg(i),
                   teks, jumlah[i], teks, i % 2 ? QVariant() : teks, "K1", jumlah[i], i % 3 ? teks : QVariant()});
        buku.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, SaldoPiutang) VALUES (?, ?, ?, ?)",
                  {QString("C%1 %2").arg(i).arg(kTeks[i]), teks, teks, jumlah[i]});
    }
    buku.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah) VALUES ('PEN-kosong', '', '', '')");
    buku.exec("INSERT INTO PenerimaanKas (Faktur) VALUES ('PEN-null')");
    // Rights as numbers and as the texts an old book holds.
    buku.exec("INSERT INTO MasterUser (Kode, Nama, Password, Pengaturan, AkunKas, AkunKasA) VALUES "
              "('admin', 'Admin \t1', 'pbkdf2$x\\y', 1, 'True', -1), ('kasir', '', NULL, 0, 'false', NULL)");
    // A list the schema does not know, with whole and real numbers.
    buku.createTable("Angka", {{"Kode", "Text(250)", true},
                               {"Bulat", "Long", false},
                               {"Pecahan", "Double", false},
                               {"Tanggal", "DateTime", false},
                               {"Catatan", "Memo", false},
                               {"Ya", "YesNo", false}});
    const QVariantList angka[] = {
        {"besar", qint64(9007199254740993LL), 1e20, "2026-03-05 00:00:00", kTeks[0], 1},
        {"kecil", qint64(-9223372036854775807LL), -0.000125, "1900-01-01 00:00:00", kTeks[1], 0},
        {"kosong", QVariant(), QVariant(), QVariant(), "", QVariant()},
        {"nol", qint64(0), 0.5, "", kTeks[2], 1},
    };
    for (const QVariantList& a : angka)
        buku.exec(db::insertStatement("Angka", {"Kode", "Bulat", "Pecahan", "Tanggal", "Catatan", "Ya"}), a);
    const QStringList tabel = buku.tables();
    QMap<QString, QStringList> harapan = isiTabel(buku, tabel);
    // A right's text is the truth every reader takes it for.
    ASSERT_TRUE(harapan["masteruser"][1].contains("|True|"));
    harapan["masteruser"][1].replace("|True|", "|1|");
    ASSERT_TRUE(harapan["masteruser"][2].contains("|false|"));
    harapan["masteruser"][2].replace("|false|", "|0|");

    serverKosong();
    ASSERT_FALSE(HasFailure());
    const HasilSalin h = SalinBuku(buku);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    qint64 semuaBaris = 0;
    for (const QStringList& t : harapan)
        semuaBaris += t.size() - 1;
    EXPECT_EQ(h.baris, semuaBaris);
    EXPECT_EQ(h.tabel, tabel.size());
    const QMap<QString, QStringList> disalin = isiTabel(KoneksiDB, tabel);
    for (auto it = harapan.cbegin(); it != harapan.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(disalin.value(it.key()), it.value());
    }
    // What the comparison rests on: empty texts and missing values stay
    // apart, and a text is found by its exact value.
    EXPECT_EQ(gabungKolom("SELECT Faktur FROM PenerimaanKas WHERE Keterangan = '' ORDER BY rowid"), "PEN-8 ,PEN-kosong");
    EXPECT_EQ(gabungKolom("SELECT Faktur FROM PenerimaanKas WHERE Keterangan IS NULL"), "PEN-null");
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKontak WHERE Alamat = ?", {kTeks[1]}), "C1 " + kTeks[1]);
    EXPECT_EQ(gabungKolom("SELECT Bulat FROM Angka WHERE Kode = 'besar'"), "9007199254740993");
}

TEST_F(SalinBukuNilaiServerTest, AnOldTextHoldingANulArrivesWholeWithoutIt)
{
    // A server's text holds no NUL character. The program writes none, but
    // an old book may hold one: the copy drops the NUL, as every write does,
    // and keeps what follows it.
    buku.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '10')");
    const QByteArray nama("Budi\0Santoso", 12);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(buku.raw(), "INSERT INTO AkunKontak (Kode, Nama) VALUES ('C1', ?)", -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, nama.constData(), int(nama.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    ASSERT_EQ(buku.scalar("SELECT length(CAST(Nama AS BLOB)) FROM AkunKontak").toInt(), 12);

    serverKosong();
    ASSERT_FALSE(HasFailure());
    const HasilSalin h = SalinBuku(buku);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKontak WHERE Kode = 'C1'").toString(), "BudiSantoso");
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), "10");
}

}  // namespace
