/*
 * Builds the number entry window and turns both button clicks into one numeric report. Both
 * buttons feed slotButtonPressed, which tells them apart through sender(), marks that a button was
 * pressed and emits 0 or 1; it closes the window only for the dismissing button.
 */
#include "editnumberdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kConfirmed = 0;
constexpr int kDismissed = 1;
// As long as the report page's number filter allows.
constexpr int kMaxNumberLength = 12;

}  // namespace

CEditNumberDialog::CEditNumberDialog(QWidget* parent)
    : QDialog(parent), m_number(new QLineEdit(this)), m_description(new QLineEdit(this)), m_confirm(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Car number"));
    m_number->setObjectName("leNumber");
    m_number->setMaxLength(kMaxNumberLength);
    m_number->setAlignment(Qt::AlignCenter);
    m_description->setObjectName("leDescription");
    m_confirm->setObjectName("btOk");
    m_cancel->setObjectName("btCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Plate number"), this));
    layout->addWidget(m_number);
    layout->addWidget(new QLabel(tr("Owner"), this));
    layout->addWidget(m_description);
    layout->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, &CEditNumberDialog::slotButtonPressed);
    connect(m_cancel, &QPushButton::clicked, this, &CEditNumberDialog::slotButtonPressed);
}

QString CEditNumberDialog::text() const
{
    return m_number->text().trimmed();
}

QString CEditNumberDialog::description() const
{
    return m_description->text().trimmed();
}

void CEditNumberDialog::slotButtonPressed()
{
    // A direct call has no sending button, so nothing is marked or emitted and the window stays
    // open.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // Set before emitting, so a receiver already sees wasButtonPressed() as true.
    m_buttonPressed = true;
    if (button == m_confirm) {
        emit signalButtonPressed(kConfirmed);
        return;
    }
    // The report goes out before close(), while the window is still open.
    emit signalButtonPressed(kDismissed);
    close();
}
