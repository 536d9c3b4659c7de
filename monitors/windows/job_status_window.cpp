/*
 * Builds the Job Status window: four groups of read-only line edits inside a scroll area, with a
 * lamp beside the status text, and fills them from a JobStatusTexts value on each Render. AddGroup
 * adds a titled group to the content layout and returns its form. The form's parent widget is that
 * group, which AddValue then uses as the parent of each edit. Before the first Render, mode and
 * status show preset texts and the lamp is white; Close only hides the window.
 */
#include "monitors/windows/job_status_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// Each value is a read-only edit added as a labelled row, with the caption as the row's label.
QLineEdit* AddValue(QFormLayout& form, QWidget& group, const char* caption, const char* name,
                    const char* initial = "") {
    auto* edit = new QLineEdit(initial, &group);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    form.addRow(caption, edit);
    return edit;
}

QFormLayout& AddGroup(QVBoxLayout& layout, QWidget& window, const char* title) {
    auto* group = new QGroupBox(title, &window);
    layout.addWidget(group);
    // The form is installed on the group and owned by it, so the returned reference lives as long
    // as the group.
    return *new QFormLayout(group);
}

// Maps the job colour onto a lamp colour; any other value falls back to white.
QColor JobColour(JobInfo::Colour colour) {
    switch (colour) {
        case JobInfo::Colour::White: return LampQColor(LampColour::White);
        case JobInfo::Colour::Lime: return LampQColor(LampColour::Lime);
        case JobInfo::Colour::Red: return LampQColor(LampColour::Red);
    }
    return LampQColor(LampColour::White);
}

}  // namespace

TJobStatForm::TJobStatForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TJobStatForm");
    setWindowTitle("Job Status");
    // Scrolls only where the screen is too small for it.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    QFormLayout& info = AddGroup(*layout, *this, "Job Info");
    // The form's parent widget is the group just made, so the edits become children of that group.
    QWidget& infoGroup = *info.parentWidget();
    id_ = AddValue(info, infoGroup, "Id:", "id");
    mode_ = AddValue(info, infoGroup, "Mode:", "mode", "OK and NOK bolts counted");
    auto* statusRow = new QHBoxLayout;
    stat_ = new QLineEdit("Not completed", &infoGroup);
    stat_->setObjectName("stat");
    stat_->setReadOnly(true);
    jobstatus_ = new Indicator(&infoGroup);
    jobstatus_->setObjectName("jobstatus");
    jobstatus_->setAccessibleName("Job status indicator");
    jobstatus_->SetColor(LampQColor(LampColour::White));
    statusRow->addWidget(stat_);
    statusRow->addWidget(jobstatus_);
    // Adding a layout as the row puts the status text and its lamp side by side under one label.
    info.addRow("Status:", statusRow);

    QFormLayout& batch = AddGroup(*layout, *this, "Job Batch");
    size_ = AddValue(batch, *batch.parentWidget(), "Size:", "size");
    count_ = AddValue(batch, *batch.parentWidget(), "Count:", "count");

    QFormLayout& extra = AddGroup(*layout, *this, "Extra Job Info");
    QWidget& extraGroup = *extra.parentWidget();
    currentStep_ = AddValue(extra, extraGroup, "Job current step:", "PJobCurrentStep");
    totalSteps_ = AddValue(extra, extraGroup, "Job total nr of steps:", "PJobTotalNrOfSteps");
    stepType_ = AddValue(extra, extraGroup, "Job step type:", "PJobStepType");
    tightStatus_ = AddValue(extra, extraGroup, "Job tight Status:", "PJobTightStatus");

    QFormLayout& time = AddGroup(*layout, *this, "Time");
    timeStamp_ = AddValue(time, *time.parentWidget(), "Time Stamp:", "PTimeStamp");

    auto* close = new QPushButton("Close", this);
    close->setObjectName("Close");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // The Close button is part of the scrolled content, at its bottom right.
    layout->addWidget(close, 0, Qt::AlignRight);
    auto* outer = new QVBoxLayout(this);
    // With no outer margins, the scroll area fills the whole window.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new FittingScrollArea(content, "Job status", this));
    NameControls(this, NameContext::GroupAndLabel);
}

void TJobStatForm::Render(const JobStatusTexts& job) {
    // Every field is overwritten, mode and status included, so their preset texts last only until
    // the first Render.
    auto set = [](QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); };
    set(id_, job.id);
    set(mode_, job.mode);
    set(stat_, job.status);
    // The lamp colour comes from the status colour, not from the status text.
    jobstatus_->SetColor(JobColour(job.statusColour));
    set(size_, job.size);
    set(count_, job.count);
    set(currentStep_, job.currentStep);
    set(totalSteps_, job.totalSteps);
    set(stepType_, job.stepType);
    set(tightStatus_, job.tightStatus);
    set(timeStamp_, job.timeStamp);
}

void TJobStatForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
