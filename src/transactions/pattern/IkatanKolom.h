#pragma once
// The table that binds each column of a transaction row to the box that
// shows it ("Faktur" -> txtFaktur, "AkunKasKode" -> TxtAkunKasKode, ...), in
// the order a stored row is loaded. Saving, loading a stored row, the
// required-field checks, clearing and locking all work from it.

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

class IkatanKolom {
public:
    struct Ikatan {
        QString kolom;
        QWidget* kotak = nullptr;
    };

    void ikat(const QString& kolom, QWidget* kotak) { ikatan_ << Ikatan{kolom, kotak}; }

    // The box bound to a column, compared without regard to case, or nullptr.
    QWidget* kotak(const QString& kolom) const;
    // The text of the box bound to a column; empty text when none is bound.
    QString teks(const QString& kolom) const;
    // The bound columns in order.
    QStringList kolom() const;

    QVector<Ikatan>::const_iterator begin() const { return ikatan_.cbegin(); }
    QVector<Ikatan>::const_iterator end() const { return ikatan_.cend(); }

    // The text a box shows: a line, a text area, a combo's text or a date
    // picker's text.
    static QString teksKotak(const QWidget* kotak);
    // Writes a text into a line, a text area or a combo; a date picker is
    // left as it is.
    static void aturTeksKotak(QWidget* kotak, const QString& teks);

private:
    QVector<Ikatan> ikatan_;
};
