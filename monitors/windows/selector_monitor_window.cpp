/*
 * Shows one selector report on a black rectangle and up to eight round sockets, all placed by hand
 * on a canvas of fixed size. The constructor builds the device row, the rectangle and every
 * socket, and hides the sockets. Render is then called for each report: it sets the device number,
 * resizes the rectangle and shows only the sockets the report covers, coloured by status. The
 * canvas does not grow with the rectangle, so the window clips a wide selector.
 */
#include "monitors/windows/selector_monitor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr int kLeft = 20;
// The socket's vertical offset is (kSelectorHeight - kSocketSize) / 2 = (40 - 20) / 2 = 10, so
// each socket's top sits at 10 + 10 = 20.
constexpr int kSelectorTop = 10;
constexpr int kSelectorHeight = 40;
constexpr int kSocketSize = 20;
// A socket stands in the middle of its 50 pixels of the selector.
constexpr int kSocketInset = (kSocketWidth - kSocketSize) / 2;

// Fixed in size whatever its children: the selector may reach far beyond it.
class SelectorCanvas : public QWidget {
public:
    explicit SelectorCanvas(QWidget* parent) : QWidget(parent) {
        // The height is 2 * 10 + 40 = 60: an equal margin above and below the selector. The width
        // leaves kLeft on both sides of kEightLamps socket widths.
        setFixedSize(2 * kLeft + static_cast<int>(kEightLamps) * kSocketWidth, 2 * kSelectorTop + kSelectorHeight);
    }
};

}  // namespace

// Qt::Window makes this a top-level window of its own, even though it has a parent.
TSelectorMonitor::TSelectorMonitor(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TSelectorMonitor");
    setWindowTitle("Selector Monitor");
    auto* layout = new QVBoxLayout(this);
    auto* deviceRow = new QHBoxLayout;
    auto* caption = new QLabel("Device ID:", this);
    deviceId_ = new QLabel(this);
    deviceId_->setObjectName("DeviceID");
    deviceId_->setAccessibleName("Device ID");
    caption->setBuddy(deviceId_);
    deviceRow->addWidget(caption);
    // The stretch factor 1 lets the device number take the spare width of the row, not the
    // caption.
    deviceRow->addWidget(deviceId_, 1);
    layout->addLayout(deviceRow);

    auto* canvas = new SelectorCanvas(this);
    selector_ = new QWidget(canvas);
    selector_->setObjectName("Selector");
    selector_->setAccessibleName("Selector");
    QPalette black = selector_->palette();
    black.setColor(QPalette::Window, Qt::black);
    selector_->setPalette(black);
    selector_->setAutoFillBackground(true);
    // The rectangle starts with width 0 and stays invisible until Render gives it the width the
    // report asks for.
    selector_->setGeometry(kLeft, kSelectorTop, 0, kSelectorHeight);
    // All eight sockets are made once and reused. Render only shows, hides and colours them, so
    // their names Socket1 to Socket8 stay fixed.
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        auto* socket = new Indicator(canvas);
        const int number = static_cast<int>(k) + 1;
        socket->setObjectName(QString("Socket%1").arg(number));
        socket->setAccessibleName(QString("Socket %1").arg(number));
        socket->setFixedSize(kSocketSize, kSocketSize);
        socket->move(kLeft + static_cast<int>(k) * kSocketWidth + kSocketInset,
                     kSelectorTop + (kSelectorHeight - kSocketSize) / 2);
        // Sockets stay hidden until a report says how many are shown.
        socket->hide();
        sockets_[k] = socket;
    }
    layout->addWidget(canvas);
    // The stretch keeps the canvas at the top when the window is taller than its content.
    layout->addStretch();
}

void TSelectorMonitor::Render(const SelectorSockets& selector) {
    deviceId_->setText(QString::number(selector.device));
    // A negative width from the report becomes 0, which hides the rectangle rather than passing a
    // negative size to Qt.
    selector_->resize(std::max(0, selector.SelectorWidth()), kSelectorHeight);
    const std::size_t shown = selector.ShownSockets();
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        Indicator* socket = sockets_[k];
        // Sockets at or past ShownSockets are hidden. With shown = 3, sockets 4 to 8 disappear
        // even if an earlier report showed them.
        if (k >= shown) {
            socket->hide();
            continue;
        }
        socket->SetColor(LampQColor(SocketColour(selector.statuses[k])));
        socket->setToolTip(selector.statuses[k] ? "On" : "Off");
        // The sockets share the canvas with the rectangle; raise keeps each shown socket drawn
        // above the black fill.
        socket->raise();
        socket->show();
    }
    update();
}

void TSelectorMonitor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // KeepOnScreen runs on every show, after Qt's own show handling has run.
    KeepOnScreen(*this);
}

}  // namespace vantrel
