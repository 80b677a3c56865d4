/*
 * Turns the text of an amount box into money and words, judging it by the same PeriksaJumlah check
 * throughout. The money label updates itself through a textChanged connection, whereas the words
 * are written only when hitung is called. The yellow label helpers are static, so they serve other
 * amount boxes as well.
 */
#include "transactions/pattern/JumlahTransaksi.h"

#include "core/Teks.h"
#include "transactions/pattern/Uang.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

const QString kUangTidakTerbaca = QStringLiteral("Tidak dapat dibaca");

namespace {

const QColor kKuningMuda(0xFF, 0xFF, 0xC0);

// The amount as the save reads it, or nothing when the save refuses it.
std::optional<double> bacaJumlah(const QString& teks)
{
    double nilai = 0;
    // PeriksaJumlah answers with a message, and an empty one means the text was accepted and nilai
    // can be used.
    if (!PeriksaJumlah(QStringLiteral("Jumlah"), teks, &nilai).isEmpty())
        return std::nullopt;
    return nilai;
}

}  // namespace

// txtJumlah must stay declared before UanglblJumlah in the class: members are initialised in that
// order, and labelUang connects to the box at once.
JumlahTransaksi::JumlahTransaksi(QWidget* jendela)
    : QObject(jendela),
      txtJumlah(new QLineEdit(jendela)),
      UanglblJumlah(labelUang(txtJumlah, QStringLiteral("UanglblJumlah"), jendela, [] { return true; })),
      TerbilangJumlah(labelKuning(jendela, QStringLiteral("TerbilangJumlah")))
{
    txtJumlah->setObjectName(QStringLiteral("txtJumlah"));
    QFont tebal = UanglblJumlah->font();
    tebal.setBold(true);
    UanglblJumlah->setFont(tebal);
    TerbilangJumlah->setWordWrap(true);
    TerbilangJumlah->setMinimumHeight(40);
}

double JumlahTransaksi::hitung()
{
    const std::optional<double> jumlah = bacaJumlah(txtJumlah->text());
    // A refused amount clears the words, so those of an earlier amount do not linger.
    TerbilangJumlah->setText(jumlah ? Terbilang(*jumlah) : QString());
    return jumlah.value_or(0);
}

QString JumlahTransaksi::teksUang(const QString& teks, bool diperiksa)
{
    // Blank text skips the check and goes to Uang, so an untouched box is not reported as
    // unreadable.
    if (diperiksa && !teks.trimmed().isEmpty() && !bacaJumlah(teks))
        return kUangTidakTerbaca;
    return Uang(teks);
}

QLabel* JumlahTransaksi::labelKuning(QWidget* parent, const QString& nama)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nama);
    // Without this the label would not paint its yellow Window colour.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kKuningMuda);
    label->setPalette(pal);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(3);
    return label;
}

QLabel* JumlahTransaksi::labelUang(QLineEdit* kotak, const QString& nama, QWidget* parent,
                                   std::function<bool()> diperiksa)
{
    QLabel* label = labelKuning(parent, nama);
    label->setText(QStringLiteral(" "));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is the connection's context, so the connection ends with it. The callback is asked
    // again at each change, so its answer may vary while the dialog is open.
    connect(kotak, &QLineEdit::textChanged, label, [label, diperiksa = std::move(diperiksa)](const QString& teks) {
        label->setText(teksUang(teks, diperiksa && diperiksa()));
    });
    return label;
}
