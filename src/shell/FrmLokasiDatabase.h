#pragma once
// The database-location dialog: names the database file, tests it by
// connecting, writes database.ini and returns to the login. Shown at start
// when the database does not open, and from the settings screen, in which
// case it closes the main window first. It is a window of its own (no owner),
// so that it outlives the main window it closes.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace platform {
class CandyButton;
class JcFrame;
}  // namespace platform

class FrmLokasiDatabase : public QDialog {
    Q_OBJECT
public:
    // The one way to open the dialog: shows it (or brings an open one to the
    // front), then closes the main window and the login and shows the path
    // from database.ini.
    static FrmLokasiDatabase* Tampilkan();
    // The open dialog, or nullptr.
    static FrmLokasiDatabase* terbuka();

    // Tests LokasiDB by connecting; a failure ends in KoneksiGagal. Answers
    // whether the connection is open (false only where ending the program
    // returns, as in tests).
    bool TesKon();

public Q_SLOTS:
    // Escape and the window manager's close lead nowhere: only "Ok" and
    // "Cancel" leave the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FrmLokasiDatabase();
    void Form_Load();
    void CmdCari_Click();
    void CmdOK_Click();
    void CmdKeluar_Click();
    void tutup();

    platform::JcFrame* Frames1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TxtLokasi = nullptr;
    platform::CandyButton* CmdCari = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;
    platform::CandyButton* CmdOK = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    // Under the text above: several computers share a server, never a file
    // on a network share.
    QLabel* LblServer = nullptr;
    bool bolehTutup_ = false;
};
