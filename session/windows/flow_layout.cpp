/*
 * FlowPlacement does the row arithmetic as a pure function of sizes and width, and FlowLayout
 * feeds it from its items. Place collects each item's preferred size, never below its minimum,
 * takes off the horizontal margins and lets FlowPlacement place the items from a zero origin.
 * heightForWidth and setGeometry both go through Place, so the height Qt reserves matches the rows
 * later laid out. The layout owns the items it is given.
 */
#include "session/windows/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace vantrel {

std::vector<QRect> FlowPlacement(const std::vector<QSize>& sizes, int width, const FlowRules& rules) {
    // A negative spacing counts as none.
    const int spacing = std::max(0, rules.spacing);
    std::vector<QRect> placed;
    placed.reserve(sizes.size());
    int top = 0;
    std::size_t first = 0;
    while (first < sizes.size()) {
        // As many items as fit, and always one.
        std::size_t end = first + 1;
        int used = sizes[first].width();
        // With width 100, spacing 6 and widths 30, 40, 50, the row takes 30 and 40 (76 used) and
        // stops, since 76 + 6 + 50 = 132 exceeds 100. An item wider than the row stands alone,
        // because this loop never runs for it.
        while (end < sizes.size() && used + spacing + sizes[end].width() <= width &&
               (rules.mostPerRow <= 0 || end - first < static_cast<std::size_t>(rules.mostPerRow))) {
            used += spacing + sizes[end].width();
            ++end;
        }
        int height = 0;
        for (std::size_t i = first; i < end; ++i) height = std::max(height, sizes[i].height());
        // An item wider than the row gives no negative spare; it just overflows.
        const int spare = rules.shareSpare ? std::max(0, width - used) : 0;
        int widths = 0;
        for (std::size_t i = first; i < end; ++i) widths += sizes[i].width();
        int left = 0;
        int given = 0;
        // In the row above, spare 24 over widths 70: the first item gets 24 * 30 / 70 = 10 and the
        // last gets 24 - 10 = 14, so the rects are 40 and 54 wide at x 0 and 46 and end at 100.
        for (std::size_t i = first; i < end; ++i) {
            // The last item takes what rounding left over, so the row ends at the edge.
            const int share = i + 1 == end ? spare - given
                                           : (widths > 0 ? spare * sizes[i].width() / widths : 0);
            given += share;
            placed.emplace_back(left, top, sizes[i].width() + share, height);
            left += sizes[i].width() + share + spacing;
        }
        top += height + spacing;
        first = end;
    }
    return placed;
}

FlowLayout::FlowLayout(QWidget* parent, FlowRules rules) : QLayout(parent), rules_(rules) {
    setSpacing(rules_.spacing);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;  // a layout owns its items
}

void FlowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    // Out of range gives null, which also ends the destructor's loop; the caller owns the item
    // returned.
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

// Claims no extra room in either direction; rows widen only as the parent gives width.
Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

std::vector<QRect> FlowLayout::Place(int width) const {
    std::vector<QSize> sizes;
    for (const QLayoutItem* item : items_)
        sizes.push_back(item->isEmpty() ? QSize(0, 0) : item->sizeHint().expandedTo(item->minimumSize()));
    const QMargins margins = contentsMargins();
    FlowRules rules = rules_;
    rules.spacing = std::max(0, spacing());
    return FlowPlacement(sizes, width - margins.left() - margins.right(), rules);
}

int FlowLayout::heightForWidth(int width) const {
    int bottom = 0;
    // The lowest rect's bottom gives the content height, or 0 when there are no items, before
    // margins.
    for (const QRect& rect : Place(width)) bottom = std::max(bottom, rect.bottom() + 1);
    const QMargins margins = contentsMargins();
    return bottom + margins.top() + margins.bottom();
}

QSize FlowLayout::minimumSize() const {
    // One item a row: as narrow as the widest item allows.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // As wide as the widest row when nothing has to wrap, as high as that makes it.
    const QMargins margins = contentsMargins();
    int width = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().expandedTo(item->minimumSize()).width() + (shown > 0 ? std::max(0, spacing()) : 0);
        // A mostPerRow of 0 never equals the count, so every shown item is summed.
        if (++shown == rules_.mostPerRow) break;
    }
    width += margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void FlowLayout::setGeometry(const QRect& rect) {
    // The base records the rect first, so geometry() reports it.
    QLayout::setGeometry(rect);
    const std::vector<QRect> placed = Place(rect.width());
    const QMargins margins = contentsMargins();
    const QPoint origin = rect.topLeft() + QPoint(margins.left(), margins.top());
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->isEmpty()) items_[i]->setGeometry(placed[i].translated(origin));
}

}  // namespace vantrel
