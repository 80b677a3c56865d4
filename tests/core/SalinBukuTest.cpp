// Moving a book from its file to a server: every table, every row, every
// value; after it the books balance on the server as on the file, and the
// server goes on from where the file stopped. A target that holds rows is
// refused, and a copy that fails leaves nothing behind; so is a server
// database that would take codes distinct in the file for one.

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Koneksi.h"
#include "core/SalinBuku.h"
#include "core/Skema.h"
#include "core/Teks.h"
#include "shell/TataLetakTetap.h"
#include "support/BukuKeServerTest.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QDate>
#include <QProcess>

namespace {

// The books balance: each cash account holds its opening balance moved by
// its journal rows, and each payable's open amount is its amount less its
// payments. Answers what does not hold.
QStringList bukuTidakSeimbang(const QMap<QString, double>& awal)
{
    QStringList salah;
    KoneksiDB.forEach("SELECT Kode, Saldo FROM AkunKas ORDER BY Kode", {}, [&](const QVariantList& r) {
        double saldo = awal.value(r.value(0).toString());
        KoneksiDB.forEach("SELECT KasMasuk, KasKeluar FROM CashFlow WHERE AkunKasKode = ?", {r.value(0)},
                          [&](const QVariantList& j) { saldo += Val(j.value(0).toString()) - Val(j.value(1).toString()); });
        if (Val(r.value(1).toString()) != saldo)
            salah << QStringLiteral("%1: %2 <> %3").arg(r.value(0).toString(), r.value(1).toString()).arg(saldo);
    });
    KoneksiDB.forEach("SELECT Faktur, Jumlah, Sisa FROM Hutang", {}, [&](const QVariantList& r) {
        double sisa = Val(r.value(1).toString());
        KoneksiDB.forEach("SELECT Jumlah FROM BayarHutang WHERE HutangFaktur = ?", {r.value(0)},
                          [&](const QVariantList& b) { sisa -= Val(b.value(0).toString()); });
        if (Val(r.value(2).toString()) != sisa)
            salah << QStringLiteral("%1: %2 <> %3").arg(r.value(0).toString(), r.value(2).toString()).arg(sisa);
    });
    return salah;
}

class SalinBukuServerTest : public BukuKeServerTest {
protected:
    // The tool as a person runs it: its exit status, its output in `keluaran`.
    static int jalankanAlat(const QStringList& argumen, QString* keluaran)
    {
        QProcess p;
        p.start(QStringLiteral(TULMIRA_BUATDATABASE), argumen);
        EXPECT_TRUE(p.waitForFinished(60000));
        *keluaran = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        return p.exitCode();
    }
    // What a server database holds of the program: how many tables, and
    // whether the extension its case-blind columns need.
    static QString isiServer(const QString& alamat)
    {
        const db::Connection c = db::Connection::connect(alamat, QString());
        return QString::number(c.tables().size()) + "|" +
               c.scalar("SELECT count(*) FROM pg_catalog.pg_extension WHERE extname = 'citext'").toString();
    }
    static QVariantMap baris(std::initializer_list<std::pair<const char*, QVariant>> isi)
    {
        QVariantMap m{{"Tanggal", QDate(2026, 3, 5)}};
        for (const auto& [k, v] : isi)
            m.insert(QString::fromLatin1(k), v);
        return m;
    }
};

TEST_F(SalinBukuServerTest, EveryRowAndValueMovesAndTheBooksBalanceOnTheServer)
{
    // A book with a bit of everything: quotes, blanks, nulls, letters beyond
    // A-Z, a right stored as the text "True", a lookup list, counters.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000000'), "
                   "('K2', 'Bank ''BRI''', '250000.5')");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang) VALUES "
                   "('C1', 'Budi', '0812', 'Jl. Mawar 1\r\nSurabaya', 'Umum', '0', '0'), "
                   "('C2', 'Ani \u00c7elik', NULL, '', 'Toko', NULL, '0')");
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password, Pengaturan, AkunKas, AkunKasA) VALUES "
                   "('admin', 'Admin', 'pbkdf2$x', 1, 1, 'True'), ('kasir', 'Kasir', 'pbkdf2$y', 0, 1, NULL)");
    BuatKolomTabel("AkunKontakKategori", "Kode");
    KoneksiDB.exec("INSERT INTO AkunKontakKategori (Kode) VALUES ('Umum'), ('Toko'), ('Umum')");
    KoneksiDB.exec("INSERT INTO Pengaturan (Kode, Nilai01, Nilai02) VALUES ('Header', '<b>Kas</b>', 'Jl. O''Hara')");
    NamaUser = "Admin";
    const std::pair<const ModulTransaksi&, QVariantMap> simpanan[] = {
        {ModulPenerimaanKas(), baris({{"Faktur", "PEN-1"}, {"Jumlah", "150000"}, {"Keterangan", "Setoran '%'"},
                                      {"AkunKontakKode", "C1"}, {"AkunKasKode", "K1"}})},
        {ModulPengeluaranKas(), baris({{"Faktur", "PEN-2"}, {"Jumlah", "20000.5"}, {"Keterangan", "Listrik"},
                                       {"AkunKontakKode", "C2"}, {"AkunKasKode", "K2"}})},
        {ModulMutasiKas(), baris({{"Faktur", "MUT-1"}, {"Jumlah", "30000"}, {"Keterangan", "Pindah"},
                                  {"AkunKasAsalKode", "K1"}, {"AkunKasTujuanKode", "K2"}})},
        {ModulHutang(), baris({{"Faktur", "HUT-1"}, {"Jumlah", "500000"}, {"Keterangan", "Pinjaman"},
                               {"AkunKontakKode", "C1"}, {"AkunKasKode", "K1"}})},
        {ModulBayarHutang(), baris({{"Faktur", "BAY-1"}, {"Jumlah", "120000"}, {"Keterangan", "Cicilan"},
                                    {"HutangFaktur", "HUT-1"}, {"AkunKontakKode", "C1"}, {"AkunKasKode", "K2"}})},
    };
    for (const auto& [modul, isi] : simpanan) {
        const HasilSimpan h = SimpanBaru(modul, isi);
        ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    }
    ASSERT_FALSE(AmbilFaktur(ModulPenerimaanKas(), +1).isEmpty());
    const QMap<QString, double> awal{{"K1", 1000000}, {"K2", 250000.5}};
    ASSERT_EQ(bukuTidakSeimbang(awal), QStringList());
    const QStringList tabel = buku.tables();
    // Every main table, and the contacts' category list the book fills.
    const int semuaTabel = tata_letak::jumlahTabelBuku() + 1;
    ASSERT_EQ(tabel.size(), semuaTabel) << tabel.join(",").toStdString();
    QMap<QString, QStringList> harapan = isiTabel(buku, tabel);
    // The text "True" of a right is the truth the program reads in it.
    harapan["masteruser"][1].replace("|True|", "|1|");

    serverKosong();
    const HasilSalin h = SalinBuku(buku);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    qint64 semuaBaris = 0;
    for (const QStringList& t : harapan)
        semuaBaris += t.size() - 1;
    EXPECT_EQ(semuaBaris, 22);
    EXPECT_EQ(h.tabel, semuaTabel);
    EXPECT_EQ(h.baris, semuaBaris);
    EXPECT_EQ(h.pesan, QStringLiteral("Buku disalin ke server: %1 tabel, 22 baris.").arg(semuaTabel));
    EXPECT_EQ(isiTabel(KoneksiDB, tabel), harapan);
    EXPECT_EQ(bukuTidakSeimbang(awal), QStringList());
    KodeUser = "admin";
    EXPECT_TRUE(PunyaHak("AkunKasA"));

    // The server goes on from the file's counters and balances.
    const QString faktur = AmbilFaktur(ModulPenerimaanKas(), +1);
    EXPECT_TRUE(faktur.endsWith("-0002")) << faktur.toStdString();
    const HasilSimpan lagi =
        SimpanBaru(ModulPenerimaanKas(), baris({{"Faktur", faktur}, {"Jumlah", "5000"}, {"AkunKontakKode", "C1"},
                                                {"AkunKasKode", "K1"}, {"Keterangan", "Sesudah pindah"}}));
    ASSERT_TRUE(lagi.berhasil) << lagi.pesan.toStdString();
    // 1,000,000 + 150,000 received - 30,000 moved + 500,000 borrowed + 5,000.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), "1625000");
    EXPECT_EQ(bukuTidakSeimbang(awal), QStringList());
    EXPECT_EQ(gabungKolom("SELECT Faktur FROM PenerimaanKas ORDER BY rowid"), "PEN-1," + faktur);
}

