#pragma once
// Reading and driving list screens in tests.

#include "platform/ui/StripedList.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QStringList>
#include <gtest/gtest.h>

// The texts of one column of a list, top to bottom.
inline QStringList kolom(const platform::StripedList* lv, int c)
{
    QStringList hasil;
    for (int r = 0; r < lv->rowCount(); ++r)
        hasil << lv->text(r, c);
    return hasil;
}

// The same for a screen's list `LV1`.
template <class Layar>
QStringList kolom(const Layar* layar, int c)
{
    return kolom(layar->LV1, c);
}

// The items of a filter combo once a person entered it (which fills it), in
// the combo's order.
inline QStringList isiSetelahFokus(QComboBox* combo)
{
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &masuk);
    QStringList isi;
    for (int i = 0; i < combo->count(); ++i)
        isi << combo->itemText(i);
    return isi;
}

// Chooses an item of a filter combo as a user does: the user enters the combo
// (which fills it), then the item is clicked.
inline void pilih(QComboBox* combo, const QString& teks)
{
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &masuk);
    const int i = combo->findText(teks);
    ASSERT_GE(i, 0) << teks.toStdString();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}
