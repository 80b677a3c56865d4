// Balances at the limits go out with "Eksport ke Excel" and come back
// through the import screen as the very texts stored, on the file and on the
// server; an old balance a spreadsheet number would round goes out as its
// stored text, so the import never brings back another figure.

#include "core/Global.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "screens/LayarDaftar.h"
#include "support/BukuKerjaUji.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "support/PrintTo.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

// The balances a treasurer may hold: the largest and lowest, the most
// decimals that fit beside the most digits, the smallest, a half and none.
const QStringList kBatas = {"999999999999999", "-999999999999999", "99999999999.9999", "0.0001", "1250000.5", "0"};

struct Layar {
    const char* nama;
    QString tabel;
    QStringList kolomSaldo;
    std::function<LayarDaftar*()> daftar;
    std::function<QWidget*()> impor;
};

const Layar kLayar[] = {
    {"cash accounts", "AkunKas", {"Saldo"}, [] { return new AaAkunKas(); }, [] { return new AaAkunKasImport(); }},
    {"contacts", "AkunKontak", {"SaldoPiutang", "SaldoHutang"}, [] { return new AbAkunKontak(); },
     [] { return new AbAkunKontakImport(); }},
};

class SaldoBolakBalikTest : public BukuMesinTest {
protected:

    // Rows R1.. of the table with these balances: the n-th balance column
    // of row i holds saldo[(i + n) % count], so every column meets every value.
    static void isi(const Layar& l, const QStringList& saldo)
    {
        for (int i = 0; i < saldo.size(); ++i) {
            QStringList kolom{"Kode", "Nama"};
            QVariantList nilai{QStringLiteral("R%1").arg(i + 1), QStringLiteral("Nama %1").arg(i + 1)};
            for (int n = 0; n < l.kolomSaldo.size(); ++n) {
                kolom << l.kolomSaldo[n];
                nilai << saldo[(i + n) % saldo.size()];
            }
            KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(l.tabel, kolom.join(", "), QStringList(kolom.size(), "?").join(", ")),
                           nilai);
        }
    }

    // Code, name and balances of every row, in code order, as stored.
    static QStringList baris(const Layar& l)
    {
        QStringList hasil;
        KoneksiDB.forEach(QStringLiteral("SELECT Kode, Nama, %1 FROM %2 ORDER BY Kode")
                              .arg(l.kolomSaldo.join(", "), l.tabel),
                          {}, [&](const QVariantList& r) {
                              QStringList b;
                              for (const QVariant& v : r)
                                  b << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                              hasil << b.join(" | ");
                          });
        return hasil;
    }

    // The list screen's workbook, written for real.
    static std::unique_ptr<EksporNyata> ekspor(const Layar& l)
    {
        std::unique_ptr<LayarDaftar> daftar(l.daftar());
        daftar->resize(1100, 640);
        daftar->show();
        EXPECT_TRUE(tungguDaftarUtuh(daftar.get()));
        return std::make_unique<EksporNyata>([&] { QTest::mouseClick(daftar->CmdEksport, Qt::LeftButton); });
    }

    // The import screen: the file chosen in its dialog, the one sheet, the
    // mode picked from its list, "PROSES" and "Yes". Answers the closing
    // message.
    static QString impor(const Layar& l, const QString& path, const QString& mode)
    {
        std::unique_ptr<QWidget> layar(l.impor());
        layar->resize(1100, 700);
        layar->show();
        platform::FileDialogScript::enable();
        platform::FileDialogScript::clear();
        platform::FileDialogScript::answer(path);
        QTest::mouseClick(layar->findChild<QPushButton*>("CmdCari"), Qt::LeftButton);
        platform::FileDialogScript::disable();
        auto* sheets = layar->findChild<QComboBox*>("cmbSheets");
        EXPECT_EQ(sheets->count(), 1)
            << (MessageScript::shown().isEmpty() ? "" : MessageScript::lastText().toStdString());
        if (sheets->count() < 1)
            return {};
        sheets->setCurrentIndex(0);
        auto* modus = layar->findChild<QComboBox*>("TxtMode");
        const int i = modus->findText(mode);
        EXPECT_GE(i, 0) << mode.toStdString();
        modus->setCurrentIndex(i);
        MessageScript::clear();
        MessageScript::answer(MsgAnswer::Yes);
        QTest::mouseClick(layar->findChild<QPushButton*>("CmdProses"), Qt::LeftButton);
        return MessageScript::shown().isEmpty() ? QString() : MessageScript::lastText();
    }

    // The cell of column `kolom` in the row of code `kode`, as the sheet's
    // XML holds it.
    static SelXml sel(const SheetXml& x, const Layar& l, const QString& kode, const QString& kolom)
    {
        QString huruf;
        for (char c = 'A'; c <= 'Z' && huruf.isEmpty(); ++c) {
            if (x.sel.value(QStringLiteral("%1%2").arg(c).arg(1)).nilai == kolom)
                huruf = QChar(c);
        }
        EXPECT_FALSE(huruf.isEmpty()) << l.nama << " " << kolom.toStdString();
        for (int r = 2; r < 100; ++r) {
            if (x.sel.value(QStringLiteral("A%1").arg(r)).nilai == kode)
                return x.sel.value(huruf + QString::number(r));
        }
        ADD_FAILURE() << "no row " << kode.toStdString();
        return {};
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, SaldoBolakBalikTest, KeduaMesin(), NamaMesin);