TEST_F(SalinBukuServerTest, ATargetHoldingRowsIsRefusedAndAFailedCopyLeavesNothing)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '10')");
    serverKosong();
    ASSERT_TRUE(SalinBuku(buku).berhasil);
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '99'");

    const HasilSalin lagi = SalinBuku(buku);
    EXPECT_FALSE(lagi.berhasil);
    EXPECT_EQ(lagi.pesan, "Database tujuan sudah berisi data (tabel akunkas). Buku hanya dapat disalin ke database "
                          "yang masih kosong. Tidak ada yang disalin.");
    EXPECT_EQ(gabungKolom("SELECT Kode || '=' || Saldo FROM AkunKas"), "K1=99");

    // Names in the book that are no plain identifiers never reach the
    // server's statements.
    const struct {
        const char* buat;
        const char* hapus;
    } namaAsing[] = {
        {"CREATE TABLE \"AkunKas; DROP TABLE AkunKas\" (Kode TEXT)", "DROP TABLE \"AkunKas; DROP TABLE AkunKas\""},
        {"CREATE TABLE Daftar (\"Kode) VALUES ('x'); --\" TEXT)", "DROP TABLE Daftar"},
    };
    for (const auto& n : namaAsing) {
        SCOPED_TRACE(n.buat);
        buku.execScript(n.buat);
        serverKosong();
        const HasilSalin ditolak = SalinBuku(buku);
        EXPECT_FALSE(ditolak.berhasil);
        EXPECT_TRUE(ditolak.pesan.startsWith("Buku memuat tabel atau kolom dengan nama yang tidak sah"))
            << ditolak.pesan.toStdString();
        EXPECT_EQ(KoneksiDB.tables(), QStringList());
        buku.execScript(n.hapus);
    }

    // A value the server cannot hold stops the copy: nothing of it stays,
    // not even the tables.
    buku.exec("INSERT INTO MasterUser (Kode, Nama, AkunKas) VALUES ('x', 'X', 'barangkali')");
    serverKosong();
    const HasilSalin gagal = SalinBuku(buku);
    EXPECT_FALSE(gagal.berhasil);
    EXPECT_TRUE(gagal.pesan.startsWith("Buku tidak dapat disalin ke server. Tidak ada yang disalin.\n"))
        << gagal.pesan.toStdString();
    EXPECT_EQ(KoneksiDB.tables(), QStringList());
}

