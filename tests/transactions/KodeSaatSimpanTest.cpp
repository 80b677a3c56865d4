// A row names only codes that exist when it is saved. An entry dialog is
// filled for contact C1 or cash account K1, then a second program renames
// that code in its register dialog (which rewrites every stored row), then
// the person presses Simpan: the save is refused with the payables' words
// and nothing is stored; the manual journal entry keeps its free fields. An
// update that names a code renamed meanwhile is refused alike. Every
// registered transaction module, on the file and on the server.

#include "core/Global.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "support/Pekerja.h"
#include "support/PrintTo.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/DialogTransaksiFixture.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/pattern/IkatanKolom.h"
#include "platform/Printer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using platform::MessageScript;

// Renames the register row `lama` of `register` ("AkunKontak", "AkunKas")
// to `baru` in its edit dialog, as a person does: the code typed over, then
// Simpan. Answers the message shown, empty when none was.
QString gantiKodeDiDialog(const QString& register_, const QString& lama, const QString& baru)
{
    std::unique_ptr<InputMaster> d;
    bool ada = false;
    if (register_ == QLatin1String("AkunKontak")) {
        auto* kontak = new AbAkunKontakInput(nullptr, true);
        d.reset(kontak);
        ada = kontak->IsiData(lama);
    } else {
        auto* kas = new AaAkunKasInput(nullptr, true);
        d.reset(kas);
        ada = kas->IsiData(lama);
    }
    if (!ada)
        return QStringLiteral("no row ") + lama;
    d->TxtKode->selectAll();
    QTest::keyClicks(d->TxtKode, baru);
    MessageScript::clear();
    QTest::mouseClick(d->CmdSimpanEdit, Qt::LeftButton);
    return pesanTerakhir();
}

// The second program: opens the books its folder names and renames one
// code. Prints the message its dialog showed; answers 0 when the register
// spells the code as the new one and holds the old one no longer (a change
// of capitals alone leaves it the same code, spelled anew).
// Arguments: folder, register, old code, new code.
int gantiKode(const QStringList& argumen)
{
    if (argumen.size() != 4)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    const QString pesan = gantiKodeDiDialog(argumen[1], argumen[2], argumen[3]);
    std::printf("%s", qPrintable(pesan));
    // The register's spelling of a code, found without regard to case.
    const auto ejaan = [&](const QString& kode) {
        return KoneksiDB.scalar(QStringLiteral("SELECT Kode FROM %1 WHERE Kode = ?").arg(argumen[1]), {kode})
            .toString();
    };
    const bool hurufSaja = argumen[2].compare(argumen[3], Qt::CaseInsensitive) == 0;
    return pesan.isEmpty() && ejaan(argumen[3]) == argumen[3] && (hurufSaja || ejaan(argumen[2]).isEmpty()) ? 0 : 1;
}

const bool terdaftar = DaftarPekerja("ganti-kode", gantiKode);

// Types a text into a box of a dialog, key by key, over what it held.
void ketik(QWidget* kotak, const QString& teks)
{
    ASSERT_NE(kotak, nullptr);
    if (auto* e = qobject_cast<QLineEdit*>(kotak)) {
        e->selectAll();
        QTest::keyClicks(e, teks);
        EXPECT_EQ(e->text(), teks) << kotak->objectName().toStdString();
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak)) {
        t->selectAll();
        QTest::keyClicks(t, teks);
        EXPECT_EQ(t->toPlainText(), teks) << kotak->objectName().toStdString();
    } else if (auto* c = qobject_cast<QComboBox*>(kotak)) {
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), teks);
        EXPECT_EQ(c->currentText(), teks) << kotak->objectName().toStdString();
    } else {
        ADD_FAILURE() << "no text box";
    }
}

// Whether the module's row names a register's code in one of its columns.
bool menamai(const ModulTransaksi& modul, const QString& register_)
{
    for (const KolomRujukan& k : KolomRujukanModul(modul)) {
        if (k.induk == register_)
            return true;
    }
    return false;
}

// The column of a payment's row that names the debt it pays, or empty text
// for a module that pays none.
QString kolomTagihan(const ModulTransaksi& modul)
{
    for (const EfekSaldo& e : modul.efek) {
        if (e.kolomKunci == QLatin1String("Faktur"))
            return e.kolomKode;
    }
    return {};
}

