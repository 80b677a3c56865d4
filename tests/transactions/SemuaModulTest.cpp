// What every transaction module does alike, run over all of them from one
// table: the amount a person types, the numbers a row takes and draws, an
// update of a row whose journal rows were deleted, and deleting from the list.

#include "DialogTransaksiFixture.h"

#include "core/Skema.h"
#include "platform/Db.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/EscapeUji.h"
#include "support/HakUji.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "support/PrintTo.h"
#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/pattern/LayarTransaksi.h"
#include "transactions/pattern/PickerTransaksi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <QSet>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using platform::MsgAnswer;

// A registered transaction module with what the tests type into it.
struct Modul {
    QString nama;
    const ModulTransaksi* deskripsi = nullptr;
    PembuatJendela layar;
    PembuatJendela dialog;
    // A complete entry: the boxes of these columns take these texts, in
    // order, after the number was drawn; "%1" stands for the amount.
    QVector<QPair<QString, QString>> isian;

    const ModulTransaksi& modul() const { return *deskripsi; }
    DialogTransaksi* buatDialog() const { return buatSebagai<DialogTransaksi>(dialog, nama); }
    LayarTransaksi* buatLayar() const { return buatSebagai<LayarTransaksi>(layar, nama); }
    // The amount box's column.
    QString kolomJumlah() const { return deskripsi->kolomJumlah.first(); }
    // The window names of the dialog's picker and of its lookup-list editor:
    // the form's own code, the list screen's class. A module that moves no
    // register row picks none.
    QString picker() const { return deskripsi->efek.isEmpty() ? QString() : namaKelas(layar) + "Cari"; }
    QString editor() const { return namaKelas(layar) + "Kategori"; }
};

void PrintTo(const Modul& m, std::ostream* os) { *os << m.nama.toStdString(); }

std::vector<Modul> semuaModul()
{
    std::vector<Modul> hasil;
    for (const ModulTransaksiTerdaftar& t : modulTransaksiTerdaftar())
        hasil.push_back({t.shell.nama, t.deskripsi, t.shell.layar, t.shell.dialog, isianContoh(*t.deskripsi, "%1")});
    return hasil;
}

// Two open debts of Budi (C1), X-1 of 500 in each debt table.
class BukuTest : public DialogTransaksiFixture {
protected:
    void SetUp() override
    {
        DialogTransaksiFixture::SetUp();
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '500', SaldoPiutang = '500' WHERE Kode = 'C1'");
        isiHutangX1("500");
    }
    // A dialog of module `m` in add mode with every box filled and `jumlah`
    // as the amount.
    static std::unique_ptr<DialogTransaksi> isi(const Modul& m, const QString& jumlah)
    {
        std::unique_ptr<DialogTransaksi> d(m.buatDialog());
        d->AturTambah();
        for (const auto& [kolom, teks] : m.isian) {
            QWidget* kotak = d->kotakKolom(kolom);
            EXPECT_NE(kotak, nullptr) << kolom.toStdString();
            if (kotak)
                aturKotak(kotak, QString(teks).replace(QLatin1String("%1"), jumlah));
        }
        return d;
    }
    static void klik(platform::CandyButton* tombol)
    {
        platform::MessageScript::clear();
        QTest::mouseClick(tombol, Qt::LeftButton);
    }
    static Modul modul(const char* nama)
    {
        for (const Modul& m : semuaModul()) {
            if (m.nama == QLatin1String(nama))
                return m;
        }
        throw std::invalid_argument(nama);
    }
};

// Two modules drawing numbers under one prefix, each from its own counter,
// saved in turn in the same minute: every number drawn is free.
TEST_F(BukuTest, AlternatingSavesUnderOnePrefixNeverMeetATakenNumber)
{
    const std::pair<const char*, const char*> kembar[] = {{"PenerimaanKas", "PengeluaranKas"}, {"BayarHutang", "BayarPiutang"}};
    for (const auto& [satu, dua] : kembar) {
        SCOPED_TRACE(satu);
        QStringList nomor;
        for (int i = 0; i < 30; ++i) {
            auto d = isi(modul(i % 2 ? dua : satu), "1");
            klik(d->CmdSimpan);
            ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << i << " " << pesanTerakhir().toStdString();
            nomor << d->txtFaktur->text();
        }
        EXPECT_EQ(nomor.size(), QSet<QString>(nomor.begin(), nomor.end()).size());
        EXPECT_EQ(nomor.first(), modul(satu).modul().prefiks + "202603051430-0001");
        EXPECT_EQ(nomor.last(), modul(satu).modul().prefiks + "202603051430-0030");
    }
}

// A module whose screens are the transaction pattern's is registered with
// the description they work from: the journal's checks, the rename of a
// code, the check of the codes a row names and the tests walk the registered
// descriptions, so a module registered without its own would skip them all.
TEST_F(BukuTest, EveryTransactionScreenIsRegisteredWithTheDescriptionItWorksFrom)
{
    int transaksi = 0;
    for (const ModulShell& m : modulTerdaftar()) {
        SCOPED_TRACE(m.nama.toStdString());
        std::unique_ptr<QWidget> layar(m.layar.buat());
        std::unique_ptr<QWidget> dialog(m.dialog ? m.dialog.buat() : nullptr);
        const auto* daftar = qobject_cast<LayarTransaksi*>(layar.get());
        const auto* entri = qobject_cast<DialogTransaksi*>(dialog.get());
        EXPECT_EQ(daftar != nullptr, entri != nullptr);
        const ModulTransaksi* deskripsi = DeskripsiTransaksi(m);
        if (!daftar && !entri) {
            EXPECT_EQ(deskripsi, nullptr);
            continue;
        }
        ++transaksi;
        ASSERT_NE(deskripsi, nullptr) << "registered without its description";
        EXPECT_EQ(m.nama, deskripsi->tabel);
        if (daftar) {
            EXPECT_EQ(daftar->aturanTransaksi().modul, deskripsi);
        }
        if (entri) {
            EXPECT_EQ(&entri->modul(), deskripsi);
        }
    }
    EXPECT_EQ(transaksi, SemuaDeskripsiTransaksi().size());
    EXPECT_GT(transaksi, 0);
}

