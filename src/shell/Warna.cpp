#include "shell/Warna.h"

#include "core/Global.h"
#include "platform/ui/Colors.h"

#include <QPalette>
#include <QPixmapCache>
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
    // Every palette set is a new one to the style, which caches the pieces
    // it draws (headers, scroll bars, frames) under it: once the window is
    // gone no other can use them, yet each window closed would leave its
    // own in the cache (up to 10 MB), about 150 KB a list. They go with the
    // window; those still open draw theirs again at their next paint.
    static const char* const kDibersihkan = "tulmira_latarDibersihkan";
    if (!widget->property(kDibersihkan).toBool()) {
        widget->setProperty(kDibersihkan, true);
        QObject::connect(widget, &QObject::destroyed, [] { QPixmapCache::clear(); });
    }
}
