// What the cash-account and the contact dialogs share: the balance boxes take
// only plain decimal numbers and store them as such, and codes are stored
// trimmed. Each case runs over every balance box of both dialogs, in add and
// in edit mode.
#include "masterdata/MasterDataFixture.h"

#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "shell/Jendela.h"
#include "support/EscapeUji.h"

#include <QLineEdit>

#include <functional>

namespace {

using platform::MessageScript;

// One balance box under test: the table and column it is stored in, and three functions that hide
// the concrete screen and dialog classes, so one test body serves both dialogs. kolom is spliced
// into the SQL and also begins the expected refusal texts.
struct KotakSaldo {
    const char* nama;
    const char* tabel;
    const char* kolom;
    std::function<LayarDaftar*()> bukaLayar;
    // Gives null when no such dialog is open; TearDown and the Escape test rely on that.
    std::function<InputMaster*()> dialog;
    // The casts behind this are unchecked, so pass it only a dialog that came from dialog() of the
    // same entry.
    std::function<QLineEdit*(InputMaster*)> kotak;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const KotakSaldo& k, std::ostream* os) { *os << k.nama; }

const KotakSaldo kKotak[] = {
    {"AkunKasSaldo", "AkunKas", "Saldo", [] { return new AaAkunKas(); }, [] { return jendelaTerbuka<AaAkunKasInput>(); },
     [](InputMaster* d) { return static_cast<AaAkunKasInput*>(d)->TxtSaldo; }},
    {"AkunKontakSaldoPiutang", "AkunKontak", "SaldoPiutang", [] { return new AbAkunKontak(); },
     [] { return jendelaTerbuka<AbAkunKontakInput>(); },
     [](InputMaster* d) { return static_cast<AbAkunKontakInput*>(d)->TxtSaldoPiutang; }},
    {"AkunKontakSaldoHutang", "AkunKontak", "SaldoHutang", [] { return new AbAkunKontak(); },
     [] { return jendelaTerbuka<AbAkunKontakInput>(); },
     [](InputMaster* d) { return static_cast<AbAkunKontakInput*>(d)->TxtSaldoHutang; }},
};

class InputMasterTest : public MasterDataFixture, public ::testing::WithParamInterface<KotakSaldo> {
protected:
    const KotakSaldo& k = GetParam();

    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Inserted before the screen opens, so that its list loads A1. It is the table's only row
        // at the start, which the later counts of 1 build on. Table and column names cannot be
        // bound as SQL parameters, hence arg().
        KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (Kode, Nama, %2) VALUES ('A1', 'Pertama', '100')")
                           .arg(k.tabel, k.kolom));
        layar.reset(k.bukaLayar());
        layar->resize(1100, 640);
        layar->show();
        // Edit mode selects row 0, so the list has to be filled before a test body runs.
        EXPECT_TRUE(tungguDaftarUtuh(layar.get()));
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body with the dialog still open; it is closed before the
        // screen that opened it is destroyed.
        if (InputMaster* d = k.dialog())
            d->close();
        layar.reset();
        MasterDataFixture::TearDown();
    }
    // The dialog in add mode, or in edit mode on the stored row A1.
    InputMaster* buka(bool edit)
    {
        if (edit) {
            layar->LV1->setCurrentRow(0);
            layar->CmdRubah->click();
        } else {
            layar->CmdTambah->click();
        }
        return k.dialog();
    }
    static void simpan(InputMaster* d)
    {
        // Cleared right before the click, so that shown() afterwards holds only what this save
        // said.
        MessageScript::clear();
        (d->modeEdit() ? d->CmdSimpanEdit : d->CmdSimpan)->click();
    }
    QString tersimpan(const QString& kode) const
    {
        const QVariant v = KoneksiDB.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Kode = ?").arg(k.kolom, k.tabel),
                                            {kode});
        // Keeps SQL null apart from an empty string, which the empty-box cases expect.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    std::unique_ptr<LayarDaftar> layar;
};

// The box's name becomes the test's suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Saldo, InputMasterTest, ::testing::ValuesIn(kKotak),
                         [](const ::testing::TestParamInfo<KotakSaldo>& i) { return std::string(i.param.nama); });

TEST_P(InputMasterTest, EscapeClosesAnUnchangedDialogAndAsksBeforeDroppingTyping)
{
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "add");
        // ujiEscape gets three callbacks: one opens the dialog, one picks the box to type in, and
        // one checks that nothing was saved, the dialog is gone and the main window is enabled
        // again.
        ujiEscape([&] { return static_cast<QDialog*>(buka(edit)); },
                  [&](QDialog* d) { return k.kotak(static_cast<InputMaster*>(d)); },
                  [&](const KasusEscape&) {
                      EXPECT_EQ(jumlah(QStringLiteral("SELECT count(*) FROM %1").arg(k.tabel)), 1);
                      EXPECT_EQ(tersimpan("A1"), "100");
                      EXPECT_EQ(k.dialog(), nullptr);
                      EXPECT_TRUE(jendela::utamaEnabled());
                  });
    }
}