class SemuaModulTest : public BukuTest, public ::testing::WithParamInterface<Modul> {
protected:
    const Modul& m = GetParam();

    std::unique_ptr<DialogTransaksi> isi(const QString& jumlah = QStringLiteral("12")) const
    {
        return BukuTest::isi(m, jumlah);
    }
    // A saved entry's number.
    QString simpanBaru(const QString& jumlah = QStringLiteral("12")) const
    {
        auto d = isi(jumlah);
        klik(d->CmdSimpan);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        return d->txtFaktur->text();
    }
    QString tabel() const { return m.modul().tabel; }
    // The amount of each journal row the entry owns, in order.
    QStringList jurnal(const QString& faktur) const
    {
        QStringList jumlah;
        const QStringList nomor = m.modul().tabel == "CashFlow" ? QStringList{faktur} : NomorJurnal(m.modul(), faktur);
        for (const QString& n : nomor)
            jumlah << teks("SELECT coalesce(KasMasuk, '') || '/' || coalesce(KasKeluar, '') FROM CashFlow WHERE Faktur = ?",
                           {n});
        return jumlah;
    }
    // The balances, the debts X-1 and the journal, to compare before and after.
    static QString buku()
    {
        QStringList s;
        for (const char* q :
             {"SELECT Kode || '=' || Saldo FROM AkunKas ORDER BY rowid",
              "SELECT Kode || '=' || coalesce(SaldoHutang, '') || '/' || coalesce(SaldoPiutang, '') "
              "FROM AkunKontak ORDER BY rowid",
              "SELECT Dibayar || '/' || Sisa || '/' || Status FROM Hutang WHERE Faktur = 'X-1'",
              "SELECT Dibayar || '/' || Sisa || '/' || Status FROM Piutang WHERE Faktur = 'X-1'",
              "SELECT Faktur || '=' || coalesce(KasMasuk, '') || '/' || coalesce(KasKeluar, '') "
              "FROM CashFlow ORDER BY rowid"})
            s << gabungKolom(q, {}, " ");
        return s.join(" | ");
    }
};

