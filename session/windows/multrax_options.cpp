/*
 * Builds a separate top-level window holding one checkbox for acknowledging MID 0108 data, and
 * passes each toggle of it out through ackMid108Changed, so listeners follow the choice without
 * polling ackMid108(). Close only hides the window, so the box keeps its state for the next
 * showing.
 */
#include "session/windows/multrax_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

// Qt::Window makes this a top-level window even when it has a parent, while the parent still owns
// it.
TMultraxOptionsForm::TMultraxOptionsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Multrax Options"));

    auto* group = new QGroupBox(QStringLiteral("Acknowledge Data"), this);
    ackMid108_ = new QCheckBox(QStringLiteral("MID 0108 (Last Multrax tightening result data acknowledge)"), group);
    ackMid108_->setObjectName(QStringLiteral("ACKMID108"));
    ackMid108_->setToolTip(QStringLiteral(
        "Specifies if Bolt data is requested or not. One ASCII character: unchecked=false, checked=true."));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(ackMid108_);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // toggled also fires for changes made in code, for example setChecked through ACKMID108(), not
    // only for clicks.
    connect(ackMid108_, &QCheckBox::toggled, this, &TMultraxOptionsForm::ackMid108Changed);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

bool TMultraxOptionsForm::ackMid108() const { return ackMid108_->isChecked(); }

}  // namespace vantrel
