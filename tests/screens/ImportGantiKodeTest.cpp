// An import row that finds a stored cash account or contact and gives it
// another code (found by its name in "UPDATE COLOM 2 BASED", or the same code
// in other capitals) renames it as the register's dialog does: every
// transaction, debt, payment and journal row naming the old code follows, in
// the import's transaction, and the open lists of every table it touched
// refill when they next come to the front. Rows are written in the sheet's
// order, so a sheet that swaps or chains codes leaves no row naming a code
// that is gone, and the closing message says which codes were renamed and
// which rows were refused. No row takes the transfers' journal party for its
// code, and a contact that holds it from before leaves the transfers' journal
// rows alone. Driven through the import screen, on both engines.

#include "core/GantiKode.h"
#include "core/Global.h"
#include "core/Perubahan.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/ImportUji.h"
#include "support/BarisBerkode.h"
#include "support/BukuContoh.h"
#include "support/BukuXlsUji.h"
#include "support/JejakSql.h"
#include "support/LayarUji.h"
#include "support/ServerUji.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"
#include "transactions/receivables/ModulPiutang.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using platform::MessageScript;

using barisberkode::kTabel;
using barisberkode::Tabel;

// Beside the rows naming C1 and K1, a receipt of contact C2 into K2.
const QVariantMap kPenerimaanC2 = {
    {"AkunKontakKode", "C2"}, {"AkunKontakNama", "Ani"}, {"AkunKontakAlamat", ""}, {"AkunKontakTelpon", "0813"},
    {"AkunKontakKategori", "Toko"}, {"AkunKasKode", "K2"}, {"AkunKasNama", "Bank"}};

// The codes every row names, table by table, before any import.
const QString kKodeAwal = "PenerimaanKas=C1/K1 C2/K2 | PengeluaranKas=C1/K1 | MutasiKas=K1/K2 | Hutang=C1/K1 | "
                          "BayarHutang=C1/K1 | Piutang=C1/K1 | BayarPiutang=C1/K1 | "
                          "CashFlow=BAY-1:C1/K1 BAY-2:C1/K1 CAS-1:C1/K1 HUT-1:C1/K1 MUT-1-kas-asal:MutasiKas/K1 "
                          "MUT-1-kas-tujuan:MutasiKas/K2 PEN-1:C1/K1 PEN-2:C1/K1 PEN-3:C2/K2 PIU-1:C1/K1";

// kKodeAwal with the codes of `peta` replaced all at once (C1 -> C2 while
// C2 -> C4 gives C2 only where C1 stood).
QString kodeSesudah(const QHash<QString, QString>& peta)
{
    QString hasil;
    qsizetype dari = 0;
    static const QRegularExpression kode(QStringLiteral("\\b[CK][0-9]\\b"));
    for (auto it = kode.globalMatch(kKodeAwal); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        hasil += kKodeAwal.mid(dari, m.capturedStart() - dari) + peta.value(m.captured(), m.captured());
        dari = m.capturedEnd();
    }
    return hasil + kKodeAwal.mid(dari);
}

class ImportGantiKodeTest : public ImportUjiMesin {
protected:
    void SetUp() override
    {
        ImportUjiMesin::SetUp();
        if (IsSkipped())
            return;
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiBuku();
    }

