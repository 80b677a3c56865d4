#pragma once
// The entry dialog of every transaction module, written once. A module's
// dialog derives from it, adds its groups of boxes (FrameAkunKontak,
// FrameAkunKas, ...) and any extra fields, states its checks and print words,
// and calls selesai(); everything else is here or in the file named:
//
//   numbering       txtFaktur with "Auto" / "-" (AmbilFaktur, SimpanTransaksi.h);
//                   each change of the number writes its first three
//                   characters to the module's settings file
//   date            txtTanggal with InfotxtTanggal laid over its text,
//                   refreshed by TimerTanggal (TanggalTransaksi.h)
//   amount          txtJumlah, UanglblJumlah (Uang), TerbilangJumlah
//                   (JumlahTransaksi.h), and the previews of the groups
//                   (Hitung): what the save would write now (HitungPratinjau,
//                   SimpanTransaksi.h), recomputed on opening a stored row and
//                   on every change of the amount or of a code
//   saving          CmdSimpan / CmdSimpanEdit -> required-field checks ->
//                   SimpanBaru / SimpanEdit (SimpanTransaksi.h); a refused save
//                   shows its message and leaves the dialog editable; a stored
//                   one locks the dialog. "Update" is refused when the stored
//                   row changed since the dialog loaded it (or last saved it)
//   printing        TxtCetak, TxtFontSize (stored per module), CmdCetak ->
//                   Cetak(dataCetak()) (Cetak.h), CmdCetakHTML -> the record
//                   page (HalamanRekaman.h)
//   pickers, lists  the "..." of each group opens the module's picker in that
//                   group's mode; CmdOperator opens the operator list's editor
//                   (DaftarPilihan.h)
//
// One table binds each row column to its box ("Faktur" -> txtFaktur,
// "AkunKasKode" -> TxtAkunKasKode, ...): saving, loading a stored row,
// checks, clearing and locking all work from it (IkatanKolom.h).

#include "core/BarisDimuat.h"
#include "transactions/pattern/Cetak.h"
#include "transactions/pattern/IkatanKolom.h"
#include "transactions/pattern/ModulTransaksi.h"
#include "transactions/pattern/SimpanTransaksi.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class DaftarKategori;
class DaftarPilihan;
class FrameAkun;
class JumlahTransaksi;
class PickerTransaksi;
class TanggalTransaksi;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace platform {
class CandyButton;
class EscapeGuard;
class StripedList;
}  // namespace platform

class DialogTransaksi : public QDialog {
    Q_OBJECT
public:
    ~DialogTransaksi() override;

    // Add mode: CmdSimpan visible, CmdSimpanEdit hidden, AturFaktur draws the
    // number, txtTanggal = today.
    void AturTambah();
    // Edit mode: loads the stored row with that number into the boxes in the
    // binding order (so lookups run before the stored values overwrite them);
    // CmdSimpanEdit visible; the number box read-only and "Auto"/"-" disabled.
    // Answers false when the row cannot be read.
    bool AturEdit(const QString& faktur);
    bool modeEdit() const { return !fakturDibuka_.isEmpty(); }

    const ModulTransaksi& modul() const { return modul_; }

    // The steps of the dialog, by their names.
    void AturFaktur();
    void Hitung();
    void DisableIsian();
    void EnableIsian();
    void BersihkanIsian();
    void TransaksiBaru();
    void TampilkanSetting();
    void TampilkanOperator();
    void HeaderDetail();
    void SimpanTransaksi();
    void SimpanEditTransaksi();
    void CetakTransaksi();
    void CetakHTML();

    // The row the save would store, from the bound boxes.
    QVariantMap barisIsian() const;

    // The box bound to a column, or nullptr.
    QWidget* kotakKolom(const QString& kolom) const;

