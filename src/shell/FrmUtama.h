#pragma once
// The main window: the ribbon across the top, every full-window screen as a
// maximised child window below it, the home screen behind them all.

#include <QMainWindow>
#include <QString>

class FrmMuka;
class QCloseEvent;
class QMdiArea;

namespace platform {
class Ribbon;
}

// The window title last worked out (by the main window or the home screen).
extern QString JudulJendela;

// The window title from its sources: the database title when longer than 2
// characters, else the title file's text (each line with its CR LF) when it
// has at least 5 characters, else JudulLengkap; every CR LF becomes a blank.
QString PilihJudulJendela(const QString& judulDB, const QString& isiFileJudul);
// The text of Judul.ini beside the program, each line followed by CR LF;
// empty when there is none.
QString BacaFileJudul();
// Works out the title from the database and the title file, keeps it in
// JudulJendela and answers it: what the main window and the home screen show.
QString HitungJudulJendela();

class FrmUtama : public QMainWindow {
    Q_OBJECT
public:
    // Shows the main window (loading it when it is not open) and closes the
    // login. Answers the window.
    static FrmUtama* Tampilkan();
    // The open main window, or nullptr.
    static FrmUtama* terbuka();
    ~FrmUtama() override;

    platform::Ribbon* ACPRibbon1() const { return ACPRibbon1_; }
    QMdiArea* areaLayar() const { return area_; }
    FrmMuka* muka() const;

    // Works out the title, keeps it in JudulJendela and sets it as caption.
    void BacaJudulIni();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FrmUtama();
    void Form_Load();
    void AturRibbon();
    void ACPRibbon1_ButtonClick(const QString& id, const QString& caption);
    static void fokusKeMuka();

    platform::Ribbon* ACPRibbon1_ = nullptr;
    QMdiArea* area_ = nullptr;
};
