/*
 * Resolves column names to boxes and moves text in and out of them by testing the widget's kind at
 * run time. Reading by column runs from teks through kotak to teksKotak, while aturTeksKotak
 * writes to a box the caller already holds.
 */
#include "transactions/pattern/IkatanKolom.h"

#include "platform/ui/TextFromStart.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

QWidget* IkatanKolom::kotak(const QString& kolom) const
{
    // The scan stops at the first match, so a column bound twice answers with its earlier binding.
    for (const Ikatan& i : ikatan_) {
        if (i.kolom.compare(kolom, Qt::CaseInsensitive) == 0)
            return i.kotak;
    }
    return nullptr;
}

QString IkatanKolom::teks(const QString& kolom) const
{
    const QWidget* k = kotak(kolom);
    return k ? teksKotak(k) : QString();
}

QStringList IkatanKolom::kolom() const
{
    QStringList daftar;
    for (const Ikatan& i : ikatan_)
        daftar << i.kolom;
    return daftar;
}

QString IkatanKolom::teksKotak(const QWidget* kotak)
{
    if (auto* e = qobject_cast<const QLineEdit*>(kotak))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(kotak))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(kotak))
        return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(kotak))
        return d->text();
    // A null box ends here too, since each cast of null gives null.
    return {};
}

void IkatanKolom::aturTeksKotak(QWidget* kotak, const QString& teks)
{
    if (auto* e = qobject_cast<QLineEdit*>(kotak)) {
        platform::setTextFromStart(e, teks);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak)) {
        // Setting the same text again would still throw away the cursor position and undo history.
        if (t->toPlainText() != teks)
            t->setPlainText(teks);
    } else if (auto* c = qobject_cast<QComboBox*>(kotak)) {
        // A fixed combo can only select an item it lists; other text leaves its choice unchanged.
        if (c->isEditable())
            c->setEditText(teks);
        else
            c->setCurrentText(teks);
    }
}