    static void isiBuku()
    {
        barisberkode::isiBuku();
        QVariantMap isi = barisC1K1("PEN-3", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "Awal", "10");
        isi.insert(kPenerimaanC2);
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), isi);
        ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    }
    // The books as they were before the test's first import.
    static void isiUlangBuku()
    {
        QStringList tabel{"AkunKas", "AkunKontak"};
        for (const Tabel& t : kTabel)
            tabel << QString::fromLatin1(t.tabel);
        for (const QString& t : tabel)
            KoneksiDB.exec(QStringLiteral("DELETE FROM %1").arg(t));
        isiBuku();
    }

    // The codes every row names, table by table.
    static QString kode() { return barisberkode::kodeTiapTabel(); }
    // "Kode=Nama" of a register, in the order its rows were stored.
    static QString register_(const QString& tabel)
    {
        return gabungKolom(QStringLiteral("SELECT coalesce(Kode, '') || '=' || Nama FROM %1 ORDER BY rowid").arg(tabel),
                           {}, " ");
    }
    // Each code a row names that no register row holds (compared as the
    // saves look codes up: trimmed, without regard to case), "table.column:code".
    static QStringList tanpaInduk()
    {
        QStringList hasil;
        for (const QString& induk : {QStringLiteral("AkunKontak"), QStringLiteral("AkunKas")}) {
            QStringList ada;
            KoneksiDB.forEach(QStringLiteral("SELECT Kode FROM %1").arg(induk), {},
                              [&](const QVariantList& k) { ada << k.value(0).toString(); });
            for (const KolomRujukan& r : RujukanKe(induk)) {
                KoneksiDB.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(r.kolom, r.tabel), {},
                                  [&](const QVariantList& baris) {
                                      const QString kode = baris.value(0).toString().trimmed();
                                      // A transfer's journal party is no contact.
                                      if (kode.isEmpty() || kode == "MutasiKas")
                                          return;
                                      if (!ada.contains(kode, Qt::CaseInsensitive))
                                          hasil << r.tabel + "." + r.kolom + ":" + kode;
                                  });
            }
        }
        return hasil;
    }

    // An .xls of one sheet "Data" whose columns are Kode and Nama, one row
    // per pair (sheet rows 2, 3, ...).
    QString sheet(const QString& nama, const QVector<QPair<QString, QString>>& baris)
    {
        using namespace xlsuji;
        QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama");
        quint16 r = 0;
        for (const auto& [kode, namaBaris] : baris) {
            ++r;
            if (!kode.isEmpty())
                sel += teks(r, 0, kode);
            if (!namaBaris.isEmpty())
                sel += teks(r, 1, namaBaris);
        }
        const QString path = folder.filePath(nama);
        EXPECT_TRUE(tulisXls(path, streamBuku("Data", sel, quint32(r + 1), 2)));
        return path;
    }

    // Imports the file's sheet "Data" through the screen of `Layar` in
    // `mode`; answers the closing message.
    template <class Layar>
    QString impor(const QString& file, const QString& mode)
    {
        buatLayar<Layar>();
        pilihFile(file);
        pilihSheet("Data");
        proses(mode);
        EXPECT_EQ(MessageScript::shown().size(), 2);
        return MessageScript::lastText();
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, ImportGantiKodeTest, KeduaMesin(), NamaMesin);

const QString kSelesai = QStringLiteral("Import sudah dilakukan    \n\n");

// A contact or cash account given another code, in both modes that can: the
// code is renamed in every row that names it, nothing else changes, the
// lists of every table touched are told once, and the message says it.
TEST_P(ImportGantiKodeTest, ACodeAnImportChangesIsRenamedInEveryRowThatNamesIt)
{
    const struct {
        const char* nama;
        bool kontak;
        const char* mode;
        QPair<QString, QString> baris;  // Kode, Nama of the sheet's one row
        QHash<QString, QString> peta;   // the codes renamed
        const char* register_;          // the register afterwards
        int barisLain;                  // rows of other tables rewritten
    } kasus[] = {
        {"a contact found by its name", true, "UPDATE COLOM 2 BASED", {"C9", "budi"}, {{"C1", "C9"}},
         "C9=budi C2=Ani C3=O'Neil & <Co>", 13},
        {"a contact's capitals", true, "NORMAL", {"c1", ""}, {{"C1", "c1"}}, "c1=Budi C2=Ani C3=O'Neil & <Co>", 13},
        {"a cash account found by its name", false, " update colom 2 based ", {"KB", "Kas Besar"}, {{"K1", "KB"}},
         "KB=Kas Besar K2=Bank", 15},
        {"a cash account's capitals", false, "UPDATE COLOM 1 BASED", {"k1", "Kas Utama"}, {{"K1", "k1"}},
         "k1=Kas Utama K2=Bank", 15},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        isiUlangBuku();
        ASSERT_EQ(kode(), kKodeAwal);
        const QString tabel = k.kontak ? "AkunKontak" : "AkunKas";
        const QString lama = k.peta.keys().first();
        const QString file = sheet(QStringLiteral("%1.xls").arg(k.nama), {k.baris});
        QSignalSpy umumkan(&PerubahanData::instance(), &PerubahanData::tabelBerubah);
        const QString pesan = k.kontak ? impor<AbAkunKontakImport>(file, k.mode) : impor<AaAkunKasImport>(file, k.mode);

        EXPECT_EQ(pesan, kSelesai + QStringLiteral("Disimpan: 1 baris (0 baru, 1 diubah)\n"
                                                   "Tidak disimpan: 0 baris\n"
                                                   "Kode diganti: 1 baris\n"
                                                   "- baris 2: Kode \"%1\" menjadi \"%2\", juga di %3 baris transaksi "
                                                   "yang memakainya")
                                        .arg(lama, k.peta.value(lama))
                                        .arg(k.barisLain));
        EXPECT_EQ(register_(tabel), QString::fromUtf8(k.register_));
        EXPECT_EQ(kode(), kodeSesudah(k.peta));
        EXPECT_EQ(tanpaInduk(), QStringList());
        ASSERT_EQ(umumkan.count(), 1);
        QStringList harap{tabel};
        for (const KolomRujukan& r : RujukanKe(tabel)) {
            if (!harap.contains(r.tabel))
                harap << r.tabel;
        }
        EXPECT_EQ(umumkan.at(0).at(0).toStringList(), harap);
    }
}

