#pragma once
// The settings screen, a full-window screen of the main window: the heading
// preview and its editor, the users and their editor, the database location,
// the whole-table deletion and the schema repair, and the version lines.
// Opened by the ribbon with jendela::bukaLayar<FfPengaturan>().

#include <QWidget>

#include <functional>

class QDialog;
class QLabel;

namespace platform {
class CandyButton;
class JcFrame;
class StripedList;
}

class FfPengaturan : public QWidget {
    Q_OBJECT
public:
    explicit FfPengaturan(QWidget* parent = nullptr);

    // Empties the user list and fills it from `MasterUser`: NO (hidden),
    // Kode (trimmed), Nama.
    void IsiLV1();
    // Shows HeaderNilai01..03 in the heading preview.
    void LihatHeader();
    platform::StripedList* LV1() const { return LV1_; }

    // The handlers of the screen's buttons.
    void CmdHeaderUbah_Click();
    void CmdUserTambah_Click();
    void CmdUserUbah_Click();
    void CmdUserHapus_Click();
    void CmdLD_Click();
    void CmdHapusData_Click();
    void CmdRepairTable_Click();

private:
    // The settings right, asked when a command is pressed; without it the
    // refusal is shown and the command does nothing.
    bool bolehUbah(bool hapus = false);
    void JudulKolom();
    // Shows a dialog modeless over the main window (or over this screen when
    // it stands alone); it is deleted when it closes.
    void tampilkanModeless(QDialog* dialog);

    QLabel* TxtJudul = nullptr;
    platform::JcFrame* Frame1 = nullptr;
    platform::JcFrame* Frame2 = nullptr;
    platform::JcFrame* Frame3 = nullptr;
    platform::JcFrame* Frame4 = nullptr;
    platform::JcFrame* Frame5 = nullptr;
    QLabel* TxtHeader01 = nullptr;
    QLabel* TxtHeader02 = nullptr;
    QLabel* TxtHeader03 = nullptr;
    platform::CandyButton* CmdHeaderUbah = nullptr;
    platform::StripedList* LV1_ = nullptr;
    platform::CandyButton* CmdUserTambah = nullptr;
    platform::CandyButton* CmdUserUbah = nullptr;
    platform::CandyButton* CmdUserHapus = nullptr;
    platform::CandyButton* CmdLD = nullptr;
    QLabel* TxtLD = nullptr;
    platform::CandyButton* CmdHapusData = nullptr;
    platform::CandyButton* CmdRepairTable = nullptr;
    QLabel* TxtV[5] = {};
    platform::CandyButton* CmdKeluar = nullptr;
};
