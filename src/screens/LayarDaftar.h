#pragma once
// The list screen every register and journal shows: a title, the striped list
// `LV1` numbered from 1, a search box, the information label, the add, edit
// and delete commands under the user's rights, "Refresh", "Tutup", and the
// three link buttons (workbook export, HTML list page, import; the import
// only with the add or the edit right). Each command asks its right again
// when it is used. A deletion takes its row off and numbers the rows left
// from 1 again.
//
// A big list answers at once: a fill (opening, refresh, a filter, a search)
// first lists the rows in sight, read by walking the key's index, and reads
// the whole list on a thread of its own meanwhile (IsiBertahap);
// the rows shown can be scrolled, selected and opened while it comes. What
// needs every row (the totals, deleting, the HTML page, the workbook of the
// rows shown) waits for it or says it is still being counted.
//
// A screen derives from it, passes its table, module and columns in an
// AturanDaftar, and calls Muat() at the end of its own constructor. The
// fill's extra conditions, the step after a fill, the
// hand-off to its input dialog, the import screen and the extra lines of the
// HTML page are virtual hooks; screens put their filters into barisFilter(),
// their totals into barisBawah() or barisJudul(), further link buttons into
// barisEkspor() (the links at the right of the title band).

#include "platform/ListReader.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class IsiBertahap;

namespace db {
class RawRow;
}  // namespace db

namespace platform {
class CandyButton;
class ListRows;
class StripedList;
class Workbook;
class WorkbookStream;
}  // namespace platform

struct AturanDaftar {
    // Table listed, exported and deleted from.
    QString tabel;
    // Prefix of the rights columns: <modul>A add, <modul>B edit, <modul>C delete.
    QString modul;
    // Title shown on the screen; in capitals unless judulKapital is false.
    QString judul;
    bool judulKapital = true;
    // The table's columns shown after "No", in list order; the first is the
    // row's key, found again by edit and delete.
    QStringList kolom;
    // Widths in twips: "No" first, then one per column.
    QList<int> lebar;
    QString kolomKunci = QStringLiteral("Kode");
    // A listed column whose stored dates show as the short date (M/d/yyyy);
    // empty: none.
    QString kolomTanggal;
    // The date also shows its time of day (h:mm:ss AM/PM) when that is not
    // midnight, as the journal shows it.
    bool tanggalDenganJam = false;
    // Blank rows the list shows when a fill finds nothing.
    int barisKosong = 10;
    // Columns the search joins and matches; empty: the listed columns.
    QStringList kolomCari;
    // Columns of the workbook export. Empty (and eksporSemuaKolom false):
    // the listed columns, over the rows the fill would list, its filters
    // included. Given, or with eksporSemuaKolom every column of the table in
    // table order (read at export time): every row of the table in key order.
    QStringList kolomEksport;
    bool eksporSemuaKolom = false;
    // Number of field values the delete question shows.
    short fieldHapus = 15;
    // Information shown after a row was deleted; empty: none.
    QString teksHapus = QStringLiteral("Data telah dihapus");
    // The delete question's last line; empty: none.
    QString catatanHapus;
    // Refuses deleting the row with that key: the message, or empty text.
    std::function<QString(const QString& kunci)> tolakHapus;
    // Title line of the HTML page (between <strong> tags) and its file in
    // the htm folder.
    QString judulHTML;
    QString berkasHTML;
};

class LayarDaftar : public QWidget {
    Q_OBJECT
public:
    ~LayarDaftar() override;

    const AturanDaftar& aturan() const { return aturan_; }

    // Fills the list from the fill's statement, numbered from 1, runs the
    // screen's setelahIsi(), stripes; the description's blank rows when
    // nothing came back. Returns once the rows in sight are listed; a list
    // longer than those is whole when isiSelesai() is signalled.
    void IsiLV1();
    // Whether the whole list, or its totals, are still being read behind
    // the rows shown.
    bool sedangMengisi() const;
    // Waits until the list is whole with its totals (a progress window shows
    // when that takes more than a moment); false when the whole list could
    // not be read, and the list then shows what it showed before the fill.
    bool tungguIsi();
    // The whole list's statement of the last fill or search, and the one
    // that read its first rows (for measuring them).
    QString sqlTerakhir() const;
    QString sqlBarisAwal() const;
    // Lists the rows whose joined columns contain the search box's text.
    void Pencarian();
    // Those columns, in the order they are joined (TeksCari).
    const QStringList& kolomCari() const;
    // The information label: shown with the text for 2 seconds.
    void TampilkanInformasi(const QString& teks);
    void SembunyikanInformasi();
    // Whether the list may show less than is stored since its last fill (a
    // write elsewhere changed its table, the connection was opened again or
    // is broken): it refills when it next comes to the front.
    bool perluIsiUlang() const { return basi_.sebab != Basi::Sebab::Tidak; }
    // The key (cell 1) of the selected row; empty with no row selected.
    QString KodeTerpilih() const;
    void HakAkses();
    void Header();
    // The workbook export, named after the table and the time: the export
    // columns as a bold blue title row, then a row per record of sqlEksport(),
    // each cell of the kind its column holds (TulisSel).
    void Eksport();
    // The list's HTML page (HalamanDaftar) of the rows listed, with the
    // screen's date lines and totals block.
    void EksportHTML();
    // Path of the HTML list page beside the program.
    QString pathHTML() const;

