#include "shell/Warna.h"

#include "core/Global.h"
#include "platform/ui/Colors.h"

#include <QPalette>
#include <QWidget>

QColor WarnaLayar()
{
    return WarnaForm.trimmed().isEmpty() ? QColor(185, 191, 200) : platform::colorFromNumber(WarnaForm);
}

void PasangLatar(QWidget* widget, const QColor& warna)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, warna);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}