// "Baru" in a dialog opened with "Ubah": what follows is a new entry, saved
// beside the opened one, by the mouse or by the keyboard alone.
class BaruSemuaModulTest : public SemuaModulTest {
protected:
    // An entry stored at 23 February 10:36, opened with "Ubah" in a dialog
    // shown on the screen, and what the books hold of it.
    struct Terbuka {
        QString faktur;
        QString baris;
        QStringList jurnal;
        std::unique_ptr<DialogTransaksi> d;
    };
    Terbuka bukaTersimpan() const
    {
        Terbuka t;
        t.faktur = simpanBaru("12");
        KoneksiDB.exec(QStringLiteral("UPDATE %1 SET Tanggal = '2026-02-23 10:36:00' WHERE Faktur = ?").arg(tabel()),
                       {t.faktur});
        t.baris = baris(tabel(), t.faktur);
        t.jurnal = barisJurnal(t.faktur);
        t.d.reset(m.buatDialog());
        EXPECT_TRUE(t.d->AturEdit(t.faktur));
        t.d->show();
        t.d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.d.get()));
        return t;
    }
    // A stored row, every column with its text.
    static QString baris(const QString& tabel, const QString& faktur)
    {
        const db::RecordSet rs =
            KoneksiDB.query(QStringLiteral("SELECT * FROM %1 WHERE Faktur = ?").arg(tabel), {faktur});
        QStringList kolom;
        for (const QString& k : rs.columns())
            kolom << k + '=' + rs.text(k);
        return QString::number(rs.count()) + ": " + kolom.join(QStringLiteral(", "));
    }
    // The journal rows an entry owns, whole.
    QStringList barisJurnal(const QString& faktur) const
    {
        QStringList hasil;
        for (const QString& n : tabel() == "CashFlow" ? QStringList{faktur} : NomorJurnal(m.modul(), faktur))
            hasil << baris(QStringLiteral("CashFlow"), n);
        return hasil;
    }
    // The stored value each balance effect of the module moves, for the codes
    // the row `faktur` names.
    QVector<double> nilaiEfek(const QString& faktur) const
    {
        QVector<double> nilai;
        for (const EfekSaldo& e : m.modul().efek) {
            const QString kode =
                teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(e.kolomKode, tabel()), {faktur});
            nilai << teks(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(e.kolomSaldo, e.tabel, e.kolomKunci),
                          {kode})
                         .toDouble();
        }
        return nilai;
    }
    // The focus is in `kotak` (an editable combo's text box is its combo's).
    static bool diKotak(const QWidget* kotak)
    {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == kotak || kotak->isAncestorOf(f));
    }
    // Presses Tab until the focus is in `kotak`, going round the dialog once at most.
    static bool tabKe(const QWidget* kotak)
    {
        for (int i = 0; i < 80 && !diKotak(kotak) && QApplication::focusWidget(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return diKotak(kotak);
    }
    // Types the module's entry key by key with `jumlah` as its amount,
    // leaving out the columns in `tanpa`; each box is reached with Tab, or
    // with the mouse (a click into it) when `denganTab` is false.
    void ketikIsian(DialogTransaksi* d, const QString& jumlah, bool denganTab, const QStringList& tanpa = {}) const
    {
        for (const auto& [kolom, isian] : m.isian) {
            if (tanpa.contains(kolom))
                continue;
            SCOPED_TRACE(kolom.toStdString());
            QWidget* kotak = d->kotakKolom(kolom);
            ASSERT_NE(kotak, nullptr);
            if (denganTab) {
                ASSERT_TRUE(tabKe(kotak));
            } else {
                QWidget* sasaran = kotak;
                if (auto* c = qobject_cast<QComboBox*>(kotak))
                    sasaran = c->lineEdit();
                else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak))
                    sasaran = t->viewport();
                QTest::mouseClick(sasaran, Qt::LeftButton);
                ASSERT_TRUE(diKotak(kotak));
            }
            QTest::keyClicks(QApplication::focusWidget(), QString(isian).replace(QLatin1String("%1"), jumlah));
        }
    }
    // The read-only boxes of a dialog (names, balances and their previews)
    // by name.
    static QMap<QString, QString> kotakTerkunci(const DialogTransaksi* d)
    {
        QMap<QString, QString> hasil;
        for (const QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (e->isReadOnly() && !e->objectName().isEmpty() && !e->objectName().startsWith("qt_") &&
                e != d->txtFaktur && e != d->InfotxtTanggal)
                hasil.insert(e->objectName(), e->text());
        }
        return hasil;
    }
    // The dialog is one for a new entry, with `nomor` drawn (or none).
    static void untukEntriBaru(const DialogTransaksi* d, const QString& nomor)
    {
        EXPECT_EQ(d->txtFaktur->text(), nomor);
        EXPECT_FALSE(d->txtFaktur->isReadOnly());
        EXPECT_TRUE(d->txtFaktur->isEnabled());
        EXPECT_TRUE(d->CmdSimpan->isVisible());
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_FALSE(d->CmdSimpanEdit->isVisible());
        EXPECT_TRUE(d->CmdAutoPlus->isEnabled());
        EXPECT_TRUE(d->CmdAutoMin->isEnabled());
        EXPECT_FALSE(d->CmdCetak->isEnabled());
        EXPECT_FALSE(d->CmdCetakHTML->isEnabled());
        // The day shown stays.
        EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 2, 23));
        EXPECT_EQ(d->InfotxtTanggal->text(), "23-Feb-2026");
    }
    // What a freshly opened add dialog shows for the same entry typed in
    // (its previews reckon without any opened row).
    QMap<QString, QString> kotakTerkunciBaru(const QString& jumlah) const
    {
        std::unique_ptr<DialogTransaksi> segar(m.buatDialog());
        for (const auto& [kolom, isian] : m.isian)
            aturKotak(segar->kotakKolom(kolom), QString(isian).replace(QLatin1String("%1"), jumlah));
        return kotakTerkunci(segar.get());
    }
    // The entry typed after "Baru" was stored under `nomor` at the day shown
    // and midnight, as a new entry; `buka` is as stored before; the balances
    // moved by `jumlah` alone.
    void tersimpanBaru(const Terbuka& buka, const QString& nomor, double jumlah, const QVector<double>& sebelum) const
    {
        EXPECT_EQ(baris(tabel(), buka.faktur), buka.baris);
        EXPECT_EQ(barisJurnal(buka.faktur), buka.jurnal);
        EXPECT_EQ(teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(m.kolomJumlah(), tabel()), {nomor}),
                  QString::number(jumlah));
        EXPECT_EQ(teks(QStringLiteral("SELECT Tanggal FROM %1 WHERE Faktur = ?").arg(tabel()), {nomor}),
                  "2026-02-23 00:00:00");
        for (const auto& [kolom, isian] : m.isian) {
            if (kolom == "Keterangan") {
                EXPECT_EQ(teks(QStringLiteral("SELECT Keterangan FROM %1 WHERE Faktur = ?").arg(tabel()), {nomor}),
                          isian);
            }
        }
        const QStringList j = jurnal(nomor);
        EXPECT_EQ(j.size(), barisJurnal(buka.faktur).size());
        for (const QString& r : j)
            EXPECT_TRUE(r.split('/').contains(QString::number(jumlah))) << r.toStdString();
        const QVector<double> sesudah = nilaiEfek(buka.faktur);
        ASSERT_EQ(sesudah.size(), sebelum.size());
        for (int i = 0; i < sesudah.size(); ++i) {
            const EfekSaldo& e = m.modul().efek.at(i);
            EXPECT_EQ(sesudah.at(i), sebelum.at(i) + e.tanda * jumlah)
                << e.tabel.toStdString() << "." << e.kolomSaldo.toStdString();
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Modul, SemuaModulTest, ::testing::ValuesIn(semuaModul()),
                         [](const ::testing::TestParamInfo<Modul>& i) { return i.param.nama.toStdString(); });
INSTANTIATE_TEST_SUITE_P(Modul, BaruSemuaModulTest, ::testing::ValuesIn(semuaModul()),
                         [](const ::testing::TestParamInfo<Modul>& i) { return i.param.nama.toStdString(); });

