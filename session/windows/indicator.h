#pragma once
// A round indicator (the original's shapes): a filled circle in one colour.
#include <QColor>
#include <QWidget>

namespace vantrel {

// What a circle of this colour says, for those who do not see it: "off" in the
// button-face colour, otherwise the colour's name ("green", "red", ...).
QString IndicatorStateName(const QColor& colour, const QColor& face);

class Indicator : public QWidget {
    Q_OBJECT
public:
    explicit Indicator(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    QColor color() const { return color_; }
    QString stateName() const { return IndicatorStateName(color_, FaceColor()); }
    // The button-face colour the circles return to when nothing is active.
    static QColor FaceColor();
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace vantrel
