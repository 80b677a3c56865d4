/*
 * Shows a message box and returns the button chosen, or, in scripted form, records the box and
 * answers it without opening a window. Both forms first pass the check for a held write
 * transaction, which only reports and never stops the box. The scripted state lives in one static
 * object that showMessage() and the MessageScript calls share without a lock. Enabling must come
 * before the first box a test wants caught.
 */
#include "platform/MessageBox.h"

#include "platform/Db.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QQueue>

namespace platform {

namespace {

struct Script {
    bool enabled = false;
    QQueue<MsgAnswer> answers;
    QVector<ShownMessage> shown;
    std::function<void(const ShownMessage&)> whileShown;
};

Script& script()
{
    static Script s;
    return s;
}

QMessageBox::StandardButton toStandard(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

// Kept apart from the script, so enabling, disabling or clearing the script leaves the watcher
// set.
std::function<void(const QString&)>& watcher()
{
    static std::function<void(const QString&)> w;
    return w;
}

}  // namespace

void setTransactionHeldWatcher(std::function<void(const QString&)> w) { watcher() = std::move(w); }

void checkNoTransactionHeld(const QString& what)
{
    if (!db::writeTransactionHeld())
        return;
    if (watcher())
        watcher()(what);
    else
        qWarning().noquote() << "a box is shown while a write transaction is held:" << what;
}

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer, QWidget* parent)
{
    checkNoTransactionHeld(text);
    if (script().enabled) {
        // Recorded before the act runs, so an act that looks at shown() or lastText() already
        // finds this box there.
        script().shown.push_back({text, title, icon, buttons});
        if (script().whileShown) {
            // Copies: the act may clear the script or show a box itself.
            const auto act = script().whileShown;
            const ShownMessage box = script().shown.back();
            act(box);
        }
        // Looked at only after the act, so an answer the act queues can serve this same box: with
        // an empty queue, an act that queues No makes this call return No, not the default.
        if (!script().answers.isEmpty())
            return script().answers.dequeue();
        return defaultAnswer;
    }

    // A screen not shown yet (one whose first read fails as it opens) has
    // no place on the screen: the box stands over the window in front.
    QMessageBox box(parent && parent->window()->isVisible() ? parent : QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(toStandard(defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    // Ok arrives here, as does any result not listed above. Under YesNo such a result counts as
    // No, so a question is never taken as agreed to without a Yes.
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

// Replaces the whole script, so boxes, answers and an act left from an earlier use are gone.
void MessageScript::enable() { script() = Script{true, {}, {}, {}}; }
void MessageScript::disable() { script() = Script{}; }
bool MessageScript::enabled() { return script().enabled; }
void MessageScript::answer(MsgAnswer next) { script().answers.enqueue(next); }
void MessageScript::whileShown(std::function<void(const ShownMessage&)> act) { script().whileShown = std::move(act); }
const QVector<ShownMessage>& MessageScript::shown() { return script().shown; }
QString MessageScript::lastText() { return script().shown.isEmpty() ? QString() : script().shown.back().text; }
void MessageScript::clear()
{
    // The enabled flag stays as it was: after a clear, boxes are still scripted and get their
    // default answer until new ones are queued.
    script().shown.clear();
    script().answers.clear();
    script().whileShown = {};
}

}  // namespace platform