// A column name the schema does not know is dropped from a save without a
// word: every column the module's description, its dialog's bindings, its
// journal rows and its list name stands in the table the program makes.
TEST_P(SemuaModulTest, EveryColumnTheModuleNamesIsInItsTable)
{
    QStringList hilang;
    const auto periksa = [&](const QString& tabel, const QString& kolom, const char* dari) {
        if (kolom.isEmpty())
            return;
        bool diSkema = false;
        for (const KolomSkema& k : KolomTabel(tabel))
            diSkema = diSkema || k.nama.compare(kolom, Qt::CaseInsensitive) == 0;
        const bool diTabel = KoneksiDB.columns(tabel).contains(kolom, Qt::CaseInsensitive);
        if (!diSkema || !diTabel)
            hilang << QStringLiteral("%1.%2 (%3)").arg(tabel, kolom, QString::fromLatin1(dari));
    };
    const ModulTransaksi& mt = m.modul();
    ASSERT_FALSE(KolomTabel(mt.tabel).isEmpty()) << tabel().toStdString();
    for (const QString& k : mt.kolomJumlah)
        periksa(mt.tabel, k, "amount");
    for (const EfekSaldo& e : mt.efek) {
        periksa(mt.tabel, e.kolomKode, "moved row's code");
        periksa(mt.tabel, e.kolomSebelum, "value before");
        periksa(e.tabel, e.kolomKunci, "moved row's key");
        periksa(e.tabel, e.kolomSaldo, "moved value");
        periksa(e.tabel, e.kolomStatus, "debt status");
    }

    auto d = isi();
    const QVariantMap baris = d->barisIsian();
    ASSERT_GE(baris.size(), m.isian.size());
    // The debt's present status, shown beside a payment: a payment's row
    // keeps none, so its box only shows and is never typed into.
    const QStringList hanyaTampil{"HutangStatus", "PiutangStatus"};
    for (const QString& k : baris.keys()) {
        if (hanyaTampil.contains(k)) {
            auto* kotak = qobject_cast<QLineEdit*>(d->kotakKolom(k));
            EXPECT_TRUE(kotak && kotak->isReadOnly()) << k.toStdString();
            continue;
        }
        periksa(mt.tabel, k, "dialog binding");
    }
    if (mt.jurnal) {
        const QVector<QVariantMap> jurnal = mt.jurnal(baris, 12);
        EXPECT_EQ(jurnal.size(), mt.akhiranJurnal.size());
        for (const QVariantMap& j : jurnal) {
            for (const QString& k : j.keys())
                periksa(QStringLiteral("CashFlow"), k, "journal row");
        }
    }

    std::unique_ptr<LayarTransaksi> layar(m.buatLayar());
    const AturanTransaksi& a = layar->aturanTransaksi();
    EXPECT_EQ(a.tabel, mt.tabel);
    const std::pair<const QStringList*, const char*> daftar[] = {
        {&a.kolom, "list column"}, {&a.kolomCari, "search column"}, {&a.kolomEksport, "workbook column"}};
    for (const auto& [kolom, dari] : daftar) {
        for (const QString& k : *kolom)
            periksa(a.tabel, k, dari);
    }
    for (const FilterTransaksi& f : a.filter)
        periksa(a.tabel, f.kolom, "filter");
    for (const TotalTransaksi& t : a.total)
        periksa(a.tabel, t.kolom, "total");
    EXPECT_TRUE(hilang.isEmpty()) << hilang.join(", ").toStdString();
}

// Every dialog's picker and lookup-list editor are the shared screens under
// its form's own window names, owned by the dialog; the editor keeps the
// module's operator list under the module's rights.
TEST_P(SemuaModulTest, PickerAndListEditorOpenUnderTheFormsOwnNames)
{
    std::unique_ptr<DialogTransaksi> d(m.buatDialog());
    d->AturTambah();
    d->show();
    QVector<platform::CandyButton*> cari;
    for (platform::CandyButton* b : d->findChildren<platform::CandyButton*>()) {
        if (b->objectName().endsWith("Cari") && b->isVisibleTo(d.get()))
            cari << b;
    }
    if (m.picker().isEmpty()) {
        EXPECT_TRUE(cari.isEmpty()) << cari.first()->objectName().toStdString();
    } else {
        ASSERT_FALSE(cari.isEmpty());
        QTest::mouseClick(cari.first(), Qt::LeftButton);
        PickerTransaksi* p = d->picker();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objectName(), m.picker());
        EXPECT_STREQ(p->metaObject()->className(), "PickerTransaksi");
        EXPECT_EQ(p->parentWidget(), d.get());
        EXPECT_TRUE(p->isVisible());
    }

    // The operator row's button, also where the row is not shown.
    d->CmdOperator->click();
    DaftarKategori* e = d->editorDaftar();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objectName(), m.editor());
    EXPECT_STREQ(e->metaObject()->className(), "DaftarKategori");
    EXPECT_EQ(e->parentWidget(), d.get());
    EXPECT_EQ(e->windowTitle(), tabel() + "Operator");
    EXPECT_EQ(e->modul(), tabel());
    EXPECT_TRUE(KoneksiDB.tableExists(tabel() + "Operator"));
}

TEST_P(SemuaModulTest, AnAmountIsAPlainDecimalNumberAndTheRowStoresTheNumberTheSaveUsed)
{
    const QString angka = m.kolomJumlah() + " harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    const QString besar = m.kolomJumlah() + " terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.";
    const std::pair<const char*, QString> ditolak[] = {
        {"1.500.000", angka}, {"1,500", angka}, {"1d3", angka},           {"&H10", angka},
        {"1e3", angka},       {"1 500", angka}, {"1000000000000000", besar}, {"9223372036854775807", besar},
        {"-1000000000000000", besar},
    };
    const QString awal = buku();
    const int baris = jumlahBaris(tabel());
    for (const auto& [jumlah, pesan] : ditolak) {
        SCOPED_TRACE(jumlah);
        auto d = isi(jumlah);
        d->show();
        klik(d->CmdSimpan);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), pesan);
        EXPECT_EQ(d->focusWidget(), d->kotakKolom(m.kolomJumlah()));
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_TRUE(d->kotakKolom(m.kolomJumlah())->isEnabled());
        EXPECT_EQ(jumlahBaris(tabel()), baris);
        EXPECT_EQ(buku(), awal);
    }

    // Blanks around and leading zeros go; the journal and the balances move
    // by the same number.
    const std::pair<const char*, const char*> disimpan[] = {{" 12 ", "12"}, {"0012.50", "12.5"}, {"\t7\t", "7"}};
    for (const auto& [jumlah, tersimpan] : disimpan) {
        SCOPED_TRACE(jumlah);
        const QString faktur = simpanBaru(jumlah);
        EXPECT_EQ(teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(m.kolomJumlah(), tabel()), {faktur}),
                  tersimpan);
        for (const QString& j : jurnal(faktur))
            EXPECT_TRUE(j.split('/').contains(tersimpan)) << j.toStdString();
    }
}

