// Importing hundreds of rows in blocks: rows that keep being new go in
// together, and a block that meets a stored Kode, a Kode the sheet repeats
// (in another case) or refused rows still ends as a row-by-row import ends.
// The same sheet gives the same table and the same closing message on both
// engines.
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontakImport.h"
#include "screens/ImportUji.h"
#include "support/BukuXlsUji.h"
#include "support/JejakSql.h"

#include <QStringList>

namespace {

class ImportBlokTest : public ImportUji {};

// A data row of the sheet: what its three cells hold; a missing cell is
// no record.
struct BarisSheet {
    QString kode;
    QString nama;
    QString saldoTeks;  // a text cell in Saldo, when not empty
    double saldo = 0;   // otherwise a number cell, unless `tanpaSaldo`
    bool tanpaSaldo = false;
};

QString tulisSheet(const QString& path, const QVector<BarisSheet>& baris)
{
    using namespace xlsuji;
    QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Saldo");
    quint16 r = 0;
    for (const BarisSheet& b : baris) {
        ++r;
        if (!b.kode.isEmpty())
            sel += teks(r, 0, b.kode);
        if (!b.nama.isEmpty())
            sel += teks(r, 1, b.nama);
        if (!b.saldoTeks.isEmpty())
            sel += teks(r, 2, b.saldoTeks);
        else if (!b.tanpaSaldo)
            sel += angka(r, 2, b.saldo);
    }
    EXPECT_TRUE(tulisXls(path, streamBuku("Akun", sel, quint16(r + 1), 3)));
    return path;
}

}  // namespace

TEST_F(ImportBlokTest, BlocksWithStoredOrRepeatedCodesEndAsARowByRowImport)
{
    // 700 rows, K0001 "Akun 1" 10 to K0700, in three blocks of the progress
    // bar's steps (250 rows), with these rows changed.
    QVector<BarisSheet> baris;
    for (int r = 1; r <= 700; ++r)
        baris.push_back({QStringLiteral("K%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("Akun %1").arg(r), {},
                         r * 10.0});
    // First block: a balance typed as a word, then a Kode repeated without
    // a balance.
    baris[19].saldoTeks = "abc";
    baris[99] = {"K0050", "Ulang", {}, 0, true};
    // Second block: a row without Nama, and one without Kode; nothing
    // stored or repeated.
    baris[299].nama.clear();
    baris[329].kode.clear();
    // Third block: a Kode stored before, and one the sheet repeats in
    // another case.
    baris[649].kode = "k0651";
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", {"K0600", "Lama", "5"});

    buatLayar<AaAkunKasImport>();
    pilihFile(tulisSheet(folder.filePath("blok.xls"), baris));
    pilihSheet("Akun");
    ASSERT_EQ(lv1()->rowCount(), 700);
    JejakSql jejak;
    proses("NORMAL");

    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    EXPECT_EQ(platform::MessageScript::shown()[1].text,
              QStringLiteral("Import sudah dilakukan    \n\n"
                             "Disimpan: 698 baris (695 baru, 1 diubah, 2 mengganti baris sebelumnya)\n"
                             "Tidak disimpan: 2 baris\n"
                             "- baris 21: Saldo \"abc\" harus berupa angka, tanpa titik atau koma pemisah ribuan.\n"
                             "- baris 331: Kode kosong, baris baru tidak bisa disimpan\n"
                             "Berulang di sheet ini: 2 baris\n"
                             "- baris 101: Kode \"K0050\" sama dengan baris 51; baris 51 diganti\n"
                             "- baris 652: Kode \"K0651\" sama dengan baris 651; baris 651 diganti\n"
                             "Kode diganti: 1 baris\n"
                             "- baris 652: Kode \"k0651\" menjadi \"K0651\""))
        << "each refused and each repeated row named once, also in a block written again";

    QVector<QStringList> harapan;
    for (int r = 1; r <= 700; ++r) {
        if (r == 20 || r == 100 || r == 330 || r == 650)
            continue;
        QStringList b{QStringLiteral("K%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("Akun %1").arg(r),
                      QString::number(r * 10)};
        if (r == 50)
            b[1] = "Ulang";  // the repeat's empty balance keeps the first one's
        if (r == 300)
            b[1] = "<null>";
        harapan << b;
    }
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), harapan)
        << "K0600 changed; k0651 stored, then changed to K0651 by the next row";

    // On the file the three blocks were tried together and only the second
    // kept as it went in; the server writes row by row.
    const bool file = KoneksiDB.engine() == db::Engine::File;
    EXPECT_EQ(jejak.diawali("SAVEPOINT").size(), file ? 3 : 0);
    EXPECT_EQ(jejak.diawali("RELEASE").size(), file ? 1 : 0);
}

