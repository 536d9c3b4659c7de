#pragma once
// TLineCtrlForm: the four line-control lamps as MIDs 0121 to 0124 leave them.
#include <QWidget>
#include <array>

#include "monitors/line_control.h"

namespace vantrel {

class Indicator;

class TLineCtrlForm : public QWidget {
    Q_OBJECT
public:
    explicit TLineCtrlForm(QWidget* parent);

    void Render(const LineControlLamps& lamps);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<Indicator*, kLineLamps> shapes_{};
};

}  // namespace vantrel
