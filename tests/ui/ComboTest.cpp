// A choice made with the mouse in a combo's drop-down list stays chosen: the
// combos that refill their list when a person enters them must not refill
// again when the focus comes back from their own list. Every combo of every
// screen is driven the way a hand does it: a click on its arrow, a click on
// an item of the list that opens, the list closes.
#include "SemuaLayar.h"

#include "core/Skema.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/pattern/LayarTransaksi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// The tables of every registered transaction module.
QStringList tabelTransaksi()
{
    QStringList tabel;
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar())
        tabel << m.deskripsi->tabel;
    return tabel;
}

class ComboTest : public LayarUiTest {
protected:
    void SetUp() override
    {
        LayarUiTest::SetUp();
        // The drop-down ignores a release this soon after it opened; a short
        // interval keeps the tests quick.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(60);
        // Two rows in every transaction table, every column filled "A-<column>"
        // or "B-<column>", dated today; one value in every lookup list.
        const QString hariIni = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
        for (const QString& tabel : tabelTransaksi()) {
            const QStringList kolom = KoneksiDB.columns(tabel);
            for (const QString awal : {"A", "B"}) {
                QVariantList nilai;
                for (const QString& k : kolom)
                    nilai << (k == "Tanggal" ? hariIni : awal + "-" + k);
                KoneksiDB.exec(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabel, kolom.join(", "), QStringList(kolom.size(), "?").join(", ")),
                               nilai);
            }
        }
        QStringList daftar = {"AkunKontakKategori", "CashFlowPihakKode", "CashFlowPihakNama",
                              "CashFlowKategori",   "CashFlowAkunKasKode", "CashFlowArah"};
        for (const QString& tabel : tabelTransaksi())
            daftar << tabel + "Operator" << tabel + "Status";
        for (const QString& tabel : daftar) {
            BuatKolomTabel(tabel, "Kode");
            KoneksiDB.exec(QString("INSERT INTO %1 (Kode) VALUES ('Isi %1'), ('Anggota')").arg(tabel));
        }
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
        LayarUiTest::TearDown();
    }
};

QWidget* tampilkan(QWidget* w)
{
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
}

TEST_F(ComboTest, AnItemClickedInTheListStaysChosenInEveryComboOfEveryScreen)
{
    int dicoba = 0;
    for (const Layar& l : semuaLayar()) {
        SCOPED_TRACE(l.nama.toStdString());
        QWidget* w = l.buat();
        ASSERT_TRUE(w);
        tampilkan(w);
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            // The sheet list stays empty until a workbook is chosen.
            if (!c->isVisible() || !c->isEnabled() || c->objectName() == "cmbSheets")
                continue;
            // Out of the combo first, so the click enters it.
            w->setFocus(Qt::OtherFocusReason);
            const QString dipilih = pilihDenganMouse(c);
            EXPECT_FALSE(dipilih.startsWith('(')) << c->objectName().toStdString() << ": " << dipilih.toStdString();
            EXPECT_EQ(c->currentText().toStdString(), dipilih.toStdString()) << c->objectName().toStdString();
            if (c->isEditable()) {
                EXPECT_EQ(c->lineEdit()->text().toStdString(), dipilih.toStdString())
                    << c->objectName().toStdString();
            }
            ++dicoba;
        }
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Filters of ten lists, the dialogs' lookups, the print and login combos.
    EXPECT_GT(dicoba, 50);
}

// The choice does its work: a list filter filters by it, for every filter
// of every transaction list.
TEST_F(ComboTest, AFilterChosenWithTheMouseFiltersTheList)
{
    for (const Layar& l : semuaLayar()) {
        QWidget* w = l.buat();
        auto* layar = qobject_cast<LayarTransaksi*>(w);
        if (!layar) {
            delete w;
            continue;
        }
        tampilkan(layar);
        ASSERT_TRUE(tungguDaftarUtuh(layar)) << l.nama.toStdString();
        ASSERT_EQ(layar->LV1->rowCount(), 2) << l.nama.toStdString();
        for (int i = 0; i < layar->Filter.size(); ++i) {
            QComboBox* c = layar->Filter.at(i);
            const QString nilai = "B-" + layar->aturanTransaksi().filter.at(i).kolom;
            layar->LV1->setFocus();
            EXPECT_EQ(pilihDenganMouse(c, nilai).toStdString(), nilai.toStdString());
            EXPECT_TRUE(tungguDaftarUtuh(layar));
            EXPECT_EQ(kolom(layar->LV1, 1), QStringList{"B-Faktur"})
                << l.nama.toStdString() << " " << c->objectName().toStdString();
            // Back to every row.
            layar->LV1->setFocus();
            pilihDenganMouse(c, "SEMUA");
            EXPECT_TRUE(tungguDaftarUtuh(layar));
            EXPECT_EQ(layar->LV1->rowCount(), 2) << l.nama.toStdString();
        }
        delete layar;
    }
}

TEST_F(ComboTest, TheContactListsCategoryChosenWithTheMouseFiltersIt)
{
    auto* layar = new AbAkunKontak();
    tampilkan(layar);
    ASSERT_TRUE(tungguDaftarUtuh(layar));
    ASSERT_EQ(layar->LV1->rowCount(), 2);
    EXPECT_EQ(pilihDenganMouse(layar->txtKategori, "Anggota"), "Anggota");
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList{"KON-0001"});
    delete layar;
}

// The choice is what the save stores.
TEST_F(ComboTest, ACategoryChosenWithTheMouseIsStoredWithTheContact)
{
    auto* d = new AbAkunKontakInput(nullptr);
    tampilkan(d);
    QTest::keyClicks(d->TxtKode, "KON-0009");
    d->TxtNama->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(d->TxtNama, "Citra");
    EXPECT_EQ(pilihDenganMouse(d->txtKategori, "Anggota"), "Anggota");
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Kategori FROM AkunKontak WHERE Kode = 'KON-0009'").toString(), "Anggota");
}

TEST_F(ComboTest, LookupsChosenWithTheMouseAreStoredWithTheJournalEntry)
{
    auto* d = new DdCashFlowInput();
    d->AturTambah();
    tampilkan(d);
    d->txtKeterangan->setPlainText("Iuran");
    d->txtKasMasuk->setText("500");
    d->txtKasKeluar->setText("0");
    d->txtAkunKasNama->setText("Kas Besar");
    const QVector<QPair<QComboBox*, QString>> pilihan = {{d->txtPihakKode, "PihakKode"},
                                                        {d->txtPihakNama, "PihakNama"},
                                                        {d->txtKategori, "Kategori"},
                                                        {d->txtAkunKasKode, "AkunKasKode"},
                                                        {d->txtArah, "Arah"},
                                                        {d->txtOperator, "Operator"}};
    for (const auto& [c, kolom] : pilihan) {
        d->txtKeterangan->setFocus();
        const QString item = "Isi CashFlow" + kolom;
        EXPECT_EQ(pilihDenganMouse(c, item), item);
    }
    const QString faktur = d->txtFaktur->text();
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM CashFlow WHERE Faktur = ?", {faktur});
    ASSERT_FALSE(rs.isEmpty()) << platform::MessageScript::lastText().toStdString();
    for (const auto& [c, kolom] : pilihan) {
        if (kolom != "Operator") {
            EXPECT_EQ(rs.text(kolom), "Isi CashFlow" + kolom);
        }
    }
}

}  // namespace
