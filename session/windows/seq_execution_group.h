#pragma once
// The "Seq Execution" group of the session window: recording requests into
// the MID sequence schedule ("Add MID "), the pause between telegrams, and
// playing the schedule back ("Execute", "Repeat"). Owns the schedule window.
#include <QGroupBox>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantrel {

class SessionContext;
class TSeqScheduleForm;

// What an entry of the pause between telegrams amounts to.
enum class PauseEntry {
    Valid,       // above 10 and at most 60000 ms, fraction allowed
    OutOfRange,  // a number, but not a usable pause
    NotANumber,
};
PauseEntry ReadPauseEntry(const QString& text);

class SeqExecutionGroup : public QGroupBox {
    Q_OBJECT
public:
    SeqExecutionGroup(SessionContext& context, QWidget* parent = nullptr);

    bool addMid() const;
    void UncheckAddMid();
    // The pause in force, as recorded with every new row.
    QString sleepTime() const;
    bool pauseValid() const { return pauseValid_; }
    TSeqScheduleForm* scheduleWindow() const { return scheduleWindow_; }

    void SleepTimeTmpChange(const QString& text);
    void OpenScheduleClick();
    void ExecuteSeqClick();

private:
    SessionContext& context_;
    QCheckBox* addMid_ = nullptr;
    QLineEdit* sleepTimeTmp_ = nullptr;
    QLineEdit* sleepTime_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QPushButton* openSchedule_ = nullptr;
    QPushButton* execute_ = nullptr;
    TSeqScheduleForm* scheduleWindow_ = nullptr;
    bool pauseValid_ = true;
};

}  // namespace vantrel