    platform::StripedList* LV1 = nullptr;
    QLabel* TxtJudul = nullptr;
    QLineEdit* TxtCari = nullptr;
    QLabel* TxtInformasi = nullptr;
    platform::CandyButton* CmdTambah = nullptr;
    platform::CandyButton* CmdRubah = nullptr;
    platform::CandyButton* CmdHapus = nullptr;
    platform::CandyButton* CmdRefresh = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;
    QPushButton* CmdEksport = nullptr;
    QPushButton* CmdImport = nullptr;
    QPushButton* CmdEksportHTML = nullptr;
    QTimer* TimerLoad = nullptr;
    QTimer* TimerWarnaLV1 = nullptr;
    QTimer* TimerWarnaLVAwal = nullptr;
    QTimer* TimerInformasi = nullptr;

Q_SIGNALS:
    // The list is whole, its totals figures, after a fill or search that
    // read its rows in the background; false: they could not be read, and
    // it shows what it showed before.
    void isiSelesai(bool berhasil);

protected:
    LayarDaftar(AturanDaftar aturan, QWidget* parent);

    // The load of the screen: connection, rights, columns, colours, one blank
    // row, and the deferred first fill. Derived constructors call it last.
    void Muat();

    // The fill's statement with its bound values: every row with a
    // non-empty key that meets syaratIsi(), in key order.
    QString sqlIsi(QVariantList& nilai) const;
    // Conditions the fill adds to the non-empty key, each starting with
    // " AND ", their values bound in order, each column named through
    // kolomSyarat(). None by default.
    virtual QString syaratIsi(QVariantList& nilai) const;
    // A column as syaratIsi() names it: the first rows are also looked for
    // along the key's index past the rows a filter rules out, which the
    // column's own index would have the file sort first.
    QString kolomSyarat(const QString& kolom) const;
    // After each fill (not after a search), with the whole list in it.
    virtual void setelahIsi();
    // A fill lists its first rows and reads the rest: what setelahIsi()
    // shows says meanwhile that it is still being counted.
    virtual void selamaIsi();
    // The figures setelahIsi() shows, worked out from a whole list on the
    // thread that reads it (it may touch nothing but the rows and what it
    // holds); none by default.
    virtual platform::ListReader::Summary ringkasan() const;
    // What ringkasan() gave for the list just read behind its first rows;
    // empty when the rows were all read at once (setelahIsi() works its
    // figures out itself then).
    const QStringList& angkaLatar() const;
    // After the list's own deletion took the row off and numbered the rows
    // that stay: the figures that follow the rows shown (the totals).
    virtual void setelahHapus();
    // The workbook export's query over `kolom` (see AturanDaftar::kolomEksport):
    // by default the fill query for the listed columns, else every row of the
    // table in key order.
    virtual QString sqlEksport(const QStringList& kolom, QVariantList& nilai) const;

    // Lines of the page's first preformatted block: the print date and time,
    // and after it a screen's filter values (escaped by the screen).
    virtual QStringList barisTanggalHTML() const;
    // Lines between that block's "</pre>" and the "<hr>" before the table:
    // a screen's totals block. None by default.
    virtual QStringList blokTotalHTML() const;

    // The input dialog, made but not shown: empty key for add mode, else
    // filled from the row with that key (nullptr when it cannot be read).
    virtual QDialog* BuatInput(const QString& kode) = 0;
    // The screen's import screen.
    virtual void bukaImport();

    // A command of the screen's own, shown only with the right `hak`: read
    // with the list's own commands (HakAkses), so one hidden while the
    // rights could not be read comes back with the rows.
    void tombolDenganHak(QWidget* tombol, const QString& hak);
    // A fill's first rows are shown (a fill, not a search): what the
    // screen's filters say is what the list shows now.
    virtual void isiDiterima();
    // A fill could not be read and the list shows what it showed before:
    // the screen's filters go back to what they said for that list.
    virtual void isiTakTerbaca();