TEST_F(SalinBukuServerTest, CodesDistinctInTheFileStayDistinctOnTheServer)
{
    // Case is folded for A-Z alone in the file: these are two codes each.
    const QStringList kode = {"\u00c9LAN", "\u00e9lan", "\u00c4rger", "\u00e4rger", "\u01c5", "\u01c6"};
    for (int i = 0; i < kode.size(); ++i) {
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, '0')", {kode[i], QString::number(i)});
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES (?, ?)", {kode[i], QString::number(i)});
    }
    serverKosong();
    const HasilSalin h = SalinBuku(buku);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    for (int i = 0; i < kode.size(); ++i) {
        SCOPED_TRACE(kode[i].toStdString());
        for (const char* tabel : {"AkunKas", "AkunKontak"})
            EXPECT_EQ(gabungKolom(QStringLiteral("SELECT Nama FROM %1 WHERE Kode = ?").arg(tabel), {kode[i]}).toStdString(),
                      QString::number(i).toStdString());
    }
}

TEST_F(SalinBukuServerTest, TheToolPreparesAServerDatabaseAndCopiesABookToIt)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '10')");
    const QString siap = serverKosong();
    const QString salinan = serverKosong();
    KoneksiDB = db::Connection();
    QString keluaran;
    EXPECT_EQ(jalankanAlat({siap}, &keluaran), 0) << keluaran.toStdString();
    EXPECT_EQ(keluaran, "Database server disiapkan: " + siap);
    const db::Connection c = db::Connection::connect(siap, QString());
    for (const QString& t : TabelRepair() + QStringList{"Pengaturan"}) {
        QStringList nama;
        for (const KolomSkema& k : KolomTabel(t))
            nama << k.nama;
        EXPECT_EQ(c.columns(t), nama) << t.toStdString();
    }

    EXPECT_EQ(jalankanAlat({buku.path(), salinan}, &keluaran), 0) << keluaran.toStdString();
    EXPECT_EQ(keluaran, QStringLiteral("Buku disalin ke server: %1 tabel, 1 baris.").arg(tata_letak::jumlahTabelBuku()));
    EXPECT_EQ(jalankanAlat({buku.path(), salinan}, &keluaran), 1);
    EXPECT_TRUE(keluaran.startsWith("Database tujuan sudah berisi data")) << keluaran.toStdString();
    EXPECT_EQ(jalankanAlat({buku.path(), "postgresql://kasir:rahasia@%2Ftidak-ada/buku"}, &keluaran), 1);
    EXPECT_FALSE(keluaran.contains("rahasia")) << keluaran.toStdString();
}

