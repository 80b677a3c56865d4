// Codes compare without regard to case the same way on the server as in the
// file: A-Z folded, every other letter as typed. The same codes give the
// same rows, the same refused duplicates and the same order on both.

#include "core/Global.h"
#include "core/Skema.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QDate>

#include <algorithm>

namespace {

struct PasanganKode {
    const char* a;
    const char* b;
    // One code (A-Z folded) or two.
    bool sama;
};

const PasanganKode kPasangan[] = {
    {"KAS", "kas", true},
    {"Bank-01", "BANK-01", true},
    {"\u00c9LAN", "\u00e9lan", false},                    // ÉLAN / élan
    {"\u00c4rger", "\u00e4rger", false},                  // Ärger / ärger
    {"stra\u00dfe", "STRASSE", false},                    // straße / STRASSE
    {"\u01c5", "\u01c6", false},                          // titlecase / small dz
    {"\u03a3\u039f\u03a6", "\u03c3\u03bf\u03c6", false},  // Greek
    {"\u0414\u041e\u041c", "\u0434\u043e\u043c", false},  // Cyrillic
    {"\u0130K", "ik", false},                             // dotted capital I
    {"Caf\u00c9", "CAF\u00e9", false},                    // A-Z alike, É apart
};

class LipatanHurufTest : public BukuMesinTest {
protected:
    static int hitung(const QString& sql, const QVariantList& nilai)
    {
        return KoneksiDB.scalar(sql, nilai).toInt();
    }
};

TEST_P(LipatanHurufTest, EachPairIsOneCodeOrTwoAsOnTheFile)
{
    NamaUser = "Admin";
    int nomor = 0;
    for (const PasanganKode& p : kPasangan) {
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(a, b).toStdString());
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'Asal', '100')", {a});

        // Looked up by the key, as the program compares codes, and within
        // a longer text: the other spelling finds the row or not.
        EXPECT_EQ(hitung("SELECT count(*) FROM AkunKas WHERE Kode = ?", {b}), p.sama ? 1 : 0);
        EXPECT_EQ(hitung("SELECT count(*) FROM AkunKas WHERE " + KoneksiDB.equalsCaseBlind("Kode", "?"), {b}),
                  p.sama ? 1 : 0);
        EXPECT_EQ(hitung("SELECT " + KoneksiDB.equalsCaseBlind("?", "?"), {a, b}), p.sama ? 1 : 0);
        EXPECT_EQ(hitung("SELECT count(*) FROM AkunKas WHERE " + KoneksiDB.containsValue("Kode"), {b}),
                  p.sama ? 1 : 0);

        // The other spelling as a key of its own: a duplicate, or a second
        // account.
        if (p.sama) {
            EXPECT_THROW(KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'Tujuan', '0')", {b}),
                         db::Error);
        } else {
            EXPECT_NO_THROW(KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'Tujuan', '0')", {b}));
        }
        EXPECT_EQ(hitung("SELECT count(*) FROM AkunKas WHERE Kode IN (?, ?)", {a, b}), p.sama ? 1 : 2);

        // A transfer from one spelling to the other: the same account is
        // refused, two accounts move the money.
        const HasilSimpan h = SimpanBaru(ModulMutasiKas(), {{"Faktur", QStringLiteral("MUT-%1").arg(++nomor)},
                                                            {"Tanggal", QDate(2026, 3, 5)},
                                                            {"Jumlah", "40"},
                                                            {"Keterangan", "Pindah"},
                                                            {"AkunKasAsalKode", a},
                                                            {"AkunKasTujuanKode", b}});
        EXPECT_EQ(h.berhasil, !p.sama) << h.pesan.toStdString();
        if (!p.sama) {
            EXPECT_EQ(gabungKolom("SELECT Saldo FROM AkunKas WHERE Kode IN (?, ?) ORDER BY Nama", {a, b}).toStdString(),
                      "60,40");
        }

        // A column that is no key: the filter lists one value or two.
        KoneksiDB.exec("DELETE FROM PenerimaanKas");
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Operator) VALUES ('P1', ?), ('P2', ?)", {a, b});
        EXPECT_EQ(NilaiKolom("PenerimaanKas", "Operator").size(), p.sama ? 1 : 2);
        EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Operator = ?", {a}), p.sama ? 2 : 1);
    }
}

TEST_P(LipatanHurufTest, CodesSortAsOnTheFile)
{
    // A-Z folded, then every other letter by its bytes.
    const QStringList urut = {"Abc",       "abd",       "kas-2",     "Zeta",    "\u00c4rger",
                              "\u00c9LAN", "\u00e1bc", "\u00e9lan", "\u01c5x", "\u03a3\u039f\u03a6"};
    QStringList acak = urut;
    std::reverse(acak.begin(), acak.end());
    std::swap(acak[2], acak[7]);
    for (const QString& k : acak)
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama) VALUES (?, 'x')", {k});
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKas ORDER BY Kode", {}, "|").toStdString(),
              urut.join("|").toStdString());
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKas ORDER BY " + KoneksiDB.listOrder("Kode"), {}, "|").toStdString(),
              urut.join("|").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Mesin, LipatanHurufTest, KeduaMesin(), NamaMesin);

}  // namespace
