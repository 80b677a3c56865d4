#pragma once
// The shell's fixed layout, stated once: the ribbon's buttons, the boxes of
// the user-rights screen and the tables of the bulk deletion, in the order a
// person sees them. The tests of the ribbon, the login, the rights screen,
// the settings and the bulk deletion read it; a module added to the program
// changes this table alone.

#include <QString>
#include <QStringList>
#include <QVector>

namespace tata_letak {

// The ribbon's buttons, left to right, per category: MASTER ("1"),
// TRANSAKSI ("2") and the shell's own PENGATURAN ("3").
inline const QStringList kTombolMaster = {"AkunKas", "AkunKontak"};
inline const QStringList kTombolTransaksi = {"MutasiKas", "PenerimaanKas", "PengeluaranKas",
                                             "Hutang",    "Piutang",       "CashFlow"};
inline const QStringList kTombolPengaturan = {"rubahpassword", "pengaturan"};

// Every ribbon button: its caption and its picture.
struct Tombol {
    const char* id;
    const char* caption;
    int gambar;
};
inline const Tombol kGambarTombol[] = {
    {"rubahpassword", "Password", 1},
    {"AkunKas", "AkunKas", 40},
    {"AkunKontak", "AkunKontak", 30},
    {"MutasiKas", "MutasiKas", 49},
    {"PenerimaanKas", "PenerimaanKas", 31},
    {"PengeluaranKas", "PengeluaranKas", 32},
    {"Hutang", "Hutang", 50},
    {"Piutang", "Piutang", 48},
    {"CashFlow", "CashFlow", 45},
    {"pengaturan", "PENGATURAN", 20},
};

// Every button of the ribbon when nothing is withheld.
inline int jumlahTombol()
{
    return static_cast<int>(kTombolMaster.size() + kTombolTransaksi.size() + kTombolPengaturan.size());
}

// The module boxes of the user-rights screen: left, middle and right column,
// each top to bottom.
inline const QVector<QStringList> kKolomHak = {
    {"AkunKas", "AkunKontak"},
    {"Piutang", "BayarHutang", "BayarPiutang", "MutasiKas"},
    {"PenerimaanKas", "PengeluaranKas", "Hutang", "CashFlow"},
};

// The modules in the order the rights screen reads them, column by column:
// also the order the bulk deletion offers their tables.
inline QStringList modulHak()
{
    QStringList semua;
    for (const QStringList& kolom : kKolomHak)
        semua += kolom;
    return semua;
}

// The rights columns of `MasterUser`: the settings right, and each module's
// own right with its add (A), edit (B) and delete (C) rights.
inline int jumlahKolomHak() { return 1 + 4 * static_cast<int>(modulHak().size()); }
// All the columns of `MasterUser`: Kode, Nama, Password and the rights.
inline int jumlahKolomMasterUser() { return 3 + jumlahKolomHak(); }
// The tables of the books: each module's (those the bulk deletion offers),
// `MasterUser` and `Pengaturan`.
inline int jumlahTabelBuku() { return static_cast<int>(modulHak().size()) + 2; }

}  // namespace tata_letak
