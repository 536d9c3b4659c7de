#pragma once
// TjobCompForm "Job Component": one component of a dynamic job, entered
// field by field. Its texts stay between openings. The batch counter shows
// only while the job goes out in the revision that carries it.
#include <QDialog>
#include <vector>

#include "programming/dynamic_job.h"
#include "programming/windows/job_field_control.h"

class QComboBox;
class QLabel;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TjobCompForm : public QDialog {
    Q_OBJECT
public:
    TjobCompForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows or hides `batchCount` and its label `Label7`.
    void ShowBatchCounter(bool shown);
    bool batchCounterShown() const { return batchCounterShown_; }
    // The texts as they stand.
    const JobComponent& component() const { return component_; }

    // "Ok": the first field not acceptable is refused with an error box and
    // the dialog stays open; else it closes with OK.
    void Button1Click();

private:
    JobFieldControl& Control(ComponentField field) { return controls_[static_cast<std::size_t>(field)]; }

    UserPrompts& prompts_;
    JobComponent component_;
    std::vector<JobFieldControl> controls_;  // by ComponentField
    QLabel* counterLabel_ = nullptr;
    bool batchCounterShown_ = false;
};

}  // namespace vantrel::programming
