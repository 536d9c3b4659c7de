/*
 * Declares the job status window, which shows the last reported job in read-only fields and a
 * status lamp.
 */
#pragma once
// TJobStatForm: the job the controller last reported (MID 0035).
#include <QWidget>

#include "monitors/status_presenters.h"

class QLineEdit;

namespace vantrel {

class Indicator;

class TJobStatForm : public QWidget {
    Q_OBJECT
public:
    explicit TJobStatForm(QWidget* parent);

    void Render(const JobStatusTexts& job);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Children made in the constructor, never null after it; Render writes every one of them.
    QLineEdit* id_ = nullptr;
    QLineEdit* mode_ = nullptr;
    QLineEdit* stat_ = nullptr;
    Indicator* jobstatus_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* currentStep_ = nullptr;
    QLineEdit* totalSteps_ = nullptr;
    QLineEdit* stepType_ = nullptr;
    QLineEdit* tightStatus_ = nullptr;
    QLineEdit* timeStamp_ = nullptr;
};

}  // namespace vantrel
