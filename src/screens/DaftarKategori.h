#pragma once
// The small editor of a one-column lookup table (one text column `Kode`, no
// key): lists the codes, adds the typed one, deletes the selected one after a
// question. The table is its caption. Every module's lookup lists use it,
// each under the window name its dialog gives ("<form>Kategori").

#include <QDialog>
#include <QVariant>
#include <QVector>

class QLineEdit;
class QToolButton;

namespace platform {
class CandyButton;
class StripedList;
}  // namespace platform

class DaftarKategori : public QDialog {
    Q_OBJECT
public:
    // nama: the window's name; tabel: the table it keeps, shown as caption.
    DaftarKategori(const QString& nama, const QString& tabel, QWidget* parent = nullptr);

    const QString& tabel() const { return tabel_; }
    // The module whose dialog the list serves: adding and deleting a code
    // need its add or edit right.
    const QString& modul() const { return modul_; }

    // Makes sure the table exists (for a user who may write it), fills the
    // list and shows the editor beside its owner, which stays usable;
    // deleted when closed.
    void tampilkan(QWidget* pemilik);

    void IsiLV1();
    void Tambah();
    void Hapus();

    platform::StripedList* LV1 = nullptr;
    QLineEdit* TxtKode = nullptr;
    platform::CandyButton* CmdTambah = nullptr;
    platform::CandyButton* CmdHapus = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    // Asks the rights now; without them says so and answers false.
    bool bolehTulis(bool hapus);

    QString tabel_;
    QString modul_;
    // rowid of each listed code, so "-" deletes exactly the selected row.
    QVector<QVariant> rowid_;
};