TEST_P(SemuaModulTest, ANumberTheJournalOrAnotherTransactionHoldsIsRefused)
{
    // A journal row entered by hand, and a disbursement whose journal row was
    // deleted by hand: neither number is free for a new row.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('ADA-1', '5')");
    KoneksiDB.exec("INSERT INTO PengeluaranKas (Faktur, Jumlah) VALUES ('TANPA-JURNAL', '5')");
    const bool jurnalSendiri = tabel() == "CashFlow";
    const bool pengeluaran = tabel() == "PengeluaranKas";
    const std::pair<const char*, QString> kasus[] = {
        {"ADA-1", jurnalSendiri ? "Nomor ADA-1 sudah dipakai. Klik Auto untuk nomor baru."
                                : "Nomor ADA-1 sudah dipakai di CashFlow. Klik Auto untuk nomor baru."},
        {"ada-1", jurnalSendiri ? "Nomor ada-1 sudah dipakai. Klik Auto untuk nomor baru."
                                : "Nomor ada-1 sudah dipakai di CashFlow. Klik Auto untuk nomor baru."},
        {"TANPA-JURNAL", pengeluaran ? "Nomor TANPA-JURNAL sudah dipakai. Klik Auto untuk nomor baru."
                                     : "Nomor TANPA-JURNAL sudah dipakai transaksi PengeluaranKas TANPA-JURNAL. Klik "
                                       "Auto untuk nomor baru."},
    };
    const QString awal = buku();
    const int baris = jumlahBaris(tabel());
    for (const auto& [nomor, pesan] : kasus) {
        SCOPED_TRACE(nomor);
        auto d = isi();
        d->show();
        d->txtFaktur->setText(nomor);
        klik(d->CmdSimpan);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), pesan);
        EXPECT_EQ(d->focusWidget(), d->txtFaktur);
        EXPECT_EQ(jumlahBaris(tabel()), baris);
        EXPECT_EQ(buku(), awal);
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
    }
}

TEST_P(SemuaModulTest, TheDrawnNumberStepsPastNumbersAlreadyTaken)
{
    // The next three numbers of the counter are taken: in the journal, by
    // another module's row, and (but for the journal itself) in the table.
    const QString awal = m.modul().prefiks + "202603051430-";
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur) VALUES (?)", {awal + "0001"});
    KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (Faktur) VALUES (?)")
                       .arg(tabel() == "PenerimaanKas" ? "PengeluaranKas" : "PenerimaanKas"),
                   {awal + "0002"});
    KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (Faktur) VALUES (?)").arg(tabel()), {awal + "0003"});

    auto d = isi();
    EXPECT_EQ(d->txtFaktur->text(), awal + "0004");
    EXPECT_EQ(teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = ?", {m.modul().kunciCounter}), "4");
    klik(d->CmdSimpan);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

    // "Auto" and "-" step past taken numbers in their own direction.
    auto e = isi();
    EXPECT_EQ(e->txtFaktur->text(), awal + "0005");
    QTest::mouseClick(e->CmdAutoMin, Qt::LeftButton);
    EXPECT_EQ(e->txtFaktur->text(), awal + "0000") << "0004 to 0001 are taken";
    QTest::mouseClick(e->CmdAutoPlus, Qt::LeftButton);
    EXPECT_EQ(e->txtFaktur->text(), awal + "0005");

    // A counter the database refuses to step says why, and draws nothing.
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("UPDATE Pengaturan"); });
    platform::MessageScript::clear();
    QTest::mouseClick(e->CmdAutoPlus, Qt::LeftButton);
    db::Connection::setFailureHook({});
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().startsWith("Nomor baru tidak dapat diambil: penghitung " + m.modul().kunciCounter +
                                           " tidak dapat diubah.\n"))
        << pesanTerakhir().toStdString();
    EXPECT_GT(pesanTerakhir().section('\n', 1).size(), 0) << "the database's own cause";
    EXPECT_EQ(e->txtFaktur->text(), "");
    EXPECT_EQ(teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = ?", {m.modul().kunciCounter}), "5");
}

// The modules whose rows write journal rows: all but the journal's own
// entries, which are their own journal row.
class JurnalModulTest : public SemuaModulTest {};

std::vector<Modul> modulBerjurnal()
{
    std::vector<Modul> hasil;
    for (const Modul& m : semuaModul()) {
        if (m.modul().jurnal)
            hasil.push_back(m);
    }
    return hasil;
}

INSTANTIATE_TEST_SUITE_P(Modul, JurnalModulTest, ::testing::ValuesIn(modulBerjurnal()),
                         [](const ::testing::TestParamInfo<Modul>& i) { return i.param.nama.toStdString(); });

TEST_P(JurnalModulTest, AnUpdateWritesTheJournalRowsThatWereDeletedByHand)
{
    // Every module the journal checks look through is registered, and no other journals.
    EXPECT_EQ(modulBerjurnal().size(), static_cast<size_t>(SemuaModulTransaksi().size()));
    const QString faktur = simpanBaru("12");
    const QStringList nomor = NomorJurnal(m.modul(), faktur);
    ASSERT_EQ(jurnal(faktur).size(), nomor.size());
    // One of a transfer's two rows, or the only one.
    KoneksiDB.exec("DELETE FROM CashFlow WHERE Faktur = ?", {nomor.last()});

    std::unique_ptr<DialogTransaksi> d(m.buatDialog());
    ASSERT_TRUE(d->AturEdit(faktur));
    aturKotak(d->kotakKolom("Jumlah"), "20");
    klik(d->CmdSimpanEdit);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    const QStringList ada = jurnal(faktur);
    ASSERT_EQ(ada.size(), nomor.size());
    for (const QString& j : ada)
        EXPECT_TRUE(j == "20/" || j == "/20") << j.toStdString();
    EXPECT_EQ(jumlahBaris("CashFlow"), nomor.size());
    EXPECT_EQ(teks("SELECT Operator FROM CashFlow WHERE Faktur = ?", {nomor.last()}), "Kasir");
}