// Whether the dialog's contact only follows the debt it pays: its box shows
// what the debt's lookup brought, and no person types in it.
bool kontakIkutTagihan(DialogTransaksi& d)
{
    auto* kontak = qobject_cast<QLineEdit*>(d.kotakKolom("AkunKontakKode"));
    return kontak && kontak->isReadOnly() && !kolomTagihan(d.modul()).isEmpty();
}

// Two cash accounts, three contacts, and a payable and a receivable X-1 of
// Budi (C1) with 500 open (the others owe nothing); the clock at 5 March
// 2026 14:30.
class KodeSaatSimpanTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        ASSERT_TRUE(terdaftar);
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        isiTigaKontak();
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0', SaldoPiutang = '0'");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '500', SaldoPiutang = '500' WHERE Kode = 'C1'");
        isiHutangX1("500");
    }

    // The rename by the second program, run to its end.
    void gantiDiProgramLain(const QString& register_, const QString& lama, const QString& baru)
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                ArgumenPekerja("ganti-kode", {folder.path(), register_, lama, baru}));
        ASSERT_TRUE(p.waitForFinished(120000)) << "the second program did not end";
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p.exitCode(), 0) << "said: " << p.readAllStandardOutput().toStdString()
                                   << p.readAllStandardError().toStdString();
    }

    // A registered module's dialog in add mode, filled key by key with a
    // complete entry of 5 (contact C1, cash accounts K1 then K2, the debt X-1).
    static std::unique_ptr<DialogTransaksi> isi(const ModulTransaksiTerdaftar& m)
    {
        std::unique_ptr<DialogTransaksi> d(buatSebagai<DialogTransaksi>(m.shell.dialog, m.shell.nama));
        d->AturTambah();
        d->show();
        for (const auto& [kolom, teks] : isianContoh(*m.deskripsi, QStringLiteral("5")))
            ketik(d->kotakKolom(kolom), teks);
        return d;
    }

    static int baris(const QString& tabel, const QString& faktur)
    {
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Faktur = ?").arg(tabel), {faktur})
            .toInt();
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, KodeSaatSimpanTest, KeduaMesin(), NamaMesin);

// The words every refusal of a code the register no longer holds ends with.
QString tidakAda(const QString& kode)
{
    return QStringLiteral(" dengan kode \"%1\" tidak ada. Data tidak disimpan.").arg(kode);
}

TEST_P(KodeSaatSimpanTest, ANewRowNamingACodeRenamedElsewhereSinceTheDialogWasFilledIsRefused)
{
    struct Kasus {
        QString register_;
        QString kode;
    };
    const Kasus kasus[] = {{"AkunKontak", "C1"}, {"AkunKas", "K1"}};
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        int diuji = 0;
        for (const Kasus& k : kasus) {
            if (!menamai(*m.deskripsi, k.register_))
                continue;
            SCOPED_TRACE(m.shell.nama.toStdString() + " " + k.kode.toStdString());
            ++diuji;
            std::unique_ptr<DialogTransaksi> d = isi(m);
            const QString faktur = d->txtFaktur->text();
            ASSERT_FALSE(faktur.isEmpty());
            gantiDiProgramLain(k.register_, k.kode, "Q1");
            const QString sebelum = isiBukuTeks();
            MessageScript::clear();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
            if (!m.deskripsi->jurnal) {
                // The journal's own entry keeps its party and account as
                // typed (P1 is no contact; K1 may be gone): it is stored.
                EXPECT_EQ(pesanTerakhir(), "");
                EXPECT_EQ(
                    KoneksiDB.scalar("SELECT PihakKode || '/' || AkunKasKode FROM CashFlow WHERE Faktur = ?", {faktur})
                        .toString(),
                    "P1/K1");
            } else {
                ASSERT_EQ(MessageScript::shown().size(), 1);
                const QString pesan = pesanTerakhir();
                if (k.register_ == "AkunKontak")
                    EXPECT_EQ(pesan, "AkunKontak" + tidakAda(k.kode));
                else
                    EXPECT_TRUE(QRegularExpression("^AkunKas\\w*" + QRegularExpression::escape(tidakAda(k.kode)) + "$")
                                    .match(pesan)
                                    .hasMatch())
                        << pesan.toStdString();
                // Nothing stored: no row, no journal row, no balance or
                // counter moved; the dialog stays editable.
                EXPECT_EQ(isiBukuTeks(), sebelum);
                EXPECT_EQ(baris(m.deskripsi->tabel, faktur), 0);
                EXPECT_EQ(baris("CashFlow", faktur), 0);
                EXPECT_TRUE(d->CmdSimpan->isEnabled());
                EXPECT_TRUE(d->isVisible());
                // The focus is where the person mends it: the box naming the
                // code, or, for a contact that follows a debt, the debt's
                // number, which brings the contact anew.
                auto* fokus = qobject_cast<QLineEdit*>(d->focusWidget());
                const bool lewatTagihan = k.register_ == "AkunKontak" && kontakIkutTagihan(*d);
                EXPECT_TRUE(fokus && !fokus->isReadOnly() && fokus->text() == (lewatTagihan ? "X-1" : k.kode))
                    << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "no focus");
            }
            d.reset();
            // The next case starts from the same codes.
            EXPECT_EQ(gantiKodeDiDialog(k.register_, "Q1", k.kode), "");
        }
        // A module that names neither would pass here untested.
        EXPECT_GT(diuji, 0) << m.shell.nama.toStdString();
    }
}