// Server databases by their locale: the preparation, the copy and the tool
// refuse every one that folds letters beyond A-Z, and write nothing to it.
TEST_F(SalinBukuServerTest, ADatabaseFoldingBeyondAZIsRefusedAndKeptAsItWas)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('\u00c9LAN', 'Besar', '1'), "
                   "('\u00e9lan', 'Kecil', '2')");
    const QString perintah =
        "CREATE DATABASE buku TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LC_COLLATE 'C' LC_CTYPE 'C'";
    const struct {
        const char* lokal;
        // Empty: the database may hold a book.
        const char* tolak;
    } kasus[] = {
        {"LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'", "LC_CTYPE C.UTF-8"},
        {"LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'", "LC_CTYPE C.UTF-8"},
        {"LOCALE_PROVIDER icu ICU_LOCALE 'en' LC_COLLATE 'C' LC_CTYPE 'C'", "LC_CTYPE C, LOCALE_PROVIDER icu"},
        {"LC_COLLATE 'C.UTF-8' LC_CTYPE 'C'", ""},
        {"LOCALE_PROVIDER libc LC_COLLATE 'POSIX' LC_CTYPE 'POSIX'", ""},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.lokal);
        const QString tolak = QString::fromUtf8(k.tolak);
        const QString pesan =
            tolak.isEmpty()
                ? QString()
                : "Database server ini tidak dapat dipakai untuk buku: database ini menyamakan huruf besar dan "
                  "kecil di luar A-Z (" +
                      tolak +
                      "), sehingga kode seperti \"\u00c9LAN\" dan \"\u00e9lan\" dianggap sama, tidak seperti di "
                      "file buku. Buat database dengan LC_CTYPE 'C', misalnya dengan perintah di bawah. Database "
                      "ini tidak diubah.\n" +
                      perintah;

        // "Repair Table", as the program runs it on the server.
        const QString siap = BuatDatabaseServerUjiLokal(k.lokal);
        ASSERT_FALSE(siap.isEmpty());
        server << siap;
        LokasiDB = siap;
        ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
        EXPECT_EQ(TolakanLipatanHuruf().toStdString(), pesan.toStdString());
        QString alasan;
        EXPECT_EQ(RepairTable(&alasan), tolak.isEmpty());
        EXPECT_EQ(alasan.toStdString(), pesan.toStdString());
        EXPECT_FALSE(KoneksiDB.inTransaction());
        KoneksiDB = db::Connection();
        EXPECT_EQ(isiServer(siap).toStdString(), tolak.isEmpty() ? QStringLiteral("%1|1").arg(tata_letak::jumlahTabelBuku()).toStdString() : "0|0");

        // The copy of a book whose codes differ beyond A-Z alone.
        const QString salinan = BuatDatabaseServerUjiLokal(k.lokal);
        server << salinan;
        LokasiDB = salinan;
        ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
        const HasilSalin h = SalinBuku(buku);
        EXPECT_EQ(h.berhasil, tolak.isEmpty()) << h.pesan.toStdString();
        if (tolak.isEmpty()) {
            EXPECT_EQ(gabungKolom("SELECT Nama FROM AkunKas WHERE Kode = ?", {"\u00e9lan"}).toStdString(), "Kecil");
        } else {
            EXPECT_EQ(h.pesan.toStdString(), pesan.toStdString());
        }
        KoneksiDB = db::Connection();
        EXPECT_EQ(isiServer(salinan).toStdString(), tolak.isEmpty() ? QStringLiteral("%1|1").arg(tata_letak::jumlahTabelBuku()).toStdString() : "0|0");

        // The tool, preparing and copying.
        for (const QStringList& argumen : {QStringList{}, QStringList{buku.path()}}) {
            const QString alamat = BuatDatabaseServerUjiLokal(k.lokal);
            server << alamat;
            QString keluaran;
            const int status = jalankanAlat(argumen + QStringList{alamat}, &keluaran);
            EXPECT_EQ(status, tolak.isEmpty() ? 0 : 1) << keluaran.toStdString();
            if (!tolak.isEmpty()) {
                EXPECT_EQ(keluaran.toStdString(), pesan.toStdString());
            }
            EXPECT_EQ(isiServer(alamat).toStdString(), tolak.isEmpty() ? QStringLiteral("%1|1").arg(tata_letak::jumlahTabelBuku()).toStdString() : "0|0");
        }
    }
}

}  // namespace