TEST_P(SemuaModulTest, DeletingAsksWithANoteOfWhatStaysAndRemovesOnlyTheRow)
{
    const QString faktur = simpanBaru("12");
    const QString sebelum = buku();
    const QString counter = gabungKolom("SELECT Kode || '=' || Nilai01 FROM Pengaturan ORDER BY rowid");
    std::unique_ptr<LayarTransaksi> l(m.buatLayar());
    const int baris = static_cast<int>(kolom(l->LV1, 1).indexOf(faktur));
    ASSERT_GE(baris, 0);
    l->LV1->setCurrentRow(baris);

    platform::MessageScript::clear();
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    const QString tanya = platform::MessageScript::lastText();
    EXPECT_TRUE(tanya.startsWith("Apakah anda yakin akan menghapus data berikut:\r\n\r\n")) << tanya.toStdString();
    const QString catatan = "Catatan: saldo akun, baris jurnal CashFlow dan nomor urut tidak ikut berubah.";
    // The journal's own entries move nothing, so they carry no note.
    const QString akhir = "Jika yakin HAPUS silakan klik YES\r\n\r\n" + (tabel() == "CashFlow" ? QString() : catatan);
    EXPECT_TRUE(tanya.endsWith(akhir)) << tanya.toStdString();

    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_FALSE(kolom(l->LV1, 1).contains(faktur));
    EXPECT_EQ(teks(QStringLiteral("SELECT count(*) FROM %1 WHERE Faktur = ?").arg(tabel()), {faktur}), "0");
    EXPECT_EQ(gabungKolom("SELECT Kode || '=' || Nilai01 FROM Pengaturan ORDER BY rowid"), counter);
    if (tabel() != "CashFlow") {
        EXPECT_EQ(buku(), sebelum);
    }
}


// The receipt and the record page wait for a stored record alike: offered
// once the entry is stored, printing and opening it; a fresh entry after
// "Baru" has a number nothing stores yet, and neither button gives a receipt
// or a page of it.
TEST_P(SemuaModulTest, PrintingAndTheRecordPageWaitForAStoredRecord)
{
    auto d = isi("12");
    d->show();
    const bool adaHalaman = d->CmdCetakHTML->isVisibleTo(d.get());
    const auto ditawarkan = [&] { return std::make_pair(d->CmdCetak->isEnabled(), d->CmdCetakHTML->isEnabled()); };
    const auto cetakDanBuka = [&] {
        platform::PrinterRecorder::clear();
        platform::ShellRecorder::clear();
        klik(d->CmdCetak);
        if (adaHalaman)
            klik(d->CmdCetakHTML);
        return std::make_pair(platform::PrinterRecorder::documents().size(),
                              platform::ShellRecorder::openedFiles().size());
    };
    d->TxtCetak->setEditText("Kecil");
    EXPECT_EQ(ditawarkan(), std::make_pair(false, false)) << "nothing stored yet";
    EXPECT_EQ(cetakDanBuka(), std::make_pair(qsizetype(0), qsizetype(0)));

    klik(d->CmdSimpan);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    const QString faktur = d->txtFaktur->text();
    EXPECT_EQ(ditawarkan(), std::make_pair(true, true));
    EXPECT_EQ(cetakDanBuka(), std::make_pair(qsizetype(1), qsizetype(adaHalaman ? 1 : 0)));
    if (adaHalaman) {
        const QString halaman = isiBerkas(platform::ShellRecorder::openedFiles().value(0));
        EXPECT_TRUE(halaman.contains("<td>" + faktur + "</td>")) << halaman.toStdString();
        EXPECT_FALSE(halaman.contains("@Faktur")) << halaman.toStdString();
    }

    // A payment has no "Baru": its dialog ends with its one record.
    if (!d->CmdBaru->isVisibleTo(d.get()))
        return;
    klik(d->CmdBaru);
    EXPECT_NE(d->txtFaktur->text(), faktur);
    EXPECT_EQ(ditawarkan(), std::make_pair(false, false)) << "the new number is stored nowhere";
    EXPECT_EQ(cetakDanBuka(), std::make_pair(qsizetype(0), qsizetype(0)));
}

TEST_P(SemuaModulTest, EscapeClosesAnUnchangedEntryAndAsksBeforeDroppingTyping)
{
    const QString faktur = simpanBaru("40");
    const QString awal = buku();
    const int baris = jumlahBaris(tabel());
    std::vector<std::unique_ptr<DialogTransaksi>> dibuka;
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "add");
        ujiEscape(
            [&]() -> QDialog* {
                dibuka.emplace_back(m.buatDialog());
                DialogTransaksi* d = dibuka.back().get();
                if (edit)
                    EXPECT_TRUE(d->AturEdit(faktur));
                else
                    d->AturTambah();
                d->show();
                return d;
            },
            [&](QDialog* d) { return qobject_cast<QLineEdit*>(static_cast<DialogTransaksi*>(d)->kotakKolom(m.kolomJumlah())); },
            [&](const KasusEscape&) {
                EXPECT_EQ(buku(), awal);
                EXPECT_EQ(jumlahBaris(tabel()), baris);
            });
    }

    // A saved entry has nothing to lose: Escape closes it at once; a print
    // choice changed after it counts for nothing either.
    auto d = isi("12");
    d->show();
    klik(d->CmdSimpan);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    d->TxtCetak->setCurrentIndex(d->TxtCetak->count() - 1);
    QTest::keyClick(d->LV1, Qt::Key_Escape);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_FALSE(d->isVisible());

    // So does one just started afresh with "Baru", after typing.
    auto e = isi("12");
    e->show();
    QTest::keyClicks(e->kotakKolom(m.kolomJumlah()), "5");
    QTest::mouseClick(e->CmdBaru, Qt::LeftButton);
    platform::MessageScript::clear();
    QTest::keyClick(e->kotakKolom(m.kolomJumlah()), Qt::Key_Escape);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_FALSE(e->isVisible());
}

}  // namespace

