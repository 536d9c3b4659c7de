/*
 * Builds a modal dialog for picking a digital-input function number. The number can be typed into
 * a three-digit edit, stepped with arrow buttons or the Up and Down keys, or taken from a list of
 * function names. Prepare only switches the caption between set and reset, so the caller must call
 * it before each opening. OK closes the dialog as accepted only when functionNumber is above 0;
 * otherwise the dialog stays open.
 */
#include "monitors/windows/set_digin_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "monitors/function_names.h"
#include "protocol/telegram.h"
#include "session/windows/accessible_names.h"

namespace vantrel {
namespace {

constexpr int kLowestStep = 1;
constexpr int kHighestStep = 200;
constexpr int kDiginDigits = 3;

constexpr const char* kCaptions[] = {"Set Digital Input", "Reset Digital Input"};

// Auto-repeat makes a held arrow keep clicking, and so keep stepping.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name, const char* accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // As a spin box's arrows: the keyboard steps with Up and Down in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(QString::fromLatin1(accessibleName));
    return button;
}

}  // namespace

int SteppedDiginNumber(std::string_view text, int step) {
    // Anything above the range steps back into it, however many digits it has.
    const long long current = std::min<long long>(FieldNumber(text, 0, text.size()), kHighestStep + 1);
    return static_cast<int>(std::clamp<long long>(current + step, kLowestStep, kHighestStep));
}

TSetDiginForm::TSetDiginForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TSetDiginForm");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    digin_ = new QLineEdit(QString::number(kLowestStep), this);
    digin_->setObjectName("digin");
    digin_->setMaxLength(kDiginDigits);
    // Digits only: a sign or a fourth digit has no place in the three-digit field.
    digin_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), digin_));
    // The width leaves room for four digit advances plus a margin, so three digits fit without
    // scrolling.
    digin_->setFixedWidth(digin_->fontMetrics().horizontalAdvance("0000") + 16);
    // The dialog filters the edit's key presses so that Up and Down step the number; see
    // eventFilter.
    digin_->installEventFilter(this);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    QToolButton* up = ArrowButton(this, Qt::UpArrow, "DiginUp", "Digin number up");
    QToolButton* down = ArrowButton(this, Qt::DownArrow, "DiginDown", "Digin number down");
    // Each arrow is half the edit's height, so the two stacked arrows match the edit.
    for (QToolButton* arrow : {up, down}) arrow->setFixedHeight(digin_->sizeHint().height() / 2);
    arrows->addWidget(up);
    arrows->addWidget(down);
    numberRow->addWidget(digin_);
    numberRow->addLayout(arrows);
    numberRow->addStretch();
    auto* numberLabel = new QLabel("Digin number:", this);
    numberLabel->setBuddy(digin_);
    form->addRow(numberLabel, numberRow);

    diginSelection_ = new QComboBox(this);
    diginSelection_->setObjectName("DiginSelection");
    for (const std::string& item : FunctionListItems(FunctionKind::Digin))
        diginSelection_->addItem(QString::fromStdString(item));
    // Index -1 starts the list with nothing chosen, so opening the dialog does not suggest a
    // function.
    diginSelection_->setCurrentIndex(-1);
    form->addRow("SVAlpha DiginSelection:", diginSelection_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("Digin Number Ok", this);
    ok->setObjectName("DiginNumbOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Button2");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    // The list position is the function number; the closing empty entry names none.
    connect(diginSelection_, &QComboBox::activated, this, [this](int position) {
        if (const std::optional<int> function = FunctionAtListPosition(FunctionKind::Digin, position))
            digin_->setText(QString::number(*function));
    });
    connect(ok, &QPushButton::clicked, this, &TSetDiginForm::DiginNumbOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Set is the default caption until the caller calls Prepare.
    Prepare(DiginAction::Set);
    NameControls(this);
}

void TSetDiginForm::Prepare(DiginAction action) {
    setWindowTitle(QString::fromLatin1(kCaptions[action == DiginAction::Set ? 0 : 1]));
}

int TSetDiginForm::functionNumber() const {
    // Surrounding spaces are ignored. Any text ParseFunctionNumber rejects counts as 0.
    return ParseFunctionNumber(digin_->text().trimmed().toStdString()).value_or(0);
}

void TSetDiginForm::DiginNumbOkClick() {
    // With no valid number, nothing happens and the dialog stays open.
    if (functionNumber() > 0) accept();
}

void TSetDiginForm::Step(int step) {
    // The edit's own text is the starting point, so a typed number is stepped from where it
    // stands.
    digin_->setText(QString::number(SteppedDiginNumber(digin_->text().toStdString(), step)));
}

bool TSetDiginForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == digin_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the edit never sees Up or Down.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
