#pragma once
// TtagForm "Tag Data": the tool tag the controller last replied, decoded from
// a private copy of the engine's kept reply just before it is shown modally.
// One for the program, serving every session window.
#include <QDialog>

class QLabel;

namespace vantrel {

class UserPrompts;

class TtagForm : public QDialog {
    Q_OBJECT
public:
    TtagForm(UserPrompts& prompts, QWidget* parent = nullptr);

    void Fill(const QString& tagId);
    QString tagId() const;

private:
    QLabel* tagId_ = nullptr;
};

}  // namespace vantrel