namespace {

// By the mouse: "Baru" in a dialog opened with "Ubah" gives a dialog for a
// new entry; what is typed there is stored under its own number, and the
// opened entry, its journal rows and the balances it moved stay as they
// were. "Baru" again after that save, and after a refused one, starts one
// more new entry.
TEST_P(BaruSemuaModulTest, ByTheMouseTheNewEntryIsStoredBesideTheOpenedOne)
{
    Terbuka t = bukaTersimpan();
    DialogTransaksi* d = t.d.get();
    const QString prefiks = m.modul().prefiks + "202603051430-";
    ASSERT_EQ(t.faktur, prefiks + "0001");
    if (!d->CmdBaru->isVisibleTo(d)) {
        // A payment is made once per debt: no "Baru" is offered, nor reached.
        EXPECT_FALSE(d->CmdBaru->isVisible());
        EXPECT_FALSE(tabKe(d->CmdBaru));
        return;
    }
    // The person starts changing the opened entry, then thinks better of it.
    QTest::keyClicks(d->kotakKolom(m.kolomJumlah()), "9");
    klik(d->CmdBaru);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    untukEntriBaru(d, prefiks + "0002");
    const std::string fokusPertama = d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "(none)";
    EXPECT_EQ(d->kotakKolom(m.kolomJumlah())->property("text").toString(), "");

    ketikIsian(d, "7", false);
    ASSERT_FALSE(HasFatalFailure());
    // The previews are a new entry's, reckoned without the opened one.
    EXPECT_EQ(kotakTerkunci(d), kotakTerkunciBaru("7"));
    const int sebelumnya = jumlahBaris(tabel());
    const QVector<double> efek = nilaiEfek(t.faktur);
    klik(d->CmdSimpan);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris(tabel()), sebelumnya + 1);
    tersimpanBaru(t, prefiks + "0002", 7, efek);
    EXPECT_TRUE(d->CmdCetak->isEnabled());
    const QString pertama = baris(tabel(), prefiks + "0002");

    // "Baru" after that save: the next number; a save that is refused
    // (no description) stores nothing, and "Baru" after it starts afresh.
    klik(d->CmdBaru);
    untukEntriBaru(d, prefiks + "0003");
    ketikIsian(d, "5", false, {QStringLiteral("Keterangan")});
    ASSERT_FALSE(HasFatalFailure());
    klik(d->CmdSimpan);
    EXPECT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(jumlahBaris(tabel()), sebelumnya + 1);
    klik(d->CmdBaru);
    untukEntriBaru(d, prefiks + "0004");
    ketikIsian(d, "5", false);
    ASSERT_FALSE(HasFatalFailure());
    const QVector<double> efek2 = nilaiEfek(t.faktur);
    klik(d->CmdSimpan);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris(tabel()), sebelumnya + 2);
    tersimpanBaru(t, prefiks + "0004", 5, efek2);
    EXPECT_EQ(baris(tabel(), prefiks + "0002"), pertama);
    EXPECT_EQ(teks(QStringLiteral("SELECT count(*) FROM %1 WHERE Faktur = ?").arg(tabel()), {prefiks + "0003"}),
              "0");

    // A new entry started with "Baru" has nothing to lose: Escape closes it.
    klik(d->CmdBaru);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_FALSE(d->isVisible());

    // "Baru" left the keys where a freshly opened dialog puts them.
    std::unique_ptr<DialogTransaksi> segar(m.buatDialog());
    segar->AturTambah();
    segar->show();
    segar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(segar.get()));
    ASSERT_NE(segar->focusWidget(), nullptr);
    EXPECT_EQ(fokusPertama, segar->focusWidget()->objectName().toStdString());
}

// By the keyboard alone: Tab to "Baru" and Enter; the number keys draw
// numbers again; the entry typed with Tab between the boxes and saved with
// Space on "Simpan" is stored beside the opened one.
TEST_P(BaruSemuaModulTest, ByTheKeyboardAloneTheNewEntryIsStoredBesideTheOpenedOne)
{
    Terbuka t = bukaTersimpan();
    DialogTransaksi* d = t.d.get();
    const QString prefiks = m.modul().prefiks + "202603051430-";
    if (!d->CmdBaru->isVisibleTo(d)) {
        EXPECT_FALSE(tabKe(d->CmdBaru));
        return;
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The opened entry's number does not step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(d->txtFaktur->text(), t.faktur);
    ASSERT_TRUE(tabKe(d->CmdBaru));
    QTest::keyClick(d->CmdBaru, Qt::Key_Return);
    untukEntriBaru(d, prefiks + "0002");
    // The keys are in the first box to fill, not on a button.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(QApplication::focusWidget()), nullptr)
        << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(d->txtFaktur->text(), prefiks + "0003");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(d->txtFaktur->text(), prefiks + "0002");

    ketikIsian(d, "7", true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kotakTerkunci(d), kotakTerkunciBaru("7"));
    const int sebelumnya = jumlahBaris(tabel());
    const QVector<double> efek = nilaiEfek(t.faktur);
    platform::MessageScript::clear();
    ASSERT_TRUE(tabKe(d->CmdSimpan));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris(tabel()), sebelumnya + 1);
    tersimpanBaru(t, prefiks + "0002", 7, efek);
}

