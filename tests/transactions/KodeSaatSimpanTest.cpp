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

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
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
// holds the new code and not the old one.
// Arguments: folder, register, old code, new code.
int gantiKode(const QStringList& argumen)
{
    if (argumen.size() != 4)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    const QString pesan = gantiKodeDiDialog(argumen[1], argumen[2], argumen[3]);
    std::printf("%s", qPrintable(pesan));
    const auto ada = [&](const QString& kode) {
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Kode = ?").arg(argumen[1]), {kode})
                   .toInt() > 0;
    };
    return pesan.isEmpty() && ada(argumen[3]) && !ada(argumen[2]) ? 0 : 1;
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
                // The box naming the code has the focus.
                auto* fokus = qobject_cast<QLineEdit*>(d->focusWidget());
                EXPECT_TRUE(fokus && fokus->text() == k.kode)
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

// A code the register holds in other capitals or with blanks around it is
// the register's row, as every look-up finds it; the row stores it trimmed.
TEST_P(KodeSaatSimpanTest, ACodeInOtherCapitalsOrWithBlanksIsFoundAndStoredTrimmed)
{
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        if (m.shell.nama != "PenerimaanKas")
            continue;
        std::unique_ptr<DialogTransaksi> d = isi(m);
        ketik(d->kotakKolom("AkunKontakKode"), " c2 ");
        MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), "");
        EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKontakKode FROM PenerimaanKas WHERE Faktur = ?", {d->txtFaktur->text()})
                      .toString(),
                  "c2");
        return;
    }
    FAIL() << "no receipts module registered";
}

}  // namespace