TEST_P(InputMasterTest, ABalanceThatIsNoPlainNumberIsRefusedWithTheBoxInFocus)
{
    const QString angka = QString(k.kolom) + " harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    const QString besar =
        QString(k.kolom) + " terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.";
    // The last case is 10^15, one above the largest balance accepted; the next test stores
    // 999999999999999 itself. 1d3 and &H10 are Visual Basic spellings of 1000 and 16 and are
    // refused as well.
    const std::pair<const char*, QString> kasus[] = {
        {"1.500.000", angka}, {"1,500", angka}, {"abc", angka},
        {"1d3", angka},       {"&H10", angka},  {"1000000000000000", besar},
    };
    for (const bool edit : {false, true}) {
        for (const auto& [teks, pesan] : kasus) {
            SCOPED_TRACE(std::string(edit ? "edit " : "add ") + teks);
            InputMaster* d = buka(edit);
            ASSERT_NE(d, nullptr);
            // Code and name are filled in so that only the balance can be refused; an empty code
            // has a message of its own.
            if (!edit) {
                d->TxtKode->setText("B1");
                d->TxtNama->setText("Baru");
            }
            k.kotak(d)->setText(teks);
            simpan(d);
            ASSERT_EQ(MessageScript::shown().size(), 1);
            EXPECT_EQ(MessageScript::lastText(), pesan);
            EXPECT_TRUE(d->isVisible());
            // focusWidget() is the dialog's own focus child, so this holds even if the window is
            // not the active one.
            EXPECT_EQ(d->focusWidget(), k.kotak(d));
            EXPECT_EQ(jumlah(QStringLiteral("SELECT count(*) FROM %1").arg(k.tabel)), 1);
            EXPECT_EQ(tersimpan("A1"), "100");
            // A refused save leaves the dialog open, and the next case opens its own.
            d->close();
        }
    }
}

TEST_P(InputMasterTest, ABalanceIsStoredAsPlainDecimalTextAndAnEmptyBoxStaysEmpty)
{
    // Surrounding blanks, leading zeros and trailing decimal zeros go; a blank box gives an empty
    // string, not 0 or null. In edit mode the cases overwrite A1 in turn, so the first empty one
    // also shows that 999999999999999 was replaced.
    const std::pair<const char*, const char*> kasus[] = {
        {" 12 ", "12"}, {"-0.50", "-0.5"}, {"007", "7"}, {"999999999999999", "999999999999999"}, {"", ""}, {"  ", ""},
    };
    for (const bool edit : {false, true}) {
        for (const auto& [teks, harap] : kasus) {
            SCOPED_TRACE(std::string(edit ? "edit " : "add ") + teks);
            InputMaster* d = buka(edit);
            ASSERT_NE(d, nullptr);
            const QString kode = edit ? QStringLiteral("A1") : QStringLiteral("B1");
            if (!edit) {
                d->TxtKode->setText(kode);
                d->TxtNama->setText("Baru");
            }
            k.kotak(d)->setText(teks);
            simpan(d);
            EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
            EXPECT_EQ(tersimpan(kode), harap);
            // Frees the code B1, which the next add would otherwise be refused for.
            if (!edit)
                KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE Kode = 'B1'").arg(k.tabel));
        }
    }
}

TEST_P(InputMasterTest, CodesAreStoredTrimmedAndATrimmedCodeInUseIsRefused)
{
    InputMaster* d = buka(false);
    ASSERT_NE(d, nullptr);
    // Blanks alone count as no code. A tab is trimmed like a space, and a1 clashes with the stored
    // A1 because case is ignored, though the message quotes it as typed.
    const std::pair<const char*, QString> ditolak[] = {
        {"   ", "Isikan Kode"},
        {" A1 ", "Kode A1 sudah dipakai, data tidak disimpan"},
        {"\ta1", "Kode a1 sudah dipakai, data tidak disimpan"},
    };
    for (const auto& [kode, pesan] : ditolak) {
        SCOPED_TRACE(kode);
        d->TxtKode->setText(kode);
        d->TxtNama->setText("Baru");
        simpan(d);
        EXPECT_EQ(MessageScript::lastText(), pesan);
        EXPECT_TRUE(d->isVisible());
    }
    // The same dialog is still open after the refusals, with the name from the last round in its
    // box.
    d->TxtKode->setText("  B1 ");
    simpan(d);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    EXPECT_EQ(jumlah(QStringLiteral("SELECT count(*) FROM %1 WHERE Kode = 'B1'").arg(k.tabel)), 1);

    // Renamed in edit mode: trimmed too, and still refused onto a code in use.
    InputMaster* e = buka(true);
    ASSERT_NE(e, nullptr);
    // Clashes with the B1 just added, not with the edited row's own code, which is A1.
    e->TxtKode->setText(" b1 ");
    simpan(e);
    EXPECT_EQ(MessageScript::lastText(), "Kode b1 sudah dipakai, data tidak disimpan");
    e->TxtKode->setText(" A2\t");
    simpan(e);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    EXPECT_EQ(jumlah(QStringLiteral("SELECT count(*) FROM %1 WHERE Kode = 'A2'").arg(k.tabel)), 1);
    // B1 and A2: the edit renamed A1 and did not add a third row.
    EXPECT_EQ(jumlah(QStringLiteral("SELECT count(*) FROM %1").arg(k.tabel)), 2);
}

}  // namespace
