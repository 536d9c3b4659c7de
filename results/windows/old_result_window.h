#pragma once
// "Old Result Data": the last uploaded old tightening result (MID 0065) of a
// session, every field a value label named as the decoder names it (tid, vin,
// ... ED). One window serves every session; it is refilled before each showing.
#include <QDialog>
#include <QString>
#include <map>
#include <string_view>

class QLabel;

namespace vantrel {

class UserPrompts;

class TresultForm : public QDialog {
    Q_OBJECT
public:
    TresultForm(UserPrompts& prompts, QWidget* parent);

    // The kept reply: the revision as three digits, then the data field. Every
    // value is replaced; a field the data is too short for shows empty.
    void Fill(std::string_view keptCopy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::map<QString, QLabel*> values_;
};

}  // namespace vantrel
