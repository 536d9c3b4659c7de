#pragma once
// TnewResForm: one logged tightening result shown in full.
#include <QLabel>
#include <QWidget>
#include <map>
#include <string>

namespace vantrel {

class TnewResForm : public QWidget {
    Q_OBJECT
public:
    explicit TnewResForm(QWidget* parent = nullptr);
    // Fills every label from a stored result (three-digit revision and data field).
    void Decode(const std::string& storedCopy);
    QString labelText(const QString& name) const;

private:
    QLabel* AddValue(QWidget* group, const QString& name);
    std::map<QString, QLabel*> values_;
};

}  // namespace vantrel
