#pragma once
// Bulk deletion: one button per main table, each showing how many rows the
// table holds; a confirmed click empties that table in one transaction.
// The settings screen shows it modeless; the main window stays usable.

#include <QDialog>
#include <QHash>
#include <QStringList>

class QTimer;

namespace platform {
class CandyButton;
}

class FfDbHapus : public QDialog {
    Q_OBJECT
public:
    explicit FfDbHapus(QWidget* parent = nullptr);

    // The tables it may empty (the registered modules'), in the order of
    // their buttons.
    static QStringList Tabel();

    // The number of rows of the table as text; empty when it cannot be read.
    static QString nJumlah(const QString& tabel);
    // Puts the current counts into the ten buttons' captions.
    void HitungJumlah();
    // Asks, then empties the table. The buttons stay disabled while it runs.
    void HAPUSDATAMASSAL(const QString& tabel);

    bool sedangMenghapus() const { return berjalan_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void aturTombol(bool aktif);

    QHash<QString, platform::CandyButton*> tombol_;
    platform::CandyButton* CmdClose = nullptr;
    QTimer* TimerHitung = nullptr;
    bool berjalan_ = false;
};
