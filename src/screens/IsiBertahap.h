#pragma once
// A list filled in two steps, so a big one answers at once: the rows in
// sight first, read along an index (given up after a moment when the index
// holds few of them), then the whole list read on the list reader's thread
// (platform::ListReader) while the rows shown can be scrolled, selected and
// opened. The whole list shown before stays aside until the new one is
// whole: a whole read that fails brings it back.
//
// How a fill runs, in order (control changes hands at each step):
//  1. The click (Refresh, a filter, the search box's Enter, a screen opened)
//     reaches the screen (LayarDaftar::isiDari), which describes the rows
//     in a Perintah and calls isi().
//  2. The first rows: isi() reads them on the window's thread and own
//     connection (bacaAwal(), bounded to a moment; a search on the server
//     first waits a moment for its whole read), and puts them in the
//     list in place of the rows shown, which stay aside (Isian::sebelum). When
//     they are all the rows there are, the fill ends here; so it does when
//     the whole read asked for beside them (step 3) ended meanwhile or
//     ends within a moment no one sees: its rows are shown instead.
//  3. The paint: isi() returns to the screen and the window paints the
//     first rows. The whole read is not asked for yet: isi() left a job
//     behind the paint (platform::afterPaint) holding the read's ticket
//     (a search or a filter asked for it before step 2: jalanAwal() decides
//     which walk reads the first rows and when the whole read starts).
//  4. The reader's thread: that job hands the read to ListReader::start()
//     (mintaBaca()), whose thread reads every row over a connection of its
//     own and builds each list row there (the RowMaker, BarisBernomor),
//     giving way to the program's saves and going on after them.
//  5. The whole list: on that thread too the rows are put in order (arrange)
//     and the list's figures worked out from them (Perintah::ringkas, the
//     screen's LayarDaftar::ringkasan(): the totals); the outcome travels
//     back to the window's thread, unless the ticket was cancelled meanwhile
//     (a new fill, a closed screen).
//  6. The totals: penuh() puts the whole list in place of the first rows
//     and keeps the figures (angka()). A search that replaced a fill still
//     being read kept that read going for its figures alone (the fill's
//     Isian::angkaDari, penuhAngka()): the fill is over when both have come.
//  7. The callback into the screen: selesai(true) reaches
//     LayarDaftar::isiPenuh, which shows the figures (setelahIsi) and tells
//     its own watchers (LayarDaftar::isiSelesai). A read that failed brings
//     the list shown before back and sends selesai(false).
//
// Everything one fill hands from step to step stands in its Isian, and each
// answer of the reader names the Isian it was asked for.

#include "platform/ListReader.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <memory>

class QWidget;

namespace platform {
class StripedList;
}  // namespace platform

class IsiBertahap : public QObject {
    Q_OBJECT
public:
    // `daftar`: the list filled; `jenis` names its fills (the room the last
    // one of the same statement needed is reserved for the next, see
    // jenisRuang()); `selKunci`: the list cell of
    // the key, by which the selected row stays selected when the whole list
    // comes (and the rows are sorted, when the program sorts them).
    IsiBertahap(platform::StripedList* daftar, QString jenis, int selKunci, QObject* induk);
    ~IsiBertahap() override;
    void setJenis(const QString& jenis) { jenis_ = jenis; }

    // The rows' statement: the columns listed, the table and the rows'
    // condition (empty: every row) with its values, the order of the whole
    // list and the same order in the form that walks an index.
    struct Perintah {
        QString kolom;
        QString tabel;
        QString syarat;
        QVariantList nilai;
        QString urut;
        QString urutIndeks;
        // The whole list's figures, worked out where it is read.
        platform::ListReader::Summary ringkas;
        // The same condition with the filters' own indexes set aside, tried
        // first for the first rows (empty: `syarat`).
        QString syaratAwal;
        // Whether the whole list is read unsorted and put in `urut`'s order
        // by the program, by its key cell (`urut` a text key, on the file,
        // where that is faster); otherwise the engine sorts it.
        bool urutSendiri = false;
        // A search: no index leads to its rows, and the list's figures stay
        // those of the fill before it, whose read, when still under way,
        // goes on for them.
        bool cari = false;
        // Whether the list shown as the fill starts is a search's: it is what
        // a failed read brings back.
        bool cariTampak = false;
        // The condition holds the list's filters (columns with an index of
        // their own), beyond the key's and the dates'.
        bool filter = false;
    };