    QLineEdit* txtFaktur = nullptr;
    platform::CandyButton* CmdAutoPlus = nullptr;
    platform::CandyButton* CmdAutoMin = nullptr;
    QDateTimeEdit* txtTanggal = nullptr;
    QLineEdit* InfotxtTanggal = nullptr;
    QTimer* TimerTanggal = nullptr;
    QPlainTextEdit* txtKeterangan = nullptr;
    QLineEdit* txtJumlah = nullptr;
    QLabel* UanglblJumlah = nullptr;
    QLabel* TerbilangJumlah = nullptr;
    QComboBox* txtOperator = nullptr;
    platform::CandyButton* CmdOperator = nullptr;
    platform::CandyButton* CmdSimpan = nullptr;
    platform::CandyButton* CmdSimpanEdit = nullptr;
    platform::CandyButton* CmdCetak = nullptr;
    QComboBox* TxtCetak = nullptr;
    QComboBox* TxtFontSize = nullptr;
    platform::CandyButton* CmdCetakHTML = nullptr;
    platform::CandyButton* CmdBaru = nullptr;
    platform::CandyButton* CmdClose = nullptr;
    platform::StripedList* LV1 = nullptr;

    // The picker while it is open.
    PickerTransaksi* picker() const;
    // The lookup-list editor while open, whichever list it shows (the
    // operators, the journal's categories).
    DaftarKategori* editorDaftar() const;

Q_SIGNALS:
    // Emitted when the dialog closes, after the main window's Enabled flag
    // is set true again.
    void ditutup();

protected:
    // nama: the window's name ("CdPenerimaanKasInput"); the caption is the
    // module's title. The picker and every lookup-list editor are the shared
    // screens named after it ("CdPenerimaanKasCari", "CdPenerimaanKasKategori").
    DialogTransaksi(const ModulTransaksi& modul, const QString& nama, QWidget* parent = nullptr);

    // --- what a module gives, in its constructor, before selesai() ---

    // A group of boxes in the left column (or at the top of the right one);
    // its "..." opens the picker in mode `abjad` (none when empty). Its
    // columns join the binding table.
    void tambahFrame(FrameAkun* frame, const QString& abjad, bool kanan = false);
    // A plain group (previews of a debt) laid out among the frames, in order.
    void tambahGrup(QWidget* grup, bool kanan = false);
    // An extra field in the right column, under the amount, bound to `kolom`.
    void tambahIsian(const QString& kolom, const QString& label, QWidget* kotak);
    // The same, with the box laid out inside `tataLetak` (the box with its
    // button or money label); hiding `tataLetak` hides the whole row's content.
    void tambahIsian(const QString& kolom, const QString& label, QWidget* kotak, QWidget* tataLetak);
    // A field with a lookup list, bound to `kolom`: the combo's items are the
    // distinct codes of `tabelDaftar`, read again each time a person enters it
    // (the typed text stays; make the combo editable as soon as it is made); its button opens the list's editor, is locked
    // with the inputs and stays locked through "Baru", as CmdOperator does.
    void tambahIsianDaftar(const QString& kolom, const QString& label, QComboBox* kotak,
                           platform::CandyButton* tombol, const QString& tabelDaftar);
    // The money label of an amount box (Uang of its text on every change),
    // in the style of UanglblJumlah; it shows one blank until the first change.
    QLabel* buatLabelUang(QLineEdit* kotak, const QString& nama);
    // The operator row (txtOperator, CmdOperator) exists but is not shown;
    // the box still takes the stored operator in edit mode.
    void sembunyikanOperator() { operatorTampil_ = false; }
    // The dialog offers no "Baru" at all, whatever the user's rights: its
    // entry ends with its one record.
    void tanpaBaru();
    // Binds a column to a box that is laid out elsewhere.
    void ikat(const QString& kolom, QWidget* kotak);
    // A read-only preview box written by Hitung: what the save would leave in
    // the stored value whose "before" column is bound to `dari` (one of the
    // module's effects); dari + tanda x amount for a box that shows none.
    void tambahPratinjau(QLineEdit* dari, QLineEdit* ke, int tanda);
    // The required fields of "Simpan" and of "Update", in order: a field fails
    // when its text is empty ("Isikan " + column, focus to its box).
    void aturPeriksa(const QStringList& simpan, const QStringList& update);
    // The columns loaded from a stored row in edit mode, in this order
    // (default: the binding order).
    void aturUrutanEdit(const QStringList& kolom);
    // In edit mode a column without a value leaves its box as the lookup
    // before it left it (default: it empties the box).
    void aturKosongTetap() { kosongTetap_ = true; }
    // The titles of the full and the narrow receipt ("KUITANSI PENERIMAAN KAS",
    // "PenerimaanKas"), and the full receipt's labels of the contact and the
    // cash account where they are not a receipt's ("Terima dari: ",
    // "Dibayar ke: "; empty keeps those).
    void aturCetak(const QString& judul, const QString& kata, const QString& labelKontak = {},
                   const QString& labelKas = {});
    // The record page's columns, in the default template's order.
    void aturHalaman(const QStringList& kolom);
    // Lays the dialog out and loads it (colours, print settings, detail
    // header, clearing, unlocking): the module's constructor calls it last.
    void selesai();

