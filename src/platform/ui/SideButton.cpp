#include "platform/ui/SideButton.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace platform {

QKeySequence pickerKey() { return QKeySequence(Qt::Key_F4); }

QKeySequence listEditorKey() { return QKeySequence(Qt::Key_F2); }

QKeySequence nextNumberKey() { return QKeySequence(Qt::CTRL | Qt::Key_Up); }

QKeySequence previousNumberKey() { return QKeySequence(Qt::CTRL | Qt::Key_Down); }

void makeSideButton(QAbstractButton* tombol, const QKeySequence& kunci, const QString& tip, QWidget* kotak)
{
    tombol->setFocusPolicy(Qt::NoFocus);
    tombol->setToolTip(QStringLiteral("%1 (%2)").arg(tip, kunci.toString(QKeySequence::NativeText)));
    // A key of one box is that box's alone, so two code boxes of one dialog
    // can both answer F4; a window's key lives on the button, so it sleeps
    // while the button is hidden or locked.
    auto* pintas = new QShortcut(kunci, kotak ? kotak : static_cast<QWidget*>(tombol));
    pintas->setContext(kotak ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    QObject::connect(pintas, &QShortcut::activated, tombol, [tombol] {
        if (tombol->isEnabled() && tombol->isVisibleTo(tombol->window()))
            tombol->click();
    });
}

}  // namespace platform
