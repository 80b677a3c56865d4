#pragma once
// The home screen: the maximised child window behind every other screen of
// the main window, with the wallpaper, the window title and a clock. Every
// full-window screen hands the focus back to it when it closes.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class FrmMuka : public QWidget {
    Q_OBJECT
public:
    explicit FrmMuka(QWidget* parent = nullptr);

    void MenampilkanTitleBar();
    // Works out the title (the main window's rule), keeps it in JudulJendela,
    // shows it in TxtJudul and sets it as the main window's caption.
    void BacaJudulIni();
    // wallpaper.jpg beside the program into Image1; the built-in picture
    // stays when it is missing or not a picture.
    void AturBackground();
    // The clock: day name, date and time of now.
    void AturPenampilanJam();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void letakkanJam();

    QLabel* Image1 = nullptr;
    QLabel* TxtJudul = nullptr;
    QLabel* imgKotak = nullptr;
    QLabel* LblLihatSekarang = nullptr;
    QTimer* TimerJam = nullptr;
    QPixmap latar_;
    QColor warnaLatar_;
};
