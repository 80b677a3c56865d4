#pragma once
// A receipt dialog over a fresh database holding two cash accounts and three
// contacts, with the clock at 5 March 2026 14:30 and the printer recorded.

#include "core/Global.h"
#include "core/Ini.h"
#include "core/Teks.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/DaftarKategori.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/PrintTo.h"
#include "support/ProgramTest.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

class DialogTransaksiFixture : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        platform::PrinterRecorder::clear();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        isiTigaKontak();
    }
    static QString teks(const QString& sql, const QVariantList& p = {})
    {
        return KoneksiDB.scalar(sql, p).toString();
    }
    static int jumlahBaris(const QString& tabel)
    {
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toInt();
    }
    static QString saldo(const QString& kode)
    {
        return teks(QStringLiteral("SELECT Saldo FROM AkunKas WHERE Kode = ?"), {kode});
    }

    // Each case opens the dialog in add mode, fills it so that it would pass,
    // spoils one thing and presses "Simpan": the refusal shows one message.
    // `periksa` then looks at the dialog the refusal left.
    template <class Dialog, class Daftar, class Isi, class Periksa>
    static void simpanDitolak(const Daftar& kasus, Isi isi, Periksa periksa)
    {
        for (const auto& k : kasus) {
            SCOPED_TRACE(k.nama);
            platform::MessageScript::clear();
            Dialog d;
            d.AturTambah();
            isi(d);
            k.ubah(d);
            QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            periksa(d, k);
        }
    }
    // Shows the dialog and stores an entry of 1250000 under the operator
    // "Shift Pagi", so that it can be printed.
    template <class Dialog, class Isi>
    static void simpanUntukCetak(Dialog& d, Isi isi)
    {
        d.show();
        d.AturTambah();
        isi(d, QStringLiteral("1250000"));
        d.txtOperator->setEditText(QStringLiteral("Shift Pagi"));
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    }
    // The last lines of a wide receipt printed at the fixture's clock by its
    // user, under the footer "Terima kasih".
    static QStringList kakiStrukLebar()
    {
        return {"Kamis,  05-03-2026", "Operator: Kasir", QString(100, '-'), "Cetak: Kamis, 05-03-2026 14:30",
                "Terima kasih"};
    }
    // The lines of a narrow receipt from the operator to the two accounts,
    // for an entry stored by simpanUntukCetak on contact C1 and cash K1.
    static QStringList akunStrukSempit()
    {
        return {"Operator = Shift Pagi", QString(15, '-'), "AkunKontak:", "C1 - Budi", "AkunKas:", "K1 - Kas Besar"};
    }
    // Prints the stored entry in the layout named; exactly one page must come
    // out, its lines go to `baris`.
    template <class Dialog>
    static void cetakDengan(Dialog& d, const QString& tata, QStringList* baris)
    {
        platform::PrinterRecorder::clear();
        d.TxtCetak->setEditText(tata);
        QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
        ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
        *baris = platform::PrinterRecorder::documents()[0].lines();
    }
    // The "faktur" layout prints nothing; the focus still moves on to "Baru".
    template <class Dialog>
    static void cetakFakturTanpaCetakan(Dialog& d)
    {
        platform::PrinterRecorder::clear();
        d.TxtCetak->setEditText("faktur");
        d.txtKeterangan->setFocus();
        QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
        EXPECT_TRUE(platform::PrinterRecorder::documents().isEmpty());
        EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    }
};

// The boxes of a manual journal entry of cash coming into K1, as pairs of a
// box's column and its text; the amount coming in only when `kasMasuk` is
// given, second as the dialog orders it.
inline QVector<QPair<QString, QString>> isianJurnalManual(const QString& kasMasuk = {})
{
    QVector<QPair<QString, QString>> isian{{"Keterangan", "Koreksi"}, {"KasKeluar", "0"},        {"PihakKode", "P1"},
                                           {"PihakNama", "PLN"},      {"Kategori", "Lain"},      {"AkunKasKode", "K1"},
                                           {"AkunKasNama", "Kas Besar"}, {"Arah", "KasMasuk"}, {"Operator", "Pagi"}};
    if (!kasMasuk.isNull())
        isian.insert(1, {"KasMasuk", kasMasuk});
    return isian;
}

// A complete entry of a transaction module over the fixture's books, as pairs
// of a box's column and its text, worked out from the module's description so
// a new module has one too: the debt it pays first (picking it brings the
// debt's contact, whose box then only shows), the description "Uji", the
// amount `jumlah` when given, then every register row it names: the cash
// accounts K1, K2 in turn, the contact C1. The journal's own entries are the
// manual journal entry.
inline QVector<QPair<QString, QString>> isianContoh(const ModulTransaksi& modul, const QString& jumlah = {})
{
    if (!modul.jurnal)
        return isianJurnalManual(jumlah);
    struct Rujuk {
        QString tabel, kunci, kolom;
    };
    QVector<Rujuk> rujuk;
    for (const EfekSaldo& e : modul.efek)
        rujuk.push_back({e.tabel, e.kolomKunci, e.kolomKode});
    for (const ModulTransaksi::Rujukan& r : modul.rujukan)
        rujuk.push_back({r.induk, r.kunciInduk, r.kolom});
    const bool bayar = std::any_of(rujuk.begin(), rujuk.end(), [](const Rujuk& r) { return r.kunci == "Faktur"; });
    QVector<QPair<QString, QString>> hutang;
    QVector<QPair<QString, QString>> daftar;
    QStringList kas{"K1", "K2"};
    QStringList diisi;
    for (const Rujuk& r : rujuk) {
        if (diisi.contains(r.kolom))
            continue;
        diisi << r.kolom;
        if (r.kunci == "Faktur")
            hutang.push_back({r.kolom, "X-1"});
        else if (r.tabel == "AkunKas" && !kas.isEmpty())
            daftar.push_back({r.kolom, kas.takeFirst()});
        else if (r.tabel == "AkunKontak" && !bayar)
            daftar.push_back({r.kolom, "C1"});
    }
    QVector<QPair<QString, QString>> isian = hutang;
    isian.push_back({"Keterangan", "Uji"});
    if (!jumlah.isNull())
        isian.push_back({modul.kolomJumlah.first(), jumlah});
    return isian + daftar;
}