using barisberkode::bayar;

// The treasurer's case: the receipts list is open on contact C1 when a
// contact import finds Budi by his name and gives him C9. Brought to the
// front, the list holds no C1 any more; filtered by C9 it shows his receipt;
// and his payable is paid as before.
TEST_P(ImportGantiKodeTest, AnOpenListFilteredByTheNewCodeShowsTheRowsAndThePayableIsPaid)
{
    std::unique_ptr<CdPenerimaanKas> daftar(new CdPenerimaanKas());
    daftar->resize(1100, 640);
    daftar->show();
    ASSERT_TRUE(tungguDaftarUtuh(daftar.get()));
    pilih(daftar->TxtAkunKontakKode, "C1");
    ASSERT_TRUE(tungguDaftarUtuh(daftar.get()));
    ASSERT_EQ(kolom(daftar->LV1, 1), QStringList({"PEN-1"}));

    const QString pesan = impor<AbAkunKontakImport>(sheet("kontak.xls", {{"C9", "Budi"}}), "UPDATE COLOM 2 BASED");
    EXPECT_TRUE(pesan.contains("- baris 2: Kode \"C1\" menjadi \"C9\"")) << pesan.toStdString();
    // The list refills when it comes to the front: now, or already as the
    // import screen closed, as a busy machine may order the two windows'
    // activations. Either way it then shows the books as the rename left them.
    daftar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(daftar.get()));
    ASSERT_TRUE(tungguDaftarUtuh(daftar.get()));
    EXPECT_FALSE(daftar->perluIsiUlang());
    EXPECT_EQ(daftar->LV1->rowCount(), 0) << "no receipt names C1 any more";
    QStringList pilihan = isiSetelahFokus(daftar->TxtAkunKontakKode);
    pilihan.sort();
    EXPECT_EQ(pilihan, QStringList({"C2", "C9", "SEMUA"}));
    pilih(daftar->TxtAkunKontakKode, "C9");
    ASSERT_TRUE(tungguDaftarUtuh(daftar.get()));
    EXPECT_EQ(kolom(daftar->LV1, 1), QStringList({"PEN-1"}));
    daftar.reset();

    EXPECT_EQ(bayar<CfHutang>("HUT-1", "100", "K1"), "");
    EXPECT_EQ(gabungKolom("SELECT Faktur || '=' || Dibayar || '/' || Sisa FROM Hutang"), "HUT-1=110/449890");
    EXPECT_EQ(gabungKolom("SELECT AkunKontakKode FROM BayarHutang ORDER BY Faktur"), "C9,C9");
    EXPECT_EQ(tanpaInduk(), QStringList());
}

