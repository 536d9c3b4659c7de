#pragma once
// A round indicator (the original's shapes): a filled circle in one colour.
#include <QColor>
#include <QWidget>

namespace vantrel {

class Indicator : public QWidget {
    Q_OBJECT
public:
    explicit Indicator(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    QColor color() const { return color_; }
    // The button-face colour the circles return to when nothing is active.
    static QColor FaceColor();
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace vantrel
