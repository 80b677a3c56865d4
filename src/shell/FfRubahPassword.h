#pragma once
// The password change screen, a full-window screen of the main window:
// the user names a user (the logged-in one by default), types that user's
// old password and the new one twice. Opened by the ribbon with
// jendela::bukaLayar<FfRubahPassword>().

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

namespace platform {
class CandyButton;
class JcFrame;
}

class FfRubahPassword : public QWidget {
    Q_OBJECT
public:
    explicit FfRubahPassword(QWidget* parent = nullptr);

    // Refills the name list from `MasterUser` and sets the name back to the
    // logged-in user's.
    void TampilkanUserName();
    // Checks the old password and, when it is right, stores the new one.
    void CekPasswordLamaApakahBenar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct BarisUser {
        QVariant rowid;
        QString nama;
        QString password;
    };
    // The row whose password changes: the logged-in user's own row (by the
    // `Kode` the login matched) while the name is the logged-in name, else
    // the first row of the name typed. False when there is none.
    bool cariBaris(BarisUser* baris) const;
    void TernyataPasswordLamaBenar(const BarisUser& baris);
    void gagalEksekusi();
    void aktifkan();

    QLabel* TxtJudul = nullptr;
    platform::JcFrame* Frame1 = nullptr;
    QComboBox* TxtNama = nullptr;
    QLineEdit* TxtPasswordLama = nullptr;
    QLineEdit* TxtPasswordBaru1 = nullptr;
    QLineEdit* TxtPasswordBaru2 = nullptr;
    platform::CandyButton* CmdRubah = nullptr;
    platform::CandyButton* CmdBatal = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiSubWindow> terakhir_;
    bool dimuat_ = false;
};
