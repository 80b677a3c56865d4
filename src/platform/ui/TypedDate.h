#pragma once
// A date box takes the date as typed. The picker's own sections would shift
// a short day or month into the year and refuse a month that does not fit
// the day already there, unseen under the text laid over them; so the keys a
// person types (digits, separators, a month's letters) are kept here, shown
// in that text, and read as day/month/year when the box is left. A date that
// does not exist is refused with a message naming the box and quoting what
// was typed, and the picker keeps the date it had. Blanks alone are nothing
// typed. Escape takes back the typing of the box alone; with nothing typed
// it is the window's Escape.

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDateTimeEdit;
class QLineEdit;

namespace platform {

// Day, month and four-digit year (1900-2099) as typed, separated by "/",
// "-", "." or blanks, the month as its number or its English name, whole or
// short as the box shows it ("15-Nov-2026"); nothing when the text is no
// such date.
std::optional<QDate> readTypedDate(const QString& text);

class TypedDate : public QObject {
public:
    // Takes the typing of `box`, showing it in `display` (the text laid over
    // the picker); `boxName` names the box in the message; `refresh` writes
    // the box's date back into that text when the typing ends.
    static TypedDate* attach(QDateTimeEdit* box, QLineEdit* display, const QString& boxName,
                             std::function<void()> refresh);
    // True while `box` holds typed digits not yet taken as its date.
    static bool isBeingTyped(const QDateTimeEdit* box);
    // Before a save: takes what is typed in `box`; false when it is no date
    // (with the message, unless it was already shown for this text).
    static bool takeTyped(QDateTimeEdit* box);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    TypedDate(QDateTimeEdit* kotak, QLineEdit* tampilan, const QString& namaKotak, std::function<void()> segarkan);
    // Takes the typed text as the date; false (after the message) when it is
    // no date.
    bool ambil();
    void tampilkan();

    QDateTimeEdit* kotak_;
    QLineEdit* tampilan_;
    QString nama_;
    std::function<void()> segarkan_;
    QString ketikan_;
    bool menolak_ = false;
    bool sudahDitolak_ = false;
    // The typed text is selected (a refused date, Ctrl+A): the next
    // character typed replaces it, a Backspace empties it.
    bool terpilih_ = false;
    void pilihSemua();
};

}  // namespace platform