// An update is checked alike: a stored row opened, its contact changed to
// C3 in the dialog, C3 renamed by the second program, then Update.
TEST_P(KodeSaatSimpanTest, AnUpdateNamingACodeRenamedElsewhereMeanwhileIsRefused)
{
    QStringList diuji;
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        std::unique_ptr<DialogTransaksi> baru = isi(m);
        auto* kontak = qobject_cast<QLineEdit*>(baru->kotakKolom("AkunKontakKode"));
        // The contact a person types, not one that follows a debt; the
        // journal's own entries name none.
        if (!m.deskripsi->jurnal || !kontak || kontak->isReadOnly())
            continue;
        SCOPED_TRACE(m.shell.nama.toStdString());
        diuji << m.shell.nama;
        MessageScript::clear();
        QTest::mouseClick(baru->CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(pesanTerakhir(), "");
        const QString faktur = baru->txtFaktur->text();
        baru.reset();

        std::unique_ptr<DialogTransaksi> d(buatSebagai<DialogTransaksi>(m.shell.dialog, m.shell.nama));
        d->show();
        ASSERT_TRUE(d->AturEdit(faktur));
        ketik(d->kotakKolom("AkunKontakKode"), "C3");
        ketik(d->kotakKolom("Keterangan"), "Diubah");
        gantiDiProgramLain("AkunKontak", "C3", "Q3");
        const QString sebelum = isiBukuTeks();
        MessageScript::clear();
        QTest::mouseClick(d->CmdSimpanEdit, Qt::LeftButton);
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), "AkunKontak" + tidakAda("C3"));
        EXPECT_EQ(isiBukuTeks(), sebelum);
        EXPECT_EQ(KoneksiDB
                      .scalar(QStringLiteral("SELECT AkunKontakKode || '/' || Keterangan FROM %1 WHERE Faktur = ?")
                                  .arg(m.deskripsi->tabel),
                              {faktur})
                      .toString(),
                  "C1/Uji");
        EXPECT_TRUE(d->CmdSimpanEdit->isEnabled());
        d.reset();
        EXPECT_EQ(gantiKodeDiDialog("AkunKontak", "Q3", "C3"), "");
    }
    // Among them the two whose contact no balance follows.
    EXPECT_TRUE(diuji.contains("PenerimaanKas") && diuji.contains("PengeluaranKas")) << diuji.join(", ").toStdString();
}

// The codes a row names, as the module's table stores them, and those its
// journal rows name (their party and cash account), all as read back.
struct KodeTersimpan {
    QStringList baris;
    QStringList jurnal;
};
KodeTersimpan kodeTersimpan(const ModulTransaksi& modul, const QString& faktur)
{
    KodeTersimpan k;
    for (const KolomRujukan& r : KolomRujukanModul(modul)) {
        k.baris << r.kolom + '=' +
                       KoneksiDB
                           .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(r.kolom, modul.tabel),
                                   {faktur})
                           .toString();
    }
    if (modul.jurnal) {
        for (const QString& n : NomorJurnal(modul, faktur))
            k.jurnal << KoneksiDB
                            .scalar(
                                "SELECT coalesce(PihakKode, '') || '/' || coalesce(AkunKasKode, '') FROM CashFlow "
                                "WHERE Faktur = ?",
                                {n})
                            .toString();
    }
    return k;
}

