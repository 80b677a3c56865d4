#pragma once
// The one way the program speaks to the user in a box. Tests switch on the
// scripted form: no window opens, every box is recorded and answered from a
// queue (or with its default button when the queue is empty).

#include <QString>
#include <QVector>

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

// The scripted form, for tests.
class MessageScript {
public:
    static void enable();
    static void disable();
    static bool enabled();
    static void answer(MsgAnswer next);
    static const QVector<ShownMessage>& shown();
    static QString lastText();
    static void clear();
};

}  // namespace platform
