/*
 * Runs a given function when a person moves the focus into a combo, by way of an event filter that
 * sorts focus events by their reason.
 */
#include "platform/ui/RefillOnEntry.h"

#include <QComboBox>
#include <QFocusEvent>

namespace platform {

namespace {

class PengisiCombo : public QObject {
public:
    // The combo is the filter's parent, so the filter and its function go when the combo does.
    PengisiCombo(QComboBox* combo, std::function<void()> isi) : QObject(combo), isi_(std::move(isi))
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            isi_();
            break;
        default:
            break;
        }
        // False passes the event on, after any refill.
        return false;
    }

private:
    std::function<void()> isi_;
};

}  // namespace

void refillOnEntry(QComboBox* combo, std::function<void()> isi) { new PengisiCombo(combo, std::move(isi)); }

}  // namespace platform