// The same codes as the dialog's entry gives them: `ganti` maps a code of
// the books to the spelling expected.
KodeTersimpan kodeHarapan(const ModulTransaksi& modul, const std::function<QString(const QString&)>& ganti)
{
    QVariantMap baris;
    for (const auto& [kolom, teks] : isianContoh(modul, "5"))
        baris.insert(kolom, ganti(teks));
    // A payment's contact is the debt's, C1.
    if (!kolomTagihan(modul).isEmpty())
        baris.insert("AkunKontakKode", ganti("C1"));
    KodeTersimpan k;
    for (const KolomRujukan& r : KolomRujukanModul(modul))
        k.baris << r.kolom + '=' + baris.value(r.kolom).toString();
    if (modul.jurnal) {
        for (const QVariantMap& j : modul.jurnal(baris, 5))
            k.jurnal << j.value("PihakKode").toString() + '/' + j.value("AkunKasKode").toString();
    }
    return k;
}

// A code typed in other capitals, with blanks around, is the register's row,
// as every look-up finds it: the row and its journal rows store it as the
// register spells it ("c1 " typed for "C1"; the debt "x-1" for "X-1"), as
// a rename would leave them. The journal's own entry keeps what was typed.
TEST_P(KodeSaatSimpanTest, ACodeTypedInOtherCapitalsIsStoredAsTheRegisterSpellsIt)
{
    const auto diketik = [](const QString& kode) { return QStringLiteral(" %1 ").arg(kode.toLower()); };
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        SCOPED_TRACE(m.shell.nama.toStdString());
        std::unique_ptr<DialogTransaksi> d(buatSebagai<DialogTransaksi>(m.shell.dialog, m.shell.nama));
        d->AturTambah();
        d->show();
        QStringList kodeDiketik;
        const QVector<KolomRujukan> rujukan = KolomRujukanModul(*m.deskripsi);
        for (const auto& [kolom, teks] : isianContoh(*m.deskripsi, QStringLiteral("5"))) {
            const bool kode =
                std::any_of(rujukan.begin(), rujukan.end(), [&](const KolomRujukan& r) { return r.kolom == kolom; });
            ketik(d->kotakKolom(kolom), kode ? diketik(teks) : teks);
            if (kode)
                kodeDiketik << kolom;
        }
        ASSERT_FALSE(kodeDiketik.isEmpty());
        const QString faktur = d->txtFaktur->text();
        MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(pesanTerakhir(), "");
        if (!m.deskripsi->jurnal) {
            EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKasKode FROM CashFlow WHERE Faktur = ?", {faktur}).toString(),
                      diketik("K1"));
            continue;
        }
        const KodeTersimpan tersimpan = kodeTersimpan(*m.deskripsi, faktur);
        const KodeTersimpan harapan = kodeHarapan(*m.deskripsi, [](const QString& t) { return t; });
        EXPECT_EQ(tersimpan.baris, harapan.baris) << "typed in " << kodeDiketik.join(", ").toStdString();
        EXPECT_EQ(tersimpan.jurnal, harapan.jurnal);

        // The saved dialog shows the codes as stored, and its receipt
        // prints them so.
        QStringList kodeKotak;
        for (const QString& kolom : KolomKodeTerperiksa(*m.deskripsi))
            kodeKotak << kolom + '=' + IkatanKolom::teksKotak(d->kotakKolom(kolom));
        EXPECT_EQ(kodeKotak, tersimpan.baris);
        // The balances before the save stay as the save took them.
        for (const EfekSaldo& e : m.deskripsi->efek) {
            QWidget* kotak = e.kolomSebelum.isEmpty() ? nullptr : d->kotakKolom(e.kolomSebelum);
            if (!kotak)
                continue;
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(e.kolomSebelum, m.deskripsi->tabel);
            EXPECT_EQ(IkatanKolom::teksKotak(kotak), KoneksiDB.scalar(sql, {faktur}).toString())
                << e.kolomSebelum.toStdString();
        }
        ASSERT_TRUE(d->CmdCetak->isEnabled());
        QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
        const QString kuitansi = platform::lastPrintedDocument().lines().join('\n');
        for (const QString& kode : {QStringLiteral("C1"), QStringLiteral("K1")}) {
            if (menamai(*m.deskripsi, kode.startsWith('C') ? "AkunKontak" : "AkunKas")) {
                EXPECT_TRUE(kuitansi.contains(kode)) << kuitansi.toStdString();
                EXPECT_FALSE(kuitansi.contains(kode.toLower())) << kuitansi.toStdString();
            }
        }
    }
}