    // Rows of the top band (after "Refresh") and of the bottom band (before
    // the search box) where screens add their own filters and totals.
    QHBoxLayout* barisFilter() const { return barisFilter_; }
    QHBoxLayout* barisBawah() const { return barisBawah_; }
    // The title row (title, information label, then a stretch) and the tool
    // row that ends with the link buttons CmdEksport, CmdImport, CmdEksportHTML.
    QHBoxLayout* barisJudul() const { return barisJudul_; }
    QHBoxLayout* barisEkspor() const { return barisEkspor_; }
    // A command button and a link button in the screen's style, not yet
    // placed in a row.
    platform::CandyButton* buatTombol(const QString& nama, const QString& teks);
    QPushButton* buatTautan(const QString& nama, const QString& teks);
    QColor warnaLayar() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Each time the screen becomes the active window.
    virtual void FormActivate();

private Q_SLOTS:
    void subJendelaBerubah(Qt::WindowStates lama, Qt::WindowStates baru);

private:
    // Shows the information label with `teks`, until hidden.
    void tulisInformasi(const QString& teks);
    // Fills the list with the listed columns of the rows meeting `syarat`,
    // in key order: the rows in sight at once, the whole list behind them.
    // A search (`cari`) leaves the totals to the fill before it. A statement
    // that fails leaves the rows shown as they were, says so, and answers
    // false.
    bool isiDari(const QString& syarat, const QVariantList& nilai, bool cari);
    // The whole list came, with the totals it keeps (or could not be read,
    // and the list shown before is back) after isiDari().
    void isiPenuh(bool berhasil);
    // Selects the row with that key, if the list holds it.
    bool pilihKunci(const QString& kunci);
    // The condition of the rows the search text finds.
    QString syaratCari(const QString& teks, QVariantList& nilai) const;
    // The condition of the listed rows: a non-empty key and syaratIsi().
    QString syaratIsiDaftar(QVariantList& nilai) const;
    // Whether syaratIsi() is being asked for its first rows' form, and
    // how many filter columns it named meanwhile (kolomSyarat()).
    mutable bool syaratAwal_ = false;
    mutable int filterDisebut_ = 0;
    // Lists the rows of the last search (teksCari_); false when they could
    // not be read.
    bool isiCari();
    // Why the list may show less than is stored, and how it last came to
    // the front: the one record keDepan() decides by.
    struct Basi {
        // The strongest reason heard since the last fill, weakest first: the
        // connection is broken now (nothing is heard), it was opened again
        // (what others wrote meanwhile went unheard), a write named the
        // table.
        enum class Sebab { Tidak, Terputus, DibukaLagi, Ditulis };
        Sebab sebab = Sebab::Tidak;
        // Whether a box or a dialog took the front from the screen's window
        // the last time that window lost it.
        bool diBalikKotak = false;
        // Whether the screen came to the front since it was made.
        bool pernahDiDepan = false;

        void tandai(Sebab s) { sebab = std::max(sebab, s); }
        // Whether the list reads again as it comes to the front (back from
        // a box or not), `sebelum` being the reason before the marks heard
        // meanwhile were taken.
        bool bacaDiDepan(Sebab sebelum, bool setelahKotak);
    };
    // At the front again: a list that may show less than is stored refills,
    // the same fill or search as before, the selected row kept by its key.
    void keDepan(bool setelahKotak);
    bool diDepan() const;
    void WarnaBarisLV();
    void SetWarnaLV1();
    void WarnaKosong();
    void tambah();
    void FormIndukEdit();
    void hapus();
    // Takes the deleted row off the list and numbers the rest from 1.
    void buangBaris(int baris);
    // Whether the user holds the right of that column, read unless the
    // rights could not be read since HakAkses() began.
    bool punyaHak(const QString& kolom);
    // The rights column of the module: <modul>A add, B edit, C delete.
    QString hak(QChar akhiran) const;
    void tampilkanInput(QDialog* dialog);
    // The export's columns as AturanDaftar::kolomEksport describes them
    // (throws when the table's columns cannot be read).
    QStringList kolomEkspor() const;
    // Every row of the table with a non-empty key meeting `syarat`, in key order.
    QString sqlTabel(const QStringList& kolom, const QString& syarat) const;
    // The same rows in no order.
    QString pilihTabel(const QStringList& kolom, const QString& syarat) const;
    // Their condition: a non-empty key and `syarat`.
    QString syaratTabel(const QString& syarat) const;
    static QString sqlKolom(const QStringList& kolom);

    AturanDaftar aturan_;
    int selTanggal_ = -1;  // list cell of kolomTanggal, -1 when none
    int selKunci_ = 1;     // list cell of kolomKunci
    QHBoxLayout* barisJudul_ = nullptr;
    // Holds TxtInformasi, so showing or hiding the notice lays out nothing
    // else: a fill's notice costs no relayout of the screen at the click.
    QWidget* tempatInformasi_ = nullptr;
    QHBoxLayout* barisEkspor_ = nullptr;
    QHBoxLayout* barisFilter_ = nullptr;
    QHBoxLayout* barisBawah_ = nullptr;
    bool aktif_ = false;
    Basi basi_;
    // Whether the rights were read when last asked (false: no server
    // answered, and they are asked again with the next fill that reads);
    // whether the screen offers an import.
    bool hakTerbaca_ = true;
    bool adaImport_ = true;
    // The screen's own commands and the right each needs.
    QList<QPair<QWidget*, QString>> tombolHak_;
    bool hasilCari_ = false;
    // The text of the search the list shows (hasilCari_).
    QString teksCari_;
    // The two-step fill; each fill's own state stands in its
    // IsiBertahap::Isian.
    IsiBertahap* isi_ = nullptr;
};
