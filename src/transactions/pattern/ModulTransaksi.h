#pragma once
// What one transaction module is, as data: its table and numbering, the
// balances and debts a saved row moves, and the journal rows it writes. The
// list screen, the entry dialog, the save and the prints of every module
// work from this description.

#include "core/GantiKode.h"
#include "platform/Db.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>

// One stored value that a saved transaction moves by its amount: a cash
// account's balance, a contact's payable or receivable balance, a debt's paid
// or open amount.
struct EfekSaldo {
    // The row moved: table, its key column, and the transaction row's column
    // that names it ("AkunKas", "Kode", "AkunKasAsalKode").
    QString tabel;
    QString kolomKunci;
    QString kolomKode;
    // The column moved, and the direction: +1 adds the amount, -1 takes it off.
    QString kolomSaldo;
    int tanda = 1;
    // The transaction row's column that keeps the stored value from before the
    // transaction ("AkunKasSaldo"); empty when the row keeps none.
    QString kolomSebelum;
    // How the message names the row when it does not exist ("AkunKas").
    QString nama;
    // A debt's status column, set once every move of the save is done, from
    // the open amount it ends with: "Belum Lunas" while above 0, else "Lunas";
    // "Belum Dibayar" while the paid amount in `kolomDibayar` (a column of
    // the same row, when named) is 0.
    QString kolomStatus;
    QString kolomDibayar = {};
};

struct ModulTransaksi {
    // Table and title ("PenerimaanKas", "Penerimaan Kas").
    QString tabel;
    QString judul;
    // Number prefix and the counter it is drawn from ("PEN-", "PenerimaanKasFaktur").
    QString prefiks;
    QString kunciCounter;
    // Whether the table keeps the user who saved the row.
    bool adaOperator = true;
    // The amount columns the user types: each must read as a number as a
    // whole. The first is the amount the balances and the journal move by.
    QStringList kolomJumlah{QStringLiteral("Jumlah")};

    QVector<EfekSaldo> efek;
    // The row's other columns that name a register row by its key, which no
    // entry of `efek` moves (a receipt's contact, the journal's party): a
    // renamed code is rewritten in these as in the codes of `efek`. A save
    // trims such a code and refuses it unless the register holds it, as an
    // effect's code is refused; a free field (`bebas`: the journal's own
    // entries, typed as a person likes) is stored as typed.
    struct Rujukan {
        QString induk;
        QString kunciInduk;
        QString kolom;
        bool bebas = false;
    };
    QVector<Rujukan> rujukan;

    // The journal rows of a saved row, as CashFlow columns. `Operator` is
    // filled in when a row leaves it out.
    std::function<QVector<QVariantMap>(const QVariantMap& baris, double jumlah)> jurnal;
    // The numbers of those journal rows, as what follows the row's own
    // number: "" for the number itself, a transfer's "-kas-asal" and
    // "-kas-tujuan". A row owns exactly these journal numbers.
    QStringList akhiranJurnal{QString()};

    // Checks and derived columns of a module, run inside the save's
    // transaction after the common checks: a debt's open amount, a payment
    // within it. Answers the message that refuses the save, or empty text.
    // `lama` is the stored row on an update, nullptr for a new one.
    std::function<QString(const db::Connection& koneksi, QVariantMap& baris, double jumlah,
                          const QVariantMap* lama)>
        lengkapi;

    // Refuses deleting the stored row `faktur`: the message, or empty text
    // when it may go. Asked before the question and again inside the
    // deletion's transaction.
    std::function<QString(const db::Connection& koneksi, const QString& faktur)> tolakHapus;
};

// Every registered transaction module that journals its rows (all but the
// journal's own entries), in the order registered: the checks that span them
// all look through these. The registry is read (DaftarModulTransaksi.h).
QVector<const ModulTransaksi*> SemuaModulTransaksi();

// Every column of the module's table that names a row of another table by
// its key: the codes of `efek` and the `rujukan`.
QVector<KolomRujukan> KolomRujukanModul(const ModulTransaksi& modul);

// The columns of those a save looks up in their register, trimmed and
// stored as the register spells them: every one but the free fields.
QStringList KolomKodeTerperiksa(const ModulTransaksi& modul);
// Those of every registered transaction module, the journal's own entries
// included: what a renamed code is rewritten in.
QVector<KolomRujukan> SemuaKolomRujukan();

// The journal numbers a row numbered `faktur` writes.
QStringList NomorJurnal(const ModulTransaksi& modul, const QString& faktur);

// The transaction that owns the journal number `nomor` ("PenerimaanKas
// PEN-..."), or empty text. A row owns its own number and the journal
// numbers it writes, nothing else. Each module's candidate number (the
// journal number without one of the module's endings) is looked up by its
// key, so the check costs the same however many rows the tables hold.
QString TransaksiPemilikJurnal(const db::Connection& koneksi, const QString& nomor);

// A row that would own a journal number: the transaction row of `tabel`
// numbered `faktur`.
struct CalonPemilik {
    QString tabel;
    QString faktur;
};
// Every row that could own the journal number `nomor`, in the order their
// owners are named (the first module in order answers), among the tables
// the database holds.
QVector<CalonPemilik> CalonPemilikJurnal(const db::Connection& koneksi, const QString& nomor);
// "SELECT urut AS Urut, Faktur FROM tabel WHERE Faktur = ?": one part of a
// UNION ALL that looks numbers up by their keys, ordered by `urut`, so one
// statement answers several questions and the first that holds wins.
QString PertanyaanNomor(const QString& tabel, int urut);

// The status a debt takes from its open amount.
QString StatusHutang(double sisa);

// The message refusing a save after which the stored figure `kolom` of the
// row `kode` (in the key column `kolomKunci`) of `nama` would be `nilai`,
// which does not fit (AngkaMuat): "AkunKas dengan kode "K1": Saldo akan
// menjadi 1000000000000000, terlalu besar ...".
QString PesanSaldoTidakMuat(const QString& nama, const QString& kolomKunci, const QString& kode,
                            const QString& kolom, double nilai);

// One CashFlow row of the transaction row `baris`: its date and description,
// the amount in `KasMasuk` or `KasKeluar` by `arah`, the category; the
// journal number, the other party and the cash account as given (a transfer
// journals two rows under numbers of their own).
QVariantMap BarisJurnal(const QVariantMap& baris, const QString& faktur, const QString& arah, double jumlah,
                        const QVariant& pihakKode, const QVariant& pihakNama, const QString& kategori,
                        const QVariant& kasKode, const QVariant& kasNama);

// The one journal row of a plain cash movement: the transaction's number,
// date and description, the amount in `KasMasuk` or `KasKeluar` by `arah`,
// the other party from the row's contact columns, the row's cash account.
std::function<QVector<QVariantMap>(const QVariantMap&, double)> JurnalKas(const QString& arah,
                                                                          const QString& kategori);

// A plain cash movement between a contact and one cash account (receipts,
// disbursements): the balance moves by the amount in the direction `tanda`,
// one journal row in `KasMasuk` (+1) or `KasKeluar` (-1) under the title.
ModulTransaksi ModulGerakKas(const QString& tabel, const QString& judul, const QString& prefiks, int tanda);