// Typed as the register spelled it, then another computer changes only its
// capitals (C1 to c1, K1 to k1): the save finds the same row, and the new
// row and its journal name it as the rename left every other row, so no row
// spells a code the register no longer spells so.
TEST_P(KodeSaatSimpanTest, ACodeWhoseCapitalsWereChangedElsewhereSinceItWasTypedIsStoredAsRenamed)
{
    struct Kasus {
        QString register_;
        QString kode;
        QString baru;
    };
    const Kasus kasus[] = {{"AkunKontak", "C1", "c1"}, {"AkunKas", "K1", "k1"}};
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        // The journal's own entry takes its codes as typed.
        if (!m.deskripsi->jurnal)
            continue;
        for (const Kasus& k : kasus) {
            if (!menamai(*m.deskripsi, k.register_))
                continue;
            SCOPED_TRACE(m.shell.nama.toStdString() + " " + k.kode.toStdString());
            std::unique_ptr<DialogTransaksi> d = isi(m);
            const QString faktur = d->txtFaktur->text();
            gantiDiProgramLain(k.register_, k.kode, k.baru);
            MessageScript::clear();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
            ASSERT_EQ(pesanTerakhir(), "");
            const KodeTersimpan harapan =
                kodeHarapan(*m.deskripsi, [&](const QString& t) { return t == k.kode ? k.baru : t; });
            ASSERT_NE(harapan.baris, kodeHarapan(*m.deskripsi, [](const QString& t) { return t; }).baris)
                << "the row names " << k.kode.toStdString();
            const KodeTersimpan tersimpan = kodeTersimpan(*m.deskripsi, faktur);
            EXPECT_EQ(tersimpan.baris, harapan.baris);
            EXPECT_EQ(tersimpan.jurnal, harapan.jurnal);
            d.reset();
            // The next case starts from the same codes.
            EXPECT_EQ(gantiKodeDiDialog(k.register_, k.baru, k.kode), "");
        }
    }
}

// A payment refused because its debt's contact was renamed by another
// program since the debt was looked up: the focus is in the debt's number,
// where the person can act (the contact's box only shows what the debt
// brought). Confirming that number with Enter, or typing it again, looks
// the debt up anew with its renamed contact, and Simpan then stores the
// payment on it.
TEST_P(KodeSaatSimpanTest, APaymentRefusedForItsDebtsRenamedContactTakesTheDebtAnewFromItsNumber)
{
    const char* const caraCara[] = {"Enter", "typed again"};
    QStringList diuji;
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        if (kolomTagihan(*m.deskripsi).isEmpty())
            continue;
        for (const char* cara : caraCara) {
            std::unique_ptr<DialogTransaksi> d = isi(m);
            if (!kontakIkutTagihan(*d))
                break;
            SCOPED_TRACE(m.shell.nama.toStdString() + " " + cara);
            diuji << m.shell.nama;
            QWidget* tagihan = d->kotakKolom(kolomTagihan(*m.deskripsi));
            QWidget* kontak = d->kotakKolom("AkunKontakKode");
            ASSERT_TRUE(tagihan && kontak);
            const QString faktur = d->txtFaktur->text();
            gantiDiProgramLain("AkunKontak", "C1", "Q1");
            MessageScript::clear();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
            ASSERT_EQ(pesanTerakhir(), "AkunKontak" + tidakAda("C1"));
            ASSERT_EQ(d->focusWidget(), tagihan) << d->focusWidget()->objectName().toStdString();

            // The person acts where the focus is.
            if (QLatin1String(cara) == QLatin1String("Enter"))
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            else
                QTest::keyClicks(d->focusWidget(), "X-1");
            EXPECT_EQ(qobject_cast<QLineEdit*>(tagihan)->text(), "X-1");
            EXPECT_EQ(qobject_cast<QLineEdit*>(kontak)->text(), "Q1");
            EXPECT_EQ(qobject_cast<QLineEdit*>(d->kotakKolom("AkunKontakNama"))->text(), "Budi");

            MessageScript::clear();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
            EXPECT_EQ(pesanTerakhir(), "");
            EXPECT_FALSE(d->CmdSimpan->isEnabled()) << "stored and locked";
            EXPECT_EQ(KoneksiDB
                          .scalar(QStringLiteral("SELECT AkunKontakKode || '/' || %1 || '/' || Jumlah FROM %2 WHERE "
                                                 "Faktur = ?")
                                      .arg(kolomTagihan(*m.deskripsi), m.deskripsi->tabel),
                                  {faktur})
                          .toString(),
                      "Q1/X-1/5");
            d.reset();
            EXPECT_EQ(gantiKodeDiDialog("AkunKontak", "Q1", "C1"), "");
        }
    }
    // Both debts' payments: payables paid, receivables collected.
    EXPECT_EQ(diuji.size(), 4) << diuji.join(", ").toStdString();
}

}  // namespace
