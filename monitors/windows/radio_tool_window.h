#pragma once
// TRadioToolTightDataStatus: what a radio tool reported it loaded (MID 0700).
#include <QWidget>

#include "monitors/status_presenters.h"

namespace vantrel {

class Indicator;

class TRadioToolTightDataStatus : public QWidget {
    Q_OBJECT
public:
    explicit TRadioToolTightDataStatus(QWidget* parent);

    void Render(const RadioToolLamps& lamps);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Indicator* psetJob_ = nullptr;
    Indicator* identifier_ = nullptr;
    Indicator* toolLock_ = nullptr;
};

}  // namespace vantrel