    // One fill, from the click until its list is whole or the list shown
    // before it is back.
    struct Isian {
        // A search: its figures are those of the fill it replaced.
        bool cari = false;
        // The whole read of its rows: none once they came, or when the first
        // rows were all of them; and whether that read works out figures.
        std::shared_ptr<platform::ListReader::Ticket> tiket;
        bool berangka = false;
        // The fill a search replaced before its whole list came: its read
        // goes on for the figures alone.
        std::shared_ptr<Isian> angkaDari;
        // The figures, once come: of its own read, or of the fill a search
        // replaced.
        QStringList angka;
        // The list shown before the first of the fills under way, and whether
        // it was a search's: a failed read brings them back.
        std::unique_ptr<platform::ListRows> sebelum;
        bool cariSebelum = false;
        // The row selected once the list is whole, by its key; empty: none.
        QString pilihSetelah;
        // Its statements: the whole list's, and the first rows'.
        QString sqlPenuh;
        QString sqlAwal;

        // Whether its rows, or the figures it keeps, are still being read.
        bool sedang() const { return tiket || (angkaDari && angkaDari->tiket); }
    };

    // One list row from one statement row: its number, then each value as
    // text as stored, the cell `selTanggal` (when there is one) as the list
    // shows dates. A value of its own, so the reader's thread builds rows
    // with it whatever becomes of the screen.
    struct BarisBernomor {
        int selTanggal = -1;
        bool denganJam = false;
        void operator()(int nomor, const db::RawRow& nilai, platform::ListRows& ke) const;
    };

    // Lists the first rows (barisAwal()) at once and, when there are more, reads
    // the whole list behind them. Statements that cannot be read are told
    // (over `layar`) and leave the list as it was: false.
    bool isi(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, QWidget* layar);
    // The first rows' walks' bound in milliseconds, for tests that read the
    // rows a click listed at once, which a busy machine must not cut (0:
    // the program's own).
    static void setBatasAwalForTesting(int ms);
    // How long a search on the server waits for its whole read before its
    // walk is sent, for tests that count the walks (negative: the
    // program's own).
    static void setTundaCariForTesting(int ms);
    // How many rows a fill lists before the rest is read: the rows the list
    // shows and as many again, for a page down right away.
    int barisAwal() const;
    // Whether the whole list, or the figures it keeps, are still being read.
    bool sedangMengisi() const { return kini_ && kini_->sedang(); }
    // The last fill (nullptr before the first): under way, or over.
    Isian* isian() { return kini_.get(); }
    const Isian* isian() const { return kini_.get(); }
    // Waits for them, a progress window titled `judul` showing after a
    // moment; false when they could not be read.
    bool tunggu(QWidget* layar, const QString& judul);
    // Stops the reads under way; the rows shown stay.
    void batalkan();
    // The figures of the whole list read behind the first rows, as its
    // `ringkas` gave them, or those of the fill a search replaced before
    // its read ended; empty after a fill that read every row at once.
    const QStringList& angka() const;
    // Once shown they are the past: the rows may change after.
    void lupakanAngka();
    // The last fill's statements: the whole list's (its rows in its order,
    // which the reader may read unsorted and sort itself), and its first
    // rows'.
    QString sqlPenuh() const { return kini_ ? kini_->sqlPenuh : QString(); }
    QString sqlAwal() const { return kini_ ? kini_->sqlAwal : QString(); }

Q_SIGNALS:
    // The list is whole, and the figures it keeps are counted; or (false)
    // a read failed and the list shown before the fill is back. The failure
    // is told after this signal. Sent for each fill read behind its first
    // rows, and for a fill whole at once that replaced one under way.
    void selesai(bool berhasil);

private:
    // How a fill reads its first rows and when its whole read starts: the
    // one place that decides it (jalanAwal()), from the rows' statement
    // and what the fills before found.
    struct Jalan {
        // The rows' statement, unordered: what the fills' memory goes by.
        QString pilih;
        // Two walks: along the key's index past the rows the filters rule
        // out (quick when many rows pass), and along the filters' own
        // indexes (quick when few do; it finds them all before the first).
        bool dua = false;
        // The filters' own walk first: it found the rows the last time, or
        // the whole read they lead found them before the key's walk did.
        bool lewatFilterDulu = false;
        // No walk: the same one, with the same values, was given up the last
        // time with no row read. The fill after this one walks again.
        bool tanpaJalan = false;
        // The whole read starts beside the walk instead of after the first
        // rows' paint: the walk may cross much of the key's index (a
        // search, a filter), unless the filters' own walk reads every row.
        bool serentak = false;
        // How long the whole read is waited for before the walk is sent:
        // a search on the server, whose whole read is led by its index.
        std::chrono::milliseconds tunda{0};
    };
    Jalan jalanAwal(const Perintah& perintah) const;
    // The memory's key of a walk with its values.
    static QString kunciJalan(const Jalan& jalan, const Perintah& perintah);

