#pragma once
// The user and rights editor: one `MasterUser` row, its login name, password
// and 41 rights. The settings screen opens it in add or edit mode,
// window-modal over the main window, whose "enabled" flag stays false until
// the editor closes.

#include <QDialog>
#include <QHash>
#include <QVariant>

class QCheckBox;
class QLineEdit;

namespace platform {
class CandyButton;
}

class AaUserInput : public QDialog {
    Q_OBJECT
public:
    // Edit mode shows `CmdSimpanEdit`, add mode `CmdSimpan`; everything starts
    // empty and unticked.
    explicit AaUserInput(bool modeEdit = false, QWidget* parent = nullptr);
    ~AaUserInput() override;

    bool modeEdit() const { return modeEdit_; }

    // Fills the editor from the first user row whose `Kode` is the code; the
    // password box stays empty (an empty box keeps the stored password). That
    // row is the one an edit rewrites. Answers false when no row was found.
    bool IsiUser(const QString& kode);

    // The rights' column names, in the table's order: `Pengaturan` first,
    // then four per table the schema gives a right.
    static QStringList KolomHak();

Q_SIGNALS:
    // A save was committed; the settings screen refills its user list.
    void Tersimpan();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void simpanBaru();
    void simpanEdit();
    // The rights columns this editor has a box for, in the table's order:
    // a table's right whose module is not registered with a box yet has
    // none, and a box is made only for a right the schema has a column for.
    QStringList kolomBerkotak() const;
    // "Isikan Kode" / "Isikan Nama" when a box is empty.
    bool isianLengkap();
    // Runs the statement in one transaction unless `namaDicek` (when given) is
    // another user's name. Answers the rows changed, or -1 after telling the
    // user why nothing was written.
    int tulisUser(const QString& namaDicek, const QVariant& rowidSendiri, const QString& sql,
                  const QVariantList& nilai);
    // Answers the name of the user (other than the row being edited) whose
    // trimmed `Kode` or `Nama` equals the trimmed name regardless of case;
    // empty when there is none.
    QString namaSudahAda(const QString& nama, const QVariant& kecualiRowid) const;
    void pesan(const QString& teks, const QString& judul = QString());
    void lepasUtama();

    bool modeEdit_ = false;
    bool utamaDilepas_ = false;
    QLineEdit* TxtNama = nullptr;
    QLineEdit* TxtPassword = nullptr;
    QLineEdit* TxtKode = nullptr;
    QHash<QString, QCheckBox*> hak_;
    platform::CandyButton* CmdSimpan = nullptr;
    platform::CandyButton* CmdSimpanEdit = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;

    // The row IsiUser loaded (its rowid) and the name it had then.
    QVariant rowid_;
    QString namaAwal_;
};
