#pragma once
// A label for a list of numbers such as "1,5,12.": it wraps after the commas,
// where a plain label finds no place to break a run of digits and commas and
// cuts the line off. text() stays the list as given.
#include <QLabel>

namespace vantrel::programming {

class NumberListLabel : public QLabel {
public:
    explicit NumberListLabel(QWidget* parent);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text with a break opportunity after each comma.
    QString Breakable() const;
    int FrameWidth() const;
    int FrameHeight() const;
};

}  // namespace vantrel::programming
