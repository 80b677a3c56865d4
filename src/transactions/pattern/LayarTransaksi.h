#pragma once
// The list screen of a transaction module, on top of the register list
// screen: the date range (the last 30 days at opening, both days included),
// column filter combos ("SEMUA" means no filter), totals of amount columns,
// the search, the module's entry dialog in add and edit mode, deletion of one
// row, the two workbook exports and the HTML list page.
//
// A module describes its screen in an AturanTransaksi and derives a thin
// class that passes it on; extra commands (the payables' "Bayar") are added
// with TambahTombol and wired by the module.

#include "screens/LayarDaftar.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QVector>

#include <functional>

class DialogTransaksi;
struct ModulTransaksi;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// A filter combo over one column of the table.
struct FilterTransaksi {
    // Control name ("TxtOperator"), the caption above it ("Operator") and the
    // column it filters and lists ("Operator").
    QString nama;
    QString label;
    QString kolom;
    // Whether the HTML page's filter line shows it ("  Operator:" and its text).
    bool diHalaman = false;
};

// A total over one list column: its caption ("TotalJumlah") and the column
// summed ("Jumlah", one of the list's columns).
struct TotalTransaksi {
    QString label;
    QString kolom;
};

struct AturanTransaksi {
    // Table listed; also the prefix of the rights columns (<tabel>A add, B
    // edit, C delete), the page's file (<tabel>.htm) and, in capitals, its title.
    QString tabel;
    // Title on the screen ("Penerimaan Kas") and the add command's caption.
    QString judul;
    QString teksTambah;
    // The list's columns after "No", in order; the first is the key `Faktur`.
    // A column named "Tanggal" shows as the short date (M/d/yyyy).
    QStringList kolom;
    // The date also shows its time of day when that is not midnight.
    bool tanggalDenganJam = false;
    // Widths in twips, "No" first; missing ones are 2111 ("No" 800).
    QList<int> lebar;
    // Columns joined for the search.
    QStringList kolomCari;
    // Columns of the whole-table workbook; empty: every column in table order.
    QStringList kolomEksport;
    QVector<FilterTransaksi> filter;
    QVector<TotalTransaksi> total;
    // The module's entry dialog, made but not yet set up.
    std::function<DialogTransaksi*()> buatDialog;
    // Whether closing the entry dialog refills the list (all but the journal).
    bool isiSetelahDialog = true;
    // The module listed: a transaction that moves balances or journals its
    // rows says on deleting that these stay; its own refusal of a deletion.
    const ModulTransaksi* modul = nullptr;
};

class LayarTransaksi : public LayarDaftar {
    Q_OBJECT
public:
    const AturanTransaksi& aturanTransaksi() const { return aturanT_; }

    // The register screen's IsiLV1 fills the list within the date range and
    // the filters (syaratIsi), with no blank rows, then the totals (setelahIsi).
    // Its Pencarian leaves the totals alone; the list's own deletion
    // recomputes them over the rows it still shows.

    // Recomputes every total from the rows the list holds.
    void KalkulasiTotal();
    // The sum of one list column (1 = the first column after "No"): each
    // row's amount read leniently, the running sum rounded to a whole number
    // (a half to the even neighbour) after every addition, in 64 bits;
    // formatted with "," between thousands.
    QString fungsiKalkulasiTotalUang(int kolom) const;
    // Fills a filter combo: "SEMUA", then the column's distinct values; its
    // text goes back to "SEMUA". Runs when a person enters the combo.
    void TampilkanFilter(int indeks);
    // The rows the list shows, into a new workbook under the heading lines
    // and the date range, named "Daftar" + the table and the time; amounts
    // as numbers and dates as dates (TulisSel).
    void EksportLV1();
    // Every row of the table into a new workbook: the register screen's
    // export, over the description's export columns.
    void EksportAll() { Eksport(); }

    QCheckBox* OpsiFilterTanggal = nullptr;
    QDateEdit* TxtTanggal1 = nullptr;
    QDateEdit* TxtTanggal2 = nullptr;
    QLineEdit* InfoTanggal1 = nullptr;
    QLineEdit* InfoTanggal2 = nullptr;
    QTimer* TimerTanggal = nullptr;
    // The link buttons under their names here: the register screen's
    // CmdEksport is "Eksport Semua" (EksportAll).
    QPushButton* CmdEksportAll = nullptr;
    QPushButton* CmdEksportLV1 = nullptr;
    // In the description's order.
    QVector<QComboBox*> Filter;
    QVector<QLabel*> LabelFilter;
    // Each total's caption and value, in the description's order (the
    // widgets named l0, l1, ... and total0, total1, ...).
    QVector<QLabel*> LabelTotal;
    QVector<QLabel*> NilaiTotal;

protected:
    explicit LayarTransaksi(AturanTransaksi aturan, QWidget* parent = nullptr);

    // The load, after the register screen's: the colours of the filter
    // boxes and the first fill. A module's constructor calls it last.
    void Muat();

    // An extra command beside "Hapus", shown only with the right `hak` (none
    // needed when empty), read with the list's own commands; the module
    // connects its click.
    platform::CandyButton* TambahTombol(const QString& nama, const QString& teks, const QString& hak = {},
                                        const QColor& warna = {});

    QDialog* BuatInput(const QString& kode) override;
    // The date range and the filter combos.
    QString syaratIsi(QVariantList& nilai) const override;
    // The totals follow each fill, and each deletion of a listed row.
    void setelahIsi() override;
    void selamaIsi() override;
    platform::ListReader::Summary ringkasan() const override;
    void setelahHapus() override;
    QStringList barisTanggalHTML() const override;
    QStringList blokTotalHTML() const override;
    // The search text stays when the screen is activated again.
    void FormActivate() override;
    void isiDiterima() override;
    void isiTakTerbaca() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tanggalTampil();
    QStringList teksFilter() const;

    // The filter combos' texts of the rows the list shows, and of the last
    // whole list (what comes back when a whole read fails).
    QStringList filterDiisi_;
    QStringList filterUtuh_;

    AturanTransaksi aturanT_;
};

// A whole number with "," between groups of three digits ("-1,250,000").
QString AngkaRibuan(qint64 angka);
