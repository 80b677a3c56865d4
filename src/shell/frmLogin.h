#pragma once
// The login: lists the users, checks a typed name and password against the
// stored row and opens the main window. With an open connection and no user
// at all the login is passed over, so that the first user can be created.

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    // Makes a new login window (closing one still open), loads it and shows
    // it, unless the login is passed over. Answers the window, or nullptr
    // when the login was passed over.
    static frmLogin* Tampilkan();
    // The open login window, or nullptr.
    static frmLogin* terbuka();

    // Fills the name list, or passes the login over.
    void TampilkanUserName();
    // Checks the typed name and password; on a match records the user and
    // opens the main window.
    void CekNamaDanPassword();

protected:
    void showEvent(QShowEvent* event) override;

private:
    frmLogin();
    void Form_Load();
    void Form_Activate();
    void CmdBatal_Click();
    // Stores the typed password anew over the older hash `lama` of the row.
    void hashUlang(const QVariant& rowid, const QString& lama);

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* TxtNama = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TxtPassword = nullptr;
    QPushButton* CmdLogin = nullptr;
    QPushButton* CmdBatal = nullptr;
    bool dilewati_ = false;
};
