#pragma once
// The file-open dialog. Tests switch on the scripted form: no dialog opens,
// each request is recorded and answered from a queue of paths ("" = cancel;
// an empty queue cancels).

#include <QString>
#include <QVector>

class QWidget;

namespace platform {

// The chosen file's full path, or "" when the user cancels. `filter` may be
// in the "Description|*.a;*.b|Other|*.*" form of the old file dialogs or in
// Qt's "Description (*.a *.b);;Other (*)" form. An empty caption leaves the
// dialog's own title.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter,
                       const QString& folder = QString());

// "Excel file|*.xls" -> "Excel file (*.xls)"; a filter without "|" is
// returned as it is.
QString qtFileFilter(const QString& filter);

struct FileRequest {
    QString caption;
    QString filter;  // as the caller gave it
    QString folder;
};

class FileDialogScript {
public:
    static void enable();
    static void disable();
    static bool enabled();
    static void answer(const QString& path);
    static const QVector<FileRequest>& asked();
    static void clear();
};

}  // namespace platform
