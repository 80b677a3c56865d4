/*
 * Converts old-style file filters to Qt's form and asks the user for a file through Qt's dialog.
 * One process-wide script can stand in for the dialog: while enabled, it records requests and
 * supplies the answers. The transaction check comes first either way.
 */
#include "platform/FileDialog.h"

#include "platform/MessageBox.h"

#include <QFileDialog>
#include <QQueue>
#include <QStringList>

namespace platform {

namespace {

struct Script {
    bool enabled = false;
    QQueue<QString> answers;
    QVector<FileRequest> asked;
};

Script& script()
{
    static Script s;
    return s;
}

}  // namespace

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts go in pairs, description then patterns; an unpaired last part is dropped, so "A|*.a|B"
    // gives just "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // As a wildcard "*.*" demands a dot, which would hide a name like "README".
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // A blank between semicolons, as in "*.a; ;*.b", becomes empty only once trimmed.
        patterns.removeAll(QString());
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& folder)
{
    checkNoTransactionHeld(caption.isEmpty() ? QStringLiteral("(file dialog)") : caption);
    if (script().enabled) {
        script().asked.push_back({caption, filter, folder});
        return script().answers.isEmpty() ? QString() : script().answers.dequeue();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, qtFileFilter(filter));
}

// Starts afresh, dropping earlier answers and requests; clear() empties both but leaves the mode
// alone.
void FileDialogScript::enable() { script() = Script{true, {}, {}}; }
void FileDialogScript::disable() { script() = Script{}; }
bool FileDialogScript::enabled() { return script().enabled; }
void FileDialogScript::answer(const QString& path) { script().answers.enqueue(path); }
// Refers to the live list, so later requests show up in it and clear() empties it.
const QVector<FileRequest>& FileDialogScript::asked() { return script().asked; }
void FileDialogScript::clear()
{
    script().answers.clear();
    script().asked.clear();
}

}  // namespace platform