// Rows whose cells need trimming, a balance written another way than it is
// stored, or characters beyond ASCII are stored as the checks of every row
// store them, next to rows that go in as they are.
TEST_F(ImportBlokTest, CellsThatNeedWorkAreStoredAsEveryRowIsChecked)
{
    const struct {
        BarisSheet baris;
        QStringList tersimpan;  // Kode, Nama, Saldo; empty when refused
    } kasus[] = {
        // One thing to do in each row.
        {{"K01", "Kas Satu", "0123"}, {"K01", "Kas Satu", "123"}},
        {{" K02 ", "Dua", {}, 2}, {"K02", "Dua", "2"}},
        {{"K03", QStringLiteral("Kas\u00A0"), {}, 3}, {"K03", "Kas", "3"}},
        {{"K04", "Kas\tEmpat\t", {}, 4}, {"K04", "Kas\tEmpat", "4"}},
        {{"K05", "Lima", "-0"}, {"K05", "Lima", "0"}},
        {{"K06", "Enam", {}, 1250000.5}, {"K06", "Enam", "1250000.5"}},
        {{"K07", "Tujuh", "999999999999999"}, {"K07", "Tujuh", "999999999999999"}},
        {{"K08", "Delapan", "1000000000000000"}, {}},
        {{"K09", "Sembilan", "+7"}, {}},
        {{"K10", " ", {}, 10}, {"K10", "<null>", "10"}},
        {{"K11", QStringLiteral("M\u00E9dan"), {}, 11}, {"K11", QStringLiteral("M\u00E9dan"), "11"}},
        {{"K12", "Dua Belas", {}, -100}, {"K12", "Dua Belas", "-100"}},
    };
    QVector<BarisSheet> baris;
    QVector<QStringList> harapan;
    for (const auto& k : kasus) {
        baris << k.baris;
        if (!k.tersimpan.isEmpty())
            harapan << k.tersimpan;
    }
    buatLayar<AaAkunKasImport>();
    pilihFile(tulisSheet(folder.filePath("sel.xls"), baris));
    pilihSheet("Akun");
    proses("NORMAL");

    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), harapan);
    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    EXPECT_EQ(platform::MessageScript::shown()[1].text,
              QStringLiteral("Import sudah dilakukan    \n\n"
                             "Disimpan: 10 baris (10 baru, 0 diubah)\n"
                             "Tidak disimpan: 2 baris\n"
                             "- baris 9: Saldo \"1000000000000000\" terlalu besar: paling banyak "
                             "999,999,999,999,999. Data tidak disimpan.\n"
                             "- baris 10: Saldo \"+7\" harus berupa angka, tanpa titik atau koma pemisah ribuan."));
}

// A book that fills up in the middle of an import (its page limit reached):
// the file ends the whole transaction, not only the refused statement, and
// the rows after it must not be written one by one outside it. The import
// fails whole, says nothing was stored, and stores nothing; once there is
// room the same preview goes in whole.
TEST_F(ImportBlokTest, ABookThatFillsUpMidImportStoresNothingOfIt)
{
    if (KoneksiDB.engine() != db::Engine::File)
        GTEST_SKIP() << "a page limit is the file's";
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('LAMA', 'Tersimpan')");
    buatLayar<AbAkunKontakImport>();
    pilihFile(tulisSheetKontak(folder.filePath("kontak.xlsx"), 1200));
    pilihSheet("Kontak");
    ASSERT_EQ(lv1()->rowCount(), 1200);
    // Room for a few hundred of the rows.
    const int halaman = KoneksiDB.scalar("PRAGMA page_count").toInt();
    KoneksiDB.execScript(QStringLiteral("PRAGMA max_page_count = %1").arg(halaman + 60));
    JejakSql jejak;
    proses("NORMAL");

    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    const platform::ShownMessage akhir = platform::MessageScript::shown()[1];
    EXPECT_EQ(akhir.text, "Import gagal, tidak ada data yang disimpan.    \n\ndatabase or disk is full");
    EXPECT_EQ(akhir.icon, platform::MsgIcon::Critical);
    EXPECT_GE(jejak.diawali("RELEASE").size(), 1) << "a block went in before the book was full";
    EXPECT_EQ(isi("AkunKontak", {"Kode", "Nama"}), QVector<QStringList>({{"LAMA", "Tersimpan"}}));
    EXPECT_FALSE(KoneksiDB.inTransaction());

    KoneksiDB.execScript("PRAGMA max_page_count = 1073741823");
    proses("NORMAL");
    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    EXPECT_EQ(platform::MessageScript::shown()[1].text,
              "Import sudah dilakukan    \n\nDisimpan: 1200 baris (1200 baru, 0 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 1201);
}
