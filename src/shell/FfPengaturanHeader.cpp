/*
 * Edits the six heading and footer lines and stores them in the table Pengaturan. Text travels in
 * a circle: IsiDariGlobal() copies the globals into the boxes, simpan() writes the boxes to the
 * database, BacaHeader() reloads the globals, and Tersimpan tells listeners to read those.
 * IsiDariGlobal() has to be called before the dialog is shown, since the constructor leaves the
 * boxes empty. A failed save keeps the dialog open with the typed text and emits nothing.
 */
#include "shell/FfPengaturanHeader.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Koneksi.h"
#include "core/Pengaturan.h"
#include "core/PesanDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/TabOrder.h"
#include "shell/Warna.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FfPengaturanHeader::FfPengaturanHeader(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FfPengaturanHeader"));
    setWindowTitle(QStringLiteral("Instansi"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Koneksi();

    const QColor latar =
        WarnaLayar();
    PasangLatar(this, latar);

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(16, 16, 16, 12);
    utama->setSpacing(10);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    // Adds one labelled row to the grid and returns its box for the member pointer. Label and box
    // are children of the dialog, which deletes them.
    auto buatBaris = [&](int baris, const QString& label, const QString& nama) {
        auto* l = new QLabel(label, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(nama);
        box->setMinimumWidth(420);
        grid->addWidget(l, baris, 0);
        grid->addWidget(box, baris, 1);
        return box;
    };
    TxtHeader01 = buatBaris(0, QStringLiteral("Header 1"), QStringLiteral("TxtHeader01"));
    TxtHeader02 = buatBaris(1, QStringLiteral("Header 2"), QStringLiteral("TxtHeader02"));
    TxtHeader03 = buatBaris(2, QStringLiteral("Header 3"), QStringLiteral("TxtHeader03"));
    // The thin white line between the heading and the footer lines.
    auto* garis = new QFrame(this);
    garis->setFixedHeight(1);
    garis->setAutoFillBackground(true);
    QPalette putih = garis->palette();
    putih.setColor(QPalette::Window, Qt::white);
    garis->setPalette(putih);
    // Row 3 belongs to the line across both columns, so headings use rows 0 to 2 and footers 4 to
    // 6. Its minimum height of 12 leaves 11 pixels of space around the 1-pixel line.
    grid->addWidget(garis, 3, 0, 1, 2);
    grid->setRowMinimumHeight(3, 12);
    TxtHeader11 = buatBaris(4, QStringLiteral("Footer 1"), QStringLiteral("TxtHeader11"));
    TxtHeader12 = buatBaris(5, QStringLiteral("Footer 2"), QStringLiteral("TxtHeader12"));
    TxtHeader13 = buatBaris(6, QStringLiteral("Footer 3"), QStringLiteral("TxtHeader13"));
    utama->addLayout(grid);

    auto* tombol = new QHBoxLayout();
    tombol->addStretch(1);
    CmdSimpanEdit = platform::namedButton(QStringLiteral("CmdSimpanEdit"), QStringLiteral("Simpan"), this);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this);
    for (platform::CandyButton* b : {CmdSimpanEdit, CmdKeluar}) {
        b->setColorButtonUp(latar);
        b->setNarrowestWidth(96);
        tombol->addWidget(b);
    }
    utama->addLayout(tombol);

    connect(CmdSimpanEdit, &QPushButton::clicked, this, &FfPengaturanHeader::simpan);
    connect(CmdKeluar, &QPushButton::clicked, this, &QDialog::close);
    new platform::EscapeGuard(this, CmdKeluar);
    // Taken after the last widget is in the layout; a widget added later would not be counted in
    // the fixed size.
    setFixedSize(sizeHint());
    platform::setReadingTabOrder(this, TxtHeader01);
}

void FfPengaturanHeader::IsiDariGlobal()
{
    TxtHeader01->setText(HeaderNilai01);
    TxtHeader02->setText(HeaderNilai02);
    TxtHeader03->setText(HeaderNilai03);
    TxtHeader11->setText(HeaderNilai11);
    TxtHeader12->setText(HeaderNilai12);
    TxtHeader13->setText(HeaderNilai13);
}

void FfPengaturanHeader::simpan()
{
    // The editor asks the settings right itself, however it was opened.
    if (!CekHak({QStringLiteral("Pengaturan")}, this))
        return;
    // The six lines go as typed: blanks and empty lines included.
    const QVariantList nilai = {TxtHeader01->text(), TxtHeader02->text(), TxtHeader03->text(),
                                TxtHeader11->text(), TxtHeader12->text(), TxtHeader13->text()};
    try {
        // The lookup and the write share one transaction, so the choice between UPDATE and INSERT
        // and the write that follows from it stand or fall together.
        db::Transaction transaksi(KoneksiDB);
        // The table has no key: the first "Header" row is the one in use.
        strSQL = QStringLiteral("SELECT rowid FROM Pengaturan WHERE Kode = 'Header' ORDER BY rowid LIMIT 1");
        const QVariant rowid = KoneksiDB.scalar(strSQL);
        // An invalid value means no "Header" row was found, and the first save then inserts it.
        if (rowid.isValid()) {
            strSQL = QStringLiteral(
                "UPDATE Pengaturan SET Kode = 'Header', Nilai01 = ?, Nilai02 = ?, Nilai03 = ?, Nilai11 = ?, "
                "Nilai12 = ?, Nilai13 = ? WHERE rowid = ?");
            // Seven values for seven placeholders: the six lines, then the rowid. Writing by rowid
            // touches a single row even if "Header" occurs twice: with rowids 3 and 8, row 3 is
            // changed and row 8 stays.
            KoneksiDB.exec(strSQL, nilai + QVariantList{rowid});
        } else {
            strSQL = QStringLiteral(
                "INSERT INTO Pengaturan (Kode, Nilai01, Nilai02, Nilai03, Nilai11, Nilai12, Nilai13) "
                "VALUES ('Header', ?, ?, ?, ?, ?, ?)");
            KoneksiDB.exec(strSQL, nilai);
        }
        // Inside the try, so a commit that fails is reported like any other database error.
        transaksi.commit();
    } catch (const db::Error& e) {
        platform::showMessage(PesanDatabase(QStringLiteral("  Header gagal disimpan, tidak ada data yang berubah.  "), e),
                              QStringLiteral("GAGAL"), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                              platform::MsgAnswer::Ok, this);
        return;
    }
    // The order counts: the globals are reloaded after the commit and before the signal, because
    // LihatHeader() reads them when Tersimpan arrives. close() comes last, as the settings screen
    // sets the dialog to delete itself on closing.
    BacaHeader();
    Q_EMIT Tersimpan();
    close();
}