// "Baru" is offered as the list offers "Tambah": only to a user who may add.
// A user who may only change entries opens one with "Ubah" and finds no
// "Baru" to click, to Tab to, or to land on after printing; a user who may
// add, opening with "Ubah" or "Tambah", clicks it and the new entry is stored.
TEST_P(BaruSemuaModulTest, BaruIsOfferedOnlyToAUserWhoMayAdd)
{
    const QString faktur = simpanBaru("12");
    // The dialog's own design, with every right (no user yet): a payment
    // offers no "Baru" at all.
    {
        std::unique_ptr<DialogTransaksi> semuaHak(m.buatDialog());
        ASSERT_TRUE(semuaHak->AturEdit(faktur));
        if (semuaHak->CmdBaru->isHidden())
            return;
    }
    struct Kasus {
        const char* nama;
        QStringList akhiran;  // the module's rights held, by their endings
        bool denganUbah;      // opened with "Ubah" on the stored entry, else with "Tambah"
        bool adaBaru;
    };
    const Kasus kasus[] = {
        {"ubah saja", {"", "B"}, true, false},
        {"tambah dan ubah", {"", "A", "B"}, true, true},
        {"tambah saja", {"", "A"}, false, true},
    };
    MasukDenganHak("kasir", {});
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        QStringList hak;
        for (const QString& a : k.akhiran)
            hak << tabel() + a;
        AturHakUser("kasir", hak);
        std::unique_ptr<LayarTransaksi> l(m.buatLayar());
        l->resize(1200, 700);
        l->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
        platform::MessageScript::clear();
        if (k.denganUbah) {
            const int r = static_cast<int>(kolom(l->LV1, 1).indexOf(faktur));
            ASSERT_GE(r, 0);
            QTest::mouseClick(l->LV1->viewport(), Qt::LeftButton, {},
                              l->LV1->visualRect(l->LV1->model()->index(r, 1)).center());
            ASSERT_EQ(l->LV1->selectedRow(), r);
            QTest::mouseClick(l->CmdRubah, Qt::LeftButton);
        } else {
            QTest::mouseClick(l->CmdTambah, Qt::LeftButton);
        }
        QPointer<DialogTransaksi> d = jendelaTerbuka<DialogTransaksi>();
        ASSERT_FALSE(d.isNull()) << pesanTerakhir().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.data()));
        EXPECT_EQ(d->CmdSimpanEdit->isVisible(), k.denganUbah);
        EXPECT_EQ(d->CmdBaru->isVisible(), k.adaBaru);
        const int sebelumnya = jumlahBaris(tabel());
        if (k.adaBaru) {
            klik(d->CmdBaru);
            EXPECT_TRUE(d->CmdSimpan->isVisible());
            EXPECT_FALSE(d->txtFaktur->text().isEmpty()) << "a number of its own is drawn";
            ketikIsian(d, "7", false);
            ASSERT_FALSE(HasFatalFailure());
            klik(d->CmdSimpan);
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
            EXPECT_EQ(jumlahBaris(tabel()), sebelumnya + 1);
            d->close();
            continue;
        }
        EXPECT_FALSE(tabKe(d->CmdBaru)) << "Tab never reaches it";
        // Stored with "Update" and printed: the keys do not go to the hidden
        // "Baru", and Enter where they are starts no new entry.
        QWidget* jumlah = d->kotakKolom(m.kolomJumlah());
        QTest::mouseClick(jumlah, Qt::LeftButton);
        QTest::keyClick(jumlah, Qt::Key_End);
        QTest::keyClicks(jumlah, "0");
        klik(d->CmdSimpanEdit);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        ASSERT_TRUE(d->CmdCetak->isEnabled());
        klik(d->CmdCetak);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_NE(QApplication::focusWidget(), d->CmdBaru);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(d.isNull());
        EXPECT_TRUE(d->CmdSimpanEdit->isVisible()) << "still the stored entry's dialog";
        EXPECT_FALSE(d->CmdSimpan->isVisible());
        EXPECT_EQ(d->txtFaktur->text(), faktur);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlahBaris(tabel()), sebelumnya);
        EXPECT_EQ(teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(m.kolomJumlah(), tabel()), {faktur}),
                  "120");
        if (d)
            d->close();
    }
}

// A user who may change entries but not add them: "Baru" draws no number,
// as an add dialog opened without that right, and "Simpan" stores nothing.
TEST_P(BaruSemuaModulTest, WithoutTheAddRightBaruDrawsNoNumberAndStoresNothing)
{
    Terbuka t = bukaTersimpan();
    DialogTransaksi* d = t.d.get();
    if (!d->CmdBaru->isVisibleTo(d))
        return;
    MasukDenganHak("ubah", {tabel() + "B"});
    const QString awal = buku();
    const auto counter = [&] {
        return teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = ?", {m.modul().kunciCounter});
    };
    const QString counterAwal = counter();
    klik(d->CmdBaru);
    untukEntriBaru(d, QString());
    ketikIsian(d, "7", false);
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClicks(d->txtFaktur, "ANGKA-1");
    klik(d->CmdSimpan);
    EXPECT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(buku(), awal);
    EXPECT_EQ(baris(tabel(), t.faktur), t.baris);
    EXPECT_EQ(teks(QStringLiteral("SELECT count(*) FROM %1 WHERE Faktur = 'ANGKA-1'").arg(tabel())), "0");
    EXPECT_EQ(counter(), counterAwal);
}

}  // namespace
