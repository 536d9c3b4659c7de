#pragma once
// TSetDiginForm: the digital-input function to set (MID 0224) or reset (MID
// 0225), typed or chosen from the controller's vocabulary. One for the
// program; the caller says which of the two it asks for before each opening.
#include <QDialog>
#include <string_view>

class QComboBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

enum class DiginAction { Set, Reset };

// The number the up-down control leaves in the edit: one step from what the
// edit holds (nothing or no number counting as 0), kept within 1 to 200.
int SteppedDiginNumber(std::string_view text, int step);

class TSetDiginForm : public QDialog {
    Q_OBJECT
public:
    TSetDiginForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // The caption for the action; the number and the list keep their values.
    void Prepare(DiginAction action);

    // The function number in digin: 1 to 999, or 0 for anything else.
    int functionNumber() const;

    // "Digin Number Ok": closes as confirmed only with a function number.
    void DiginNumbOkClick();
    // The up-down control beside digin.
    void Step(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* digin_ = nullptr;
    QComboBox* diginSelection_ = nullptr;
};

}  // namespace vantrel