TEST_P(SaldoBolakBalikTest, BalancesAtTheLimitsComeBackFromTheWorkbookAsStored)
{
    for (const Layar& l : kLayar) {
        SCOPED_TRACE(l.nama);
        isi(l, kBatas);
        const QStringList tersimpan = baris(l);
        ASSERT_EQ(tersimpan.size(), kBatas.size());
        const auto buku = ekspor(l);
        ASSERT_FALSE(buku->path().isEmpty());
        const SheetXml x = buku->sheet();
        ASSERT_TRUE(x.ok);
        // Each a number cell, as a spreadsheet reads it.
        for (int i = 0; i < kBatas.size(); ++i) {
            for (const QString& k : l.kolomSaldo) {
                const SelXml s = sel(x, l, QStringLiteral("R%1").arg(i + 1), k);
                EXPECT_TRUE(s.angka()) << k.toStdString() << " R" << i + 1;
            }
        }

        // Into a fresh book.
        KoneksiDB.exec(QStringLiteral("DELETE FROM %1").arg(l.tabel));
        QString pesan = impor(l, buku->path(), "NORMAL");
        EXPECT_TRUE(pesan.contains("Disimpan: 6 baris (6 baru, 0 diubah)")) << pesan.toStdString();
        EXPECT_TRUE(pesan.contains("Tidak disimpan: 0 baris")) << pesan.toStdString();
        EXPECT_EQ(baris(l), tersimpan);

        // Over changed values, rows found by their code.
        for (const QString& k : l.kolomSaldo)
            KoneksiDB.exec(QStringLiteral("UPDATE %1 SET %2 = '7'").arg(l.tabel, k));
        ASSERT_NE(baris(l), tersimpan);
        pesan = impor(l, buku->path(), "UPDATE COLOM 1 BASED");
        EXPECT_TRUE(pesan.contains("Disimpan: 6 baris (0 baru, 6 diubah)")) << pesan.toStdString();
        EXPECT_EQ(baris(l), tersimpan);
    }
}

// Stored before amounts were held to 15 digits: such a balance goes out as
// the text stored, which the import leaves out rather than store another
// figure; a balance that fits beside it still goes out as a number.
TEST_P(SaldoBolakBalikTest, AnOldBalanceANumberCellWouldRoundGoesOutAsItsStoredText)
{
    struct Kasus {
        const char* saldo;
        bool angka;
    };
    const Kasus kasus[] = {
        {"999999999999999.9999", false},  // a number cell would hold 1000000000000000
        {"1234567890123456", false},       // ... 1234567890123460
        {"-0.30000000000000004", false},   // ... -0.3
        {"99999999999.9999", true},
        {"1250000.5", true},
    };
    QStringList saldo;
    for (const Kasus& k : kasus)
        saldo << k.saldo;
    for (const Layar& l : kLayar) {
        SCOPED_TRACE(l.nama);
        isi(l, saldo);
        const QStringList tersimpan = baris(l);
        const auto buku = ekspor(l);
        const SheetXml x = buku->sheet();
        ASSERT_TRUE(x.ok);
        for (int i = 0; i < saldo.size(); ++i) {
            for (int n = 0; n < l.kolomSaldo.size(); ++n) {
                const Kasus& k = kasus[(i + n) % saldo.size()];
                SCOPED_TRACE(k.saldo);
                const SelXml s = sel(x, l, QStringLiteral("R%1").arg(i + 1), l.kolomSaldo[n]);
                EXPECT_EQ(s.angka(), k.angka);
                if (!k.angka) {
                    EXPECT_TRUE(s.teks());
                    EXPECT_EQ(s.nilai, QString::fromLatin1(k.saldo));
                }
            }
        }

        // Over changed values: the rows holding only balances that fit come
        // back; no row takes a figure other than its own.
        for (const QString& k : l.kolomSaldo)
            KoneksiDB.exec(QStringLiteral("UPDATE %1 SET %2 = '7'").arg(l.tabel, k));
        const QStringList diubah = baris(l);
        const QString pesan = impor(l, buku->path(), "UPDATE COLOM 1 BASED");
        const QStringList sesudah = baris(l);
        ASSERT_EQ(sesudah.size(), tersimpan.size());
        int kembali = 0;
        for (int i = 0; i < sesudah.size(); ++i) {
            bool semuaMuat = true;
            for (int n = 0; n < l.kolomSaldo.size(); ++n)
                semuaMuat = semuaMuat && kasus[(i + n) % saldo.size()].angka;
            EXPECT_EQ(sesudah[i], semuaMuat ? tersimpan[i] : diubah[i]) << pesan.toStdString();
            kembali += semuaMuat;
        }
        EXPECT_GT(kembali, 0);
        EXPECT_TRUE(pesan.contains(QStringLiteral("Tidak disimpan: %1 baris").arg(saldo.size() - kembali)))
            << pesan.toStdString();
    }
}

}  // namespace
