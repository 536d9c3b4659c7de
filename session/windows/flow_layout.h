#pragma once
// Lays its widgets out side by side while the width allows, then in further
// rows: the session window's areas on a wide screen stand in one row, on a
// narrow one (or at a large scale factor) in two or more.
#include <QLayout>
#include <QRect>
#include <QSize>
#include <vector>

namespace vantrel {

struct FlowRules {
    int spacing = 6;
    int mostPerRow = 0;       // 0: as many as fit
    bool shareSpare = true;   // the row's spare width goes to its items; else they keep their widths
};

// Where each item of these preferred sizes goes within `width`: rows filled
// left to right, at least one item a row and at most `mostPerRow`, the
// spare width of a row shared out among its items in proportion to their
// widths (unless the rules say not), every item as high as its row.
std::vector<QRect> FlowPlacement(const std::vector<QSize>& sizes, int width, const FlowRules& rules);

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, FlowRules rules = {});
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QRect> Place(int width) const;

    FlowRules rules_;
    std::vector<QLayoutItem*> items_;
};

}  // namespace vantrel
