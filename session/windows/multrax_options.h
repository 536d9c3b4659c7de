#pragma once
// Multi-spindle options: whether the last multi-spindle result is acknowledged
// with its bolt data.
#include <QWidget>

class QCheckBox;

namespace vantrel {

class TMultraxOptionsForm : public QWidget {
    Q_OBJECT
public:
    explicit TMultraxOptionsForm(QWidget* parent = nullptr);

    bool ackMid108() const;
    QCheckBox* ACKMID108() const { return ackMid108_; }

signals:
    void ackMid108Changed(bool on);

private:
    QCheckBox* ackMid108_ = nullptr;
};

}  // namespace vantrel
