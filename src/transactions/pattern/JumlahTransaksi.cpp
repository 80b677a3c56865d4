#include "transactions/pattern/JumlahTransaksi.h"

#include "core/Teks.h"
#include "transactions/pattern/Uang.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kKuningMuda(0xFF, 0xFF, 0xC0);

}  // namespace

JumlahTransaksi::JumlahTransaksi(QWidget* jendela)
    : QObject(jendela),
      txtJumlah(new QLineEdit(jendela)),
      UanglblJumlah(labelUang(txtJumlah, QStringLiteral("UanglblJumlah"), jendela)),
      TerbilangJumlah(labelKuning(jendela, QStringLiteral("TerbilangJumlah")))
{
    txtJumlah->setObjectName(QStringLiteral("txtJumlah"));
    QFont tebal = UanglblJumlah->font();
    tebal.setBold(true);
    UanglblJumlah->setFont(tebal);
    TerbilangJumlah->setWordWrap(true);
    TerbilangJumlah->setMinimumHeight(40);
}

void JumlahTransaksi::tambahPratinjau(QLineEdit* dari, QLineEdit* ke, int tanda)
{
    pratinjau_ << Pratinjau{dari, ke, tanda};
    ke->setReadOnly(true);
}

double JumlahTransaksi::hitung()
{
    const double jumlah = Val(txtJumlah->text());
    for (const Pratinjau& p : pratinjau_)
        p.ke->setText(AngkaPolos(Val(p.dari->text()) + p.tanda * jumlah));
    TerbilangJumlah->setText(Terbilang(jumlah));
    return jumlah;
}

QLabel* JumlahTransaksi::labelKuning(QWidget* parent, const QString& nama)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nama);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kKuningMuda);
    label->setPalette(pal);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(3);
    return label;
}

QLabel* JumlahTransaksi::labelUang(QLineEdit* kotak, const QString& nama, QWidget* parent)
{
    QLabel* label = labelKuning(parent, nama);
    label->setText(QStringLiteral(" "));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(kotak, &QLineEdit::textChanged, label, [label](const QString& teks) { label->setText(Uang(teks)); });
    return label;
}
