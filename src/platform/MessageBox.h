#pragma once
// The one way the program speaks to the user in a box. Tests switch on the
// scripted form: no window opens, every box is recorded and answered from a
// queue (or with its default button when the queue is empty).

#include <QString>
#include <QVector>

#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
};

MsgAnswer showMessage(const QString& text, const QString& title = QString(),
                      MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      MsgAnswer defaultAnswer = MsgAnswer::Ok, QWidget* parent = nullptr);

// No box, question or file dialog waits for a person while this program
// holds a write transaction (db::writeTransactionHeld()): every other
// program's and computer's save would wait on it. A refusal found inside a
// save is told once its transaction is rolled back. The box and the file
// dialog, real and scripted, ask this before they show; one shown while a
// transaction is held is still shown (a message is never lost), and is
// handed to the watcher tests set (which fails the test that showed it), or
// logged where none is set. `what` names the box: its text, or the file
// dialog's caption.
void checkNoTransactionHeld(const QString& what);
void setTransactionHeldWatcher(std::function<void(const QString& what)> watcher);

// The scripted form, for tests.
class MessageScript {
public:
    static void enable();
    static void disable();
    static bool enabled();
    static void answer(MsgAnswer next);
    // Runs as each box shows, before it is answered: what a test does while
    // a person would still be reading it. Cleared with the queue.
    static void whileShown(std::function<void(const ShownMessage& box)> act);
    static const QVector<ShownMessage>& shown();
    static QString lastText();
    static void clear();
};

}  // namespace platform
