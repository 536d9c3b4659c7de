#pragma once
// TResultSubScriptionExtraData: which results a generic subscription to
// variable results (MID 1201) or traces (MID 0900) asks for. One per session
// window; the caller prepares it with the mode and the kind chosen in the
// generic dialog, puts the prepared text into that dialog's extra data, runs
// this one modally and, when it is confirmed, takes extraData() instead.
#include <QDialog>
#include <QString>

#include "results/subscription_extra_data.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class UserPrompts;

class TResultSubScriptionExtraData : public QDialog {
    Q_OBJECT
public:
    TResultSubScriptionExtraData(UserPrompts& prompts, QWidget* parent);

    // The session window's dialog, made on first use.
    static TResultSubScriptionExtraData& Of(QWidget* sessionWindow, UserPrompts& prompts);

    // Caption and controls for the mode and the kind (0 to 4); the fields the
    // kind does not use are emptied and greyed, the others keep the last
    // entries. Returns the prepared extra data, also extraData() until "Ok".
    QString Prepare(ExtraDataMode mode, int kind);
    // The prepared text, or after a confirmed "Ok" the completed one.
    QString extraData() const { return extraData_; }

    // Fills one of the controller's figures (EOldestResultId, ELatestResultId,
    // EOldestResultTime, ELatestResultTime, ENumbResultMax); false for any
    // other name.
    bool ShowControllerFigure(const QString& editName, const QString& text);

    // "Ok": completes the extra data and closes as confirmed; a refusal shows
    // its error and either stays open or closes as cancelled.
    void OkClick();
    // The two date-and-time pickers: date first, then time.
    void SelectDateTimeClick();
    void SelectSecondDateTimeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Picker {
        QDateTimeEdit* edit = nullptr;
        QPushButton* button = nullptr;
        QLineEdit* shown = nullptr;
        const char* dateCaption = "";
        const char* timeCaption = "";
        bool pickingTime = false;
    };
    void BuildForm();
    void StepPicker(Picker& picker);
    static void ResetPicker(Picker& picker);
    static long long PickedSeconds(const QDateTimeEdit* edit);

    UserPrompts& prompts_;
    ExtraDataMode mode_ = ExtraDataMode::Result;
    SubscriptionKind kind_ = SubscriptionKind::Latest;
    QString extraData_;

    QComboBox* subscriptionType_ = nullptr;
    QLineEdit* indexNumber_ = nullptr;
    QLineEdit* secondIndexNumber_ = nullptr;
    Picker first_;
    Picker second_;
    QLabel* objectResultLabel_ = nullptr;
    QCheckBox* objectResultCheck_ = nullptr;
};

}  // namespace vantrel
