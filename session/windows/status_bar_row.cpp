#include "session/windows/status_bar_row.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vantrel {
namespace {

// A panel keeps its width whatever its text: a longer text ends in "…"
// there, and its tooltip holds it whole. On a window narrower than the
// panels' widths together they all give way.
class StatusPanel : public QLabel {
public:
    StatusPanel(int width, QWidget* parent) : QLabel(parent), width_(width) {}
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override {
        const int indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        const QRect area = contentsRect().adjusted(indent, 0, -indent, 0);
        if (fontMetrics().horizontalAdvance(text()) <= area.width()) {
            QLabel::paintEvent(event);  // with the mouse selection, when there is one
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }

private:
    int width_;
};

}  // namespace

StatusBarRow::StatusBarRow(const QString& name, const std::vector<int>& widths, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new StatusPanel(widths[i], this);
        panel->setObjectName(QString("%1Panel%2").arg(name).arg(i));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        layout->addWidget(panel, i + 1 < widths.size() ? 0 : 1);  // the last one takes what is left
        panels_.push_back(panel);
    }
}

void StatusBarRow::SetText(int panel, const QString& text) {
    if (panel < 0 || panel >= panelCount()) return;
    QLabel* label = panels_[static_cast<std::size_t>(panel)];
    if (label->text() == text) return;  // most telegrams repeat the text before them: no repaint
    label->setText(text);
    label->setToolTip(text);
}

void StatusBarRow::SetPanelName(int panel, const QString& name) {
    if (panel >= 0 && panel < panelCount()) panels_[static_cast<std::size_t>(panel)]->setAccessibleName(name);
}

QString StatusBarRow::text(int panel) const {
    if (panel < 0 || panel >= panelCount()) return {};
    return panels_[static_cast<std::size_t>(panel)]->text();
}

}  // namespace vantrel