    // --- small hooks ---

    // Opens the lookup-list editor on `tabel`: one editor at a time, so one
    // open on another list closes first.
    void bukaEditorDaftar(const QString& tabel);
    // Fills a lookup combo from its table, keeping its text.
    static void isiDaftar(QComboBox* kotak, const QString& tabel);
    // Where a refusal that names the column `kolom` puts the focus: by
    // default its box. A dialog whose box there only shows what another box
    // looked up sends the person to that box instead.
    virtual void fokusKolom(const QString& kolom);
    // After a stored save, with the row as stored (the dialog is locked).
    virtual void setelahSimpan(const QVariantMap& /*baris*/) {}
    // What the print shows; by default the receipt of a plain cash movement.
    virtual DataCetak dataCetak() const;
    // A receipt filled from the common boxes and the groups "AkunKontak" and
    // "AkunKas" where the dialog has them.
    Kuitansi kuitansiDasar() const;
    // Previews of a module beyond the effects' values (a debt's status), after
    // those are written.
    virtual void hitungModul(double /*jumlah*/) {}
    // The status the first effect with a status column would end with, as the
    // previews show it; empty when no figure is shown.
    QString statusPratinjau() const;

    void done(int hasil) override;

private:
    bool periksa(const QStringList& daftar);
    // "Baru": a dialog for a new entry, also after "Ubah" (add mode, the
    // opened row let go), TransaksiBaru, then the number and the focus of a
    // fresh dialog.
    void baru();
    // "Baru" is shown, as the list shows "Tambah", only to a user who may
    // add: asked as the dialog is set to a mode.
    void tawarkanBaru();
    // Add mode: no opened row, the number box the person's, "Simpan" shown
    // in place of "Update".
    void modeTambah();
    // The boxes the dialog fills itself, passed over by the first focus.
    QWidgetList isianSistem() const;
    void simpan(bool edit);
    // Draws a number into txtFaktur; a counter the database refused is said.
    void ambilFaktur(int langkah);
    void Form_Unload();
    void aturKunci(bool terkunci);
    // Printing and the record page, one rule for both: offered only while
    // the dialog shows the record it stored.
    void tawarkanCetak(bool adaRekaman);
    // Writes the preview boxes from what a save would leave (nullptr: no
    // figure, the save would write none).
    void tampilkanSaldo(const SaldoAkhir* akhir, double jumlah);

    const ModulTransaksi& modul_;
    IkatanKolom ikatan_;
    TanggalTransaksi* tanggal_ = nullptr;
    JumlahTransaksi* jumlah_ = nullptr;
    DaftarPilihan* daftar_ = nullptr;
    platform::EscapeGuard* escape_ = nullptr;
    QVector<FrameAkun*> frame_;
    // Every group in order, and whether it stands in the right column.
    QVector<QPair<QWidget*, bool>> grup_;
    QVector<QPair<QString, QWidget*>> isianTambahan_;
    QStringList periksaSimpan_;
    QStringList periksaUpdate_;
    QStringList urutanEdit_;
    QStringList kolomHalaman_;
    QString judulCetak_;
    QString kataCetak_;
    QString labelKontakCetak_;
    QString labelKasCetak_;
    QString fakturDibuka_;
    struct Pratinjau {
        QLineEdit* dari;
        QLineEdit* ke;
        int tanda;
    };
    QVector<Pratinjau> pratinjau_;
    // What the previews show now.
    SaldoAkhir saldoPratinjau_;
    // While a stored row loads, the previews wait for the whole row.
    bool memuat_ = false;
    // The dialog shows a stored save: the previews keep what it wrote.
    bool tersimpan_ = false;
    // The opened row as stored when it was loaded or last saved here: an
    // "Update" over a row changed since is refused.
    BarisDimuat dimuat_;
    bool sudahDitutup_ = false;
    bool operatorTampil_ = true;
    bool adaBaru_ = true;
    bool kosongTetap_ = false;
};