// Sheets that rename two codes, chain them, swap them or free one for a new
// row, read in the sheet's order: each row renames against the register as
// the rows before it left it. No row is left naming a code that is gone, and
// the message names each rename and each refusal.
TEST_P(ImportGantiKodeTest, TwoRenamesChainsAndSwapsLeaveNoRowNamingAGoneCode)
{
    const QString dipakai = QStringLiteral("- baris %1: Kode \"%2\" sudah dipakai data lain");
    const QString diganti = QStringLiteral("- baris %1: Kode \"%2\" menjadi \"%3\", juga di %4 baris transaksi yang "
                                           "memakainya");
    const struct {
        const char* nama;
        QVector<QPair<QString, QString>> baris;
        QHash<QString, QString> peta;  // the rows' codes afterwards
        const char* kontak;            // the register afterwards
        QStringList pesan;             // the message's lines after "Import sudah dilakukan"
    } kasus[] = {
        {"two codes",
         {{"C9", "Budi"}, {"C8", "Ani"}},
         {{"C1", "C9"}, {"C2", "C8"}},
         "C9=Budi C8=Ani C3=O'Neil & <Co>",
         {"Disimpan: 2 baris (0 baru, 2 diubah)", "Tidak disimpan: 0 baris", "Kode diganti: 2 baris",
          diganti.arg(2).arg("C1", "C9").arg(13), diganti.arg(3).arg("C2", "C8").arg(2)}},
        {"a chain whose freed code is taken next",
         {{"C4", "Ani"}, {"C2", "Budi"}},
         {{"C2", "C4"}, {"C1", "C2"}},
         "C2=Budi C4=Ani C3=O'Neil & <Co>",
         {"Disimpan: 2 baris (0 baru, 2 diubah)", "Tidak disimpan: 0 baris", "Kode diganti: 2 baris",
          diganti.arg(2).arg("C2", "C4").arg(2), diganti.arg(3).arg("C1", "C2").arg(13)}},
        {"a chain the other way round",
         {{"C2", "Budi"}, {"C4", "Ani"}},
         {{"C2", "C4"}},
         "C1=Budi C4=Ani C3=O'Neil & <Co>",
         {"Disimpan: 1 baris (0 baru, 1 diubah)", "Tidak disimpan: 1 baris", dipakai.arg(2).arg("C2"),
          "Kode diganti: 1 baris", diganti.arg(3).arg("C2", "C4").arg(2)}},
        {"a swap",
         {{"C2", "Budi"}, {"C1", "Ani"}},
         {},
         "C1=Budi C2=Ani C3=O'Neil & <Co>",
         {"Disimpan: 0 baris", "Tidak disimpan: 2 baris", dipakai.arg(2).arg("C2"), dipakai.arg(3).arg("C1")}},
        {"one code renamed twice",
         {{"C9", "Budi"}, {"C8", "budi"}},
         {{"C1", "C8"}},
         "C8=budi C2=Ani C3=O'Neil & <Co>",
         {"Disimpan: 2 baris (0 baru, 1 diubah, 1 mengganti baris sebelumnya)", "Tidak disimpan: 0 baris",
          "Berulang di sheet ini: 1 baris", "- baris 3: Nama \"budi\" sama dengan baris 2; baris 2 diganti",
          "Kode diganti: 2 baris", diganti.arg(2).arg("C1", "C9").arg(13), diganti.arg(3).arg("C9", "C8").arg(13)}},
        {"a freed code taken by a new contact",
         {{"C9", "Budi"}, {"C1", "Baru"}},
         {{"C1", "C9"}},
         "C9=Budi C2=Ani C3=O'Neil & <Co> C1=Baru",
         {"Disimpan: 2 baris (1 baru, 1 diubah)", "Tidak disimpan: 0 baris", "Kode diganti: 1 baris",
          diganti.arg(2).arg("C1", "C9").arg(13)}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        isiUlangBuku();
        const QString pesan =
            impor<AbAkunKontakImport>(sheet(QStringLiteral("%1.xls").arg(k.nama), k.baris), "UPDATE COLOM 2 BASED");
        EXPECT_EQ(pesan, kSelesai + k.pesan.join('\n'));
        EXPECT_EQ(register_("AkunKontak"), QString::fromUtf8(k.kontak));
        EXPECT_EQ(kode(), kodeSesudah(k.peta));
        EXPECT_EQ(tanpaInduk(), QStringList());
    }
}

// A contact stored without a code, found by its name and given one, names
// no rows before: rows whose contact code is empty keep it empty.
TEST_P(ImportGantiKodeTest, AContactWithoutACodeGivenOneTakesNoRowsOfEmptyCodes)
{
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('', 'Tanpa Kode')");
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, AkunKontakKode, AkunKasKode, Jumlah) VALUES "
                   "('X-1', '', 'K1', '1'), ('X-2', ' ', 'K1', '1')");
    const QString pesan = impor<AbAkunKontakImport>(sheet("kosong.xls", {{"C7", "Tanpa Kode"}}), "UPDATE COLOM 2 BASED");
    EXPECT_EQ(pesan, kSelesai + "Disimpan: 1 baris (0 baru, 1 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(register_("AkunKontak"), "C1=Budi C2=Ani C3=O'Neil & <Co> C7=Tanpa Kode");
    EXPECT_EQ(gabungKolom("SELECT '[' || AkunKontakKode || ']' FROM PenerimaanKas WHERE Faktur LIKE 'X-%' "
                          "ORDER BY Faktur"),
              "[],[ ]");
    EXPECT_EQ(kode(), QString(kKodeAwal).replace("PenerimaanKas=C1/K1 C2/K2", "PenerimaanKas=C1/K1 C2/K2 /K1  /K1"));
}

