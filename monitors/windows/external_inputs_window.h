#pragma once
// TDigInForm: the eight external monitored inputs as MID 0211 reports them,
// Shape1 to Shape8: red when on, white when off or before the first report.
#include <QWidget>
#include <array>

#include "monitors/io_decoders.h"

namespace vantrel {

class Indicator;

class TDigInForm : public QWidget {
    Q_OBJECT
public:
    explicit TDigInForm(QWidget* parent);

    void Render(const EightStatuses& inputs);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<Indicator*, kEightLamps> shapes_{};
};

}  // namespace vantrel
