#pragma once
// TSelectorMonitor: the socket selector as MID 0251 reports it. The black
// rectangle Selector is 50 pixels a socket the controller announces, clipped by
// the window; the circles Socket1 to Socket8 show the sockets whose status came.
#include <QWidget>
#include <array>

#include "monitors/io_decoders.h"

class QLabel;

namespace vantrel {

class Indicator;

class TSelectorMonitor : public QWidget {
    Q_OBJECT
public:
    explicit TSelectorMonitor(QWidget* parent);

    void Render(const SelectorSockets& selector);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* deviceId_ = nullptr;
    QWidget* selector_ = nullptr;
    std::array<Indicator*, kEightLamps> sockets_{};
};

}  // namespace vantrel