// A big sheet of new contacts with one row that changes a stored code's
// capitals: on the file its block of new rows meets the stored code, is
// undone and written row by row, and the rename is made there; the blocks
// before and after go in whole. The server writes row by row throughout.
TEST_P(ImportGantiKodeTest, ARenameInTheMiddleOfABlockOfNewRowsIsMadeRowByRow)
{
    QVector<QPair<QString, QString>> baris;
    for (int r = 1; r <= 600; ++r)
        baris.push_back({QStringLiteral("A%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("Anggota %1").arg(r)});
    baris[399] = {"c1", "Budi Santoso"};
    const QString file = sheet("besar.xls", baris);
    JejakSql jejak;
    const QString pesan = impor<AbAkunKontakImport>(file, "NORMAL");
    EXPECT_EQ(pesan, kSelesai + "Disimpan: 600 baris (599 baru, 1 diubah)\n"
                                "Tidak disimpan: 0 baris\n"
                                "Kode diganti: 1 baris\n"
                                "- baris 401: Kode \"C1\" menjadi \"c1\", juga di 13 baris transaksi yang memakainya");
    EXPECT_EQ(kode(), kodeSesudah({{"C1", "c1"}}));
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKontak WHERE Kode = 'c1'").toString(), "Budi Santoso");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 602);
    EXPECT_EQ(tanpaInduk(), QStringList());
    const bool file_ = mesin == db::Engine::File;
    EXPECT_EQ(jejak.diawali("SAVEPOINT").size(), file_ ? 3 : 0);
    EXPECT_EQ(jejak.diawali("RELEASE").size(), file_ ? 2 : 0) << "the first and the last block went in whole";
}

// The transfers' journal party is no contact's code: a sheet row that
// would store it (new, or a rename to it, in any capitals) is refused and
// named, the rows beside it go in; in a block of new rows on the file as
// row by row. A contact holding it from before keeps it when its row
// brings it unchanged, and renamed takes its receipt and that receipt's
// journal row, not the transfer's two journal rows: the message counts two.
TEST_P(ImportGantiKodeTest, NoRowTakesTheTransfersJournalPartyAndOneHoldingItLeavesTheTransfers)
{
    const QString tolak = QStringLiteral("- baris %1: Kode \"%2\" tidak dapat dipakai untuk kontak: \"MutasiKas\" "
                                         "adalah pihak pada jurnal setiap Mutasi Kas, bukan kontak");
    const QString jurnal = "SELECT Faktur || ':' || PihakKode FROM CashFlow WHERE Faktur LIKE 'MUT-%' OR "
                           "Faktur = 'PEN-9' ORDER BY Faktur";
    const struct {
        const char* nama;
        bool lama;  // a contact coded "mutasikas" with a receipt PEN-9 stands in the book
        const char* mode;
        QVector<QPair<QString, QString>> baris;
        const char* kontak;  // the register afterwards
        const char* jurnal;  // the transfer's and PEN-9's journal parties afterwards
        QStringList pesan;
    } kasus[] = {
        {"a new contact",
         false,
         "NORMAL",
         {{"MUTASIKAS", "Toko M"}, {"C4", "Dewi"}},
         "C1=Budi C2=Ani C3=O'Neil & <Co> C4=Dewi",
         "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas",
         {"Disimpan: 1 baris (1 baru, 0 diubah)", "Tidak disimpan: 1 baris", tolak.arg(2).arg("MUTASIKAS")}},
        {"a rename to it",
         false,
         "UPDATE COLOM 2 BASED",
         {{"mutasikas", "Ani"}},
         "C1=Budi C2=Ani C3=O'Neil & <Co>",
         "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas",
         {"Disimpan: 0 baris", "Tidak disimpan: 1 baris", tolak.arg(2).arg("mutasikas")}},
        {"its capitals changed",
         true,
         "NORMAL",
         {{"MutasiKas", "Toko N"}},
         "C1=Budi C2=Ani C3=O'Neil & <Co> mutasikas=Toko M",
         "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas,PEN-9:mutasikas",
         {"Disimpan: 0 baris", "Tidak disimpan: 1 baris", tolak.arg(2).arg("MutasiKas")}},
        {"its row unchanged",
         true,
         "NORMAL",
         {{"mutasikas", "Toko N"}},
         "C1=Budi C2=Ani C3=O'Neil & <Co> mutasikas=Toko N",
         "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas,PEN-9:mutasikas",
         {"Disimpan: 1 baris (0 baru, 1 diubah)", "Tidak disimpan: 0 baris"}},
        {"renamed",
         true,
         "UPDATE COLOM 2 BASED",
         {{"C7", "Toko M"}},
         "C1=Budi C2=Ani C3=O'Neil & <Co> C7=Toko M",
         "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas,PEN-9:C7",
         {"Disimpan: 1 baris (0 baru, 1 diubah)", "Tidak disimpan: 0 baris", "Kode diganti: 1 baris",
          "- baris 2: Kode \"mutasikas\" menjadi \"C7\", juga di 2 baris transaksi yang memakainya"}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        isiUlangBuku();
        if (k.lama) {
            KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('mutasikas', 'Toko M')");
            QVariantMap isi = barisC1K1("PEN-9", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "Awal", "10");
            isi.insert("AkunKontakKode", "mutasikas");
            isi.insert("AkunKontakNama", "Toko M");
            const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), isi);
            ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
        }
        const QString pesan =
            impor<AbAkunKontakImport>(sheet(QStringLiteral("%1.xls").arg(k.nama), k.baris), k.mode);
        EXPECT_EQ(pesan, kSelesai + k.pesan.join('\n'));
        EXPECT_EQ(register_("AkunKontak"), QString::fromUtf8(k.kontak));
        EXPECT_EQ(gabungKolom(jurnal), QString::fromLatin1(k.jurnal));
        KoneksiDB.exec("DELETE FROM PenerimaanKas WHERE Faktur = 'PEN-9'");
        KoneksiDB.exec("DELETE FROM CashFlow WHERE Faktur = 'PEN-9'");
        EXPECT_EQ(kode(), kKodeAwal);
    }
}

// In the middle of a big sheet of new contacts: on the file its block meets
// the refused code, is written row by row there, and only that row is left
// out.
TEST_P(ImportGantiKodeTest, TheTransfersPartyInABlockOfNewRowsIsLeftOutAlone)
{
    QVector<QPair<QString, QString>> baris;
    for (int r = 1; r <= 600; ++r)
        baris.push_back({QStringLiteral("A%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("Anggota %1").arg(r)});
    baris[399] = {"mutasiKAS", "Toko M"};
    const QString pesan = impor<AbAkunKontakImport>(sheet("besar.xls", baris), "NORMAL");
    EXPECT_EQ(pesan, kSelesai + "Disimpan: 599 baris (599 baru, 0 diubah)\n"
                                "Tidak disimpan: 1 baris\n"
                                "- baris 401: Kode \"mutasiKAS\" tidak dapat dipakai untuk kontak: \"MutasiKas\" "
                                "adalah pihak pada jurnal setiap Mutasi Kas, bukan kontak");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 602);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak WHERE Kode = 'MutasiKas'").toInt(), 0);
    EXPECT_EQ(kode(), kKodeAwal);
}

}  // namespace