    // Reads the first rows into `baris`, `awal` of them and one more (the
    // statement it ran goes to `sqlAwal`) as `jalan` says, each walk given
    // up after `batas` ms (of two, each after half of it). The stored texts
    // go into the list as they come, byte for byte. A walk that finds few
    // rows (a search, a narrow filter) may cross the whole index: it is
    // given up after a moment, and the rows it found so far are the list's
    // first ones all the same. Of two walks, the other is tried when the
    // first is given up. Answers whether the rows read are the whole list.
    // A search's walk also ends as soon as the whole read asked for beside
    // it (`serentak`, when there is one) has its outcome.
    bool bacaAwal(const Perintah& perintah, const Jalan& jalan, const platform::ListReader::RowMaker& bentuk,
                  int awal, int batas, platform::ListRows& baris, QString& sqlAwal,
                  const platform::ListReader::Ticket* serentak);
    // Hands the whole read of `perintah`'s rows, under the ticket of
    // `isian`, to the reader's thread.
    void mintaBaca(const std::shared_ptr<Isian>& isian, const Perintah& perintah,
                   const platform::ListReader::RowMaker& bentuk, QWidget* layar);
    // An answer of the reader for the read of `dari`: the current fill's
    // whole list (penuh()), or the figures of the fill a search replaced
    // (penuhAngka()).
    void datang(const std::shared_ptr<Isian>& dari, platform::ListReader::Outcome& hasil, QWidget* layar);
    void penuh(platform::ListReader::Outcome& hasil, QWidget* layar);
    void penuhAngka(platform::ListReader::Outcome& hasil, QWidget* layar);
    // Both reads are over: the list shown before is let go.
    void tuntas();
    // What the room a fill's whole read reserves goes by: the list's kind
    // and the fill's statement. A search or a narrow filter then neither
    // reserves a whole list's room (tens of megabytes mapped and paged in
    // for a few rows) nor leaves its own to the next whole list.
    QString jenisRuang(const Isian& isian) const { return jenis_ + QLatin1Char('\n') + isian.sqlPenuh; }
    // A read failed: the other stops, the list shown before comes back, and
    // the failure is told.
    void gagal(const platform::ListReader::Outcome& hasil, QWidget* layar);

    platform::StripedList* daftar_;
    QString jenis_;
    int selKunci_;
    // The last fill.
    std::shared_ptr<Isian> kini_;
    // Per set of filters (the statement's text): whether the walk along
    // their own indexes found the first rows the last time.
    QHash<QString, bool> lewatFilter_;
    // The walks (statement and values) given up the last time with no row
    // read: on a server a walk given up reads none, however far it went.
    QSet<QString> sia_;
};
