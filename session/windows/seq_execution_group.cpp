/*
 * Builds the "Seq Execution" group and creates the schedule window on the session's
 * ScheduleSnapshot. The pause is typed into sleepTimeTmp_, and only a valid entry is copied into
 * the disabled sleepTime_, which is the pause in force recorded with each new schedule row. Repeat
 * goes straight to the snapshot, and the session's scheduleRowAdded signal appends recorded
 * requests to the schedule window. Execute checks the pause and the rows, publishes the grid and
 * starts playback in the engine.
 */
#include "session/windows/seq_execution_group.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/windows/readable_colours.h"
#include "protocol/comm_thread.h"
#include "session/session_controller.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/schedule_window.h"
#include "session/windows/session_context.h"
#include "session/windows/user_prompts.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// The lower bound is exclusive and the upper inclusive: 10 is rejected, 10.5 and 60000 are
// accepted.
constexpr double kShortestPause = 10;  // exclusive
constexpr double kLongestPause = 60000;
constexpr const char* kInitialPause = "100";

QCheckBox* CheckBox(const char* name, const char* caption, const char* hint, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

}  // namespace

PauseEntry ReadPauseEntry(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return PauseEntry::NotANumber;
    return value > kShortestPause && value <= kLongestPause ? PauseEntry::Valid : PauseEntry::OutOfRange;
}

SeqExecutionGroup::SeqExecutionGroup(SessionContext& context, QWidget* parent)
    : QGroupBox("Seq Execution", parent), context_(context) {
    setObjectName("SeqExecution");
    addMid_ = CheckBox("SeqExeAddMID", "Add MID ", "MIDS will be added to schedule if checked", this);
    repeat_ = CheckBox("SeqExeRepeat", "Repeat", "MIDs in schedule will send repeatedly", this);
    // Both edits start at the same valid text, which matches pauseValid_ starting true.
    sleepTimeTmp_ = new QLineEdit(kInitialPause, this);
    sleepTimeTmp_->setObjectName("SleepTimeTmp");
    sleepTimeTmp_->setFixedWidth(60);
    sleepTime_ = new QLineEdit(kInitialPause, this);
    sleepTime_->setObjectName("SleepTime");
    // Disabled, so only SleepTimeTmpChange writes it; it shows the last valid entry.
    sleepTime_->setEnabled(false);
    sleepTime_->setFixedWidth(60);
    openSchedule_ = Button("OpenSchedule", "Open Schedule", "", this);
    execute_ = Button("ExecuteSeq", "Execute", "Start sending MIDs in schedule ", this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(addMid_, 0, 0);
    layout->addWidget(repeat_, 0, 1, 1, 2);
    auto* pause = new QLabel("Time between MIDS Ms:", this);
    pause->setBuddy(sleepTimeTmp_);
    sleepTime_->setAccessibleName("Time between MIDS Ms in force");
    layout->addWidget(pause, 1, 0);
    layout->addWidget(sleepTimeTmp_, 1, 1);
    layout->addWidget(sleepTime_, 1, 2);
    layout->addWidget(openSchedule_, 2, 0);
    layout->addWidget(execute_, 2, 1, 1, 2);

    // Repeat is reset on the snapshot so it agrees with the unchecked box; the toggled connection
    // below keeps them in step afterwards.
    ScheduleSnapshot& schedule = *context_.session().schedule();
    schedule.SetRepeat(false);
    // Parented to the session window rather than to this group; the form makes itself a separate
    // top-level window.
    scheduleWindow_ = new TSeqScheduleForm(context_.prompts(), schedule, context_.window());

    connect(sleepTimeTmp_, &QLineEdit::textChanged, this, &SeqExecutionGroup::SleepTimeTmpChange);
    connect(repeat_, &QCheckBox::toggled, this, [&schedule](bool on) { schedule.SetRepeat(on); });
    connect(openSchedule_, &QPushButton::clicked, this, &SeqExecutionGroup::OpenScheduleClick);
    connect(execute_, &QPushButton::clicked, this, &SeqExecutionGroup::ExecuteSeqClick);
    connect(&context_.session(), &SessionController::scheduleRowAdded, this,
            [this](int mid, int revision, const QString& data, int expectedReply) {
                // The row gets the pause in force, sleepTime_, which is the last valid entry and
                // not necessarily the text being typed.
                scheduleWindow_->AddRow(mid, revision, data, sleepTime_->text(), expectedReply);
            });
}

bool SeqExecutionGroup::addMid() const { return addMid_->isChecked(); }

void SeqExecutionGroup::UncheckAddMid() { addMid_->setChecked(false); }

QString SeqExecutionGroup::sleepTime() const { return sleepTime_->text(); }

void SeqExecutionGroup::SleepTimeTmpChange(const QString& text) {
    // Runs on every keystroke, so a partly typed value is judged as it stands.
    switch (ReadPauseEntry(text)) {
        case PauseEntry::NotANumber:
            // Font and pause in force stay as they were.
            context_.prompts().ErrorBox(context_.window(), NotAFloatText(text));
            return;
        case PauseEntry::Valid:
            // The first valid value after an out-of-range one makes Execute usable again and
            // restores the normal font.
            pauseValid_ = true;
            ShowValidity(*sleepTimeTmp_, true);
            // Only valid text is copied: typing "250" makes "250" the pause in force, and later
            // rows are recorded with it.
            sleepTime_->setText(text);
            return;
        case PauseEntry::OutOfRange:
            // An out-of-range number keeps the old pause in force but blocks Execute until a valid
            // one is typed; a later non-number leaves this state as it is.
            pauseValid_ = false;
            ShowValidity(*sleepTimeTmp_, false);
            return;
    }
}

void SeqExecutionGroup::OpenScheduleClick() {
    ShowInFront(*scheduleWindow_);
}

void SeqExecutionGroup::ExecuteSeqClick() {
    // A pause that is out of range refuses execution with a box, even though the pause in force is
    // still valid.
    if (!pauseValid_) {
        context_.prompts().ErrorBox(context_.window(), "Invalid time between MIDs");
        return;
    }
    commThread* engine = context_.engine();
    // Two rows are the header and the empty last row, so there is nothing to play; this case and
    // the missing engine return without a message.
    if (scheduleWindow_->rowCount() <= 2 || !engine) return;
    // The engine plays what is published; it sets the running flag once the first row went out.
    scheduleWindow_->Publish();
    // Playback runs from what was just published, so edits not yet published are included.
    engine->StartScheduleExecution();
}

}  // namespace vantrel
