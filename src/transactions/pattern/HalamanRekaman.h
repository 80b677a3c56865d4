#pragma once
// The HTML page of one stored transaction, made from a template: the user's
// own (Template/<Table>Input.htm) when it holds at least 10 characters, else
// the default template, which is written before the templates are read so the
// first page is already filled. Placeholders ("@DGHeader01".."@DGHeader05" and
// "@" + a column name) are replaced in one pass: a value put in is never
// scanned again. Database values are HTML-escaped; heading lines and templates
// are the user's own HTML and go in as written. The page is htm/<Table>Input.htm.

#include <QHash>
#include <QString>
#include <QStringList>

class HalamanRekaman {
public:
    // tabel: "PenerimaanKas"; judul: the default template's title line
    // ("PENERIMAANKAS"); kolom: the columns shown, in the template's order;
    // kolomKunci: the column that finds the row.
    HalamanRekaman(const QString& tabel, const QString& judul, const QStringList& kolom,
                   const QString& kolomKunci = QStringLiteral("Faktur"));

    // Writes the default template, builds the page of the row whose key is
    // `kunci` (blanks around it dropped), writes it and opens it.
    void CetakHTML(const QString& kunci) const;
    // The default template, rewritten on every print.
    void TemplateHTML() const;
    QString teksTemplate() const;

    QString pathTemplateUser() const;
    QString pathTemplateBawaan() const;
    QString pathHalaman() const;

    // Replaces every placeholder of `pengganti` in one left-to-right pass; where
    // two start at the same place the longer one wins. Inserted text is not
    // scanned again.
    static QString GantiSekali(const QString& teks, const QHash<QString, QString>& pengganti);

private:
    QString tabel_;
    QString judul_;
    QStringList kolom_;
    QString kolomKunci_;
};
