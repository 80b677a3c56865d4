#pragma once
// The date of a transaction: a date picker (txtTanggal) whose text is
// covered by the date written in English ("05-Mar-2026", InfotxtTanggal),
// kept current by TimerTanggal and leaving the picker's drop-down button
// free; and the time of day of an opened row, kept so that an update stores
// it again.

#include <QObject>
#include <QTime>

class QDateTime;
class QDateTimeEdit;
class QLineEdit;
class QTimer;
class QWidget;

class TanggalTransaksi : public QObject {
public:
    // Makes the picker on `jendela` (set to today), the English date over it
    // and the running timer.
    explicit TanggalTransaksi(QWidget* jendela);

    QDateTimeEdit* const txtTanggal;
    QLineEdit* const InfotxtTanggal;
    QTimer* const TimerTanggal;

    // The date with the kept time of day; midnight when none is kept.
    QDateTime waktu() const;
    // A new transaction: today, at midnight.
    void hariIni();
    // The date and time of a stored row's text ("yyyy-MM-dd HH:mm:ss" or
    // ISO); a text that is no date changes nothing.
    void muat(const QString& teks);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void tampilkan();

    QTime jam_;
};
