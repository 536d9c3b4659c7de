#pragma once
// TDynamicJobForm "Dynamic Job": a job composed for one run, its fields and
// its component list, sent as MID 0140. The job is held in a DynamicJob model;
// the widgets render it and hand every change back to it. Components come one
// at a time from the "Job Component" dialog, which this window owns. Both
// exist once for the program and keep their contents between openings.
// Jobs can be saved to and loaded from job files.
//
//   TDynamicJobForm& form = dialogs.Get<TDynamicJobForm>();
//   form.SetRevision(revision);                       // before every opening
//   if (prompts.ExecDialog(&form) == QDialog::Accepted)
//       Send(form.downloadText(), revision);          // the MID 0140 data field
#include <QDialog>
#include <string>

#include "programming/dynamic_job.h"
#include "programming/windows/dynamic_job_window_builder.h"

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TjobCompForm;

class TDynamicJobForm : public QDialog {
    Q_OBJECT
public:
    TDynamicJobForm(UserPrompts& prompts, QWidget* parent = nullptr);
    ~TDynamicJobForm() override;

    // The revision the job goes out in; shows the components' batch counter for 999.
    void SetRevision(int revision);
    int revision() const { return revision_; }
    // The data field the last OK built.
    std::string downloadText() const { return downloadText_; }
    const DynamicJob& job() const { return job_; }
    TjobCompForm& componentDialog() const { return *componentDialog_; }

    void Button1Click();  // "Add"
    void Button2Click();  // "Clear All"
    void Cut1Click();     // "Remove Component": the selected component
    void OkClick();
    void SaveClick();
    void LoadClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Connect();
    void Render();
    void RenderGrid();
    void FieldChanged(DynamicJobField field, const QString& text);
    void ShowPopupMenu(const QPoint& at);

    UserPrompts& prompts_;
    DynamicJob job_;
    DynamicJobWindowParts parts_;
    TjobCompForm* componentDialog_ = nullptr;  // a child
    int revision_ = 0;
    std::string downloadText_;
    bool sized_ = false;
};

}  // namespace vantrel::programming
